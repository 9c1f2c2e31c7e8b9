#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUrl>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "platform/qt/gbk_qstring.h"
#include "platform/qt/map_dialog_rect.h"
#include "platform/qt/multiline_text.h"
#include "platform/qt/qt_form.h"

// Building a dialog template into a window of Qt widgets.

namespace drelvo::platform {
namespace {

/// The files a drag carries, as native paths; none unless it carries files only.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return {};
        paths.push_back(url.toLocalFile().toStdString());
    }
    return paths;
}

/// The Qt window of a CDialog: it turns keys, closing and painting into the dialog's messages.
class DialogFrame : public QDialog {
  public:
    explicit DialogFrame(CDialog& dialog) : m_dialog(dialog) {}

    void reject() override { m_dialog.OnCmdMsg(IDCANCEL, BN_CLICKED); }

    /// Puts the window, frame and all, in the middle of the screen once the window manager
    /// has framed it. Before that Qt knows only the client area, and a window centred by it
    /// stands half a title bar low. A window that gets no frame stays where it is.
    void CentreWhenFramed(int triesLeft = 20) {
        QTimer::singleShot(10, this, [this, triesLeft] {
            const QRect frame = frameGeometry();
            if (frame.size() == size()) {
                if (triesLeft > 0) CentreWhenFramed(triesLeft - 1);
                return;
            }
            if (const QScreen* shown = screen()) {
                QRect place = frame;
                place.moveCenter(shown->availableGeometry().center());
                if (place.topLeft() != frame.topLeft()) move(place.topLeft());
            }
        });
    }

    /// Lets `control`, whose place is `place` at the window's first size, follow the window's
    /// size as `anchor` (ControlAnchor) says.
    void Follow(QWidget* control, const QRect& place, UINT anchor) {
        m_followers.push_back({control, place, anchor});
    }
    /// The window's first size, from which its followers move; they are placed afresh.
    void SetBaseSize(const QSize& size) {
        m_baseSize = size;
        m_followers.clear();
    }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        const std::vector<std::string> paths = DroppedFiles(event->mimeData());
        if (paths.empty()) return;
        event->acceptProposedAction();
        m_dialog.RunDropFiles(paths);
    }

    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        const int wider = width() - m_baseSize.width();
        const int taller = height() - m_baseSize.height();
        for (const Follower& follower : m_followers) {
            const QRect& first = follower.place;
            const CRect place = FollowedPlace(
                {first.x(), first.y(), first.x() + first.width(), first.y() + first.height()},
                follower.anchor, wider, taller);
            follower.control->setGeometry(place.left, place.top, place.Width(), place.Height());
        }
    }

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

    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        if (!m_shown) CentreWhenFramed();
        m_shown = true;
    }

  private:
    struct Follower {
        QWidget* control;
        QRect place;
        UINT anchor;
    };
    CDialog& m_dialog;
    bool m_shown = false;
    QSize m_baseSize;
    std::vector<Follower> m_followers;
};

/// A multiline edit whose copies carry the bytes' line breaks, not the marks that stand for
/// them on the screen.
class MultilineEdit : public QPlainTextEdit {
  public:
    using QPlainTextEdit::QPlainTextEdit;
    /// Files dropped on the edit go to `dialog`, as a drop elsewhere on its window does.
    void PassDroppedFilesTo(CDialog* dialog) { m_dropTarget = dialog; }

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        if (m_dropTarget != nullptr && !DroppedFiles(source).empty()) return true;
        return QPlainTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (m_dropTarget != nullptr) {
            if (const std::vector<std::string> paths = DroppedFiles(source); !paths.empty()) {
                m_dropTarget->RunDropFiles(paths);
                return;
            }
        }
        QPlainTextEdit::insertFromMimeData(source);
    }

    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        data->setText(ClipboardTextOfScreen(textCursor().selection().toPlainText()));
        return data;
    }

  private:
    CDialog* m_dropTarget = nullptr;
};

/// A flat button: a plain one-dot frame around the face, without the 3-D shading, darker
/// while pressed. Painted here, as a style sheet would cost every start its parser.
class FlatButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(isDown() ? QPalette::Mid : QPalette::Button));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        style()->drawItemText(&painter, rect(), Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), text(), QPalette::ButtonText);
    }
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

/// The style of a list box whose closed face gives the text what the system's control gives
/// it: all between the frame and the arrow's button, not the toolkit's wider margins, so that
/// an item as long as the template allows is shown whole.
class ClosedListStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_ComboBox && part == SC_ComboBoxEditField) {
            constexpr int kFrameAndGap = 2;
            const QRect arrow =
                QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
            rect.setLeft(option->rect.left() + kFrameAndGap);
            rect.setRight(arrow.left() - 1);
        }
        return rect;
    }
};

