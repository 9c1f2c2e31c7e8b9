#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>

#include "base/glyph_error.h"
#include "platform/message_box.h"
#include "platform/qt/gbk_qstring.h"
#include "platform/qt/multiline_text.h"
#include "platform/qt/qt_form.h"

namespace drelvo::platform {
void DDX_Control(CDataExchange* pDX, int id, CComboBox& combo) {
    if (combo.IsAttached()) return;
    auto* control = qobject_cast<QComboBox*>(DialogItem(*pDX->m_pDlgWnd, id));
    combo.m_control = std::make_shared<CComboBox::Control>(
        CComboBox::Control{control, control != nullptr && control->property("sorted").toBool()});
}

void DDX_Control(CDataExchange* pDX, int id, CListBox& list) {
    if (list.IsAttached()) return;
    list.m_control = std::make_shared<CListBox::Control>(
        CListBox::Control{qobject_cast<QListWidget*>(DialogItem(*pDX->m_pDlgWnd, id))});
}

namespace {

/// The bytes that a text control shows: for a multiline edit the bytes it was last given,
/// until the user changes it; then each line break the user sees is "\r\n", and the lone
/// "\n" and "\r" that break no line keep their places.
std::string ShownBytes(QWidget* control, const std::map<QWidget*, std::string>& loaded) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return GbkFromQString(edit->text());
    auto* multiline = qobject_cast<QPlainTextEdit*>(control);
    const auto given = loaded.find(control);
    if (!multiline->document()->isModified() && given != loaded.end()) return given->second;
    return GbkFromQString(TextOfScreen(multiline->toPlainText()));
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    CDialog* dialog = pDX->m_pDlgWnd;
    QWidget* control = DialogItem(*dialog, id);
    if (pDX->m_failed || control == nullptr) return;
    auto& loaded = dialog->GetWindow()->shownBytes;

    if (pDX->m_bSaveAndValidate) {
        try {
            value = ShownBytes(control, loaded);
        } catch (const drelvo::GlyphError& error) {
            pDX->m_failed = true;
            // Writing '?' for the character would look up and print a wrong glyph.
            ShowMessageBox(std::string("这段文字中有代码页 936 (GBK) 无法表示的字符, "
                                       "请换一个字符。\n(") +
                               error.what() + ")",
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
        multiline->setPlainText(ScreenText(text));
        multiline->document()->setModified(false);
        loaded[control] = value;
    }
}

void DDX_TextUtf8(CDataExchange* pDX, int id, std::string& value) {
    QWidget* control = DialogItem(*pDX->m_pDlgWnd, id);
    if (pDX->m_failed || control == nullptr) return;
    auto* edit = qobject_cast<QLineEdit*>(control);
    auto* multiline = qobject_cast<QPlainTextEdit*>(control);
    if (edit == nullptr && multiline == nullptr) return;  // not a text control
    if (pDX->m_bSaveAndValidate) {
        value = (edit ? edit->text() : multiline->toPlainText()).toStdString();
        return;
    }
    const QString text = QString::fromStdString(value);
    if (edit && edit->text() != text) {
        edit->setText(text);
    } else if (multiline && multiline->toPlainText() != text) {
        multiline->setPlainText(text);
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    auto* box = qobject_cast<QCheckBox*>(DialogItem(*pDX->m_pDlgWnd, id));
    if (pDX->m_failed || box == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        value = box->isChecked() ? 1 : 0;
    } else {
        box->setChecked(value != 0);
    }
}

}  // namespace drelvo::platform
