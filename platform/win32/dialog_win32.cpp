#include "platform/win32/win32_form.h"

// A dialog's life on the Win32 API: the dialog manager makes it from the template, runs it and
// feeds its procedure, which leads the messages to the message maps.

namespace drelvo::platform {
namespace {

// Null until WM_INITDIALOG has stored the address, and again once the Window's destructor has
// cleared it.
CDialog* DialogOf(HWND hwnd) {
    return reinterpret_cast<CDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
}

/// Takes the places of the controls that follow a resizable dialog's size, at its first size.
/// The dialog manager makes the controls in the template's order, which is their order among
/// the dialog's children.
void RecordFollowers(CDialog::Window& window) {
    // BuildWindow fills the anchors for resizable dialogs alone, so a fixed dialog gets no
    // followers and no minimum size.
    if (window.anchors.empty()) return;
    RECT client;
    GetClientRect(window.hwnd, &client);
    window.baseClient = {client.right, client.bottom};
    RECT frame;
    GetWindowRect(window.hwnd, &frame);
    // The minimum is the outer size, frame and caption included, because that is what
    // ptMinTrackSize counts; baseClient is the inner size, as WM_SIZE reports it.
    window.minimum = {frame.right - frame.left, frame.bottom - frame.top};
    HWND child = GetWindow(window.hwnd, GW_CHILD);
    for (const UINT anchor : window.anchors) {
        if (child == nullptr) break;
        // A control with anchor 0 stays where it is, but the walk still steps past it, or the
        // anchors after it would go to the wrong children.
        if (anchor != 0) {
            RECT place;
            GetWindowRect(child, &place);
            // GetWindowRect answers in screen coordinates; both corners are mapped to the dialog's
            // client area, in which children are placed.
            MapWindowPoints(nullptr, window.hwnd, reinterpret_cast<POINT*>(&place), 2);
            window.followers.push_back({child, place, anchor});
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
}

/// Moves the followers for a client area of `width` by `height`.
void FollowSize(const CDialog::Window& window, int width, int height) {
    if (window.followers.empty()) return;
    // The growth is measured from the first size, not the last one, so repeated resizing adds up
    // no rounding errors. A client area first 400 wide and now 460 gives 60.
    const int wider = width - window.baseClient.cx;
    const int taller = height - window.baseClient.cy;
    HDWP moves = BeginDeferWindowPos(static_cast<int>(window.followers.size()));
    for (const CDialog::Window::Follower& follower : window.followers) {
        const RECT& first = follower.place;
        const CRect place = FollowedPlace({first.left, first.top, first.right, first.bottom},
                                          follower.anchor, wider, taller);
        if (moves != nullptr) {
            // The handle may change with each call, so the new one must be kept. Null means the
            // batch has failed: the remaining moves are skipped and it must not be ended.
            moves = DeferWindowPos(moves, follower.control, nullptr, place.left, place.top,
                                   place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (moves != nullptr) EndDeferWindowPos(moves);
    // Drawn items and the frames of what moved are painted afresh.
    InvalidateRect(window.hwnd, nullptr, TRUE);
}

}  // namespace

struct CDrawItem::Painter {
    HDC dc;
    RECT bounds;  ///< the item's, in the device context's pixels
    HWND item;
};

// The image owns both handles, so whatever borrows them must be done with them before the last
// holder of the image goes.
HICON::Image::~Image() {
    if (big != nullptr) DestroyIcon(big);
    if (small != nullptr) DestroyIcon(small);
}

CDialog::Window::~Window() {
    // A modal window is destroyed by the dialog manager before DialogBoxIndirectParamW returns, so
    // this concerns a modeless one.
    if (!modal && hwnd != nullptr) {
        // The dialog is going: the messages of the window's end (a control losing the focus)
        // no longer reach it.
        SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        DestroyWindow(hwnd);
    }
    // Its controls are gone with it, and with them the last use of their fonts.
    for (const HFONT font : fonts) DeleteObject(font);
}

HWND DialogWindow(const CDialog& dialog) {
    return dialog.GetWindow() != nullptr ? dialog.GetWindow()->hwnd : nullptr;
}

HWND DialogItem(const CDialog& dialog, int id) {
    const HWND window = DialogWindow(dialog);
    return window != nullptr ? GetDlgItem(window, id) : nullptr;
}

/// The dialog procedure of every CDialog: the dialog manager does the rest (keys, focus, the
/// default button, closing as IDCANCEL).
INT_PTR CALLBACK DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that come before this one find no dialog and are left to the dialog manager. The
    // window keeps the bare address, so the CDialog must stay at one place in memory while the
    // window exists.
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        // The handle is stored here because RunInitDialog needs the controls, and the call that
        // creates the window has not returned yet.
        dialog->GetWindow()->hwnd = hwnd;
        // The places are taken before the dialog's own start-up code runs, while the controls are
        // still where the template put them.
        RecordFollowers(*dialog->GetWindow());
        return dialog->RunInitDialog();
    }
    CDialog* dialog = DialogOf(hwnd);
    if (dialog == nullptr) return FALSE;
    switch (message) {
        case WM_COMMAND:
            // The low word is the control's id and the high word its notification code, such as
            // BN_CLICKED.
            return dialog->OnCmdMsg(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        case WM_PAINT:
            return dialog->SendMessage(WM_PAINT) ? TRUE : FALSE;
        case WM_QUERYDRAGICON: {
            const HICON icon = dialog->QueryDragIcon();
            return reinterpret_cast<INT_PTR>(icon ? icon.image()->big : nullptr);
        }
        case WM_DRAWITEM: {
            const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // The device context is lent for this message alone, so neither the painter nor the
            // item may be kept after RunDrawItem.
            CDrawItem::Painter painter{draw->hDC, draw->rcItem, draw->hwndItem};
            CDrawItem item(painter);
            dialog->RunDrawItem(static_cast<int>(draw->CtlID), item);
            return TRUE;
        }
        case WM_TIMER:
            dialog->RunTimer(static_cast<UINT>(wParam));
            return TRUE;
        case WM_DROPFILES: {
            const auto drop = reinterpret_cast<HDROP>(wParam);
            std::vector<std::string> paths;
            // The index 0xFFFFFFFF asks for the number of files instead of a name.
            const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                // The length asked for leaves out the terminator, so the buffer has one more unit;
                // the resize below cuts it off.
                std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
                path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
                paths.push_back(Utf8OfWide(path));
            }
            // The paths are copies by now, so the drop is released before the handler runs,
            // however long that takes.
            DragFinish(drop);
            if (!paths.empty()) dialog->RunDropFiles(paths);
            return TRUE;
        }
        case WM_SIZE:
            // A minimised window reports a client area of 0 by 0, which would push the followers
            // out of place for nothing.
            if (wParam != SIZE_MINIMIZED)
                FollowSize(*dialog->GetWindow(), LOWORD(lParam), HIWORD(lParam));
            return FALSE;
        case WM_GETMINMAXINFO:
            if (const SIZE least = dialog->GetWindow()->minimum; least.cx > 0) {
                reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {least.cx, least.cy};
                return TRUE;
            }
            return FALSE;
        case WM_HELP:
            // F1 alone asks for help; with Shift, Ctrl or Alt held it does nothing.
            if (GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
                GetKeyState(VK_MENU) >= 0) {
                // F1 takes the same way as a click on a button with the id ID_HELP, so one message
                // map entry serves both.
                dialog->OnCmdMsg(ID_HELP, BN_CLICKED);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

// The program's one dialog has no owner; a parent is taken for the constructor's shape only.
CDialog::CDialog(const DialogTemplate& dialogTemplate, CDialog*) : m_template(dialogTemplate) {}

CDialog::~CDialog() = default;

// Prepares all that must exist before the window does; the handle is filled in later. The anchors
// keep one entry for each control, zeros included, because RecordFollowers pairs them with the
// children by position.
std::unique_ptr<CDialog::Window> CDialog::BuildWindow() {
    auto window = std::make_unique<Window>();
    window->dialogTemplate = NativeTemplate(m_template);
    if (m_template.resizable) {
        for (const ControlTemplate& item : m_template.controls)
            window->anchors.push_back(item.anchor);
    }
    return window;
}

bool CDialog::Create() {
    // A dialog created again starts afresh: nothing may point into the window it had.
    m_window.reset();
    // The Window must be in m_window before the call below, since WM_INITDIALOG arrives during
    // that call and writes the handle into it.
    m_window = BuildWindow();
    // The template does not ask for WS_VISIBLE, so a dialog made this way stays hidden until it is
    // shown.
    const HWND hwnd = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr),
        reinterpret_cast<LPCDLGTEMPLATEW>(m_window->dialogTemplate.data()), nullptr,
        DialogProcedure, reinterpret_cast<LPARAM>(this));
    if (hwnd == nullptr) {
        m_window.reset();
        return false;
    }
    m_window->hwnd = hwnd;
    return true;
}

int CDialog::DoModal() {
    m_window.reset();
    m_window = BuildWindow();
    m_window->modal = true;
    // This returns after EndDialog has ended the modal loop, with the result given there, or with
    // -1 when the dialog could not be made.
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                reinterpret_cast<LPCDLGTEMPLATEW>(m_window->dialogTemplate.data()),
                                nullptr, DialogProcedure, reinterpret_cast<LPARAM>(this));
    // The dialog's window is gone by now; this frees the fonts and leaves the CDialog as one
    // without a window.
    m_window.reset();
    return static_cast<int>(result);
}

void CDialog::EndDialog(int result) {
    if (!m_window || m_window->hwnd == nullptr) return;
    // A modeless dialog has no loop to end: it is hidden, the result is dropped, and its window
    // and the texts in it remain.
    if (m_window->modal) {
        ::EndDialog(m_window->hwnd, result);
    } else {
        ShowWindow(m_window->hwnd, SW_HIDE);
    }
}

// The window borrows the handle and does not copy the icon, so the image must stay alive for as
// long as the window shows it.
void CDialog::SetIcon(const HICON& icon, BOOL bigIcon) {
    if (!m_window || !icon) return;
    ::SendMessageW(m_window->hwnd, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL,
                   reinterpret_cast<LPARAM>(bigIcon ? icon.image()->big : icon.image()->small));
}

bool CDialog::IsIconic() const { return m_window && ::IsIconic(m_window->hwnd); }

bool CDialog::IsWindowVisible() const { return m_window && ::IsWindowVisible(m_window->hwnd); }

CRect CDialog::GetClientRect() const {
    RECT rect{};
    if (m_window) ::GetClientRect(m_window->hwnd, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void CDialog::OnPaint() {
    // The default: the controls paint themselves; the update region is validated.
    CPaintDC dc(this);
}

void CDialog::InvalidateItem(int id) {
    if (const HWND item = DialogItem(*this, id)) InvalidateRect(item, nullptr, TRUE);
}

// Drawing code sees the item's corner as 0, 0: an item from 10 to 110 has bounds from 0 to 100.
// FillRect and DrawText add the corner back.
CRect CDrawItem::Bounds() const {
    return {0, 0, m_painter.bounds.right - m_painter.bounds.left,
            m_painter.bounds.bottom - m_painter.bounds.top};
}

void CDrawItem::FillRect(const CRect& rect, std::uint32_t rgb) {
    // The colour is 0xRRGGBB, while a COLORREF has red in its lowest byte, so the parts are taken
    // out one by one: 0xFF8000 gives 255, 128, 0.
    const HBRUSH brush = CreateSolidBrush(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    const RECT area{m_painter.bounds.left + rect.left, m_painter.bounds.top + rect.top,
                    m_painter.bounds.left + rect.right, m_painter.bounds.top + rect.bottom};
    ::FillRect(m_painter.dc, &area, brush);
    DeleteObject(brush);
}

void CDrawItem::DrawText(int x, int y, std::string_view utf8, std::uint32_t rgb) {
    // The context does not come with the control's font selected, so the control is asked for it.
    // TextHeight does the same, so that it measures what is drawn here.
    const HGDIOBJ font = SelectObject(
        m_painter.dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_painter.item, WM_GETFONT, 0, 0)));
    SetTextColor(m_painter.dc, RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    SetBkMode(m_painter.dc, TRANSPARENT);
    const std::wstring text = WideOfUtf8(utf8);
    TextOutW(m_painter.dc, m_painter.bounds.left + x, m_painter.bounds.top + y, text.c_str(),
             static_cast<int>(text.size()));
    // The context is the system's and gets its former font back.
    SelectObject(m_painter.dc, font);
}

int CDrawItem::TextHeight() const {
    const HGDIOBJ font = SelectObject(
        m_painter.dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_painter.item, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(m_painter.dc, &metrics);
    SelectObject(m_painter.dc, font);
    return static_cast<int>(metrics.tmHeight);
}

// Without a callback the timer comes as WM_TIMER, which leads to RunTimer. Setting an id that is
// already running replaces that timer.
void CDialog::SetTimer(UINT id, UINT milliseconds) {
    if (m_window && m_window->hwnd != nullptr)
        ::SetTimer(m_window->hwnd, id, milliseconds, nullptr);
}

void CDialog::KillTimer(UINT id) {
    if (m_window && m_window->hwnd != nullptr) ::KillTimer(m_window->hwnd, id);
}

std::string CDialog::GetDlgItemTextUtf8(int id) const {
    const HWND item = DialogItem(*this, id);
    return item != nullptr ? LinesOfScreen(Utf8OfWide(WindowText(item))) : std::string();
}

void CDialog::SetDlgItemTextUtf8(int id, std::string_view utf8) {
    if (const HWND item = DialogItem(*this, id)) {
        SetWindowTextW(item, WideOfUtf8(ScreenOfLines(utf8)).c_str());
    }
}

// The offsets are bytes in the text as GetDlgItemTextUtf8 gives it; an offset past the end counts
// as the end.
void CDialog::SelectTextUtf8(int id, std::size_t start, std::size_t end) {
    const HWND item = DialogItem(*this, id);
    if (item == nullptr) return;
    const std::string text = GetDlgItemTextUtf8(id);
    // The control counts UTF-16 units, two for each line break.
    const auto units = [&](std::size_t bytes) {
        // The text before the offset is converted and measured. In "ab\ncd" the offset 3 becomes
        // 4, as the break is two units in the control; a Chinese character of three bytes is
        // usually one unit.
        const std::string_view before = std::string_view(text).substr(0, bytes);
        return static_cast<LPARAM>(WideOfUtf8(ScreenOfLines(before)).size());
    };
    // An edit control normally hides its selection while it lacks the focus, so the focus comes
    // first.
    SetFocus(item);
    ::SendMessageW(item, EM_SETSEL, static_cast<WPARAM>(units(start)), units(end));
    ::SendMessageW(item, EM_SCROLLCARET, 0, 0);
}

std::pair<std::size_t, std::size_t> CDialog::GetTextSelectionUtf8(int id) const {
    const HWND item = DialogItem(*this, id);
    if (item == nullptr) return {};
    // The positions are fetched through pointers because the message's return value has 16 bits
    // for each, too few for a long text.
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(item, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    const std::wstring shown = WindowText(item);
    // The reverse of the count in SelectTextUtf8: the units before the position are converted back
    // and measured in bytes, so "ab\r\n" counts as 3.
    const auto bytes = [&](DWORD units) {
        const std::wstring_view before = std::wstring_view(shown).substr(0, units);
        return LinesOfScreen(Utf8OfWide(before)).size();
    };
    return {bytes(start), bytes(end)};
}

void CDialog::EnableDlgItem(int id, bool enable) {
    if (const HWND item = DialogItem(*this, id)) EnableWindow(item, enable ? TRUE : FALSE);
}

bool CDialog::IsDlgItemEnabled(int id) const {
    const HWND item = DialogItem(*this, id);
    return item != nullptr && IsWindowEnabled(item);
}

void CDialog::CheckDlgButton(int id, bool checked) {
    if (const HWND box = DialogItem(*this, id)) {
        ::SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

bool CDialog::IsDlgButtonChecked(int id) const {
    const HWND box = DialogItem(*this, id);
    return box != nullptr && ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CDialog::UseFixedPitchFont(int id) {
    const HWND item = DialogItem(*this, id);
    if (item == nullptr) return;
    LOGFONTW look{};
    const auto shown = reinterpret_cast<HFONT>(::SendMessageW(item, WM_GETFONT, 0, 0));
    // A control that was never given a font answers null, and there is then no height to copy, so
    // it stays as it is.
    if (shown == nullptr || GetObjectW(shown, sizeof look, &look) == 0) return;
    // The same height; the font mapper takes the closest fixed-pitch face when this one is
    // missing.
    look.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    // The copied look may name the character set of the dialog's own font, which could lead the
    // font mapper away from this face.
    look.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(look.lfFaceName, L"Consolas");
    const HFONT font = CreateFontIndirectW(&look);
    if (font == nullptr) return;
    // WM_SETFONT does not pass ownership, so the Window keeps the font and deletes it after the
    // controls are gone. Each successful call adds one.
    m_window->fonts.push_back(font);
    ::SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// EndPaint needs the same PAINTSTRUCT that BeginPaint filled, so it is kept from the constructor
// to the destructor.
struct CPaintDC::Painter {
    HWND hwnd;
    PAINTSTRUCT paint;
    HDC dc;
};

CPaintDC::CPaintDC(CDialog* dialog) : m_painter(new Painter{DialogWindow(*dialog), {}, nullptr}) {
    // BeginPaint also validates the update region; without it the system would go on sending
    // WM_PAINT.
    m_painter->dc = BeginPaint(m_painter->hwnd, &m_painter->paint);
}

CPaintDC::~CPaintDC() { EndPaint(m_painter->hwnd, &m_painter->paint); }

void CPaintDC::EraseBackground() {
    ::SendMessageW(m_painter->hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(m_painter->dc), 0);
}

void CPaintDC::DrawIcon(int x, int y, const HICON& icon) {
    // An empty icon draws nothing; otherwise the big image is drawn, at the system's icon size.
    if (icon) ::DrawIcon(m_painter->dc, x, y, icon.image()->big);
}

}  // namespace drelvo::platform
