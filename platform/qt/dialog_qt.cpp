/*
 * Create builds the window from the template, lets the dialog initialise its controls, then widens
 * the layout and sets the focus; DoModal adds the event loop around that and drops the window
 * afterwards. The item methods find their widget by id through DialogItem and pick the behaviour
 * by its Qt type, so an unknown id or a dialog without a window changes nothing and reads as empty
 * or false. Texts cross this interface as UTF-8 and text positions as byte offsets, while Qt
 * counts UTF-16 units. Owner-drawn items and the dialog's own painting each wrap a QPainter that
 * is of use only during a paint event.
 */
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>

#include "platform/qt/qt_form.h"

// A dialog's life on Qt: creating it, running it modally, ending it, and painting on it.

namespace drelvo::platform {

// Null before Create and again once DoModal has returned.
QDialog* DialogWindow(const CDialog& dialog) {
    return dialog.GetWindow() != nullptr ? dialog.GetWindow()->dialog.get() : nullptr;
}

// Controls with the template id -1 are not in the map and cannot be found here. Callers may pass a
// null result straight to qobject_cast, which gives null back.
QWidget* DialogItem(const CDialog& dialog, int id) {
    if (dialog.GetWindow() == nullptr) return nullptr;
    const auto& controls = dialog.GetWindow()->controls;
    const auto found = controls.find(id);
    return found == controls.end() ? nullptr : found->second;
}

// The program's one dialog has no owner; a parent is taken for the constructor's shape only.
CDialog::CDialog(const DialogTemplate& dialogTemplate, CDialog*) : m_template(dialogTemplate) {}

CDialog::~CDialog() = default;

bool CDialog::Create() {
    // A dialog created again starts afresh: nothing may point into the window it had.
    m_window.reset();
    // The window must be stored before RunInitDialog, since the item methods reach the controls
    // through m_window.
    m_window = BuildWindow();
    const BOOL focusFirst = RunInitDialog();
    // Measured once the lists are filled.
    WidenToShowTextsWhole(*m_window, m_template);
    // A zero result from RunInitDialog leaves the focus where the initialisation put it; otherwise
    // the first tab stop in template order gets it.
    if (focusFirst) {
        for (const ControlTemplate& item : m_template.controls) {
            if (item.style & WS_TABSTOP) {
                m_window->controls[item.id]->setFocus();
                break;
            }
        }
    }
    return true;
}

// Returns the value given to EndDialog, or -1 if the dialog could not be created. The controls are
// gone by the time it returns, so whatever the caller needs from them must be copied out before
// then.
int CDialog::DoModal() {
    if (!Create()) return -1;
    QDialog* window = m_window->dialog.get();
    // A dialog without an owner opens in the middle of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Only a first approximation, as the window has no frame yet; DialogFrame centres it again
        // once it is framed.
        QRect place = window->frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        window->move(place.topLeft());
    }
    const int result = window->exec();
    m_window.reset();
    return result;
}

// Makes exec() return but leaves the window in place until DoModal drops it, so a handler may
// still read controls after this call.
void CDialog::EndDialog(int result) {
    if (m_window) m_window->dialog->done(result);
}

void CDialog::SetIcon(const HICON& icon, BOOL) {
    if (m_window && icon) m_window->dialog->setWindowIcon(icon.image()->icon);
}

bool CDialog::IsIconic() const { return m_window && m_window->dialog->isMinimized(); }

bool CDialog::IsWindowVisible() const { return m_window && m_window->dialog->isVisible(); }

// Client coordinates start at 0,0 wherever the window stands on the screen.
CRect CDialog::GetClientRect() const {
    if (!m_window) return {};
    const QRect rect = m_window->dialog->rect();
    return {0, 0, rect.width(), rect.height()};
}

void CDialog::OnPaint() {}

// Only asks for a repaint: Qt merges such requests and later calls DrawnItem::paintEvent, so
// nothing has been drawn yet when this returns.
void CDialog::InvalidateItem(int id) {
    if (QWidget* item = DialogItem(*this, id)) item->update();
}

