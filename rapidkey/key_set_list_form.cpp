// The list of stored key sets: its list box's mouse, key and focus rules,
// and the file read at creation and written at destruction.
#include "rapidkey/key_set_list_form.h"

#include <commctrl.h>

#include <utility>

#include "core/rapidkey/item_file.h"
#include "rapidkey/platform.h"
#include "win/controls.h"
#include "win/scoped.h"
#include "win/text.h"

namespace q17::rapidkey {

namespace {

constexpr wchar_t kClass[] = L"Q17RapidkeyKeySetList";
constexpr wchar_t kTitle[] = L"キー設定の保存・読込";
constexpr wchar_t kMessageTitle[] = L"Vid Izuvi Zarura for Q17";
constexpr wchar_t kUnwritableMessage[] = L"キー設定を保存できませんでした。";
constexpr wchar_t kUnreadableMessage[] =
    L"キー設定を読み込めませんでした。Rapidkey を終了するまで、キー設定は保存されません。";
constexpr wchar_t kChangedMessage[] =
    L"キー設定のファイルは、読み込んだ後にほかのプログラムで変更されています。上書きしますか？";
// At 96 DPI: the client area at first and the rename field's left margin.
constexpr int kClientWidth = 201;
constexpr int kClientHeight = 185;
constexpr int kNameEditMargin = 2;
constexpr wchar_t kFontFace[] = L"MS UI Gothic";
constexpr int kFontHeight = -12;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
constexpr UINT_PTR kSubclassId = 1;
constexpr UINT_PTR kRenameTimer = 1; // a click on the selected line becomes a rename
constexpr DWORD kButton = WS_VISIBLE | BS_PUSHBUTTON;

const win::ControlSpec kControls[] = {
    {L"BUTTON", IdApplyItem, L"≪", 7, 18, 25, 22, kButton},
    {L"BUTTON", IdStoreItem, L"≫", 7, 50, 25, 22, kButton},
    {L"BUTTON", IdItemUp, L"↑", 7, 82, 25, 22, kButton},
    {L"BUTTON", IdItemDown, L"↓", 7, 114, 25, 22, kButton},
    {L"BUTTON", IdDeleteItem, L"×", 7, 146, 25, 22, kButton},
    {L"LISTBOX", IdItems, L"", 40, 8, 153, 169,
     WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_CLIPSIBLINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    {L"EDIT", IdItemName, L"", 42, 24, 149, 12, ES_AUTOHSCROLL | WS_CLIPSIBLINGS},
};

// The window's first outer size at dpi.
SIZE OuterSizeAt(UINT dpi) {
    return win::OuterSize({win::Scale(kClientWidth, dpi), win::Scale(kClientHeight, dpi)}, kStyle,
                          kExStyle, dpi);
}

} // namespace

KeySetListForm::KeySetListForm(Program& program, CurrentSet& current)
    : program_(program), current_(current) {}

// Destroyed here, while OnDestroy can still write the settings file.
KeySetListForm::~KeySetListForm() {
    if (IsWindow(hwnd())) {
        DestroyWindow(hwnd());
    }
}

bool KeySetListForm::Create(HWND owner) {
    RegisterClassOnce(kClass, GetSysColorBrush(COLOR_BTNFACE));
    SIZE size = OuterSizeAt(dpi_);
    if (CreateWindowObject(kExStyle, kClass, kTitle, kStyle, 0, 0, size.cx, size.cy, owner) ==
        nullptr) {
        return false;
    }
    // Laid out for the DPI of the monitor it came up on.
    dpi_ = win::DpiOf(hwnd());
    size = OuterSizeAt(dpi_);
    SetWindowPos(hwnd(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    font_ = win::Font(kFontFace, kFontHeight, SHIFTJIS_CHARSET, dpi_);
    win::CreateControls(hwnd(), kControls, font_.handle(), dpi_);
    ItemList items;
    readFailure_ = program_.itemFile.Read(program_.optionWait, items);
    sets_.Reset(std::move(items), program_.itemFile.form());
    // Filled before it is subclassed: every message to a subclassed control
    // looks its subclass up (under Wine a window property, from the server).
    win::ListBox list = Lines();
    SendMessageW(list.handle(), WM_SETREDRAW, FALSE, 0);
    list.Reserve(sets_.size(), sets_.size() * 32);
    for (std::size_t line = 0; line < sets_.size(); ++line) {
        list.Add(ShownName(line).c_str());
    }
    SendMessageW(list.handle(), WM_SETREDRAW, TRUE, 0);
    SetWindowSubclass(list.handle(), ListProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(control(IdItemName), EditProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    return true;
}

std::span<const win::ControlSpec> KeySetListForm::Layout() {
    return kControls;
}

void KeySetListForm::Show() {
    ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    listShown_ = true;
    SetNameEditMargin();
    if (!readFailure_.empty()) {
        ShowFileMessage(GetWindow(hwnd(), GW_OWNER), kUnreadableMessage, readFailure_);
    }
}

void KeySetListForm::SetNameEditMargin() {
    SendMessageW(control(IdItemName), EM_SETMARGINS, EC_LEFTMARGIN,
                 MAKELPARAM(win::Scale(kNameEditMargin, dpi_), 0));
}

// On a monitor of another DPI: the same layout, scaled anew, with a font
// made for it; a rename under way keeps its field over its line.
void KeySetListForm::OnDpiChanged(UINT dpi, LPARAM suggested) {
    dpi_ = dpi;
    font_ = win::LayOutControlsWithFont(hwnd(), kControls, kFontFace, kFontHeight, SHIFTJIS_CHARSET,
                                        dpi_);
    SetNameEditMargin();
    win::MoveToSuggestedRect(hwnd(), suggested);
    if (editedLine_ >= 0) {
        PlaceRenameEdit(editedLine_);
    }
}

void KeySetListForm::ShowFileMessage(HWND owner, const wchar_t* what,
                                     const std::string& reason) const {
    std::wstring text =
        std::wstring(what) + L"\r\n" + program_.itemFilePath + L"\r\n" + win::FromCp932(reason);
    MessageBoxW(owner, text.c_str(), kMessageTitle, MB_OK | MB_ICONERROR);
}

bool KeySetListForm::AskToReplaceChangedFile(HWND owner) const {
    std::wstring text = std::wstring(kChangedMessage) + L"\r\n" + program_.itemFilePath;
    return MessageBoxW(owner, text.c_str(), kMessageTitle,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

LRESULT KeySetListForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kRenameTimer) {
            OnRenameTimer();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            pendingRename_ = -1;
            EndRename(true);
        }
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    case WM_SETCURSOR: {
        HWND over = reinterpret_cast<HWND>(wParam);
        int id = GetDlgCtrlID(over);
        if (over != hwnd() && id >= IdApplyItem && id <= IdDeleteItem) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    }
    case WM_DPICHANGED:
        OnDpiChanged(win::DpiChangedTo(wParam), lParam);
        return 0;
    case WM_CLOSE:
        // The changes made are dropped; the window only hides.
        sets_.DropChanges();
        ShowWindow(hwnd(), SW_HIDE);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return Window::OnMessage(message, wParam, lParam);
}

void KeySetListForm::OnCommand(int id, int code) {
    if (id == IdItemName) {
        if (code == EN_KILLFOCUS) {
            EndRename(true);
        }
        return;
    }
    if (code != BN_CLICKED) {
        return;
    }
    switch (id) {
    case IdApplyItem:
        ApplyItem();
        break;
    case IdStoreItem:
        StoreItem();
        break;
    case IdItemUp:
        MoveSelected(-1);
        break;
    case IdItemDown:
        MoveSelected(1);
        break;
    case IdDeleteItem:
        DeleteSelected();
        break;
    default:
        break;
    }
}

void KeySetListForm::OnDestroy() {
    listShown_ = false;
    KillTimer(hwnd(), kRenameTimer);
    WriteIfModified();
    RemoveWindowSubclass(control(IdItems), ListProc, kSubclassId);
    RemoveWindowSubclass(control(IdItemName), EditProc, kSubclassId);
}

void KeySetListForm::WriteIfModified() {
    if (!sets_.Modified()) {
        return;
    }
    // The capture dialog is going: the bar owns the messages.
    HWND owner = GetAncestor(hwnd(), GA_ROOTOWNER);
    if (program_.itemFile.ChangedOnDisk() && !AskToReplaceChangedFile(owner)) {
        return; // the other program's file stays
    }
    std::string failure = program_.itemFile.Write(program_.optionWait, sets_.Items());
    if (!failure.empty()) {
        ShowFileMessage(owner, kUnwritableMessage, failure);
    }
}

win::ListBox KeySetListForm::Lines() const {
    return win::ListBox(control(IdItems));
}

std::wstring KeySetListForm::ShownName(std::size_t line) const {
    return rapidkey::ShownName(sets_.Items()[line].Name, sets_.form());
}

// The line shows its set's name anew: as stored, so that a character the
// name could not keep shows as it will be read back.
void KeySetListForm::ShowLine(std::size_t line) {
    std::wstring name = ShownName(line);
    win::ListBox list = Lines();
    list.Delete(static_cast<int>(line));
    list.Insert(static_cast<int>(line), name.c_str());
}

void KeySetListForm::ApplyItem() {
    int line = Lines().Selected();
    if (line >= 0) {
        sets_.Apply(static_cast<std::size_t>(line), program_.scanCodes, current_);
    }
}

void KeySetListForm::StoreItem() {
    std::optional<std::size_t> line = sets_.Store(current_);
    if (!line) {
        return;
    }
    // At the set's own place, before any line another program added.
    std::wstring name = ShownName(*line);
    Lines().Insert(static_cast<int>(*line), name.c_str());
    Lines().Select(static_cast<int>(*line));
    BeginRename(static_cast<int>(*line));
    FocusRenameEdit();
}

void KeySetListForm::MoveSelected(int step) {
    int line = Lines().Selected();
    int other = line + step;
    if (line < 0 || other < 0 ||
        !sets_.Swap(static_cast<std::size_t>(line), static_cast<std::size_t>(other))) {
        return;
    }
    win::RedrawSuspended frozen(control(IdItems));
    ShowLine(static_cast<std::size_t>(line));
    ShowLine(static_cast<std::size_t>(other));
    Lines().Select(other);
}

void KeySetListForm::DeleteSelected() {
    int line = Lines().Selected();
    if (line < 0 || static_cast<std::size_t>(line) >= sets_.size()) {
        return;
    }
    std::optional<std::size_t> next = sets_.Delete(static_cast<std::size_t>(line));
    Lines().Delete(line);
    Lines().Select(next ? static_cast<int>(*next) : -1);
}

void KeySetListForm::BeginRename(int line) {
    if (line < 0 || static_cast<std::size_t>(line) >= sets_.size()) {
        return;
    }
    HWND edit = control(IdItemName);
    PlaceRenameEdit(line);
    editedLine_ = line;
    shownName_ = ShownName(static_cast<std::size_t>(line));
    SetWindowTextW(edit, shownName_.c_str());
    ShowWindow(edit, SW_SHOW);
}

void KeySetListForm::PlaceRenameEdit(int line) {
    RECT rect = Lines().LineRect(line);
    POINT corner{rect.left, rect.top};
    MapWindowPoints(control(IdItems), hwnd(), &corner, 1);
    SetWindowPos(control(IdItemName), nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void KeySetListForm::EndRename(bool commit) {
    HWND edit = control(IdItemName);
    if (editedLine_ < 0 || !IsWindowVisible(edit)) {
        return;
    }
    auto line = static_cast<std::size_t>(editedLine_);
    editedLine_ = -1;
    // Only a changed text is a new name: an untouched one keeps its bytes.
    std::wstring typed = win::WindowText(edit);
    if (commit && typed != shownName_ && sets_.Rename(line, TypedName(typed, sets_.form()))) {
        ShowLine(line);
    }
    SetWindowPos(edit, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(edit, SW_HIDE);
    Lines().Select(static_cast<int>(line));
    SetFocus(control(IdItems));
}

void KeySetListForm::FocusRenameEdit() {
    HWND edit = control(IdItemName);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetWindowPos(edit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetFocus(edit);
}

void KeySetListForm::OnListButtonDown(LPARAM point) {
    EndRename(true); // a click elsewhere keeps the name typed so far
    KillTimer(hwnd(), kRenameTimer);
    pendingRename_ = -1;
    int line = Lines().LineAt(point);
    if (line < 0) {
        Lines().Select(-1);
    } else if (line == Lines().Selected()) {
        pendingRename_ = line;
    }
}

// A click on the selected line renames it once no second click has made it
// a double click, which loads the set instead.
void KeySetListForm::OnListButtonUp(LPARAM point) {
    if (pendingRename_ < 0) {
        return;
    }
    if (Lines().LineAt(point) != pendingRename_) {
        pendingRename_ = -1; // released over another line: no rename
        return;
    }
    SetTimer(hwnd(), kRenameTimer, GetDoubleClickTime(), nullptr);
}

void KeySetListForm::OnRenameTimer() {
    KillTimer(hwnd(), kRenameTimer);
    int line = pendingRename_;
    pendingRename_ = -1;
    if (line >= 0 && line == Lines().Selected()) {
        BeginRename(line);
        FocusRenameEdit();
    }
}

void KeySetListForm::OnListDoubleClick(LPARAM point) {
    KillTimer(hwnd(), kRenameTimer);
    pendingRename_ = -1;
    int line = Lines().LineAt(point);
    if (line >= 0 && line == Lines().Selected()) {
        ApplyItem();
    }
}

void KeySetListForm::OnListKey(WPARAM key) {
    if (key == VK_DELETE) {
        DeleteSelected();
    } else if (key == VK_F2 && Lines().Selected() >= 0) {
        BeginRename(Lines().Selected());
        FocusRenameEdit();
    }
}

LRESULT CALLBACK KeySetListForm::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<KeySetListForm*>(data);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        bool nowhere = self->Lines().LineAt(lParam) < 0;
        self->OnListButtonDown(lParam);
        LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        if (nowhere) {
            self->Lines().Select(-1);
        }
        return result;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        self->OnListButtonUp(lParam);
        return result;
    }
    case WM_LBUTTONDBLCLK: {
        LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        self->OnListDoubleClick(lParam);
        return result;
    }
    case WM_KEYDOWN:
        self->OnListKey(wParam);
        break;
    default:
        break;
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

LRESULT CALLBACK KeySetListForm::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<KeySetListForm*>(data);
    if (message == WM_CHAR && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        self->EndRename(wParam == VK_RETURN);
        return 0;
    }
    if (message == WM_GETDLGCODE) {
        return DLGC_WANTALLKEYS | DefSubclassProc(edit, message, wParam, lParam);
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace q17::rapidkey