/// `text` as a label or button shows it: "&&" a "&", a lone "&" marking the next letter as the
/// key and not shown.
QString ShownText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size()) break;
        shown += text[i];
    }
    return shown;
}

/// How many dots wide `control` must be to show whole the words the window is laid out for:
/// the texts of the template's labels, buttons and check boxes, and each item of a list of the
/// program's own choices; 0 for a control that has none.
int WidthForWholeText(const QWidget& control, const ControlTemplate& item) {
    const QFontMetrics metrics = control.fontMetrics();
    if (item.text.empty() && item.kind != ControlKind::ComboBox) return 0;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return metrics.horizontalAdvance(ShownText(label->text()));
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) return box->sizeHint().width();
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        // Inside the raised frame, as the system's buttons; a flat one's text may reach its
        // line.
        const int frame =
            (item.style & BS_FLAT)
                ? 0
                : button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return metrics.horizontalAdvance(ShownText(button->text())) + 2 * frame;
    }
    const auto* combo = qobject_cast<const QComboBox*>(&control);
    if (combo == nullptr || (item.items & kItemsOfTheUser) || combo->count() == 0) return 0;
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    // The closed face's text stands a dot in from the field's edges; an edit field's text
    // two.
    const int inset = combo->isEditable() ? 4 : 2;
    return combo->width() - field.width() + widest + inset;
}

/// Puts the window's frame and every control where the template says, in `baseUnits`.
void PlaceControls(CDialog::Window& built, const DialogTemplate& dialogTemplate,
                   const QSizeF& baseUnits) {
    auto* window = static_cast<DialogFrame*>(built.dialog.get());
    const QRect frame = MapDialogRect(
        QRect(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy), baseUnits);
    if (dialogTemplate.resizable) {
        window->setMinimumSize(frame.size());
        window->resize(frame.size());
        window->SetBaseSize(frame.size());
    } else {
        window->setFixedSize(frame.size());
    }
    for (std::size_t i = 0; i < built.items.size(); ++i) {
        const ControlTemplate& item = dialogTemplate.controls[i];
        QWidget* control = built.items[i];
        QRect place = MapDialogRect(QRect(item.x, item.y, item.cx, item.cy), baseUnits);
        if (item.kind == ControlKind::ComboBox) {
            // The template gives the height with the list dropped down; closed, the control
            // is as high as its font needs.
            place.setHeight(control->sizeHint().height());
        }
        control->setGeometry(place);
        if (dialogTemplate.resizable && item.anchor != 0) {
            window->Follow(control, place, item.anchor);
        }
    }
}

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

}  // namespace

