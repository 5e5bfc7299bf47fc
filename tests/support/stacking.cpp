// The window order from the top and what a click would hit.
#include "tests/support/stacking.h"

#include <algorithm>
#include <sstream>

namespace q17::test {

namespace {

BOOL CALLBACK CollectVisible(HWND window, LPARAM data) {
    if (IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    }
    return TRUE;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

std::string DescribeOrder(const std::vector<HWND>& order) {
    std::ostringstream out;
    out << "visible windows from the top:";
    for (HWND window : order) {
        out << "\n  " << Narrow(DescribeWindow(window));
    }
    return out.str();
}

} // namespace

RECT WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

std::vector<HWND> VisibleWindowsFromTop() {
    std::vector<HWND> order;
    EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&order));
    return order;
}

void WaitUntilOrderSettles(DWORD quietMs) {
    CountWhenQuiet(
        [] {
            size_t hash = 0;
            for (HWND window : VisibleWindowsFromTop()) {
                hash = hash * 31 + reinterpret_cast<size_t>(window);
            }
            return hash;
        },
        quietMs);
}

::testing::AssertionResult StackedFromTop(std::initializer_list<HWND> windows) {
    const std::vector<HWND> order = VisibleWindowsFromTop();
    auto place = [&](HWND window) { return std::find(order.begin(), order.end(), window); };
    const HWND* above = nullptr;
    for (const HWND& window : windows) {
        if (place(window) == order.end()) {
            return ::testing::AssertionFailure()
                   << Narrow(DescribeWindow(window)) << " is not shown; " << DescribeOrder(order);
        }
        if (above != nullptr && place(*above) > place(window)) {
            return ::testing::AssertionFailure()
                   << Narrow(DescribeWindow(window)) << " lies above "
                   << Narrow(DescribeWindow(*above)) << "; " << DescribeOrder(order);
        }
        above = &window;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult HitsAt(POINT at, HWND window) {
    HWND hit = WindowFromPoint(at);
    if (hit == window || IsChild(window, hit)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "a click at (" << at.x << ", " << at.y << ") hits "
           << Narrow(DescribeWindow(GetAncestor(hit, GA_ROOT))) << " instead of "
           << Narrow(DescribeWindow(window)) << "; " << DescribeOrder(VisibleWindowsFromTop());
}

std::wstring DescribeWindow(HWND window) {
    wchar_t className[64] = {};
    wchar_t title[64] = {};
    GetClassNameW(window, className, 64);
    GetWindowTextW(window, title, 64);
    RECT rect{};
    GetWindowRect(window, &rect);
    return std::wstring(className) + L" \"" + title + L"\" (" + std::to_wstring(rect.left) + L", " +
           std::to_wstring(rect.top) + L")-(" + std::to_wstring(rect.right) + L", " +
           std::to_wstring(rect.bottom) + L")";
}

} // namespace q17::test
