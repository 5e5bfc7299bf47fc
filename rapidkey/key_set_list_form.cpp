// The list of stored key sets: its table's mouse, key and focus rules and
// the file read at creation and written at destruction.
#include "rapidkey/key_set_list_form.h"

#include "core/rapidkey/bar_rules.h"
#include "core/rapidkey/item_file.h"
#include "core/rapidkey/key_list.h"
#include "rapidkey/key_capture_form.h"
#include "rapidkey/main_form.h"
#include "win/controls.h"
#include "win/text.h"

#include <commctrl.h>

namespace q17::rapidkey {

namespace {

constexpr wchar_t kClass[] = L"Q17RapidkeyKeySetList";
constexpr wchar_t kTitle[] = L"キー設定の保存・読込";
constexpr wchar_t kNewItemName[] = L"新規キー設定";
constexpr wchar_t kMessageTitle[] = L"Vid Izuvi Zarura for Q17";
constexpr wchar_t kUnwritableMessage[] = L"キー設定を保存できませんでした。";
constexpr wchar_t kUnreadableMessage[] =
    L"キー設定を読み込めませんでした。Rapidkey を終了するまで、キー設定は保存されません。";
constexpr int kClientWidth = 201;
constexpr int kClientHeight = 185;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
constexpr UINT_PTR kSubclassId = 1;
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

} // namespace

KeySetListForm::KeySetListForm(Program& program, KeyCaptureForm& dialog, MainForm& bar)
    : program_(program), dialog_(dialog), bar_(bar), font_(L"MS UI Gothic", -12, SHIFTJIS_CHARSET) {
}

KeySetListForm::~KeySetListForm() = default;

bool KeySetListForm::Create(HWND owner) {
    RegisterClassOnce(kClass, GetSysColorBrush(COLOR_BTNFACE));
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    if (CreateWindowObject(kExStyle, kClass, kTitle, kStyle, 0, 0, frame.right - frame.left,
                           frame.bottom - frame.top, owner) == nullptr) {
        return false;
    }
    win::CreateControls(hwnd(), kControls, font_.handle());
    SetWindowSubclass(control(IdItems), ListProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(control(IdItemName), EditProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    itemsModified_ = false;
    ItemList items;
    readFailure_ = program_.itemFile.Read(program_.optionWait, items);
    HWND list = control(IdItems);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_INITSTORAGE, items.size(), items.size() * 32);
    for (ItemEntry& item : items) {
        std::wstring name = win::FromCp932(item.Name);
        AddLine(name, new ItemEntry(std::move(item)));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    return true;
}

void KeySetListForm::Show() {
    ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    listShown_ = true;
    SendMessageW(control(IdItemName), EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(2, 0));
    if (!readFailure_.empty()) {
        ShowFileMessage(GetWindow(hwnd(), GW_OWNER), kUnreadableMessage, readFailure_);
    }
}

void KeySetListForm::ShowFileMessage(HWND owner, const wchar_t* what,
                                     const std::string& reason) const {
    std::wstring text =
        std::wstring(what) + L"\r\n" + program_.itemFilePath + L"\r\n" + win::FromCp932(reason);
    MessageBoxW(owner, text.c_str(), kMessageTitle, MB_OK | MB_ICONERROR);
}

LRESULT KeySetListForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IdItemName) {
            if (HIWORD(wParam) == EN_KILLFOCUS) {
                EndRename(true);
            }
            return 0;
        }
        if (HIWORD(wParam) != BN_CLICKED) {
            return 0;
        }
        switch (LOWORD(wParam)) {
        case IdApplyItem:
            ApplyItem();
            break;
        case IdStoreItem:
            StoreItem();
            break;
        case IdItemUp:
            MoveUp();
            break;
        case IdItemDown:
            MoveDown();
            break;
        case IdDeleteItem:
            DeleteSelected();
            break;
        default:
            break;
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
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
    case WM_CLOSE:
        // The changes made are dropped; the window only hides.
        itemsModified_ = false;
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

void KeySetListForm::OnDestroy() {
    listShown_ = false;
    WriteIfModified();
    HWND list = control(IdItems);
    int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int line = 0; line < count; ++line) {
        delete Entry(line);
    }
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    RemoveWindowSubclass(list, ListProc, kSubclassId);
    RemoveWindowSubclass(control(IdItemName), EditProc, kSubclassId);
}

void KeySetListForm::WriteIfModified() {
    if (!itemsModified_) {
        return;
    }
    ItemList items;
    int count = static_cast<int>(SendMessageW(control(IdItems), LB_GETCOUNT, 0, 0));
    for (int line = 0; line < count; ++line) {
        if (const ItemEntry* entry = Entry(line)) { // lines added from outside have none
            items.push_back(*entry);
        }
    }
    std::string failure = program_.itemFile.Write(program_.optionWait, items);
    if (!failure.empty()) {
        // The capture dialog is going: the bar owns the message.
        ShowFileMessage(GetAncestor(hwnd(), GA_ROOTOWNER), kUnwritableMessage, failure);
    }
}

int KeySetListForm::Selected() const {
    return static_cast<int>(SendMessageW(control(IdItems), LB_GETCURSEL, 0, 0));
}

int KeySetListForm::LineAt(LPARAM point) const {
    LRESULT hit = SendMessageW(control(IdItems), LB_ITEMFROMPOINT, 0, point);
    return HIWORD(hit) == 1 ? -1 : static_cast<int>(LOWORD(hit));
}

ItemEntry* KeySetListForm::Entry(int line) const {
    return reinterpret_cast<ItemEntry*>(
        SendMessageW(control(IdItems), LB_GETITEMDATA, static_cast<WPARAM>(line), 0));
}

std::wstring KeySetListForm::LineText(int line) const {
    HWND list = control(IdItems);
    LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
    if (length == LB_ERR) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(line),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void KeySetListForm::AddLine(const std::wstring& text, ItemEntry* entry) {
    HWND list = control(IdItems);
    LRESULT line = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(entry));
}

void KeySetListForm::ApplyItem() {
    int line = Selected();
    if (line < 0 || Entry(line) == nullptr) {
        return;
    }
    const TItem& item = Entry(line)->Item;
    program_.keys.Clear();
    dialog_.ClearKeyNames();
    DecodeKeyList(item.VKey, program_.scanCodes, program_.keys);
    dialog_.RefreshKeyNames();
    dialog_.SetOrderChecked(item.Order == 1);
    bar_.SetRapidModeDown(item.Burst == 1);
    bar_.RapidModeSwitch();
    bar_.SetTimeText(std::to_wstring(item.MSec));
}

void KeySetListForm::StoreItem() {
    if (dialog_.KeyNamesEmpty()) {
        return;
    }
    itemsModified_ = true;
    TItem item;
    item.VKey = EncodeKeyList(program_.keys);
    item.MSec = DecimalValue(bar_.TimeText());
    item.Burst = bar_.RapidModeDown() ? 1 : 0;
    item.Order = dialog_.OrderChecked() ? 1 : 0;
    AddLine(kNewItemName, new ItemEntry{win::ToCp932(kNewItemName), item});
    int line = static_cast<int>(SendMessageW(control(IdItems), LB_GETCOUNT, 0, 0)) - 1;
    SendMessageW(control(IdItems), LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    BeginRename(line);
    FocusRenameEdit();
}

void KeySetListForm::MoveUp() {
    int line = Selected();
    if (line < 1) {
        return;
    }
    itemsModified_ = true;
    HWND list = control(IdItems);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    std::wstring text = LineText(line);
    SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(line - 1),
                 reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(line - 1),
                 reinterpret_cast<LPARAM>(Entry(line + 1)));
    SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(line + 1), 0);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(line - 1), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void KeySetListForm::MoveDown() {
    int line = Selected();
    HWND list = control(IdItems);
    int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    if (line < 0 || line >= count - 1) {
        return;
    }
    itemsModified_ = true;
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    std::wstring text = LineText(line + 1);
    SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(line),
                 reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(line),
                 reinterpret_cast<LPARAM>(Entry(line + 2)));
    SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(line + 2), 0);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(line + 1), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void KeySetListForm::DeleteSelected() {
    int line = Selected();
    if (line < 0) {
        return;
    }
    itemsModified_ = true;
    HWND list = control(IdItems);
    delete Entry(line);
    SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(line), 0);
    int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(std::min(line, count - 1)), 0);
}

