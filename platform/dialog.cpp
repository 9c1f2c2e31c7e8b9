#include "dialog.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// A dialog's life: creating it, running it modally, ending it, and its data exchange.

namespace drelvo::platform {

// The program's one dialog has no owner; a parent is taken for the constructor's shape only.
CDialog::CDialog(const DialogTemplate& dialogTemplate, CDialog*) : m_template(dialogTemplate) {}

CDialog::~CDialog() = default;

bool CDialog::Create() {
    // A dialog created again starts afresh: nothing may point into the window it had.
    m_window.reset();
    m_controls.clear();
    m_shownBytes.clear();
    m_window = BuildWindow();
    BOOL focusFirstControl = TRUE;
    RunHandler([&] { focusFirstControl = OnInitDialog(); });
    if (focusFirstControl) {
        for (const ControlTemplate& item : m_template.controls) {
            if (item.style & WS_TABSTOP) {
                m_controls[item.id]->setFocus();
                break;
            }
        }
    }
    return true;
}

int CDialog::DoModal() {
    if (!Create()) return -1;
    QDialog* window = m_window.get();
    // A dialog without an owner opens in the middle of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place = window->frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        window->move(place.topLeft());
    }
    const int result = window->exec();
    m_window.reset();
    m_controls.clear();
    m_shownBytes.clear();
    return result;
}

void CDialog::EndDialog(int result) {
    if (m_window) m_window->done(result);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return exchange.m_failed ? FALSE : TRUE;
}

void CDialog::SetIcon(const HICON& icon, BOOL) {
    if (m_window) m_window->setWindowIcon(icon);
}

bool CDialog::IsIconic() const { return m_window && m_window->isMinimized(); }

QWidget* CDialog::GetDlgItem(int id) const {
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnPaint() {}

}  // namespace drelvo::platform
