// Starting a private copy of Kanabar and reaching its windows from the test.
#include "tests/kanabar/kanabar_rig.h"

#include <algorithm>
#include <vector>

#include "tests/support/built_files.h"
#include "tests/support/wait.h"
#include "win/check_box.h"
#include "win/text.h"

namespace q17::test {

namespace {

// A folder of its own below the test's current directory.
std::wstring NewFolder() {
    static int count = 0;
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    std::wstring folder = std::wstring(current) + L"\\kanabar-" +
                          std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(n > 0 ? n : 0));
    return out;
}

struct WindowSearch {
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindowOfClass(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    wchar_t name[64];
    if (GetClassNameW(window, name, 64) > 0 && lstrcmpW(name, search->className) == 0) {
        search->found.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> ThreadWindows(DWORD thread, const wchar_t* className) {
    WindowSearch search{className, {}};
    EnumThreadWindows(thread, CollectWindowOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

KanabarUnderTest::KanabarUnderTest(const std::string* ini) : folder_(NewFolder()) {
    std::wstring exe = folder_ + L"\\Kanabar.exe";
    CopyFileW(KanabarExe().c_str(), exe.c_str(), FALSE);
    if (ini != nullptr) {
        WriteBytes(folder_ + L"\\Kanabar.ini", win::ToCp932Marked(Utf8ToWide(*ini)));
    }
    process_ = std::make_unique<ChildProcess>(exe, L"");
    bar_ = process_->WaitForWindow(L"TfrmMain");
    if (bar_ == nullptr) {
        return;
    }
    // The bar shows itself once it has docked: before that it may answer
    // messages sent to it while it waits inside the window system.
    WaitUntil([&] { return IsWindowVisible(bar_) != FALSE; });
    thread_ = GetWindowThreadProcessId(bar_, nullptr);
    WaitUntil([&] { return !ThreadWindows(thread_, L"TfrmBack").empty(); });
    std::vector<HWND> backdrops = ThreadWindows(thread_, L"TfrmBack");
    backdrop_ = backdrops.empty() ? nullptr : backdrops.front();
    Sync();
}

KanabarUnderTest::~KanabarUnderTest() {
    process_->Close();
    DeleteFileW((folder_ + L"\\Kanabar.ini").c_str());
    DeleteFileW((folder_ + L"\\Kanabar.exe").c_str());
    RemoveDirectoryW(folder_.c_str());
}

std::wstring KanabarUnderTest::Text(int id) const {
    auto length = static_cast<size_t>(SendMessageW(Control(id), WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    auto n = static_cast<size_t>(
        SendMessageW(Control(id), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(n, length));
    return text;
}

void KanabarUnderTest::SetText(int id, const std::wstring& text) const {
    SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Sync();
}

std::thread KanabarUnderTest::SetTextInBackground(int id, const std::wstring& text) const {
    return std::thread([window = Control(id), text] {
        SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    });
}

void KanabarUnderTest::Click(int id) const {
    PostMessageW(Control(id), BM_CLICK, 0, 0);
}

void KanabarUnderTest::Press(int id) const {
    SendMessageW(Control(id), BM_CLICK, 0, 0);
}

void KanabarUnderTest::Sync() const {
    SyncWith(bar_);
}

RECT KanabarUnderTest::BarRect() const {
    RECT rect{};
    GetWindowRect(bar_, &rect);
    return rect;
}

bool KanabarUnderTest::Topmost(HWND window) const {
    return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

bool KanabarUnderTest::Visible(int id) const {
    return (GetWindowLongW(Control(id), GWL_STYLE) & WS_VISIBLE) != 0;
}

HWND KanabarUnderTest::Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread_, &info) ? info.hwndFocus : nullptr;
}

bool KanabarUnderTest::Checked(int id) const {
    return win::CheckBox(Control(id)).Checked();
}

HWND KanabarUnderTest::WaitForMessageBox(DWORD timeoutMs) const {
    HWND box = nullptr;
    WaitUntil(
        [&] {
            std::vector<HWND> boxes = ThreadWindows(thread_, L"#32770");
            box = boxes.empty() ? nullptr : boxes.front();
            // Up once shown with its text in place.
            return box != nullptr && IsWindowVisible(box) && !MessageBoxText(box).empty();
        },
        timeoutMs);
    return box;
}

int KanabarUnderTest::OpenMessageBoxes() const {
    return static_cast<int>(ThreadWindows(thread_, L"#32770").size());
}

std::vector<KeyRow> Press(std::uint32_t code) {
    return {{WM_KEYDOWN, code, 1}, {WM_KEYUP, code, 1}};
}

std::vector<KeyRow> ShiftPress(std::uint32_t code) {
    return {{WM_KEYDOWN, VK_SHIFT, 1},
            {WM_KEYDOWN, code, 1},
            {WM_KEYUP, code, 1},
            {WM_KEYUP, VK_SHIFT, 1}};
}

::testing::AssertionResult WindowAt(HWND window, int left, int top, int width, int height) {
    auto there = [&] {
        RECT rect = WindowRectOf(window);
        return rect.left == left && rect.top == top && rect.right - rect.left == width &&
               rect.bottom - rect.top == height;
    };
    if (WaitUntil(there, 5000)) {
        return ::testing::AssertionSuccess();
    }
    RECT rect = WindowRectOf(window);
    return ::testing::AssertionFailure()
           << "at (" << rect.left << ", " << rect.top << ") " << rect.right - rect.left << "x"
           << rect.bottom - rect.top << ", not (" << left << ", " << top << ") " << width << "x"
           << height;
}

::testing::AssertionResult DisplayIs(int width, int height) {
    auto size = [] {
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
        return std::pair<DWORD, DWORD>(mode.dmPelsWidth, mode.dmPelsHeight);
    };
    const std::pair<DWORD, DWORD> wanted(static_cast<DWORD>(width), static_cast<DWORD>(height));
    if (WaitUntil([&] { return size() == wanted; }, 5000)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the display is " << size().first << "x" << size().second;
}

std::vector<KeyMessage> KeysBeforeFence(const StandinEmulator& host) {
    // A key-up of key 0xFF with bits no sender of these tests uses, and a
    // new number in the scan-code bits each time.
    static uint32_t fences = 0;
    constexpr UINT kFenceKey = 0xFF;
    constexpr uint32_t kFenceBits = 0x0F000001;
    const uint32_t fence = kFenceBits | ((++fences & 0xFF) << 16);
    auto isFence = [](const KeyMessage& key) {
        return key.wParam == kFenceKey && (key.lParam & 0xFF00FFFF) == kFenceBits;
    };
    PostMessageW(host.hwnd(), WM_KEYUP, kFenceKey, static_cast<LPARAM>(fence));
    std::vector<KeyMessage> keys;
    WaitUntil([&] {
        keys = host.Keys();
        return std::any_of(keys.begin(), keys.end(), [&](const KeyMessage& key) {
            return isFence(key) && key.lParam == fence;
        });
    });
    std::vector<KeyMessage> before;
    for (const KeyMessage& key : keys) {
        if (isFence(key) && key.lParam == fence) {
            break;
        }
        if (!isFence(key)) {
            before.push_back(key);
        }
    }
    return before;
}

std::wstring MessageBoxText(HWND box) {
    wchar_t text[256] = {};
    GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 256);
    return text;
}

int ButtonCount(HWND box) {
    int count = 0;
    for (HWND child = FindWindowExW(box, nullptr, L"Button", nullptr); child != nullptr;
         child = FindWindowExW(box, child, L"Button", nullptr)) {
        count += IsWindowVisible(child) ? 1 : 0;
    }
    return count;
}

void PressOk(HWND box) {
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitUntil([&] { return !IsWindow(box); });
}

} // namespace q17::test