void KeySetListForm::BeginRename(int line) {
    RECT rect{};
    HWND list = control(IdItems);
    HWND edit = control(IdItemName);
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&rect));
    POINT corner{rect.left, rect.top};
    MapWindowPoints(list, hwnd(), &corner, 1);
    SetWindowPos(edit, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    editedLine_ = line;
    SetWindowTextW(edit, LineText(line).c_str());
    ShowWindow(edit, SW_SHOW);
}

void KeySetListForm::EndRename(bool commit) {
    HWND edit = control(IdItemName);
    if (editedLine_ < 0 || !IsWindowVisible(edit)) {
        return;
    }
    int line = editedLine_;
    editedLine_ = -1;
    HWND list = control(IdItems);
    int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    if (line >= count) {
        ShowWindow(edit, SW_HIDE);
        return;
    }
    if (commit && !LineText(line).empty()) {
        itemsModified_ = true;
        ItemEntry* entry = Entry(line);
        const std::wstring name = win::WindowText(edit);
        SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(line), 0);
        SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(line),
                     reinterpret_cast<LPARAM>(name.c_str()));
        SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(line),
                     reinterpret_cast<LPARAM>(entry));
        if (entry != nullptr) {
            entry->Name = win::ToCp932(name);
        }
    }
    SetWindowPos(edit, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(edit, SW_HIDE);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    SetFocus(list);
}

void KeySetListForm::FocusRenameEdit() {
    HWND edit = control(IdItemName);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
}

void KeySetListForm::OnListButtonDown(LPARAM point) {
    LRESULT hit = SendMessageW(control(IdItems), LB_ITEMFROMPOINT, 0, point);
    if (HIWORD(hit) == 1) {
        SendMessageW(control(IdItems), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    } else if (static_cast<int>(LOWORD(hit)) == Selected()) {
        BeginRename(static_cast<int>(LOWORD(hit)));
    }
}

void KeySetListForm::OnListButtonUp(LPARAM point) {
    HWND edit = control(IdItemName);
    if (!IsWindowVisible(edit)) {
        return;
    }
    if (LineAt(point) == editedLine_) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SetWindowPos(edit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetFocus(edit);
    } else {
        editedLine_ = -1; // the rename is dropped
        ShowWindow(edit, SW_HIDE);
    }
}

void KeySetListForm::OnListDoubleClick(LPARAM point) {
    int line = LineAt(point);
    if (line >= 0 && line == Selected()) {
        ApplyItem();
    }
}

void KeySetListForm::OnListKey(WPARAM key) {
    if (key == VK_DELETE) {
        DeleteSelected();
    } else if (key == VK_F2 && Selected() >= 0) {
        BeginRename(Selected());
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
        bool nowhere = self->LineAt(lParam) < 0;
        self->OnListButtonDown(lParam);
        LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        if (nowhere) {
            SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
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
