#include "dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QValidator>

#include "gbk_qstring.h"
#include "glyph_error.h"
#include "map_dialog_rect.h"
#include "message_box.h"
#include "win_app.h"

namespace {

constexpr int kUnchangedTextLimit = 255;  // longer texts are always written again

/// The Qt window of a CDialog: it turns keys, closing and painting into the dialog's messages.
class DialogWindow : public QDialog {
public:
    explicit DialogWindow(CDialog& dialog) : m_dialog(dialog) {}

    void reject() override { m_dialog.OnCmdMsg(IDCANCEL, BN_CLICKED); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F1) {
            // F1 alone asks for help; with Shift, Ctrl or Alt it does nothing.
            if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                m_dialog.OnCmdMsg(ID_HELP, BN_CLICKED);
            }
            return;
        }
        QDialog::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        if (!m_dialog.SendMessage(WM_PAINT)) QDialog::paintEvent(event);
    }

private:
    CDialog& m_dialog;
};

/// An edit field that takes only as much text as it can show, like a combo box's edit field
/// without sideways scrolling.
class FitsWidthValidator : public QValidator {
public:
    explicit FitsWidthValidator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString& input, int&) const override {
        const int room = m_edit->contentsRect().width() - 4;
        return m_edit->fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
    }

private:
    QLineEdit* m_edit;
};

QFont DialogFont(const DialogTemplate& dialogTemplate) {
    QStringList families{QStringFromGbk(dialogTemplate.fontFace)};
    for (const std::string_view face : dialogTemplate.fallbackFontFaces) {
        families << QStringFromGbk(face);
    }
    QFont font;
    font.setFamilies(families);
    font.setPointSize(dialogTemplate.fontPointSize);
    return font;
}

/// "\r\n" and a lone "\r" or "\n" each become one line break on the screen.
QString ScreenLines(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

}  // namespace

// ---- CComboBox ----

int CComboBox::GetCurSel() const {
    const int index = m_combo->currentIndex();
    if (index >= 0 && m_combo->isEditable() && m_combo->currentText() != m_combo->itemText(index)) {
        return -1;
    }
    return index;
}

int CComboBox::SetCurSel(int index) {
    if (index < -1 || index >= m_combo->count()) return -1;
    m_combo->setCurrentIndex(index);
    return index;
}

