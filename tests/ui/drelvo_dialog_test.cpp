/*
 * Drives the real dialog through its Qt widgets with keys, clicks and input method events, then
 * checks the controls, the dialog's members and the message boxes. A presenter installed once
 * records each message box in a list and answers OK at once, so no test waits for a user. Qt Test
 * runs init and cleanup around each test function and each data row: the font is put beside the
 * program first, and the dialog and font are removed afterwards. Tests that need a dialog call
 * Open before touching a control. The widgets hold Unicode text while the dialog's strings hold
 * code page 936 bytes, so expected values differ in form between the two.
 */
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/Drelvo.h"
#include "base/file_system.h"
#include "glyph/fonts/font_location.h"
#include "glyph/output/layouts.h"
#include "glyph/output/writers.h"
#include "platform/message_box.h"
#include "platform/qt/gbk_qstring.h"
#include "platform/qt/qt_form.h"
#include "tests/support/program_folder_font.h"
#include "ui/DrelvoDlg.h"
#include "ui/resource.h"

using namespace drelvo::platform;

namespace {

using drelvo::testing::PutFontBesideProgram;
using drelvo::testing::RemoveFontBesideProgram;

// The font path control shows this folder at the start and after a font check, and this folder
// plus /HZK16 after Generate has looked for the font.
QString Folder() { return QStringFromGbk(drelvo::DisplayPath(drelvo::ProgramFolder())); }

// The counting glyph in the first scan mode: a byte is 8 dots of one column, top dot in bit 0, the
// upper half of the glyph first. Row y begins with byte 2y, so column 4 (bit 3) is lit in rows 4
// to 7 and gives 0xf0, column 5 gives 0xcc and column 6 gives 0xaa. The line breaks are those of
// toPlainText; the dialog's own string has "\r\n".
const QString kKs0108Han = QStringLiteral(
    "/*汉*/unsigned char X[32]={\n"
    "0x00,0x00,0x00,0x00,0xf0,0xcc,0xaa,0x00,\n"
    "0x00,0x00,0x00,0x00,0xf0,0xcc,0xaa,0xff,\n"
    "0x00,0x00,0x00,0xff,0xf0,0xcc,0xaa,0x00,\n"
    "0x00,0x00,0x00,0xff,0xf0,0xcc,0xaa,0xff};");

// What one message box asked for, copied while the request is at hand. ownerVisible has to be
// taken at that moment, because the dialog is shown later and would then look visible for a
// start-up message too.
struct ShownBox {
    QString caption;
    QString text;
    UINT icon;
    bool ownerVisible;
};

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the one it is named after. Helpers stay outside the slots section so that
// they are not run as tests.
class DrelvoDialogTest : public QObject {
    Q_OBJECT

  private:
    // Null until Open makes it and again after cleanup; the control helpers dereference it, so
    // Open comes first.
    std::unique_ptr<CDrelvoDlg> dialog;
    // Filled by the presenter in the order the boxes appear, including those raised while the
    // dialog is being created.
    std::vector<ShownBox> boxes;

    /// Creates the dialog as DoModal does, then shows it so keys and focus work.
    void Open() {
        // Cleared before Create, not after, since the missing font message comes from within
        // Create and startUp expects to find it.
        boxes.clear();
        dialog = std::make_unique<CDrelvoDlg>();
        // The application holds a plain pointer to a dialog this object owns, so cleanup must
        // reset it before the dialog goes.
        theApp.m_pMainWnd = dialog.get();
        QVERIFY(dialog->Create());
        DialogWindow(*dialog)->show();
        DialogWindow(*dialog)->activateWindow();
        // Focus and key tests depend on an active window; showing it alone does not make it active
        // at once.
        QVERIFY(QTest::qWaitForWindowActive(DialogWindow(*dialog)));
    }

