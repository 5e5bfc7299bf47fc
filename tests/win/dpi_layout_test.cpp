// The three programs' windows at the DPI this run was started at (96, 144 or
// 192; tests/support/dpi-run sets it): each at its size and place of the
// 96-DPI layout scaled, every control at its scaled place with its font
// scaled and its whole text showing, the bars docked as at 96 DPI; and a
// move to a monitor of another DPI (WM_DPICHANGED) lays the window out anew
// for that DPI and back.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "kanabar/bar_window.h"
#include "kanabar/form_main.h"
#include "quillpost/typer_bar.h"
#include "rapidkey/key_capture_form.h"
#include "rapidkey/main_form.h"
#include "rapidkey/platform.h"
#include "tests/support/run_dpi.h"
#include "tests/support/stacking.h"
#include "tests/support/standin_emulator.h"
#include "tests/support/wait.h"
#include "win/controls.h"
#include "win/dpi.h"
#include "win/window.h"

namespace q17::test {
namespace {

using win::Scale;

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

RECT ClientPlace(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

SIZE OuterSizeOf(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// The extent of a text drawn with a font: its width, and the height of the
// font's characters (its line less the internal leading above them).
struct TextSize {
    LONG width = 0, height = 0;
};

TextSize MeasureText(HWND window, HFONT font, const std::wstring& text, UINT format) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    RECT extent{};
    DrawTextW(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE | format);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {extent.right - extent.left, metrics.tmHeight - metrics.tmInternalLeading};
}

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

int FontHeightOf(HWND control) {
    LOGFONTW font{};
    HFONT handle = FontOf(control);
    return handle != nullptr && GetObjectW(handle, sizeof font, &font) != 0 ? font.lfHeight : 0;
}

// What a combo box can show: its text and, for a drop-down list, which
// shows only its entries, every entry.
std::vector<std::wstring> ComboTexts(HWND combo) {
    std::vector<std::wstring> entries{win::WindowText(combo)};
    if ((GetWindowLongW(combo, GWL_STYLE) & 3) != CBS_DROPDOWNLIST) {
        return entries;
    }
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring entry(static_cast<std::size_t>(
                               SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)) +
                               1,
                           L'\0');
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(wcslen(entry.c_str()));
        entries.push_back(entry);
    }
    return entries;
}

// Where a control shows text, and the texts it can show there.
struct TextArea {
    LONG width = 0, height = 0;
    std::vector<std::wstring> texts;
    UINT format = 0; // DT_NOPREFIX where "&" is no mnemonic
};

TextArea TextAreaOf(HWND control) {
    const std::wstring kind = ClassOf(control);
    const SIZE client = ClientSize(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (lstrcmpiW(kind.c_str(), L"ComboBox") == 0) {
        // The field beside the drop-down button.
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        GetComboBoxInfo(control, &info);
        return {info.rcItem.right - info.rcItem.left, info.rcItem.bottom - info.rcItem.top,
                ComboTexts(control), DT_NOPREFIX};
    }
    if (lstrcmpiW(kind.c_str(), L"Edit") == 0) {
        RECT format{};
        SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        return {format.right - format.left,
                format.bottom - format.top,
                {win::WindowText(control)},
                DT_NOPREFIX};
    }
    if (lstrcmpiW(kind.c_str(), L"Button") == 0 && (style & BS_PUSHLIKE) == 0 &&
        ((style & BS_TYPEMASK) == BS_AUTOCHECKBOX || (style & BS_TYPEMASK) == BS_CHECKBOX)) {
        // The text beside the box.
        return {
            client.cx - GetSystemMetrics(SM_CXMENUCHECK), client.cy, {win::WindowText(control)}};
    }
    if (lstrcmpiW(kind.c_str(), L"ListBox") == 0) {
        std::vector<std::wstring> lines;
        const auto count = static_cast<int>(SendMessageW(control, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::wstring line(
                static_cast<std::size_t>(SendMessageW(control, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
            SendMessageW(control, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
            line.resize(wcslen(line.c_str()));
            lines.push_back(line);
        }
        lines.emplace_back(); // the line height, also for an empty list
        return {client.cx, static_cast<LONG>(SendMessageW(control, LB_GETITEMHEIGHT, 0, 0)), lines,
                DT_NOPREFIX};
    }
    return {client.cx, client.cy, {win::WindowText(control)}};
}

// The texts of the window's own controls, and its title, that do not show
// whole: one line each, empty when all fit.
std::string TextsCutIn(HWND window) {
    std::ostringstream cut;
    for (HWND control = GetWindow(window, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        const TextArea area = TextAreaOf(control);
        for (const std::wstring& text : area.texts) {
            const TextSize size = MeasureText(control, FontOf(control), text, area.format);
            if (size.width > area.width || size.height > area.height) {
                cut << "control " << GetDlgCtrlID(control) << " " << Narrow(ClassOf(control))
                    << " \"" << Narrow(text) << "\": " << size.width << " x " << size.height
                    << " in " << area.width << " x " << area.height << "\n";
            }
        }
    }
    if ((GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        // The title beside the close box, in the (small) caption's font.
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        const bool tool = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
        HFONT font = CreateFontIndirectW(tool ? &metrics.lfSmCaptionFont : &metrics.lfCaptionFont);
        const std::wstring title = win::WindowText(window);
        const TextSize size = MeasureText(window, font, title, DT_NOPREFIX);
        DeleteObject(font);
        const LONG room = ClientSize(window).cx - GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
        if (size.width > room) {
            cut << "title \"" << Narrow(title) << "\": " << size.width << " in " << room << "\n";
        }
    }
    return cut.str();
}

// A window of one of the programs, up and docked as the program shows it,
// with what its 96-DPI layout says.
struct Shown {
    HWND window = nullptr;
    std::vector<win::ControlSpec> layout;
    std::function<int(int id)> fontHeight; // a control's lfHeight at 96 DPI; 0: no font
    int sizedToTextId = 0;                 // a control sized to its text, not by the layout
    bool outerSized = false;               // size is the outer size, not the client area
    std::function<SIZE(UINT dpi)> size;
    std::function<POINT(UINT dpi)> place; // its top-left corner on the screen
    std::vector<std::shared_ptr<void>> owners;
};

std::vector<win::ControlSpec> Rows(std::span<const win::ControlSpec> table) {
    return {table.begin(), table.end()};
}

std::function<int(int)> AllIn(int lfHeight) {
    return [lfHeight](int) { return lfHeight; };
}

using Opener = std::function<Shown(HWND host)>;

// A label or one-line field whose scaled box is smaller than its text is
// as large as the text and no larger, a label growing away from the side it
// is aligned to.
RECT GrownToText(HWND control, RECT scaled, const RECT& place) {
    const std::wstring kind = ClassOf(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (lstrcmpiW(kind.c_str(), L"Static") == 0) {
        const TextSize text = MeasureText(control, FontOf(control), win::WindowText(control),
                                          (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0);
        const LONG more = std::max<LONG>(text.width - (scaled.right - scaled.left), 0);
        if ((style & SS_TYPEMASK) == SS_RIGHT) {
            scaled.left -= more;
        } else {
            scaled.right += more;
        }
        scaled.bottom = scaled.top + std::max<LONG>(scaled.bottom - scaled.top, text.height);
    } else if (lstrcmpiW(kind.c_str(), L"Edit") == 0) {
        RECT format{};
        SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        const LONG frame = (place.bottom - place.top) - (format.bottom - format.top);
        const TextSize text = MeasureText(control, FontOf(control), L"", DT_NOPREFIX);
        scaled.bottom =
            scaled.top + std::max<LONG>(scaled.bottom - scaled.top, text.height + frame);
    }
    return scaled;
}

// Under the host, at its left edge.
std::function<POINT(UINT)> UnderHost(HWND host) {
    return [host](UINT) {
        RECT rect = WindowRectOf(host);
        return POINT{rect.left, rect.bottom};
    };
}

Shown OpenKanabar(HWND host) {
    auto bar = std::make_shared<kanabar::TfrmMain>(kanabar::Settings{});
    EXPECT_TRUE(bar->Create());
    Shown shown;
    shown.window = bar->hwnd();
    shown.layout = Rows(kanabar::kControls);
    shown.layout.push_back(kanabar::kTitlebar); // the drag strip, which has no text
    shown.fontHeight = [](int id) {
        return id == kanabar::IDC_PNLTITLEBAR ? 0 : kanabar::kFontHeight;
    };
    shown.size = [](UINT dpi) {
        return SIZE{Scale(kanabar::kBarWidth, dpi), Scale(kanabar::kBarHeight, dpi)};
    };
    shown.place = UnderHost(host);
    shown.owners = {bar};
    return shown;
}

// Rapidkey's program state, its bar and, when asked, its capture dialog with
// the list window beside it.
struct Rapidkey {
    rapidkey::PlatformKeyNames names;
    rapidkey::PlatformScanCodes scans;
    std::wstring iniPath = L"dpi-layout-" + std::to_wstring(GetCurrentProcessId()) + L".ini";
    rapidkey::Win32ItemFile file{iniPath};
    rapidkey::Program program{{}, 0, names, scans, rapidkey::ItemFile(file), iniPath};
    rapidkey::MainForm bar{program};
    std::unique_ptr<rapidkey::KeyCaptureForm> dialog;

    ~Rapidkey() {
        dialog.reset();
        DeleteFileW(iniPath.c_str());
    }
    void OpenDialog() {
        dialog = std::make_unique<rapidkey::KeyCaptureForm>(program, bar);
        ASSERT_TRUE(dialog->Create(bar.hwnd()));
        ShowWindow(dialog->hwnd(), SW_SHOW);
        dialog->ShowList();
        ASSERT_NE(dialog->list(), nullptr);
        DrainMessages();
    }
};

std::shared_ptr<Rapidkey> StartRapidkey(bool withDialog) {
    auto rapidkey = std::make_shared<Rapidkey>();
    EXPECT_TRUE(rapidkey->bar.Create());
    DrainMessages();
    if (withDialog) {
        rapidkey->OpenDialog();
    }
    return rapidkey;
}

constexpr int kRapidkeyFontHeight = -12;

Shown OpenRapidkeyBar(HWND host) {
    auto rapidkey = StartRapidkey(false);
    Shown shown;
    shown.window = rapidkey->bar.hwnd();
    shown.layout = Rows(rapidkey::MainForm::Layout());
    shown.fontHeight = AllIn(kRapidkeyFontHeight);
    shown.size = [](UINT dpi) {
        return SIZE{Scale(638, dpi), Scale(8, dpi) + win::SystemMetric(SM_CYCAPTION, dpi)};
    };
    shown.place = UnderHost(host);
    shown.owners = {rapidkey};
    return shown;
}

Shown OpenRapidkeyCapture(HWND) {
    auto rapidkey = StartRapidkey(true);
    // クリア has a font of its own, of a 12-pixel cell; the order box is
    // sized to its text.
    Shown shown;
    shown.window = rapidkey->dialog->hwnd();
    shown.layout = Rows(rapidkey::KeyCaptureForm::Layout());
    shown.fontHeight = [](int id) { return id == rapidkey::IdClear ? 12 : kRapidkeyFontHeight; };
    shown.sizedToTextId = rapidkey::IdOrder;
    shown.size = [](UINT dpi) { return SIZE{Scale(105, dpi), Scale(185, dpi)}; };
    HWND bar = rapidkey->bar.hwnd();
    shown.place = [bar](UINT dpi) {
        RECT rect = WindowRectOf(bar);
        return POINT{rect.left + Scale(160, dpi), std::max<LONG>(rect.top - Scale(200, dpi), 0)};
    };
    shown.owners = {rapidkey};
    return shown;
}

Shown OpenRapidkeyList(HWND) {
    auto rapidkey = StartRapidkey(true);
    Shown shown;
    shown.window = rapidkey->dialog->list()->hwnd();
    shown.layout = Rows(rapidkey::KeySetListForm::Layout());
    shown.fontHeight = AllIn(kRapidkeyFontHeight);
    shown.size = [](UINT dpi) { return SIZE{Scale(201, dpi), Scale(185, dpi)}; };
    HWND dialog = rapidkey->dialog->hwnd();
    shown.place = [dialog](UINT dpi) {
        RECT rect = WindowRectOf(dialog);
        return POINT{rect.right - Scale(1, dpi), rect.top};
    };
    shown.owners = {rapidkey};
    return shown;
}

Shown OpenQuillpost(HWND host) {
    auto bar = std::make_shared<quillpost::TyperBar>();
    bar->Show();
    DrainMessages();
    Shown shown;
    shown.window = bar->hwnd();
    shown.layout = Rows(quillpost::TyperBar::Layout());
    shown.fontHeight = AllIn(12); // a 12-pixel cell
    // Made with a caption for a 638 x 7 client area; docked to Q17, 646 wide.
    shown.outerSized = true;
    shown.size = [](UINT dpi) {
        return SIZE{
            Scale(646, dpi),
            win::OuterSize({Scale(638, dpi), Scale(7, dpi)}, WS_OVERLAPPEDWINDOW, 0, dpi).cy};
    };
    shown.place = UnderHost(host);
    shown.owners = {bar};
    return shown;
}

struct WindowCase {
    const char* name;
    Opener open;
};

const WindowCase kWindows[] = {
    {"KanabarBar", OpenKanabar},
    {"RapidkeyBar", OpenRapidkeyBar},
    {"RapidkeyCapture", OpenRapidkeyCapture},
    {"RapidkeyList", OpenRapidkeyList},
    {"QuillpostBar", OpenQuillpost},
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class DpiLayout : public ::testing::TestWithParam<WindowCase> {
  protected:
    void SetUp() override {
        ASSERT_EQ(SystemDpi(), dpi) << "the run was to be at " << dpi << " DPI";
        ASSERT_TRUE(host.ready());
        shown = GetParam().open(host.hwnd());
        ASSERT_NE(shown.window, nullptr);
        SyncWith(host.hwnd());
        DrainMessages();
    }

    // Every control of the layout at its place scaled to dpi, with the font
    // made for dpi; a combo box's height is its field's own.
    void ExpectLaidOutFor(UINT at) {
        for (const win::ControlSpec& row : shown.layout) {
            SCOPED_TRACE(testing::Message() << "control " << row.id << " at " << at << " DPI");
            HWND control = GetDlgItem(shown.window, row.id);
            ASSERT_NE(control, nullptr);
            const RECT place = ClientPlace(control);
            const RECT expected = GrownToText(control, win::ScaledPlace(row, at), place);
            EXPECT_EQ(place.left, expected.left);
            EXPECT_EQ(place.top, expected.top);
            if (row.id != shown.sizedToTextId) {
                EXPECT_EQ(place.right, expected.right);
                if (lstrcmpiW(row.className, L"COMBOBOX") != 0) {
                    EXPECT_EQ(place.bottom, expected.bottom);
                }
            }
            const int font = shown.fontHeight(row.id);
            if (font != 0) {
                EXPECT_EQ(FontHeightOf(control), Scale(font, at));
            }
        }
    }

    SIZE SizeNow() const {
        return shown.outerSized ? OuterSizeOf(shown.window) : ClientSize(shown.window);
    }

    const UINT dpi = RunDpi();
    StandinEmulator host{L"Q17", {L"--noactivate"}};
    Shown shown;
};

TEST_P(DpiLayout, EveryControlSitsAtItsScaledPlaceWithItsScaledFont) {
    ExpectLaidOutFor(dpi);
}

TEST_P(DpiLayout, EveryControlAndTheTitleShowTheirWholeText) {
    EXPECT_EQ(TextsCutIn(shown.window), "");
}

TEST_P(DpiLayout, TheWindowHasItsScaledSizeAndPlace) {
    const SIZE expected = shown.size(dpi);
    const SIZE size = SizeNow();
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
    const POINT place = shown.place(dpi);
    const RECT rect = WindowRectOf(shown.window);
    EXPECT_EQ(rect.left, place.x);
    EXPECT_EQ(rect.top, place.y);
}

// Moved to a monitor of another DPI and back: the layout of that DPI, in the
// rectangle the system suggests (of the size the window asks for when it
// does, else of its size scaled), and then exactly the first one again.
TEST_P(DpiLayout, WmDpiChangedLaysTheWindowOutForTheNewDpiAndBack) {
    // Up, so that no minimum size of this run's DPI limits the window, and
    // by half of 96 only, so that the bars still fit the run's screen (a
    // wider one is laid out to fit it: see the full-screen test at DPIs).
    const UINT other = dpi + 48;
    const RECT before = WindowRectOf(shown.window);
    SIZE size{MulDiv(before.right - before.left, static_cast<int>(other), static_cast<int>(dpi)),
              MulDiv(before.bottom - before.top, static_cast<int>(other), static_cast<int>(dpi))};
    if (SendMessageW(shown.window, win::kWmGetDpiScaledSize, other,
                     reinterpret_cast<LPARAM>(&size)) != FALSE) {
        SIZE expected = shown.size(other);
        if (!shown.outerSized) {
            expected = win::OuterSize(
                expected, static_cast<DWORD>(GetWindowLongW(shown.window, GWL_STYLE)),
                static_cast<DWORD>(GetWindowLongW(shown.window, GWL_EXSTYLE)), other);
        }
        EXPECT_EQ(size.cx, expected.cx);
        EXPECT_EQ(size.cy, expected.cy);
    }
    RECT suggested{before.left + 7, before.top + 5, before.left + 7 + size.cx,
                   before.top + 5 + size.cy};
    SendMessageW(shown.window, WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    DrainMessages();
    ExpectLaidOutFor(other);
    const RECT moved = WindowRectOf(shown.window);
    EXPECT_EQ(moved.left, suggested.left);
    EXPECT_EQ(moved.top, suggested.top);
    EXPECT_EQ(moved.right, suggested.right);
    EXPECT_EQ(moved.bottom, suggested.bottom);

    RECT back = before;
    SendMessageW(shown.window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&back));
    DrainMessages();
    ExpectLaidOutFor(dpi);
    const RECT again = WindowRectOf(shown.window);
    EXPECT_EQ(again.left, before.left);
    EXPECT_EQ(again.top, before.top);
    EXPECT_EQ(again.right, before.right);
    EXPECT_EQ(again.bottom, before.bottom);
    EXPECT_EQ(TextsCutIn(shown.window), "");
}

INSTANTIATE_TEST_SUITE_P(Windows, DpiLayout, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace q17::test
