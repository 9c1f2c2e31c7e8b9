// The main dialog's template: frame, font and controls in dialog units, in tab order.
#include "ui/DrelvoDlg.h"
#include "ui/resource.h"

using namespace drelvo::platform;

namespace {

using enum ControlKind;

// WS_GROUP makes each label start a new group, so arrow keys do not carry from the controls before
// it into those after it.
constexpr UINT kLabel = SS_LEFT | WS_GROUP;
// The tab stop lets the user reach a read-only field and copy from it, and ES_AUTOHSCROLL lets a
// text longer than the field scroll.
constexpr UINT kReadOnlyEdit = WS_BORDER | WS_TABSTOP | ES_LEFT | ES_READONLY | ES_AUTOHSCROLL;

}  // namespace

// The template is built on the first call and lives until the program ends, so the reference
// handed to the CDialog constructor stays valid for every dialog made from it.
const DialogTemplate& CDrelvoDlg::Template() {
    // Chinese texts are written as GBK bytes. The title is split before "D5" because a hex escape
    // takes in every hex digit that follows: joined, \xdf would run on through D and 5. Each
    // control's four numbers are x, y, width and height: the input field starts at 23 and is 73
    // wide, so it ends at 96, five units before the button at 101. Both combo boxes carry
    // CBS_SORT, so their items need not stand in table order.
    static const DialogTemplate dialogTemplate{
        IDD_MAIN,
        "Drelvo\xb9\xa4\xbe\xdf"
        "D5",                // Drelvo工具D5
        "\xcb\xce\xcc\xe5",  // 宋体
        // Song and Ming faces that Linux systems have in place of 宋体.
        {"SimSun", "\xd0\xc2\xcb\xce\xcc\xe5", "NSimSun", "AR PL UMing CN", "AR PL UMing TW",
         "Noto Serif CJK SC", "Noto Sans CJK SC"},
        9,
        0,
        0,
        295,
        200,
        {
            {IDC_INPUT, Edit, "", 23, 25, 73, 16,
             WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL},
            {IDC_GENERATE, Button, "\xc9\xfa\xb3\xc9\xb5\xe3\xd5\xf3",  // 生成点阵
             101, 25, 40, 16, BS_DEFPUSHBUTTON | WS_TABSTOP},
            {IDC_GBK_CODE, Edit, "", 91, 63, 40, 13, kReadOnlyEdit},
            {IDC_MATRIX, Edit, "", 19, 78, 248, 71,
             WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_LEFT | ES_MULTILINE |
                 ES_WANTRETURN | ES_AUTOHSCROLL,
             WS_EX_DLGMODALFRAME},
            {-1, Static, "GBK\xc2\xeb:", 59, 66, 29, 9, kLabel},            // GBK码:
            {-1, Static, "16X16\xb5\xe3\xd5\xf3", 13, 65, 39, 10, kLabel},  // 16X16点阵
            {-1, Static,
             "\xc7\xeb\xca\xe4\xc8\xeb\xba\xba\xd7\xd6\xbb\xf2\xd7\xd6\xb7\xfb:",  // 请输入汉字或字符:
             18, 7, 76, 11, kLabel | SS_NOTIFY},
            {IDC_FONT_PATH, Edit, "", 7, 178, 252, 15, kReadOnlyEdit},
            {IDC_CHECK_FONT, Button,
             // 单击此处可知程序文件夹下是否已含必要文件"HZK16"
             "\xb5\xa5\xbb\xf7\xb4\xcb\xb4\xa6\xbf\xc9\xd6\xaa\xb3\xcc\xd0\xf2\xce\xc4\xbc\xfe\xbc"
             "\xd0\xcf\xc2\xca\xc7\xb7\xf1\xd2\xd1\xba\xac\xb1\xd8\xd2\xaa\xce\xc4\xbc\xfe\"HZK16"
             "\"",
             7, 157, 192, 14, BS_PUSHBUTTON | WS_TABSTOP},
            {IDC_SCAN_MODE, ComboBox, "", 167, 57, 103, 91,
             CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
            {-1, Static, "\xc9\xa8\xc3\xe8\xb7\xbd\xca\xbd", 197, 47, 36, 9, kLabel},  // 扫描方式
            {IDC_ABOUT, Button, "\xb9\xd8\xd3\xda", 272, 181, 16, 12,                  // 关于
             BS_PUSHBUTTON | BS_FLAT},
            {-1, Static, "\xc8\xa1\xd1\xf9\xb8\xf1\xca\xbd:", 197, 17, 40, 9, kLabel},  // 取样格式:
            {IDC_FORMAT, ComboBox, "", 189, 27, 51, 85,
             CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
            {-1, Static, "ASC\xc2\xeb:", 61, 50, 26, 10, kLabel},  // ASC码:
            {IDC_ASC_CODE, Edit, "", 92, 48, 40, 12, kReadOnlyEdit},
        },
    };
    return dialogTemplate;
}
