// The words of the dialog and of Drelvo Studio, in both its languages, shown whole and apart
// in the font the test is given (fontconfig with one Chinese font, from FONTCONFIG_FILE): no
// label, button, check box or item of a list of choices cut, no two controls over each other.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/Drelvo.h"
#include "base/file_system.h"
#include "platform/qt/qt_form.h"
#include "studio/studio_dialog.h"
#include "studio/studio_resource.h"
#include "ui/DrelvoDlg.h"

using namespace drelvo::platform;

namespace {

/// `text` as the control shows it, without the marks of its key.
QString Shown(QString text) {
    // The doubled mark is set aside as U+0001 first, since removing every & would take both of its
    // halves: "&Save && close" loses its first mark and comes out as "Save & close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

/// What of `window`'s controls does not show whole: one line each.
QStringList CutWords(const CDialog::Window& window, const std::vector<QComboBox*>& usersLists) {
    QStringList cut;
    const auto check = [&](const QWidget* control, const QString& text, int needed, int room) {
        if (needed > room) {
            cut << QStringLiteral("%1 \"%2\": %3 dots in %4")
                       .arg(control->metaObject()->className(), text)
                       .arg(needed)
                       .arg(room);
        }
    };
    const std::vector<QWidget*>& controls = window.items;
    for (const QWidget* control : controls) {
        const QFontMetrics metrics = control->fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            const QString text = Shown(label->text());
            // The room is what lies inside the label's frame and margins. The text is measured as
            // a single line, so a label that wraps would still need its full width.
            check(label, text, metrics.horizontalAdvance(text), label->contentsRect().width());
            check(label, text, metrics.height(), label->contentsRect().height());
        } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
            // The size hint counts the square and the gap beside it as well as the text, and Qt
            // itself leaves the key's mark out of the measure, so the text goes in unaltered.
            check(box, box->text(), box->sizeHint().width(), box->width());
            check(box, box->text(), metrics.height(), box->height());
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            const QString text = Shown(button->text());
            check(button, text, metrics.horizontalAdvance(text), button->width());
            check(button, text, metrics.height(), button->height());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(control);
                   combo != nullptr &&
                   std::find(usersLists.begin(), usersLists.end(), combo) == usersLists.end()) {
            // initFrom copies the widget's rectangle, state and font metrics but knows nothing of
            // combo boxes, so editable is set by hand; the style lays out the edit field by it.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo)
                                 .width();
            // Every item is measured, not just the chosen one, for another choice would stand in
            // the same field.
            for (int i = 0; i < combo->count(); ++i) {
                check(combo, combo->itemText(i), metrics.horizontalAdvance(combo->itemText(i)),
                      room);
            }
        }
    }
    // Starting j after i compares each pair once and no control with itself. Geometry is relative
    // to the parent, so the comparison holds for controls that share one. Neighbours that only
    // touch pass: x 0 to 9 and x 10 to 19 have no dot in common.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->geometry().intersects(controls[j]->geometry())) {
                cut << QStringLiteral("%1 and %2 over each other")
                           .arg(controls[i]->metaObject()->className(),
                                controls[j]->metaObject()->className());
            }
        }
    }
    return cut;
}

}  // namespace

class WindowTextsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this once before the rows, so the names taken from the program's path are in
    // place before a dialog is built.
    void initTestCase() { theApp.DeriveNames(drelvo::DisplayPath(drelvo::RunningProgramPath())); }

    void wordsShowWhole_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("the dialog") << 0;
        QTest::newRow("Drelvo Studio in English") << 1;
        QTest::newRow("Drelvo Studio in Chinese") << 2;
    }
    void wordsShowWhole() {
        QFETCH(int, window);
        std::unique_ptr<CDialog> dialog;
        std::vector<QComboBox*> usersLists;
        if (window == 0) {
            dialog = std::make_unique<CDrelvoDlg>();
        } else {
            dialog = std::make_unique<drelvo::studio::CStudioDlg>(
                window == 1 ? drelvo::studio::kEnglishTexts : drelvo::studio::kChineseTexts,
                drelvo::studio::StudioFields{}, std::vector<drelvo::studio::SystemFont>{});
        }
        // A failed QVERIFY returns from the function, so the control lookups and the GetWindow
        // dereference below are reached only after Create has succeeded.
        QVERIFY(dialog->Create());
        if (window != 0) {
            // Left out of the width check alone: both lists still take part in the search for
            // overlaps.
            for (const int id : {IDC_FONT, IDC_FACE}) {
                usersLists.push_back(qobject_cast<QComboBox*>(DialogItem(*dialog, id)));
            }
        }
        // QFontInfo gives the family really matched, which can differ from the one the window
        // asked for; the widths are those of the matched font.
        qInfo("in %s", qPrintable(QFontInfo(DialogWindow(*dialog)->font()).family()));
        const QStringList cut = CutWords(*dialog->GetWindow(), usersLists);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(WindowTextsTest)
#include "window_texts_test.moc"