    template <typename T>
    T* Control(int id) const {
        // Gives null when the control is not a T, so an id has to be paired with its right widget
        // type.
        return qobject_cast<T*>(DialogItem(*dialog, id));
    }
    QLineEdit* Edit(int id) const { return Control<QLineEdit>(id); }
    QPlainTextEdit* Matrix() const { return Control<QPlainTextEdit>(IDC_MATRIX); }
    QComboBox* Combo(int id) const { return Control<QComboBox>(id); }
    QPushButton* Button(int id) const { return Control<QPushButton>(id); }

    /// The id of the control with the focus, -1 for none of the bound ones.
    int FocusId() const {
        // An editable list or a text control may leave the focus to an inner widget, so a control
        // also counts when its focus proxy or a descendant has it. The proxy is tested for null
        // first; otherwise a control without one would match when nothing has the focus.
        for (const int id : {IDC_INPUT, IDC_GENERATE, IDC_GBK_CODE, IDC_MATRIX, IDC_FONT_PATH,
                             IDC_CHECK_FONT, IDC_SCAN_MODE, IDC_ABOUT, IDC_FORMAT, IDC_ASC_CODE}) {
            QWidget* control = DialogItem(*dialog, id);
            if (control == QApplication::focusWidget() ||
                (control->focusProxy() && control->focusProxy() == QApplication::focusWidget()) ||
                control->isAncestorOf(QApplication::focusWidget())) {
                return id;
            }
        }
        return -1;
    }

    /// Replaces the input's text as a user does, through the input method that commits
    /// Chinese text.
    void TypeInput(const QString& text) {
        Edit(IDC_INPUT)->setFocus();
        Edit(IDC_INPUT)->selectAll();
        // The old text goes by a key press, as a user would delete it. With an empty text the
        // commit below adds nothing, so TypeInput(QString()) leaves the input empty.
        QTest::keyClick(Edit(IDC_INPUT), Qt::Key_Delete);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(Edit(IDC_INPUT), &commit);
    }

    QStringList BoxTexts() const {
        QStringList texts;
        for (const ShownBox& box : boxes) texts << box.text;
        return texts;
    }

