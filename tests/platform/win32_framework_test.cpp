// The framework's Win32 form on its own, as a Windows program under Wine: the system's own
// controls, driven through their messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/win32/win32_form.h"
#include "tests/platform/fields_dialog.h"
// After windows.h: what the shell hands a window that files are dropped on.
#include <shlobj.h>

using namespace drelvo::platform;

namespace {

using drelvo::platform::testing::FieldsDialog;
using drelvo::platform::testing::kCheckId;
using drelvo::platform::testing::kDrawnId;
using drelvo::platform::testing::kListId;
using drelvo::platform::testing::kTextId;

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

// A drawn item is painted by the dialog, in its own pixels, when the window is painted.
TEST(Win32FrameworkTest, DrawnItemsArePaintedByTheDialog) {
    FieldsDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND window = DialogWindow(dialog);
    const HWND item = DialogItem(dialog, kDrawnId);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    ASSERT_EQ(dialog.drawn, std::vector<int>{kDrawnId});
    RECT itemRect{};
    GetClientRect(item, &itemRect);
    EXPECT_EQ(dialog.bounds.Width(), itemRect.right);
    EXPECT_EQ(dialog.bounds.Height(), itemRect.bottom);
    const HDC dc = GetDC(item);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0xFF, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 0, 0xFF));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0xFF, 0, 0));
    ReleaseDC(item, dc);
    dialog.InvalidateItem(kDrawnId);
    UpdateWindow(window);
    EXPECT_EQ(dialog.drawn.size(), 2u);
    ::DestroyWindow(window);
}

// A list box keeps its items in order, in any characters; only the user's choice is told.
TEST(Win32FrameworkTest, ListBoxesKeepTheirItemsAndTellOfTheUsersChoice) {
    FieldsDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_EQ(ListControl(dialog.list), DialogItem(dialog, kListId));
    EXPECT_EQ(dialog.list.AddString("TEXT:2:3: 😀 is not in the font"), 0);
    EXPECT_EQ(dialog.list.AddString("TEXT:1:1: 汉"), 1);
    EXPECT_EQ(dialog.list.GetCount(), 2);
    const HWND list = ListControl(dialog.list);
    std::wstring first(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, 0, 0)), L'\0');
    ::SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first.data()));
    EXPECT_EQ(Utf8OfWide(first), "TEXT:2:3: 😀 is not in the font");
    EXPECT_EQ(dialog.list.SetCurSel(1), 1);
    EXPECT_EQ(dialog.list.SetCurSel(2), -1);
    EXPECT_EQ(dialog.selections, 0);
    // The user clicks the first item.
    ShowWindow(DialogWindow(dialog), SW_SHOW);
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(list, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(dialog.selections, 1);
    EXPECT_EQ(dialog.list.GetCurSel(), 0);
    dialog.list.ResetContent();
    EXPECT_EQ(dialog.list.GetCount(), 0);
    EXPECT_EQ(dialog.list.GetCurSel(), -1);
    ::DestroyWindow(DialogWindow(dialog));
}

}  // namespace

namespace {

RECT PlaceInDialog(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

RECT Moved(RECT place, int left, int top, int right, int bottom) {
    return {place.left + left, place.top + top, place.right + right, place.bottom + bottom};
}

bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// A resizable dialog's controls follow its size as their anchors say; the window cannot be
// made smaller than its first size.
TEST(Win32FrameworkTest, ControlsFollowAResizableDialog) {
    FieldsDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND window = DialogWindow(dialog);
    EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME, 0);
    const HWND label = GetWindow(DialogItem(dialog, kCheckId), GW_HWNDNEXT);
    const RECT check = PlaceInDialog(DialogItem(dialog, kCheckId)),
               labelPlace = PlaceInDialog(label), text = PlaceInDialog(DialogItem(dialog, kTextId)),
               drawn = PlaceInDialog(DialogItem(dialog, kDrawnId)),
               list = PlaceInDialog(DialogItem(dialog, kListId));
    RECT frame;
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, 0, 0, width + 40, height + 30, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(PlaceInDialog(DialogItem(dialog, kCheckId)) == check);
    EXPECT_TRUE(PlaceInDialog(label) == Moved(labelPlace, 40, 0, 40, 0));
    EXPECT_TRUE(PlaceInDialog(DialogItem(dialog, kTextId)) == Moved(text, 0, 0, 40, 0));
    EXPECT_TRUE(PlaceInDialog(DialogItem(dialog, kDrawnId)) == Moved(drawn, 0, 30, 0, 30));
    EXPECT_TRUE(PlaceInDialog(DialogItem(dialog, kListId)) == Moved(list, 0, 0, 40, 30));

    MINMAXINFO limits{};
    ::SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, width);
    EXPECT_EQ(limits.ptMinTrackSize.y, height);
    ::DestroyWindow(window);
}

// Files dropped on the dialog reach it as paths, Chinese names too.
TEST(Win32FrameworkTest, DroppedFilesReachTheDialog) {
    FieldsDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND window = DialogWindow(dialog);
    EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    // What the shell hands a window: DROPFILES, then the paths, each ended, and one more end.
    const std::wstring paths = std::wstring(L"C:\\菜单.txt") + L'\0' + L"D:\\b.ttf" + L'\0' + L'\0';
    const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + paths.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::copy(paths.begin(), paths.end(), reinterpret_cast<wchar_t*>(drop + 1));
    GlobalUnlock(memory);
    ::SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    EXPECT_EQ(dialog.dropped,
              (std::vector<std::vector<std::string>>{{"C:\\菜单.txt", "D:\\b.ttf"}}));
    ::DestroyWindow(window);
}

}  // namespace