std::unique_ptr<CDialog::Window> CDialog::BuildWindow() {
    auto built = std::make_unique<Window>();
    auto* window = new DialogFrame(*this);
    built->dialog.reset(window);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags |= m_template.resizable ? Qt::WindowMinMaxButtonsHint : Qt::MSWindowsFixedSizeDialogHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(QStringFromGbk(m_template.caption));
    window->setAcceptDrops(m_template.acceptsDroppedFiles);
    window->setFont(DialogFont(m_template));
    window->setSizeGripEnabled(m_template.resizable);

    QWidget* previousTabStop = nullptr;
    // A label's key ("&Text:") takes the focus to the next control with a tab stop, as the
    // system's dialogs do.
    QLabel* labelWithKey = nullptr;
    for (const ControlTemplate& item : m_template.controls) {
        const QString text = QStringFromGbk(item.text);
        QWidget* control = nullptr;
        switch (item.kind) {
            case ControlKind::Edit:
                if (item.style & ES_MULTILINE) {
                    auto* edit = new MultilineEdit(window);
                    if (m_template.acceptsDroppedFiles) edit->PassDroppedFilesTo(this);
                    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
                    edit->setTabChangesFocus(true);
                    edit->setVerticalScrollBarPolicy(
                        (item.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                    edit->setHorizontalScrollBarPolicy(
                        (item.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                    edit->setReadOnly(item.style & ES_READONLY);
                    if (item.exStyle & WS_EX_DLGMODALFRAME) {
                        edit->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
                    }
                    const int id = item.id;
                    QObject::connect(edit, &QPlainTextEdit::textChanged,
                                     [this, id] { OnCmdMsg(static_cast<UINT>(id), EN_CHANGE); });
                    control = edit;
                } else {
                    auto* edit = new QLineEdit(text, window);
                    edit->setReadOnly(item.style & ES_READONLY);
                    edit->setFrame(item.style & WS_BORDER);
                    const int id = item.id;
                    QObject::connect(edit, &QLineEdit::textChanged,
                                     [this, id] { OnCmdMsg(static_cast<UINT>(id), EN_CHANGE); });
                    control = edit;
                }
                break;
            case ControlKind::Button: {
                const int id = item.id;
                if ((item.style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
                    auto* box = new QCheckBox(text, window);
                    QObject::connect(box, &QCheckBox::clicked,
                                     [this, id] { OnCmdMsg(static_cast<UINT>(id), BN_CLICKED); });
                    control = box;
                    break;
                }
                auto* button = (item.style & BS_FLAT) ? new FlatButton(text, window)
                                                      : new QPushButton(text, window);
                button->setDefault(item.style & BS_DEFPUSHBUTTON);
                button->setAutoDefault(true);
                QObject::connect(button, &QPushButton::clicked,
                                 [this, id] { OnCmdMsg(static_cast<UINT>(id), BN_CLICKED); });
                control = button;
                break;
            }
            case ControlKind::Static:
                if ((item.style & SS_TYPEMASK) == SS_OWNERDRAW) {
                    control = new DrawnItem(*this, item.id, window);
                } else {
                    auto* label = new QLabel(text, window);
                    if (text.contains(u'&')) labelWithKey = label;
                    control = label;
                }
                break;
            case ControlKind::ComboBox: {
                auto* combo = new QComboBox(window);
                if (!built->listStyle) built->listStyle = std::make_unique<ClosedListStyle>();
                combo->setStyle(built->listStyle.get());
                combo->setProperty("sorted", bool(item.style & CBS_SORT));
                combo->setEditable((item.style & CBS_KINDMASK) == CBS_DROPDOWN);
                const int id = item.id;
                QObject::connect(combo, &QComboBox::activated,
                                 [this, id] { OnCmdMsg(static_cast<UINT>(id), CBN_SELCHANGE); });
                if (QLineEdit* edit = combo->lineEdit()) {
                    // Typed text stays typed: no completion, and no item is selected because
                    // the text matches it, so the combo has no selection until one is chosen.
                    combo->setInsertPolicy(QComboBox::NoInsert);
                    combo->setCompleter(nullptr);
                    QObject::disconnect(edit, &QLineEdit::editingFinished, combo, nullptr);
                    if (!(item.style & CBS_AUTOHSCROLL)) {
                        edit->setValidator(new FitsWidthValidator(edit));
                    }
                    QObject::connect(edit, &QLineEdit::textEdited, [this, id] {
                        OnCmdMsg(static_cast<UINT>(id), CBN_EDITCHANGE);
                    });
                }
                control = combo;
                break;
            }
            case ControlKind::ListBox: {
                auto* list = new QListWidget(window);
                if (item.style & LBS_NOTIFY) {
                    const int id = item.id;
                    QObject::connect(list, &QListWidget::currentRowChanged, [this, id] {
                        OnCmdMsg(static_cast<UINT>(id), LBN_SELCHANGE);
                    });
                }
                control = list;
                break;
            }
        }
        built->items.push_back(control);
        if (item.style & WS_TABSTOP) {
            if (labelWithKey != nullptr) labelWithKey->setBuddy(control);
            labelWithKey = nullptr;
            control->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop != nullptr) QWidget::setTabOrder(previousTabStop, control);
            previousTabStop = control;
        } else if (item.kind == ControlKind::Static) {
            control->setFocusPolicy(Qt::NoFocus);
        } else {
            control->setFocusPolicy(Qt::ClickFocus);
        }
        if (item.id != -1) built->controls[item.id] = control;
    }
    PlaceControls(*built, m_template, DialogBaseUnits(window->font()));
    return built;
}

void WidenToShowTextsWhole(CDialog::Window& window, const DialogTemplate& dialogTemplate) {
    const auto wider = [&] {
        double most = 1;
        for (std::size_t i = 0; i < window.items.size(); ++i) {
            const QWidget* control = window.items[i];
            const int needed = WidthForWholeText(*control, dialogTemplate.controls[i]);
            if (needed > control->width()) {
                most = std::max(most, double(needed) / std::max(control->width(), 1));
            }
        }
        return most;
    };
    QSizeF baseUnits = DialogBaseUnits(window.dialog->font());
    // Rounding each place can leave a control a dot short of its text once more, so it is
    // measured again.
    for (int tries = 0; tries < 4; ++tries) {
        const double factor = wider();
        if (factor <= 1) return;
        baseUnits.setWidth(baseUnits.width() * factor);
        PlaceControls(window, dialogTemplate, baseUnits);
    }
}

}  // namespace drelvo::platform