void CDialog::SetTimer(UINT id, UINT milliseconds) {
    if (!m_window) return;
    // A reference into the map, so the timer made below is stored under its id. The signal is
    // connected only on that first use; connecting at each call would run RunTimer several times
    // per tick. A repeated call just restarts the timer with the new interval.
    QTimer*& timer = m_window->timers[id];
    if (timer == nullptr) {
        // The dialog window is the timer's parent and deletes it, so no tick can come after the
        // window is gone.
        timer = new QTimer(m_window->dialog.get());
        QObject::connect(timer, &QTimer::timeout, [this, id] { RunTimer(id); });
    }
    timer->start(static_cast<int>(milliseconds));
}

void CDialog::KillTimer(UINT id) {
    if (!m_window) return;
    const auto found = m_window->timers.find(id);
    // The timer stays in the map, stopped, and SetTimer can start it again with its connection
    // intact.
    if (found != m_window->timers.end()) found->second->stop();
}

// A label's or button's text comes back with its "&" key marks, as it was set, not as it is shown.
std::string CDialog::GetDlgItemTextUtf8(int id) const {
    QWidget* item = DialogItem(*this, id);
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        text = edit->text();
    } else if (auto* multiline = qobject_cast<QPlainTextEdit*>(item)) {
        text = multiline->toPlainText();
    } else if (auto* label = qobject_cast<QLabel*>(item)) {
        text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(item)) {
        text = button->text();
    } else if (auto* combo = qobject_cast<QComboBox*>(item)) {
        text = combo->currentText();
    }
    return text.toStdString();
}

void CDialog::SetDlgItemTextUtf8(int id, std::string_view utf8) {
    QWidget* item = DialogItem(*this, id);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        edit->setText(text);
        // Setting the text moves the cursor to its end; going back to 0 keeps the start of a long
        // text in view.
        edit->setCursorPosition(0);
    } else if (auto* multiline = qobject_cast<QPlainTextEdit*>(item)) {
        multiline->setPlainText(text);
    } else if (auto* label = qobject_cast<QLabel*>(item)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(item)) {
        button->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(item); combo && combo->isEditable()) {
        combo->setEditText(text);
    }
}

// Selects the bytes from start up to end of the control's UTF-8 text; offsets past the end count
// as the end.
void CDialog::SelectTextUtf8(int id, std::size_t start, std::size_t end) {
    QWidget* item = DialogItem(*this, id);
    const std::string text = GetDlgItemTextUtf8(id);
    // Positions in the control count UTF-16 units.
    const auto units = [&](std::size_t bytes) {
        bytes = std::min(bytes, text.size());
        return static_cast<int>(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes)).size());
    };
    if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        edit->setFocus();
        edit->setSelection(units(start), units(end) - units(start));
    } else if (auto* multiline = qobject_cast<QPlainTextEdit*>(item)) {
        QTextCursor cursor = multiline->textCursor();
        cursor.setPosition(units(start));
        // KeepAnchor stretches the selection from the start position; a plain move would drop the
        // anchor and select nothing.
        cursor.setPosition(units(end), QTextCursor::KeepAnchor);
        multiline->setTextCursor(cursor);
        multiline->ensureCursorVisible();
        multiline->setFocus();
    }
}

// The reverse of SelectTextUtf8: byte offsets of the selection, both equal to the cursor's place
// when nothing is selected.
std::pair<std::size_t, std::size_t> CDialog::GetTextSelectionUtf8(int id) const {
    QWidget* item = DialogItem(*this, id);
    QString text;
    int start = 0;
    int end = 0;
    if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        text = edit->text();
        // QLineEdit reports -1 as the start when there is no selection, whereas a text cursor
        // gives its own position.
        start = edit->selectionStart() < 0 ? edit->cursorPosition() : edit->selectionStart();
        end = edit->selectionStart() < 0 ? start : edit->selectionEnd();
    } else if (auto* multiline = qobject_cast<QPlainTextEdit*>(item)) {
        text = multiline->toPlainText();
        start = multiline->textCursor().selectionStart();
        end = multiline->textCursor().selectionEnd();
    }
    // Encodes the text left of the position and counts its bytes: in "éa", unit 1 becomes byte 2.
    const auto bytes = [&](int units) {
        return static_cast<std::size_t>(text.left(units).toUtf8().size());
    };
    return {bytes(start), bytes(end)};
}

