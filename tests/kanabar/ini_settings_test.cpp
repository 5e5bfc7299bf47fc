// Reading Kanabar.ini with the platform's profile functions: missing and
// empty keys, values of any length, and the numbers read from them.
#include "kanabar/ini_settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace q17::kanabar {
namespace {

class IniFile : public ::testing::Test {
  protected:
    void Write(const std::string& bytes) {
        HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    void TearDown() override { DeleteFileW(path_.c_str()); }

    std::wstring path_ =
        FullPath(L"kanabar-ini-" + std::to_wstring(GetCurrentProcessId()) + L".ini");
    IniSettingsSource source_{path_};

  private:
    static std::wstring FullPath(const std::wstring& name) {
        wchar_t full[MAX_PATH];
        GetFullPathNameW(name.c_str(), MAX_PATH, full, nullptr);
        return full;
    }
};

TEST_F(IniFile, MissingFileGivesNothing) {
    EXPECT_FALSE(source_.Read("Timing").has_value());
    Settings settings = ReadSettings(source_);
    EXPECT_EQ(settings.timing, 70);
    EXPECT_EQ(settings.hostClassName, "Q17p2 WinUI");
}

TEST_F(IniFile, EmptyValueIsAValueAndMissingKeyIsNot) {
    Write("[Env]\r\nQ17ClassName=\r\nPosLeft=\x01\r\n");
    EXPECT_EQ(source_.Read("Q17ClassName"), std::optional<std::string>(""));
    EXPECT_EQ(source_.Read("PosLeft"), std::optional<std::string>("\x01"));
    EXPECT_FALSE(source_.Read("Timing").has_value());
}

TEST_F(IniFile, KeysAndSectionIgnoreCaseAndTheFirstDuplicateCounts) {
    Write("[eNV]\r\ntiming=0x20\r\nTIMING=5\r\nposleft=abc\r\n");
    Settings settings = ReadSettings(source_);
    EXPECT_EQ(settings.timing, 32);
    EXPECT_EQ(settings.posLeft, std::nullopt);
}

TEST_F(IniFile, LongValuesComeBackWhole) {
    const std::string name(300, 'Q');
    const std::string huge(1 << 20, '7');
    Write("[Env]\r\nQ17ClassName=" + name + "\r\nTiming=" + huge + "\r\n");
    EXPECT_EQ(source_.Read("Q17ClassName"), std::optional<std::string>(name));
    EXPECT_EQ(source_.Read("Timing"), std::optional<std::string>(huge));
    EXPECT_EQ(ReadSettings(source_).timing, 70); // too large a number: the default
}

TEST_F(IniFile, AllFiveKeys) {
    Write("[Env]\r\nPosLeft=-8\r\nwithMenuPosTop=$10\r\nwithoutMenuPosTop=-0X1E\r\n"
          "Timing=-5\r\nQ17ClassName=Other Emulator\r\n");
    Settings settings = ReadSettings(source_);
    EXPECT_EQ(settings.posLeft, -8);
    EXPECT_EQ(settings.withMenuPosTop, 16);
    EXPECT_EQ(settings.withoutMenuPosTop, -30);
    EXPECT_EQ(settings.timing, 0);
    EXPECT_EQ(settings.hostClassName, "Other Emulator");
}

// The files of the temporary folder whose names begin with "kb".
int TemporaryCopies() {
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((std::wstring(folder) + L"kb*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int count = 1;
    while (FindNextFileW(search, &found)) {
        ++count;
    }
    FindClose(search);
    return count;
}

// A Kanabar.ini in a folder whose path is longer than MAX_PATH.
class LongPathIniFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::wstring folder = base_.wstring();
        while (folder.size() < 300) {
            folder += L"\\" + std::wstring(40, L'd');
        }
        std::filesystem::create_directories(L"\\\\?\\" + folder);
        path_ = folder + L"\\Kanabar.ini";
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(L"\\\\?\\" + base_.wstring(), ignored);
    }

    std::filesystem::path base_ =
        std::filesystem::current_path() / ("kanabar-long-" + std::to_string(GetCurrentProcessId()));
    std::wstring path_;
};

TEST_F(LongPathIniFile, IsReadAsAnyOtherAndLeavesNoCopy) {
    const int copiesBefore = TemporaryCopies();
    HANDLE file = CreateFileW((L"\\\\?\\" + path_).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::string bytes = "[Env]\r\nTiming=0x20\r\nQ17ClassName=Other Emulator\r\n";
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_GT(path_.size(), static_cast<size_t>(MAX_PATH));

    Settings settings = ReadSettingsFile(path_);
    EXPECT_EQ(settings.timing, 32);
    EXPECT_EQ(settings.hostClassName, "Other Emulator");
    EXPECT_EQ(TemporaryCopies(), copiesBefore);
}

TEST_F(LongPathIniFile, MissingGivesTheDefaults) {
    const int copiesBefore = TemporaryCopies();
    Settings settings = ReadSettingsFile(path_);
    EXPECT_EQ(settings.timing, 70);
    EXPECT_EQ(settings.hostClassName, "Q17p2 WinUI");
    EXPECT_EQ(TemporaryCopies(), copiesBefore);
}

} // namespace
} // namespace q17::kanabar
