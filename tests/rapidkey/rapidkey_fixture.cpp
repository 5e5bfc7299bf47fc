// The in-process bar fixture and small Win32 helpers of the tests.
#include "tests/rapidkey/rapidkey_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "win/list_box.h"

namespace q17::rapidkey::test {

std::string WindowsStyleKeyNames::KeyName(std::uint32_t bits) const {
    std::uint32_t scan = (bits >> 16) & 0xFF;
    bool extended = (bits & host::kExtendedBit) != 0;
    if (scan == 0x1D) {
        return extended ? "Right Ctrl" : "Ctrl";
    }
    if (scan == 0x2A || scan == 0x36) {
        return scan == 0x36 ? "Right Shift" : "Shift";
    }
    char name[16];
    std::snprintf(name, sizeof name, "Key%02X%s", scan, extended ? "E" : "");
    return name;
}

std::vector<std::wstring> ListLines(HWND list) {
    win::ListBox lines(list);
    std::vector<std::wstring> texts;
    for (int i = 0, count = lines.Count(); i < count; ++i) {
        texts.push_back(lines.Text(i));
    }
    return texts;
}

std::wstring StaticTexts(HWND window) {
    std::wstring texts;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        if (lstrcmpiW(className, L"Static") == 0) {
            texts += win::WindowText(child);
        }
    }
    return texts;
}

bool StoreInList(HWND list, const wchar_t* name) {
    PostMessageW(list, WM_COMMAND, MAKEWPARAM(IdStoreItem, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(list, IdStoreItem)));
    HWND edit = GetDlgItem(list, IdItemName);
    if (!q17::test::WaitUntil([&] { return IsWindowVisible(edit) != FALSE; })) {
        return false;
    }
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
    PostMessageW(edit, WM_CHAR, VK_RETURN, 1);
    return q17::test::WaitUntil([&] { return !IsWindowVisible(edit); });
}

std::string FileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

void RemoveTree(const std::wstring& folder) {
    const std::wstring path = folder.starts_with(L"\\\\") ? folder : L"\\\\?\\" + folder;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring child = path + L"\\" + name;
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                RemoveTree(child);
            } else {
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

std::string EditorBytes(FileEncoding encoding, const std::wstring& text) {
    std::string bytes(ByteOrderMark(encoding));
    if (encoding == FileEncoding::Utf16Le) {
        return bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    }
    UINT codePage = encoding == FileEncoding::Utf8 ? CP_UTF8 : 932;
    int length = static_cast<int>(text.size());
    int n = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, converted.data(), n, nullptr, nullptr);
    return bytes + converted;
}

std::uint32_t ScanBits(WORD vk, bool extended) {
    return (MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16) | (extended ? host::kExtendedBit : 0u);
}

void SendKey(WORD virtualKey, bool up, bool extended) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0u) | (extended ? KEYEVENTF_EXTENDEDKEY : 0u);
    SendInput(1, &input, sizeof input);
}

void PressKey(WORD virtualKey, bool extended) {
    SendKey(virtualKey, false, extended);
    SendKey(virtualKey, true, extended);
}

BarTest::BarTest(standin::StandinOptions options) : options_(std::move(options)) {}

void BarTest::SetUp() {
    static int serial = 0;
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    iniPath = std::wstring(folder) + L"\\rapidkey-" + std::to_wstring(GetCurrentProcessId()) +
              L"-" + std::to_wstring(++serial) + L".ini";
    DeleteFileW(iniPath.c_str());
    DeleteFileW((iniPath + L".bak").c_str());
    logPath = q17::test::UniqueLogPath(L"rapidkey-host");
    options_.logPath = logPath;
    host = std::make_unique<standin::StandinThread>(options_);
    ASSERT_NE(host->hwnd(), nullptr);
    file = std::make_unique<Win32ItemFile>(iniPath);
    program = std::unique_ptr<Program>(new Program{{}, 0, names, scans, ItemFile(*file), iniPath});
    bar = std::make_unique<MainForm>(*program);
    ASSERT_TRUE(bar->Create());
    // The host's thread has handled the activation the docking asked for.
    q17::test::SyncWith(host->hwnd());
    q17::test::DrainMessages();
}

void BarTest::TearDown() {
    dialog.reset();
    bar.reset();
    host.reset();
    DeleteFileW(iniPath.c_str());
    DeleteFileW((iniPath + L".bak").c_str());
    if (!HasFailure()) {
        DeleteFileW(logPath.c_str());
    }
}

std::vector<q17::test::KeyMessage> BarTest::HostKeys() const {
    return q17::test::KeyMessagesOf(q17::test::ReadStandinLog(logPath));
}

std::vector<q17::test::LogEvent> BarTest::HostEvents() const {
    return q17::test::ReadStandinLog(logPath);
}

void BarTest::OpenCaptureDialog() {
    dialog = std::make_unique<KeyCaptureForm>(*program, *bar);
    ASSERT_TRUE(dialog->Create(Bar()));
    ShowWindow(dialog->hwnd(), SW_SHOW);
    SetForegroundWindow(dialog->hwnd());
    dialog->ShowList();
    ASSERT_NE(dialog->list(), nullptr);
    q17::test::DrainMessages();
}

void BarTest::CloseCaptureDialog() {
    DestroyWindow(dialog->hwnd());
    dialog.reset();
}

} // namespace q17::rapidkey::test
