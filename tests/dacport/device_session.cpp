// The test's run folder and its module host session over Dacport.q17.
#include "tests/dacport/device_session.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace q17::dacport::testing {

std::filesystem::path ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

std::filesystem::path ModulePath() {
    return ProgramFolder() / L"Dacport.q17";
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot open " << path.string();
        return bytes;
    }
    uint8_t buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    std::fclose(file);
    return bytes;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(file, nullptr) << "cannot create " << path.string();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= uint32_t{bytes.at(offset + i)} << (8 * i);
    }
    return value;
}

void WriteExpectedCapture(const std::filesystem::path& folder, uint32_t frequency,
                          uint32_t fewestFrames, const std::vector<uint32_t>& samples) {
    std::string text = std::to_string(frequency) + " " + std::to_string(fewestFrames) + "\n";
    for (uint32_t sample : samples) {
        text += std::to_string(sample) + "\n";
    }
    WriteText(folder / L"written.txt", text);
}

namespace {

// Removes a folder of the current directory with all it holds, working by
// names relative to the folder being emptied, so that no path it uses grows
// past MAX_PATH however deep the tree goes.
void RemoveTree(const std::wstring& name) {
    if (!SetCurrentDirectoryW(name.c_str())) {
        return;
    }
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(L"*", &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring child = entry.cFileName;
            if (child == L"." || child == L"..") {
                continue;
            }
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    SetCurrentDirectoryW(L"..");
    RemoveDirectoryW(name.c_str());
}

} // namespace

RunFolder::RunFolder(const std::wstring& name) : path_(ProgramFolder() / L"runs" / name) {
    std::filesystem::create_directories(path_.parent_path());
    std::filesystem::current_path(path_.parent_path());
    RemoveTree(name);
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

RunFolder::~RunFolder() {
    std::filesystem::current_path(ProgramFolder());
}

void RunFolder::WriteSettings(const std::string& lines) const {
    WriteText(path_ / L"dacport.ini", "[Dacport module for Q17]\r\n" + lines);
}

DeviceSession::DeviceSession(uint32_t rate, modhost::DeviceHostOptions options)
    : mixdown_(rate, 64, recorder_), log_(mixdown_, nullptr),
      host_(
          std::make_unique<modhost::DeviceHost>(ModulePath().wstring(), options, mixdown_, log_)) {
    mixdown_.SetSource(host_.get());
}

DeviceSession::~DeviceSession() {
    host_->Unload();
    mixdown_.SetSource(nullptr);
}

bool DeviceSession::Connect() {
    return host_->Load();
}

void DeviceSession::Write(uint64_t micros, uint32_t port, uint32_t value) {
    mixdown_.AdvanceTo(micros);
    host_->WritePort(port, value);
}

uint32_t DeviceSession::Read(uint32_t port) {
    host_->ReadPort(port);
    const std::string& last = log_.lines().back();
    const size_t equals = last.rfind("= ");
    if (last.find("host< ReadPort") == std::string::npos || equals == std::string::npos) {
        ADD_FAILURE() << "no read result in the log: " << last;
        return 0;
    }
    return static_cast<uint32_t>(std::stoul(last.substr(equals + 2), nullptr, 16));
}

void DeviceSession::Finish(uint64_t micros) {
    mixdown_.AdvanceTo(micros);
    mixdown_.Finish();
    host_->Unload();
}

int DeviceSession::LinesWith(const std::string& text) const {
    int count = 0;
    for (const std::string& line : log_.lines()) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

} // namespace q17::dacport::testing
