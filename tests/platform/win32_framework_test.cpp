// The framework's Win32 form on its own, as a Windows program under Wine: the system's own
// controls, driven through their messages.
#include <gtest/gtest.h>

#include "dialog.h"
#include "win32_form.h"

using namespace drelvo::platform;

namespace {

constexpr int kCheckId = 1001;

/// A dialog with one check box, which counts its clicks.
class CheckDialog : public CDialog {
  public:
    CheckDialog() : CDialog(Template()) {}
    int checked = 1;
    int clicks = 0;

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
            {{kCheckId, ControlKind::Button, "Unique", 5, 5, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP}},
        };
        return dialogTemplate;
    }

  protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, kCheckId, checked); }
    const MessageMap* GetMessageMap() const override { return &messageMap; }
    void OnClicked() { ++clicks; }

    static const MessageMapEntry messageEntries[];
    static const MessageMap messageMap;
};

const MessageMapEntry CheckDialog::messageEntries[] = {
    {WM_COMMAND, BN_CLICKED, kCheckId, static_cast<CommandHandler>(&CheckDialog::OnClicked)},
};
const MessageMap CheckDialog::messageMap{&CDialog::messageMap, CheckDialog::messageEntries};

// A check box shows its field, clicking it tells the dialog, and it gives the field back.
TEST(Win32FrameworkTest, CheckBoxesExchangeTheirStateAndTellOfClicks) {
    CheckDialog dialog;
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

}  // namespace
