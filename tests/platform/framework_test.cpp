#include <QCheckBox>
#include <QColorSpace>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QUrl>
#include <stdexcept>
#include <vector>

#include "platform/app_services.h"
#include "platform/dialog.h"
#include "platform/exception.h"
#include "platform/message_box.h"
#include "platform/qt/map_dialog_rect.h"
#include "platform/qt/multiline_text.h"
#include "platform/qt/qt_form.h"
#include "platform/win_app.h"
#include "tests/platform/fields_dialog.h"

using namespace drelvo::platform;

namespace {

constexpr int kComboId = 1000;

const DialogTemplate& SmallTemplate() {
    static const DialogTemplate dialogTemplate{
        100,
        "Small",
        "Sans",
        {},
        9,
        0,
        0,
        100,
        60,
        {{kComboId, ControlKind::ComboBox, "", 5, 5, 60, 40, CBS_DROPDOWNLIST | WS_TABSTOP}},
    };
    return dialogTemplate;
}

/// A dialog with one combo box, whose start-up can be made to fail.
class SmallDialog : public CDialog {
  public:
    SmallDialog() : CDialog(SmallTemplate()) {}
    CComboBox combo;
    bool failInit = false;

  protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        combo.AddString("item");
        if (failInit) throw std::runtime_error("no start");
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kComboId, combo); }
};

constexpr int kLabelId = 1001;
constexpr int kFontsId = 1002;
constexpr int kChoicesId = 1003;

/// A resizable dialog laid out for a font whose words are narrower than any the tests have: a
/// label, a list of the program's choices and one of the user's fonts, each as wide as
/// `room` dialog units, and each but the label holding an item `length` letters long.
class WordsDialog : public CDialog {
  public:
    WordsDialog(int room, int length) : CDialog(m_template), m_length(length) {
        m_template = {102, "Words", "Sans", {}, 9, 0, 0, 3 * room + 20, 40, {}, true};
        m_template.controls = {
            {kLabelId, ControlKind::Static, m_label, 5, 5, room, 9, SS_LEFT, 0, kMoveRight},
            {kChoicesId, ControlKind::ComboBox, "", room + 10, 5, room, 40,
             CBS_DROPDOWNLIST | WS_TABSTOP},
            {kFontsId, ControlKind::ComboBox, "", 2 * room + 15, 5, room, 40,
             CBS_DROPDOWNLIST | WS_TABSTOP, 0, 0, kItemsOfTheUser}};
    }
    CComboBox choices, fonts;
    /// How many dots `text` takes in the dialog's font.
    int Width(const QString& text) const {
        return DialogWindow(*this)->fontMetrics().horizontalAdvance(text);
    }

  protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        choices.AddString("ab");
        choices.AddString(std::string(static_cast<std::size_t>(m_length), 'M'));
        fonts.AddString(std::string(static_cast<std::size_t>(4 * m_length), 'W'));
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kChoicesId, choices);
        DDX_Control(pDX, kFontsId, fonts);
    }

  private:
    std::string m_label = "Wide words";
    DialogTemplate m_template;
    int m_length;
};

using drelvo::platform::testing::FieldsDialog;
using drelvo::platform::testing::kCheckId;
using drelvo::platform::testing::kDrawnId;
using drelvo::platform::testing::kListId;
using drelvo::platform::testing::kTextId;

}  // namespace

class FrameworkTest : public QObject {
    Q_OBJECT

  private:
    std::vector<MessageBoxRequest> boxes;

