#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"

// A dialog with one control of each kind that a window of fields needs, for the tests of both
// forms of the framework.

namespace drelvo::platform::testing {

constexpr int kCheckId = 1001;
constexpr int kTextId = 1002;
constexpr int kDrawnId = 1003;
constexpr int kListId = 1004;

/// A check box, which counts its clicks; a label with a key for the text of many lines beneath;
/// a drawn item, red with a blue square of 2 by 2 pixels one pixel in from its top left; and a
/// list box, which counts the user's choices. Files dropped on it are kept. The dialog can be made
/// larger: the label keeps to its right edge, the text and the list grow with it, and the drawn
/// item keeps to its foot.
class FieldsDialog : public CDialog {
  public:
    FieldsDialog() : CDialog(Template()) {}
    int checked = 1;
    int clicks = 0;
    std::string text = "温度 23.5℃\n😀𠀀";
    std::vector<int> drawn;  ///< the items drawn, in turn
    CRect bounds;            ///< the last one's
    CListBox list;
    int selections = 0;
    std::vector<std::vector<std::string>> dropped;  ///< the files of each drop

    static const DialogTemplate& Template() {
        static const DialogTemplate dialogTemplate{
            101,
            "Fields",
            "Tahoma",
            {},
            9,
            0,
            0,
            100,
            80,
            {{kCheckId, ControlKind::Button, "Unique", 5, 5, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
             {-1, ControlKind::Static, "&Text", 70, 6, 25, 9, SS_LEFT, 0, kMoveRight},
             {kTextId, ControlKind::Edit, "", 5, 20, 90, 18,
              WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 0, kGrowWidth},
             {kDrawnId, ControlKind::Static, "", 5, 42, 40, 12, SS_OWNERDRAW, 0, kMoveDown},
             {kListId, ControlKind::ListBox, "", 50, 42, 45, 30,
              LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0,
              kGrowWidth | kGrowHeight}},
            true,
            true,
        };
        return dialogTemplate;
    }

  protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Check(pDX, kCheckId, checked);
        DDX_TextUtf8(pDX, kTextId, text);
        DDX_Control(pDX, kListId, list);
    }
    const MessageMap* GetMessageMap() const override { return &messageMap; }
    void OnClicked() { ++clicks; }
    void OnSelectionChanged() { ++selections; }
    void OnDropFiles(const std::vector<std::string>& paths) override { dropped.push_back(paths); }
    void OnDrawItem(int id, CDrawItem& item) override {
        drawn.push_back(id);
        bounds = item.Bounds();
        item.FillRect(item.Bounds(), 0xFF0000);
        item.FillRect({1, 1, 3, 3}, 0x0000FF);
    }

    static const MessageMapEntry messageEntries[];
    static const MessageMap messageMap;
};

inline const MessageMapEntry FieldsDialog::messageEntries[] = {
    {WM_COMMAND, BN_CLICKED, kCheckId, static_cast<CommandHandler>(&FieldsDialog::OnClicked)},
    {WM_COMMAND, LBN_SELCHANGE, kListId,
     static_cast<CommandHandler>(&FieldsDialog::OnSelectionChanged)},
};
inline const MessageMap FieldsDialog::messageMap{&CDialog::messageMap,
                                                 FieldsDialog::messageEntries};

}  // namespace drelvo::platform::testing
