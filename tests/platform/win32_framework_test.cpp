// The framework's Win32 form on its own, as a Windows program under Wine: the system's own
// controls, driven through their messages.
#include <gtest/gtest.h>

#include <string>

#include "dialog.h"
#include "win32_form.h"

using namespace drelvo::platform;

namespace {

constexpr int kCheckId = 1001;
constexpr int kTextId = 1002;

/// A dialog with a check box, which counts its clicks, and a text of many lines.
class FieldsDialog : public CDialog {
  public:
    FieldsDialog() : CDialog(Template()) {}
    int checked = 1;
    int clicks = 0;
    std::string text = "温度 23.5℃\n😀𠀀";

    static const DialogTemplate& Template() {
        static const DialogTemplate dialogTemplate{
            101,
            "Check",
            "Tahoma",
            {},
            9,
            0,
            0,
            100,
            40,
            {{kCheckId, ControlKind::Button, "Unique", 5, 5, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
             {kTextId, ControlKind::Edit, "", 5, 20, 90, 18,
              WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN}},
        };
        return dialogTemplate;
    }

  protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Check(pDX, kCheckId, checked);
        DDX_TextUtf8(pDX, kTextId, text);
    }
    const MessageMap* GetMessageMap() const override { return &messageMap; }
    void OnClicked() { ++clicks; }

    static const MessageMapEntry messageEntries[];
    static const MessageMap messageMap;
};

const MessageMapEntry FieldsDialog::messageEntries[] = {
    {WM_COMMAND, BN_CLICKED, kCheckId, static_cast<CommandHandler>(&FieldsDialog::OnClicked)},
};
const MessageMap FieldsDialog::messageMap{&CDialog::messageMap, FieldsDialog::messageEntries};

// A check box shows its field, clicking it tells the dialog, and it gives the field back.
TEST(Win32FrameworkTest, CheckBoxesExchangeTheirStateAndTellOfClicks) {
    FieldsDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND box = DialogItem(dialog, kCheckId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    ::SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.clicks, 1);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.checked, 0);
    dialog.checked = 1;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    ::DestroyWindow(DialogWindow(dialog));
}

// A UTF-8 field keeps every character, those code page 936 lacks too, and its lines, which
// the system's edit control breaks at "\r\n".
TEST(Win32FrameworkTest, Utf8TextsKeepEveryCharacterAndLine) {
    FieldsDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND edit = DialogItem(dialog, kTextId);
    EXPECT_EQ(Utf8OfWide(WindowText(edit)), "温度 23.5℃\r\n😀𠀀");
    SetWindowTextW(edit, WideOfUtf8("第一行\r\n第二行 🙂").c_str());
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.text, "第一行\n第二行 🙂");
    ::DestroyWindow(DialogWindow(dialog));
}

}  // namespace