  private slots:
    void initTestCase() {
        // The box captions and the help file's path come from these names, so they are derived
        // from the running test program before a dialog exists.
        theApp.DeriveNames(drelvo::DisplayPath(drelvo::RunningProgramPath()));
        // The presenter keeps a pointer to this test object and stays installed for the whole run,
        // while boxes is cleared by Open.
        SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
            // A request's caption and text are decoded as UTF-8, unlike the dialog's strings. Only
            // the icon bits of the type are kept, so the tests need not know which buttons were
            // asked for.
            boxes.push_back({QString::fromStdString(request.caption),
                             QString::fromStdString(request.text), request.type & MB_ICONMASK,
                             request.owner != nullptr && request.owner->IsWindowVisible()});
            return IDOK;
        });
    }
    // Written anew before every test function and data row; a test of the missing font removes it
    // itself.
    void init() { PutFontBesideProgram(); }
    void cleanup() {
        // The pointer is cleared before the dialog is destroyed, so it never points to a dead
        // window. Removing a font that a test has already removed is no error, and reset does
        // nothing when no dialog was opened.
        theApp.m_pMainWnd = nullptr;
        dialog.reset();
        RemoveFontBesideProgram();
    }

    // Runs before startUp: an application made here must not leave the framework without
    // the program's own.
    void programNames() {
        // The program's name is the last part of the path without its extension, and the help file
        // is the path with .HLP in place of that extension, or added when there is none. The
        // application name given to the constructor stays.
        CWinApp app("ignored");
        app.DeriveNames("/opt/tools/tool.exe");
        QCOMPARE(app.m_pszExeName, std::string("tool"));
        QCOMPARE(app.m_pszAppName, std::string("ignored"));
        QCOMPARE(app.m_pszHelpFilePath, std::string("/opt/tools/tool.HLP"));
        app.DeriveNames("/opt/drelvo/Drelvo");
        QCOMPARE(app.m_pszExeName, std::string("Drelvo"));
        QCOMPARE(app.m_pszHelpFilePath, std::string("/opt/drelvo/Drelvo.HLP"));
        app.DeriveNames("tool.exe");  // no folder at all
        QCOMPARE(app.m_pszExeName, std::string("tool"));
        QCOMPARE(app.m_pszHelpFilePath, std::string("tool.HLP"));
        // The only separator is the first character, so the name starts right after it.
        app.DeriveNames("/Drelvo");
        QCOMPARE(app.m_pszExeName, std::string("Drelvo"));
    }

    void startUp_data() {
        QTest::addColumn<bool>("fontPresent");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("font present: no message") << true << QStringList();
        QTest::newRow("font missing: the message comes first")
            << false << QStringList{QStringLiteral("请将hzk16文件放到该程序文件夹下")};
    }
    void startUp() {
        QFETCH(bool, fontPresent);
        QFETCH(QStringList, messages);
        // init has already put the font there, so only the missing case has work to do.
        if (!fontPresent) RemoveFontBesideProgram();
        Open();
        QCOMPARE(BoxTexts(), messages);
        for (const ShownBox& box : boxes) {
            // A box raised during Create finds the dialog still hidden, as Open shows it only
            // afterwards. With the font present the loop has no boxes to check.
            QVERIFY2(!box.ownerVisible, "the message came after the dialog was on the screen");
            QCOMPARE(box.caption, QString::fromStdString(theApp.m_pszExeName));
            QCOMPARE(box.icon, MB_ICONEXCLAMATION);
        }
        QCOMPARE(Edit(IDC_INPUT)->text(), QStringLiteral("汉"));
        QCOMPARE(FocusId(), IDC_INPUT);
        QCOMPARE(Combo(IDC_FORMAT)->currentText(), QStringLiteral("C 格式"));
        QCOMPARE(Combo(IDC_SCAN_MODE)->currentText(), QStringLiteral("1.KS0108液晶"));
        QCOMPARE(dialog->m_comboFormat.GetCurSel(), 0);
        QCOMPARE(dialog->m_comboScanMode.GetCurSel(), 0);
        QCOMPARE(Edit(IDC_FONT_PATH)->text(), Folder());
        QCOMPARE(Edit(IDC_GBK_CODE)->text(), QString());
        QCOMPARE(Edit(IDC_ASC_CODE)->text(), QString());
        QCOMPARE(Matrix()->toPlainText(), QString());
        QCOMPARE(DialogWindow(*dialog)->windowTitle(), QStringLiteral("Drelvo工具D5"));
        QVERIFY(!(DialogWindow(*dialog)->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(DialogWindow(*dialog)->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal smallest and largest sizes mean the user cannot resize the dialog.
        QCOMPARE(DialogWindow(*dialog)->minimumSize(), DialogWindow(*dialog)->maximumSize());
    }

    void listsSortIntoTheOrderAdded() {
        Open();
        QCOMPARE(Combo(IDC_FORMAT)->count(), 2);
        QCOMPARE(Combo(IDC_FORMAT)->itemText(1), QStringLiteral("HEX 格式"));
        QCOMPARE(Combo(IDC_SCAN_MODE)->itemText(1), QStringLiteral("2.Dias启东实验箱(矫正)"));
        QCOMPARE(Combo(IDC_SCAN_MODE)->itemText(2), QStringLiteral("3.Dias启东实验箱"));
        // The item data is compared as a pointer: it must be the table's own entry, not an equal
        // copy.
        QCOMPARE(dialog->m_comboScanMode.GetItemDataPtr(0), drelvo::FindLayout("ks0108"));
        QCOMPARE(dialog->m_comboFormat.GetItemDataPtr(1), drelvo::FindWriter("hex"));
        // A sorted list puts an item by its text, not by when it came; each item keeps its
        // entry, so the selection still names the layout it shows.
        QCOMPARE(dialog->m_comboScanMode.AddString("0.first"), 0);
        // "0.first" sorts before "1.KS0108液晶" and takes index 0, so the selected item moves from 0
        // to 1 and the selection has to move with it. The new item was given no entry and so has
        // null.
        QCOMPARE(dialog->m_comboScanMode.GetCurSel(), 1);
        QCOMPARE(dialog->m_comboScanMode.GetItemDataPtr(1), drelvo::FindLayout("ks0108"));
        QCOMPARE(dialog->m_comboScanMode.GetItemDataPtr(0), nullptr);
    }

    // Closed, a list shows each of its items whole, as the system's control does.
    void closedListsShowWholeItems() {
        Open();
        for (const int id : {IDC_FORMAT, IDC_SCAN_MODE}) {
            QComboBox* combo = Combo(id);
            QStyleOptionComboBox option;
            option.initFrom(combo);
            // initFrom takes only what widgets have in common, such as size and state. Whether the
            // list is editable has to be set by hand, because the style lays out the text field by
            // it.
            option.editable = combo->isEditable();
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            for (int item = 0; item < combo->count(); ++item) {
                const QString text = combo->itemText(item);
                // The field is the room left for text beside the arrow; the failure message gives
                // its width.
                QVERIFY2(combo->fontMetrics().horizontalAdvance(text) <= field.width(),
                         qPrintable(text + QStringLiteral(" in %1 dots").arg(field.width())));
            }
        }
    }

    void generateWithEnter() {
        Open();
        QTest::keyClick(Edit(IDC_INPUT), Qt::Key_Return);
        // 汉 is 0xBA 0xBA in code page 936. A two-byte character fills the GBK field and leaves the
        // ASCII field empty; "A" below does the reverse and must clear the code left from 汉.
        QCOMPARE(Edit(IDC_GBK_CODE)->text(), QStringLiteral("0xbaba"));
        QCOMPARE(Edit(IDC_ASC_CODE)->text(), QString());
        QCOMPARE(Edit(IDC_FONT_PATH)->text(), Folder() + "/HZK16");
        QCOMPARE(Matrix()->toPlainText(), kKs0108Han);
        QVERIFY(boxes.empty());

        TypeInput(QStringLiteral("A"));
        QTest::mouseClick(Button(IDC_GENERATE), Qt::LeftButton);
        QCOMPARE(Edit(IDC_ASC_CODE)->text(), QStringLiteral("0x41"));
        QCOMPARE(Edit(IDC_GBK_CODE)->text(), QString());

        // An empty input is turned into one space, which is shown in the input and generated as
        // 0x20.
        TypeInput(QString());
        QTest::keyClick(Edit(IDC_INPUT), Qt::Key_Return);
        QCOMPARE(Edit(IDC_INPUT)->text(), QStringLiteral(" "));
        QCOMPARE(Edit(IDC_ASC_CODE)->text(), QStringLiteral("0x20"));
        QVERIFY(Matrix()->toPlainText().startsWith(QStringLiteral("/* */")));
    }

    void generateFailures_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("fontPresent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<UINT>("icon");
        // Tells whether the code of the refused character replaces that of 汉. The matrix stays in
        // every row.
        QTest::addColumn<bool>("controlsChange");
        QTest::newRow("font missing: new codes and path beside the old matrix")
            << QStringLiteral("字") << false << QStringLiteral("请将hzk16文件放到该程序文件夹下")
            << MB_ICONEXCLAMATION << true;
        QTest::newRow("丂 lies before the grid: the bad seek, nothing changes")
            << QStringLiteral("丂") << true << QStringLiteral("对 一未命名文件 进行查找失败。")
            << MB_ICONSTOP << false;
        QTest::newRow("繞 has no cell of its own: the bad seek, nothing changes")
            << QStringLiteral("繞") << true << QStringLiteral("对 一未命名文件 进行查找失败。")
            << MB_ICONSTOP << false;
        // The empty message means that the text is not compared here; emojiMessageSaysWhatIsWrong
        // checks it in full.
        QTest::newRow("an emoji has no code page 936 code: refused, nothing changes")
            << QStringLiteral("😀") << true << QString() << MB_ICONEXCLAMATION << false;
    }
    void generateFailures() {
        QFETCH(QString, input);
        QFETCH(bool, fontPresent);
        QFETCH(QString, message);
        QFETCH(UINT, icon);
        QFETCH(bool, controlsChange);
        Open();
        // A first successful run fills the controls, so that what the failing run leaves alone can
        // be told from what it changes.
        QTest::keyClick(Edit(IDC_INPUT), Qt::Key_Return);  // 汉 first
        const QString matrix = Matrix()->toPlainText();
        // Removed only now, since the run for 汉 needed the font.
        if (!fontPresent) RemoveFontBesideProgram();
        TypeInput(input);
        boxes.clear();
        QTest::keyClick(Edit(IDC_INPUT), Qt::Key_Return);

        // Exactly one box for a failure; the check also guards the use of boxes[0] below.
        QCOMPARE(boxes.size(), size_t(1));
        if (!message.isEmpty()) QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].icon, icon);
        QCOMPARE(Matrix()->toPlainText(), matrix);
        QCOMPARE(Edit(IDC_INPUT)->text(), input);
        // 0xd7d6 is 字, whose code is shown although its glyph could not be read; 0xbaba is still
        // 汉.
        QCOMPARE(Edit(IDC_GBK_CODE)->text(),
                 controlsChange ? QStringLiteral("0xd7d6") : QStringLiteral("0xbaba"));
        QCOMPARE(Edit(IDC_FONT_PATH)->text(), Folder() + "/HZK16");
    }

    void emojiMessageSaysWhatIsWrong() {
        Open();
        // The "a" before the emoji has a code, yet the whole input is refused, and the message
        // names the character at fault rather than the first one.
        TypeInput(QStringLiteral("a😀"));
        QTest::keyClick(Edit(IDC_INPUT), Qt::Key_Return);
        QCOMPARE(BoxTexts(),
                 QStringList{QStringLiteral("这段文字中有代码页 936 (GBK) 无法表示的字符, "
                                            "请换一个字符。\n(the character 😀 (U+1F600) has no "
                                            "code in code page 936 (GBK))")});
        QCOMPARE(FocusId(), IDC_INPUT);
    }

    void formatWithoutSelectionEmptiesTheMatrix_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("no item's text") << QStringLiteral("X");
        // A completing list would extend "H" to "HEX 格式" and so choose an item the user did not
        // pick.
        QTest::newRow("the start of an item's text: no completion") << QStringLiteral("H");
        QTest::newRow("an item's whole text: still typed, not chosen")
            << QStringLiteral("HEX 格式");
    }
    void formatWithoutSelectionEmptiesTheMatrix() {
        QFETCH(QString, typed);
        Open();
        // Fills the matrix first, so that finding it empty later shows that Generate cleared it.
        QTest::keyClick(Edit(IDC_INPUT), Qt::Key_Return);
        QLineEdit* formatEdit = Combo(IDC_FORMAT)->lineEdit();
        formatEdit->setFocus();
        formatEdit->selectAll();
        // Characters go in one at a time, as typing does, so that a completion or selection after
        // any of them would show up below.
        for (const QChar c : typed) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(formatEdit, c.toLatin1());
            } else {  // Chinese comes through the input method
                QInputMethodEvent commit;
                commit.setCommitString(c);
                QApplication::sendEvent(formatEdit, &commit);
            }
        }
        QCOMPARE(formatEdit->text(), typed);
        // Typed text is no choice, even when it equals an item's text; -1 means that no item is
        // selected.
        QCOMPARE(dialog->m_comboFormat.GetCurSel(), -1);
        QCOMPARE(Combo(IDC_FORMAT)->count(), 2);
        QVERIFY(boxes.empty());                       // typing runs nothing
        QTest::keyClick(formatEdit, Qt::Key_Return);  // Generate, without a format
        // Unlike the failures above, which keep the old matrix, a missing format empties it and
        // shows no message.
        QCOMPARE(Matrix()->toPlainText(), QString());
        QCOMPARE(dialog->m_comboFormat.GetCurSel(), -1);
        QCOMPARE(formatEdit->text(), typed);
        QCOMPARE(Combo(IDC_FORMAT)->count(), 2);  // Enter added no item
        QVERIFY(boxes.empty());
    }

    void hexTextRoundTripsByteForByte() {
        Open();
        // The second format and the third scan mode. That mode keeps the glyph's bytes in row
        // order, so the counting glyph reads 000 to 01f in the text below.
        dialog->m_comboFormat.SetCurSel(1);
        dialog->m_comboScanMode.SetCurSel(2);
        QTest::keyClick(Edit(IDC_INPUT), Qt::Key_Return);
        // The lone "\n" after the comment breaks no line on the screen, as on Windows.
        QCOMPARE(Matrix()->document()->blockCount(), 5);
        // The first block carries a zero width space (U+200B) as the mark of the lone "\n", so it
        // is taken out before comparing.
        QCOMPARE(Matrix()->document()->firstBlock().text().remove(QChar(0x200B)),
                 QStringLiteral("/*汉*/"));
        const std::string hex =
            "/*\xba\xba*/\n\r\nDB\t000,001,002,003,004,005,006,007,"
            "\r\nDB\t008,009,00a,00b,00c,00d,00e,00f,"
            "\r\nDB\t010,011,012,013,014,015,016,017,"
            "\r\nDB\t018,019,01a,01b,01c,01d,01e,01f,";
        // Reads the controls back into the members, which must restore the lone "\n" and each
        // "\r\n" exactly.
        dialog->UpdateData(TRUE);
        QCOMPARE(dialog->m_strMatrix, hex);

        // Copied, the text has its "\n" and no mark for it.
        Matrix()->selectAll();
        Matrix()->copy();
        // The first ten characters are five of comment, two line breaks, "DB" and a tab. On the
        // clipboard both kinds of break are a plain "\n".
        QCOMPARE(QApplication::clipboard()->text().left(10), QStringLiteral("/*汉*/\n\nDB\t"));

        // An edit elsewhere keeps the lone "\n"; the line the user adds ends in "\r\n".
        Matrix()->setFocus();
        Matrix()->moveCursor(QTextCursor::End);
        QTest::keyClick(Matrix(), Qt::Key_Return);
        QTest::keyClicks(Matrix(), QStringLiteral("END"));
        dialog->UpdateData(TRUE);
        QCOMPARE(dialog->m_strMatrix, hex + "\r\nEND");
    }

    void userEditsOfTheMatrixComeBackWithWindowsLineBreaks() {
        Open();
        QTest::keyClick(Edit(IDC_INPUT), Qt::Key_Return);
        Matrix()->setFocus();
        Matrix()->moveCursor(QTextCursor::End);
        // The matrix takes Enter for itself. Were it to run Generate, the text would be replaced
        // and the "x" would not stand on a line of its own.
        QTest::keyClick(Matrix(), Qt::Key_Return);  // a new line, not Generate
        QTest::keyClicks(Matrix(), QStringLiteral("x"));
        QVERIFY(Matrix()->toPlainText().endsWith(QStringLiteral("};\nx")));
        dialog->UpdateData(TRUE);
        QVERIFY(dialog->m_strMatrix.ends_with("0xff};\r\nx"));
        QVERIFY(dialog->m_strMatrix.starts_with("/*\xba\xba*/unsigned char X[32]={\r\n0x00,"));
    }

    void fontCheck() {
        Open();
        QTest::keyClick(Edit(IDC_INPUT), Qt::Key_Return);
        // Typed but not generated: the GBK code must still be that of 汉 after the check, while the
        // input keeps 字.
        TypeInput(QStringLiteral("字"));
        Matrix()->moveCursor(QTextCursor::Start);
        Matrix()->moveCursor(QTextCursor::Down, QTextCursor::KeepAnchor);
        // Setting the matrix's text again, even to the same words, would lose this selection, so
        // it shows whether the check rewrote the control.
        const QString selected = Matrix()->textCursor().selectedText();
        Button(IDC_CHECK_FONT)->setFocus();
        QTest::keyClick(Button(IDC_CHECK_FONT), Qt::Key_Return);  // Enter presses the button

        QCOMPARE(BoxTexts(), QStringList{QStringLiteral("hzk16存在")});
        // The check puts the bare folder back where Generate had shown the path ending in /HZK16.
        QCOMPARE(Edit(IDC_FONT_PATH)->text(), Folder());
        QCOMPARE(Edit(IDC_INPUT)->text(), QStringLiteral("字"));
        QCOMPARE(Edit(IDC_GBK_CODE)->text(), QStringLiteral("0xbaba"));
        QCOMPARE(Matrix()->textCursor().selectedText(), selected);  // left untouched

        RemoveFontBesideProgram();
        // The first message is still in the list, so the new one is its last element.
        QTest::mouseClick(Button(IDC_CHECK_FONT), Qt::LeftButton);
        QCOMPARE(boxes.back().text, QStringLiteral("请将hzk16文件放到该程序文件夹下"));
    }

    void about() {
        Open();
        // The changed input must survive the About box, which shows that the command does not
        // reset the controls.
        TypeInput(QStringLiteral("字"));
        QTest::mouseClick(Button(IDC_ABOUT), Qt::LeftButton);
        QCOMPARE(BoxTexts(),
                 QStringList{QStringLiteral(
                     "Drelvo工具D5\r\n\n感谢使用\r\n\r\nemail:\r\ndrelvo@example.com")});
        QCOMPARE(boxes[0].icon, MB_ICONEXCLAMATION);
        QCOMPARE(Edit(IDC_INPUT)->text(), QStringLiteral("字"));
        QCOMPARE(Edit(IDC_FONT_PATH)->text(), Folder());
    }

    // The flat About button still shows a plain frame; the dot matrix has a double one.
    void framesAreDrawn() {
        Open();
        const QImage about = Button(IDC_ABOUT)->grab().toImage();
        // The middle of the top row lies on the frame, and the dot one in from the left edge lies
        // on the face, so the frame has to be one dot wide.
        const QColor edge = about.pixelColor(about.width() / 2, 0);
        const QColor face = about.pixelColor(1, about.height() / 2);
        // Lightness runs from 0 to 255 and the edge must be more than 64 darker: on a face of 240
        // it has to be below 176.
        QVERIFY2(edge.lightness() + 64 < face.lightness(),
                 qPrintable(edge.name() + " on " + face.name()));
        QCOMPARE(Matrix()->frameWidth(), 2);
    }

    void tabOrder() {
        Open();
        // The list begins and ends with the input, so it also checks that Tab wraps around.
        // IDC_ABOUT is not among the stops.
        const QList<int> order{IDC_INPUT,     IDC_GENERATE,   IDC_GBK_CODE,  IDC_MATRIX,
                               IDC_FONT_PATH, IDC_CHECK_FONT, IDC_SCAN_MODE, IDC_FORMAT,
                               IDC_ASC_CODE,  IDC_INPUT};
        QList<int> forward{FocusId()};
        for (int i = 1; i < order.size(); ++i) {
            // The key goes to whatever has the focus now. The matrix must therefore pass Tab on
            // instead of inserting it, or the walk would stay there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << FocusId();
        }
        QCOMPARE(forward, order);
        // Starts at the input, where the forward walk ended. The stops are gathered in reverse and
        // turned around to compare with the same list.
        QList<int> backward{FocusId()};
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward << FocusId();
        }
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(backward, order);
    }

    void enterRunsGenerate_data() {
        QTest::addColumn<int>("id");
        QTest::newRow("GBK code") << IDC_GBK_CODE;
        QTest::newRow("font path") << IDC_FONT_PATH;
        QTest::newRow("ASCII code") << IDC_ASC_CODE;
        QTest::newRow("scan mode, closed") << IDC_SCAN_MODE;
        QTest::newRow("format, closed") << IDC_FORMAT;
    }
    void enterRunsGenerate() {
        QFETCH(int, id);
        Open();
        DialogItem(*dialog, id)->setFocus();
        // Sent to the focus widget rather than to the control, as an editable list hands the focus
        // to its inner edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Edit(IDC_GBK_CODE)->text(), QStringLiteral("0xbaba"));
        // The input still holds its initial 汉, so a full result shows that Enter ran Generate from
        // this control.
        QCOMPARE(Matrix()->toPlainText(), kKs0108Han);
    }

    void endingKeys_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Esc in the input") << IDC_INPUT << false;
        QTest::newRow("Esc in the dot matrix") << IDC_MATRIX << false;
        QTest::newRow("the close box") << IDC_INPUT << true;
    }
    void endingKeys() {
        QFETCH(int, id);
        QFETCH(bool, closeBox);
        Open();
        DialogItem(*dialog, id)->setFocus();
        if (closeBox) {
            DialogWindow(*dialog)->close();
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        // Ending the dialog only hides it; the object lives until cleanup, so its result can still
        // be read.
        QVERIFY(!DialogWindow(*dialog)->isVisible());
        QCOMPARE(DialogWindow(*dialog)->result(), IDCANCEL);
        QVERIFY(boxes.empty());
    }

    void helpKey_data() {
        // The modifiers travel through the table as an int and are turned back into flags for the
        // key click.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("asksForHelp");
        QTest::newRow("F1") << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+F1") << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+F1") << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+F1") << int(Qt::AltModifier) << false;
    }
    void helpKey() {
        QFETCH(int, modifiers);
        QFETCH(bool, asksForHelp);
        Open();
        QTest::keyClick(Edit(IDC_INPUT), Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
        if (!asksForHelp) {
            // F1 with a modifier must do nothing that the user can see.
            QVERIFY(boxes.empty());
            return;
        }
        // The test program's path gets .HLP added at its end, so this expects a program name
        // without an extension.
        const QString helpFile =
            QStringFromGbk(drelvo::DisplayPath(drelvo::RunningProgramPath())) + ".HLP";
        QCOMPARE(BoxTexts(), QStringList{QStringLiteral("启动帮助失败。\n没有可以打开帮助文件 %1 "
                                                        "(主题 0x20066) 的帮助程序。")
                                             .arg(helpFile)});
        // Failing to open the help must not end the dialog.
        QVERIFY(DialogWindow(*dialog)->isVisible());
    }

    void iconPosition_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("place");
        // The places fit (client - icon + 1) / 2 with an icon of 32: (40 - 32 + 1) / 2 is 4. For
        // an empty client area -31 / 2 gives -15, where rounding down would give -16. For 35 by 33
        // the results are 4 / 2 = 2 and 2 / 2 = 1.
        QTest::newRow("40x40") << QSize(40, 40) << QPoint(4, 4);
        QTest::newRow("0x0 truncates toward zero") << QSize(0, 0) << QPoint(-15, -15);
        QTest::newRow("odd room rounds up") << QSize(35, 33) << QPoint(2, 1);
    }
    void iconPosition() {
        QFETCH(QSize, client);
        QFETCH(QPoint, place);
        const CPoint at = IconPosition({client.width(), client.height()}, {32, 32});
        QCOMPARE(QPoint(at.x, at.y), place);
    }
};

// Supplies main with a QApplication. As the test class is declared in this source and not in a
// header, the code moc generates for it has to be included after it.
QTEST_MAIN(DrelvoDialogTest)
#include "drelvo_dialog_test.moc"