void CDialog::EnableDlgItem(int id, bool enable) {
    if (QWidget* item = DialogItem(*this, id)) item->setEnabled(enable);
}

bool CDialog::IsDlgItemEnabled(int id) const {
    const QWidget* item = DialogItem(*this, id);
    return item != nullptr && item->isEnabled();
}

// Qt sends no clicked signal for setChecked, so unlike a user's click this brings the dialog no
// BN_CLICKED.
void CDialog::CheckDlgButton(int id, bool checked) {
    if (auto* box = qobject_cast<QAbstractButton*>(DialogItem(*this, id))) box->setChecked(checked);
}

bool CDialog::IsDlgButtonChecked(int id) const {
    const auto* box = qobject_cast<QAbstractButton*>(DialogItem(*this, id));
    return box != nullptr && box->isChecked();
}

void CDialog::UseFixedPitchFont(int id) {
    QWidget* item = DialogItem(*this, id);
    if (item == nullptr) return;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed font comes with its own size; the control keeps the one it had.
    font.setPointSizeF(item->font().pointSizeF());
    item->setFont(font);
}

// Borrows the painter that lives on the stack of DrawnItem::paintEvent, so a CDrawItem must not be
// kept beyond RunDrawItem.
struct CDrawItem::Painter {
    QPainter& painter;
    QRect bounds;
};

// Here y is the top of the text, while Qt wants the baseline, hence the ascent: y 10 with an
// ascent of 12 draws at 22. The colour is 0xRRGGBB; bits above that are ignored.
void CDrawItem::DrawText(int x, int y, std::string_view utf8, std::uint32_t rgb) {
    QPainter& painter = m_painter.painter;
    painter.setPen(QColor::fromRgb(static_cast<QRgb>(rgb)));
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()),
                     QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

int CDrawItem::TextHeight() const { return m_painter.painter.fontMetrics().height(); }

// Relative to the item itself, the same coordinates that DrawText and FillRect take.
CRect CDrawItem::Bounds() const {
    return {0, 0, m_painter.bounds.width(), m_painter.bounds.height()};
}

void CDrawItem::FillRect(const CRect& rect, std::uint32_t rgb) {
    m_painter.painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                               QColor::fromRgb(static_cast<QRgb>(rgb)));
}

DrawnItem::DrawnItem(CDialog& dialog, int id, QWidget* parent)
    : QWidget(parent), m_dialog(dialog), m_id(id) {}

void DrawnItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CDrawItem::Painter drawing{painter, rect()};
    CDrawItem item(drawing);
    m_dialog.RunDrawItem(m_id, item);
}

struct CPaintDC::Painter {
    QWidget* window;
    QPainter painter;
};

// Qt lets a widget be painted only during its paint event, so this belongs in the handling of the
// WM_PAINT that DialogFrame::paintEvent sends.
CPaintDC::CPaintDC(CDialog* dialog) : m_painter(new Painter{DialogWindow(*dialog), {}}) {
    m_painter->painter.begin(m_painter->window);
}

CPaintDC::~CPaintDC() = default;

void CPaintDC::EraseBackground() {
    m_painter->painter.fillRect(m_painter->window->rect(), m_painter->window->palette().window());
}

void CPaintDC::DrawIcon(int x, int y, const HICON& icon) {
    if (!icon) return;
    const QSize size(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    // The pixmap is never larger than the size asked for, but can be smaller if the icon has no
    // image that big.
    m_painter->painter.drawPixmap(QPoint(x, y), icon.image()->icon.pixmap(size));
}

}  // namespace drelvo::platform