int CComboBox::AddString(std::string_view text) {
    const QString item = QStringFromGbk(text);
    int index = m_combo->count();
    if (m_sorted) {
        index = 0;
        while (index < m_combo->count() &&
               QString::compare(m_combo->itemText(index), item, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    }
    const int selected = m_combo->currentIndex();
    m_combo->insertItem(index, item);
    // Inserting must not select anything: the selection stays with the item it was on.
    if (selected == -1) m_combo->setCurrentIndex(-1);
    return index;
}

// ---- data exchange ----

void DDX_Control(CDataExchange* pDX, int id, CComboBox& combo) {
    if (combo.IsAttached()) return;
    combo.m_combo = qobject_cast<QComboBox*>(pDX->m_pDlgWnd->GetDlgItem(id));
    combo.m_sorted = combo.m_combo != nullptr && combo.m_combo->property("sorted").toBool();
}

namespace {

/// The bytes that a text control shows: for a multiline edit the bytes it was last given,
/// until the user changes it; a user's line breaks become "\r\n".
std::string ShownBytes(QWidget* control, const std::map<QWidget*, std::string>& loaded) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return GbkFromQString(edit->text());
    auto* multiline = qobject_cast<QPlainTextEdit*>(control);
    const auto given = loaded.find(control);
    if (!multiline->document()->isModified() && given != loaded.end()) return given->second;
    QString text = multiline->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return GbkFromQString(text);
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    CDialog* dialog = pDX->m_pDlgWnd;
    QWidget* control = dialog->GetDlgItem(id);
    if (pDX->m_failed || control == nullptr) return;
    auto& loaded = dialog->m_shownBytes;

    if (pDX->m_bSaveAndValidate) {
        try {
            value = ShownBytes(control, loaded);
        } catch (const drelvo::GlyphError& error) {
            pDX->m_failed = true;
            // Writing '?' for the character would look up and print a wrong glyph.
            ShowMessageBox(QStringLiteral("这段文字中有代码页 936 (GBK) 无法表示的字符, "
                                          "请换一个字符。\n(%1)")
                               .arg(QString::fromUtf8(error.what())),
                           MB_OK);
            control->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
        }
        return;
    }

    try {
        if (value.size() <= kUnchangedTextLimit && ShownBytes(control, loaded) == value) return;
    } catch (const drelvo::GlyphError&) {
        // The control shows something code page 936 cannot write; it is replaced below.
    }
    const QString text = QStringFromGbk(value);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        edit->setCursorPosition(0);
    } else if (auto* multiline = qobject_cast<QPlainTextEdit*>(control)) {
        multiline->setPlainText(ScreenLines(text));
        multiline->document()->setModified(false);
        loaded[control] = value;
    }
}

// ---- CDialog ----

const MessageMapEntry CDialog::messageEntries[] = {
    {WM_COMMAND, BN_CLICKED, IDOK, &CDialog::OnOK},
    {WM_COMMAND, BN_CLICKED, IDCANCEL, &CDialog::OnCancel},
};
const MessageMap CDialog::messageMap{nullptr, CDialog::messageEntries};

const MessageMap* CDialog::GetMessageMap() const { return &messageMap; }

// The program's one dialog has no owner; a parent is taken for the constructor's shape only.
CDialog::CDialog(const DialogTemplate& dialogTemplate, CDialog*) : m_template(dialogTemplate) {}

CDialog::~CDialog() = default;

bool CDialog::Create() {
    auto window = std::make_unique<DialogWindow>(*this);
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setWindowTitle(QStringFromGbk(m_template.caption));
    const QFont font = DialogFont(m_template);
    window->setFont(font);
    const QSize baseUnits = DialogBaseUnits(font);
    const QRect frame = MapDialogRect(
        QRect(m_template.x, m_template.y, m_template.cx, m_template.cy), baseUnits);
    window->setFixedSize(frame.size());

    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& item : m_template.controls) {
        const QString text = QStringFromGbk(item.text);
        QWidget* control = nullptr;
        switch (item.kind) {
            case ControlKind::Edit:
                if (item.style & ES_MULTILINE) {
                    auto* edit = new QPlainTextEdit(window.get());
                    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
                    edit->setTabChangesFocus(true);
                    edit->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAlwaysOff);
                    edit->setHorizontalScrollBarPolicy(
                        (item.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                    edit->setReadOnly(item.style & ES_READONLY);
                    control = edit;
                } else {
                    auto* edit = new QLineEdit(text, window.get());
                    edit->setReadOnly(item.style & ES_READONLY);
                    edit->setFrame(item.style & WS_BORDER);
                    control = edit;
                }
                break;
            case ControlKind::Button: {
                auto* button = new QPushButton(text, window.get());
                button->setDefault(item.style & BS_DEFPUSHBUTTON);
                button->setAutoDefault(true);
                button->setFlat(item.style & BS_FLAT);
                const int id = item.id;
                QObject::connect(button, &QPushButton::clicked,
                                 [this, id] { OnCmdMsg(static_cast<UINT>(id), BN_CLICKED); });
                control = button;
                break;
            }
            case ControlKind::Static:
                control = new QLabel(text, window.get());
                break;
            case ControlKind::ComboBox: {
                auto* combo = new QComboBox(window.get());
                combo->setProperty("sorted", bool(item.style & CBS_SORT));
                combo->setEditable(item.style & CBS_DROPDOWN);
                if (QLineEdit* edit = combo->lineEdit()) {
                    combo->setInsertPolicy(QComboBox::NoInsert);
                    if (!(item.style & CBS_AUTOHSCROLL)) {
                        edit->setValidator(new FitsWidthValidator(edit));
                    }
                    const int id = item.id;
                    QObject::connect(edit, &QLineEdit::textEdited, [this, id] {
                        OnCmdMsg(static_cast<UINT>(id), CBN_EDITCHANGE);
                    });
                }
                control = combo;
                break;
            }
        }
        QRect place = MapDialogRect(QRect(item.x, item.y, item.cx, item.cy), baseUnits);
        if (item.kind == ControlKind::ComboBox) {
            // The template gives the height with the list dropped down; closed, the control
            // is as high as its font needs.
            place.setHeight(control->sizeHint().height());
        }
        control->setGeometry(place);
        if (item.style & WS_TABSTOP) {
            control->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop != nullptr) QWidget::setTabOrder(previousTabStop, control);
            previousTabStop = control;
        } else if (item.kind == ControlKind::Static) {
            control->setFocusPolicy(Qt::NoFocus);
        } else {
            control->setFocusPolicy(Qt::ClickFocus);
        }
        if (item.id != -1) m_controls[item.id] = control;
    }

    m_window = std::move(window);
    if (OnInitDialog()) {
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

const MessageMapEntry* CDialog::FindEntry(UINT message, UINT code, int id) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.message == message &&
                (message != WM_COMMAND || (entry.code == code && entry.id == id))) {
                return &entry;
            }
        }
    }
    return nullptr;
}

template <typename Call>
void CDialog::RunHandler(Call call) {
    // As a window procedure does: an error that leaves a handler is reported, and the dialog
    // goes on.
    try {
        call();
    } catch (const std::exception& error) {
        if (CWinApp* app = AfxGetApp()) app->ProcessWndProcException(error);
    }
}

bool CDialog::OnCmdMsg(UINT id, UINT code) {
    if (const MessageMapEntry* entry = FindEntry(WM_COMMAND, code, static_cast<int>(id))) {
        if (const auto* handler = std::get_if<CommandHandler>(&entry->handler)) {
            RunHandler([&] { (this->*(*handler))(); });
            return true;
        }
    }
    // Commands of the application's own range go on to the application object.
    if (code == BN_CLICKED && id >= 0x8000 && id <= 0xEFFF) {
        if (CWinApp* app = AfxGetApp()) {
            bool handled = false;
            RunHandler([&] { handled = app->OnCmdMsg(id, code); });
            return handled;
        }
    }
    return false;
}

bool CDialog::SendMessage(UINT message) {
    const MessageMapEntry* entry = FindEntry(message, 0, 0);
    if (entry == nullptr) return false;
    if (const auto* handler = std::get_if<CommandHandler>(&entry->handler)) {
        RunHandler([&] { (this->*(*handler))(); });
        return true;
    }
    return false;
}

HICON CDialog::QueryDragIcon() {
    const MessageMapEntry* entry = FindEntry(WM_QUERYDRAGICON, 0, 0);
    if (entry == nullptr) return {};
    if (const auto* handler = std::get_if<IconHandler>(&entry->handler)) return (this->*(*handler))();
    return {};
}