  private slots:
    void init() {
        boxes.clear();
        SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return IDOK;
        });
    }
    void cleanup() {
        SetMessageBoxPresenter(nullptr);
        RegisterApp(nullptr);
    }

    void onlyTheRegisteredApplicationAnswers() {
        CWinApp program("Program");
        RegisterApp(&program);
        {
            CWinApp other("Other");  // made and gone again, as a test might
        }
        QCOMPARE(AfxGetApp(), &program);
        AfxMessageBox("hello");
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].caption, std::string("Program"));
        QCOMPARE(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    }

    void applicationGoneLeavesNoneBehind() {
        {
            CWinApp program("Program");
            RegisterApp(&program);
        }
        QCOMPARE(AfxGetApp(), nullptr);
        AfxMessageBox("no caption");  // still shown, without an owner or a caption
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].caption, std::string());
        QCOMPARE(boxes[0].owner, nullptr);
    }

    void errorsThatLeaveAHandler_data() {
        QTest::addColumn<bool>("worded");
        QTest::addColumn<QString>("text");
        QTest::newRow("worded by the program: shown as it is")
            << true << QStringLiteral("对 一未命名文件 进行查找失败。");
        QTest::newRow("anything else: an unexpected error")
            << false << QStringLiteral("发生了意外错误: boom");
    }
    void errorsThatLeaveAHandler() {
        QFETCH(bool, worded);
        QFETCH(QString, text);
        CWinApp program("Program");
        if (worded) {
            // 对 一未命名文件 进行查找失败。 in code page 936
            program.ProcessWndProcException(
                CException("\xb6\xd4 \xd2\xbb\xce\xb4\xc3\xfc\xc3\xfb\xce\xc4\xbc\xfe "
                           "\xbd\xf8\xd0\xd0\xb2\xe9\xd5\xd2\xca\xa7\xb0\xdc\xa1\xa3"));
        } else {
            program.ProcessWndProcException(std::runtime_error("boom"));
        }
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(QString::fromStdString(boxes[0].text), text);
        QCOMPARE(boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
    }

    // An error in the start-up is reported like one in any handler, and the dialog goes on.
    void initDialogErrorsAreReported() {
        CWinApp program("Program");
        RegisterApp(&program);
        SmallDialog dialog;
        dialog.failInit = true;
        QVERIFY(dialog.Create());
        QVERIFY(DialogWindow(dialog) != nullptr);
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text, std::string("发生了意外错误: no start"));
        QCOMPARE(boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
    }

    // A dialog created a second time attaches its combo box to the new control, never to the
    // one that went with the first window.
    void comboBoxesFollowTheWindowTheyBelongTo() {
        SmallDialog dialog;
        QVERIFY(dialog.Create());
        QCOMPARE(ComboControl(dialog.combo), DialogItem(dialog, kComboId));
        QVERIFY(dialog.Create());
        QCOMPARE(ComboControl(dialog.combo), DialogItem(dialog, kComboId));
        QCOMPARE(ComboControl(dialog.combo)->count(), 1);
        QCOMPARE(dialog.combo.SetCurSel(0), 0);
    }

    // A check box shows its field, clicking it tells the dialog, and it gives the field back.
    void checkBoxesExchangeTheirStateAndTellOfClicks() {
        FieldsDialog dialog;
        QVERIFY(dialog.Create());
        auto* box = qobject_cast<QCheckBox*>(DialogItem(dialog, kCheckId));
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), QStringLiteral("Unique"));
        QVERIFY(box->isChecked());  // the field, put there when the dialog started
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(dialog.clicks, 1);
        QVERIFY(dialog.UpdateData(TRUE));
        QCOMPARE(dialog.checked, 0);
        dialog.checked = 1;
        QVERIFY(dialog.UpdateData(FALSE));
        QVERIFY(box->isChecked());
    }

    // A UTF-8 field keeps every character, those code page 936 lacks too, and its lines.
    void utf8TextsKeepEveryCharacterAndLine() {
        FieldsDialog dialog;
        QVERIFY(dialog.Create());
        auto* edit = qobject_cast<QPlainTextEdit*>(DialogItem(dialog, kTextId));
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->toPlainText(), QStringLiteral("温度 23.5℃\n😀𠀀"));
        edit->setPlainText(QStringLiteral("第一行\n第二行 🙂"));
        QVERIFY(dialog.UpdateData(TRUE));
        QCOMPARE(dialog.text, std::string("第一行\n第二行 🙂"));
    }

    // A drawn item is painted by the dialog, in its own pixels, and again when asked.
    void drawnItemsArePaintedByTheDialog() {
        FieldsDialog dialog;
        QVERIFY(dialog.Create());
        QWidget* item = DialogItem(dialog, kDrawnId);
        QVERIFY(item != nullptr);
        const QImage image = item->grab().toImage();
        QCOMPARE(dialog.drawn, std::vector<int>{kDrawnId});
        QCOMPARE(dialog.bounds.Width(), item->width());
        QCOMPARE(dialog.bounds.Height(), item->height());
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::red));
        dialog.InvalidateItem(kDrawnId);
        DialogWindow(dialog)->show();
        QTRY_COMPARE(dialog.drawn.size(), std::size_t{2});
    }

    // A list box keeps its items in order, in any characters; only the user's choice is told.
    void listBoxesKeepTheirItemsAndTellOfTheUsersChoice() {
        FieldsDialog dialog;
        QVERIFY(dialog.Create());
        QCOMPARE(ListControl(dialog.list), DialogItem(dialog, kListId));
        QCOMPARE(dialog.list.AddString("TEXT:2:3: 😀 is not in the font"), 0);
        QCOMPARE(dialog.list.AddString("TEXT:1:1: 汉"), 1);
        QCOMPARE(dialog.list.GetCount(), 2);
        QCOMPARE(ListControl(dialog.list)->item(0)->text(),
                 QStringLiteral("TEXT:2:3: 😀 is not in the font"));
        QCOMPARE(dialog.list.SetCurSel(1), 1);
        QCOMPARE(dialog.list.SetCurSel(2), -1);
        QCOMPARE(dialog.selections, 0);
        QListWidget* control = ListControl(dialog.list);
        QTest::mouseClick(control->viewport(), Qt::LeftButton, {},
                          control->visualItemRect(control->item(0)).center());
        QCOMPARE(dialog.selections, 1);
        QCOMPARE(dialog.list.GetCurSel(), 0);
        dialog.list.ResetContent();
        QCOMPARE(dialog.list.GetCount(), 0);
        QCOMPARE(dialog.list.GetCurSel(), -1);
    }

    // A resizable dialog's controls follow its size as their anchors say; it is never made
    // smaller than its template; a label's key leads to the control after it.
    void controlsFollowAResizableDialog() {
        FieldsDialog dialog;
        QVERIFY(dialog.Create());
        QDialog* window = DialogWindow(dialog);
        const QSize first = window->size();
        QCOMPARE(window->minimumSize(), first);
        const auto place = [&](int id) { return DialogItem(dialog, id)->geometry(); };
        QLabel* label = window->findChild<QLabel*>();
        QVERIFY(label != nullptr);
        QCOMPARE(label->buddy(), DialogItem(dialog, kTextId));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        DialogItem(dialog, kListId)->setFocus();
        QTest::keyClick(window, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), DialogItem(dialog, kTextId));
        const QRect check = place(kCheckId), labelPlace = label->geometry(), text = place(kTextId),
                    drawn = place(kDrawnId), list = place(kListId);
        window->show();  // a hidden window is told of its size only once it shows
        window->resize(first + QSize(40, 30));
        QCOMPARE(place(kCheckId), check);
        QCOMPARE(label->geometry(), labelPlace.translated(40, 0));
        QCOMPARE(place(kTextId), text.adjusted(0, 0, 40, 0));
        QCOMPARE(place(kDrawnId), drawn.translated(0, 30));
        QCOMPARE(place(kListId), list.adjusted(0, 0, 40, 30));
        window->resize(first);
        QCOMPARE(place(kListId), list);
    }

    // A dialog whose words fit its font stays as its template has it; one whose label or list
    // of choices is too narrow for them is made wide enough, its size the least the user
    // can make it, its anchors kept; the user's names widen nothing.
    void narrowWordsWidenTheDialog() {
        WordsDialog roomy(60, 2);
        QVERIFY(roomy.Create());
        const QSizeF units = DialogBaseUnits(DialogWindow(roomy)->font());
        QCOMPARE(DialogWindow(roomy)->size(), MapDialogRect(QRect(0, 0, 200, 40), units).size());
        QCOMPARE(DialogItem(roomy, kLabelId)->geometry(), MapDialogRect(QRect(5, 5, 60, 9), units));

        WordsDialog narrow(12, 8);
        QVERIFY(narrow.Create());
        QDialog* window = DialogWindow(narrow);
        const QRect mapped = MapDialogRect(QRect(0, 0, 56, 40), units);
        QVERIFY2(window->width() > mapped.width(), "made wider");
        QCOMPARE(window->height(), mapped.height());
        QCOMPARE(window->minimumSize(), window->size());
        QWidget* label = DialogItem(narrow, kLabelId);
        QVERIFY(label->width() >= narrow.Width(QStringLiteral("Wide words")));
        auto* choices = qobject_cast<QComboBox*>(DialogItem(narrow, kChoicesId));
        QStyleOptionComboBox option;
        option.initFrom(choices);
        const QRect field = choices->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, choices);
        QVERIFY(field.width() >= narrow.Width(QString(8, u'M')));
        QVERIFY(DialogItem(narrow, kFontsId)->width() < narrow.Width(QString(32, u'W')));

        const QRect before = label->geometry();
        window->show();
        window->resize(window->size() + QSize(30, 0));
        QCOMPARE(label->geometry(), before.translated(30, 0));
    }

    // The windows draw their icons from XPM text; the desktop shows the PNG files beside
    // them, which must be the same pictures.
    void iconsDrawnAsTheDesktopShowsThem_data() {
        QTest::addColumn<QString>("icon");
        for (const char* icon :
             {"ui/icons/128-32", "ui/icons/128-16", "studio/icons/129-32", "studio/icons/129-16"}) {
            QTest::newRow(icon) << QStringLiteral(DRELVO_SOURCE_DIR "/") + QLatin1String(icon);
        }
    }
    void iconsDrawnAsTheDesktopShowsThem() {
        QFETCH(QString, icon);
        QFile xpm(icon + QStringLiteral(".xpm"));
        QVERIFY(xpm.open(QIODevice::ReadOnly));
        const QImage drawn = ImageOfXpm(xpm.readAll());
        QImage shown(icon + QStringLiteral(".png"));
        QVERIFY(!shown.isNull());
        shown.setColorSpace(QColorSpace());  // the PNG's colour-space note: not part of its pixels
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32),
                 shown.convertToFormat(QImage::Format_ARGB32));
        QVERIFY(ImageOfXpm("no image").isNull());
    }

    // Files dropped on the dialog, on its text too, reach it as paths; a drag of anything but
    // files is not taken, and leaves the text as it was.
    void droppedFilesReachTheDialog() {
        FieldsDialog dialog;
        QVERIFY(dialog.Create());
        QDialog* window = DialogWindow(dialog);
        QVERIFY(window->acceptDrops());
        auto* edit = qobject_cast<QPlainTextEdit*>(DialogItem(dialog, kTextId));
        const QString before = edit->toPlainText();
        // A drag enters, then drops, as the toolkit delivers them.
        const auto dropOn = [](QWidget* target, const QMimeData& data) {
            QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            if (!enter.isAccepted()) return false;
            QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
            return true;
        };
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/菜单.txt")),
                       QUrl::fromLocalFile(QStringLiteral("/tmp/b.ttf"))});
        QVERIFY(dropOn(window, files));
        QMimeData one;
        one.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/c.hex"))});
        QVERIFY(dropOn(edit->viewport(), one));
        QCOMPARE(dialog.dropped, (std::vector<std::vector<std::string>>{
                                     {"/tmp/菜单.txt", "/tmp/b.ttf"}, {"/tmp/c.hex"}}));
        QCOMPARE(edit->toPlainText(), before);

        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("https://example.com/a.ttf"))});
        QVERIFY(!dropOn(window, web));
        QCOMPARE(dialog.dropped.size(), std::size_t{2});
    }

    // Message boxes say "确定" where a Chinese system's do, from Qt's own translations.
    void toolkitWordsFollowTheLanguage() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        const bool loaded = LoadToolkitTranslations();
        QLocale::setDefault(before);
        QVERIFY2(loaded, "install the Debian package qt6-translations-l10n");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
    }

    void multilineTextsKeepEveryLineBreak_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("screenLines");
        QTest::newRow("windows line breaks") << QStringLiteral("a\r\nb\r\n") << 3;
        QTest::newRow("a lone line feed breaks no line") << QStringLiteral("/*x*/\n\r\nDB") << 2;
        QTest::newRow("nor does a lone carriage return") << QStringLiteral("a\rb\n\rc") << 1;
        QTest::newRow("a return before a windows line break") << QStringLiteral("a\r\r\nb") << 2;
    }
    void multilineTextsKeepEveryLineBreak() {
        QFETCH(QString, text);
        QFETCH(int, screenLines);
        const QString screen = ScreenText(text);
        QCOMPARE(screen.count(QLatin1Char('\n')) + 1, screenLines);
        QCOMPARE(TextOfScreen(screen), text);
        // A line the user adds on the screen comes back as "\r\n".
        QCOMPARE(TextOfScreen(screen + QStringLiteral("\nz")), text + QStringLiteral("\r\nz"));
        QString clipboard = text;
        clipboard.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(ClipboardTextOfScreen(screen), clipboard);
    }
};

QTEST_MAIN(FrameworkTest)
#include "framework_test.moc"
