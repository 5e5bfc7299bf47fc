// Writes the module host's 16-bit stereo WAV output.
#include "standin/modhost/wav_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace q17::modhost {
namespace {

constexpr size_t kHeaderBytes = 44;
constexpr uint32_t kMostDataBytes = 0xFFFFFFFFu - 36; // the RIFF size must fit in 32 bits

void Put16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
    Put16(at, value);
    Put16(at + 2, value >> 16);
}

std::array<uint8_t, kHeaderBytes> Header(uint32_t rate, uint32_t dataBytes) {
    std::array<uint8_t, kHeaderBytes> header{};
    std::memcpy(&header[0], "RIFF", 4);
    Put32(&header[4], dataBytes + 36);
    std::memcpy(&header[8], "WAVEfmt ", 8);
    Put32(&header[16], 16);
    Put16(&header[20], 1); // PCM
    Put16(&header[22], 2); // stereo
    Put32(&header[24], rate);
    Put32(&header[28], rate * 4);
    Put16(&header[32], 4);
    Put16(&header[34], 16);
    std::memcpy(&header[36], "data", 4);
    Put32(&header[40], dataBytes);
    return header;
}

} // namespace

int16_t ClipToSample(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

WavFile::WavFile(const std::wstring& path, uint32_t rate) : file_(_wfopen(path.c_str(), L"w+b")) {
    if (file_ != nullptr) {
        auto header = Header(rate, 0);
        failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
        rate_ = rate;
    }
}

WavFile::~WavFile() {
    Close();
}

void WavFile::Write(const abi::StereoFrame* frames, size_t count) {
    if (!ok()) {
        return;
    }
    std::vector<uint8_t> bytes(count * 4);
    for (size_t i = 0; i < count; ++i) {
        Put16(&bytes[i * 4], static_cast<uint16_t>(ClipToSample(frames[i].left)));
        Put16(&bytes[i * 4 + 2], static_cast<uint16_t>(ClipToSample(frames[i].right)));
    }
    if (bytes.size() > kMostDataBytes - dataBytes_ ||
        std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        failed_ = true;
        return;
    }
    dataBytes_ += static_cast<uint32_t>(bytes.size());
}

bool WavFile::Close() {
    if (file_ == nullptr) {
        return false;
    }
    auto header = Header(rate_, dataBytes_);
    bool written = std::fseek(file_, 0, SEEK_SET) == 0 &&
                   std::fwrite(header.data(), 1, header.size(), file_) == header.size();
    bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return written && closed && !failed_;
}

} // namespace q17::modhost
