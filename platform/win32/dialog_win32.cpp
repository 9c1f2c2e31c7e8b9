#include "win32_form.h"

// A dialog's life on the Win32 API: the dialog manager makes it from the template, runs it and
// feeds its procedure, which leads the messages to the message maps.

namespace drelvo::platform {
namespace {

CDialog* DialogOf(HWND hwnd) {
    return reinterpret_cast<CDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
}

}  // namespace

struct CDrawItem::Painter {
    HDC dc;
    RECT bounds;  ///< the item's, in the device context's pixels
};

HICON::Image::~Image() {
    if (big != nullptr) DestroyIcon(big);
    if (small != nullptr) DestroyIcon(small);
}

CDialog::Window::~Window() {
    if (modal || hwnd == nullptr) return;
    // The dialog is going: the messages of the window's end (a control losing the focus)
    // no longer reach it.
    SetWindowLongPtrW(hwnd, DWLP_USER, 0);
    DestroyWindow(hwnd);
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
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        dialog->GetWindow()->hwnd = hwnd;
        return dialog->RunInitDialog();
    }
    CDialog* dialog = DialogOf(hwnd);
    if (dialog == nullptr) return FALSE;
    switch (message) {
        case WM_COMMAND:
            return dialog->OnCmdMsg(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        case WM_PAINT:
            return dialog->SendMessage(WM_PAINT) ? TRUE : FALSE;
        case WM_QUERYDRAGICON: {
            const HICON icon = dialog->QueryDragIcon();
            return reinterpret_cast<INT_PTR>(icon ? icon.image()->big : nullptr);
        }
        case WM_DRAWITEM: {
            const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            CDrawItem::Painter painter{draw->hDC, draw->rcItem};
            CDrawItem item(painter);
            dialog->RunDrawItem(static_cast<int>(draw->CtlID), item);
            return TRUE;
        }
        case WM_HELP:
            // F1, without Shift, Ctrl or Alt, asks for help.
            dialog->OnCmdMsg(ID_HELP, BN_CLICKED);
            return TRUE;
        default:
            return FALSE;
    }
}

// The program's one dialog has no owner; a parent is taken for the constructor's shape only.
CDialog::CDialog(const DialogTemplate& dialogTemplate, CDialog*) : m_template(dialogTemplate) {}

CDialog::~CDialog() = default;

std::unique_ptr<CDialog::Window> CDialog::BuildWindow() {
    auto window = std::make_unique<Window>();
    window->dialogTemplate = NativeTemplate(m_template);
    return window;
}

bool CDialog::Create() {
    // A dialog created again starts afresh: nothing may point into the window it had.
    m_window.reset();
    m_window = BuildWindow();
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
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                reinterpret_cast<LPCDLGTEMPLATEW>(m_window->dialogTemplate.data()),
                                nullptr, DialogProcedure, reinterpret_cast<LPARAM>(this));
    m_window.reset();
    return static_cast<int>(result);
}

void CDialog::EndDialog(int result) {
    if (!m_window || m_window->hwnd == nullptr) return;
    if (m_window->modal) {
        ::EndDialog(m_window->hwnd, result);
    } else {
        ShowWindow(m_window->hwnd, SW_HIDE);
    }
}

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

CRect CDrawItem::Bounds() const {
    return {0, 0, m_painter.bounds.right - m_painter.bounds.left,
            m_painter.bounds.bottom - m_painter.bounds.top};
}

void CDrawItem::FillRect(const CRect& rect, std::uint32_t rgb) {
    const HBRUSH brush = CreateSolidBrush(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    const RECT area{m_painter.bounds.left + rect.left, m_painter.bounds.top + rect.top,
                    m_painter.bounds.left + rect.right, m_painter.bounds.top + rect.bottom};
    ::FillRect(m_painter.dc, &area, brush);
    DeleteObject(brush);
}

struct CPaintDC::Painter {
    HWND hwnd;
    PAINTSTRUCT paint;
    HDC dc;
};

CPaintDC::CPaintDC(CDialog* dialog) : m_painter(new Painter{DialogWindow(*dialog), {}, nullptr}) {
    m_painter->dc = BeginPaint(m_painter->hwnd, &m_painter->paint);
}

CPaintDC::~CPaintDC() { EndPaint(m_painter->hwnd, &m_painter->paint); }

void CPaintDC::EraseBackground() {
    ::SendMessageW(m_painter->hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(m_painter->dc), 0);
}

void CPaintDC::DrawIcon(int x, int y, const HICON& icon) {
    if (icon) ::DrawIcon(m_painter->dc, x, y, icon.image()->big);
}

}  // namespace drelvo::platform
