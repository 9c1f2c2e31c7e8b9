// Drelvo Studio's window: frame, font and controls in dialog units, in tab order. The text and
// the choices are on the left, what they make on the right.
#include "studio/studio_template.h"

#include <array>

#include "base/gbk_text.h"
#include "studio/studio_resource.h"

namespace drelvo::studio {
namespace {

using namespace platform;
using enum ControlKind;

// WS_GROUP starts a new group at each label, so the arrow keys do not move from the controls
// before it to those after it.
constexpr UINT kLabel = SS_LEFT | WS_GROUP;
constexpr UINT kEdit = WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// CBS_DROPDOWNLIST lets the user choose an item but not type one, so a list can only hold what the
// program put in it.
constexpr UINT kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// BS_AUTOCHECKBOX flips its own mark when clicked; no handler has to do so.
constexpr UINT kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr UINT kButton = BS_PUSHBUTTON | WS_TABSTOP;
// ES_WANTRETURN makes Enter start a new line instead of pressing the default button. With
// ES_AUTOHSCROLL long lines scroll sideways and are not wrapped, so the lines seen are the text's
// own.
constexpr UINT kMultiline = WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_LEFT |
                            ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL;

}  // namespace

StudioTemplate::StudioTemplate(const StudioTexts& t) {
    // The order here must be that of the word() calls below: first the caption, then the controls'
    // texts as the list names them. A word added, removed or moved in one place needs the same
    // change in the other, or every later control shows its neighbour's text.
    const std::array words{t.caption,     t.text,        t.openText, t.font,    t.fontFile,
                           t.face,        t.size,        t.layout,   t.bytes,   t.bitOrder,
                           t.negative,    t.skipAscii,   t.unique,   t.sort,    t.codes,
                           t.format,      t.name,        t.storage,  t.preview, t.problems,
                           t.skipMissing, t.commandLine, t.copy,     t.save,    t.copyCommand,
                           t.close,       t.screen,      t.glyphs,   t.output};
    m_texts.reserve(words.size());
    // All the strings are stored before the first view is taken. A later push_back could move
    // them, and a short string keeps its characters inside itself, so views into it would be left
    // dangling.
    for (const std::string_view word : words) m_texts.push_back(GbkForDisplay(word));
    std::size_t next = 0;
    // Each call uses up one word, and nothing checks the count: 29 words are stored for 29 calls,
    // one for the caption and 28 in the list.
    const auto word = [&] { return std::string_view(m_texts[next++]); };

    m_template.id = IDD_STUDIO;
    m_template.caption = word();
    m_template.fontFace = "Microsoft YaHei UI";
    m_template.fallbackFontFaces = {"Microsoft YaHei",     "Noto Sans CJK SC", "WenQuanYi Zen Hei",
                                    "WenQuanYi Micro Hei", "AR PL UMing CN",   "SimSun"};
    m_template.fontPointSize = 9;
    // The left column runs from 7 to 260 and the right one from 270 to 553, which leaves the same
    // margin of 7 on both sides.
    m_template.cx = 560;
    // Both columns end at 333, again 7 short of the edge: the buttons at 318 + 15, the output at
    // 249 + 84.
    m_template.cy = 340;
    // Made larger, the window gives the text box and the output the room.
    m_template.resizable = true;
    // A text file or a font dropped on it is opened, as its buttons open them.
    m_template.acceptsDroppedFiles = true;
    // A braced list is evaluated from left to right, which is what lets word() hand out the texts
    // in order. A label must stand directly before its control, since its "&" key moves the focus
    // to the next control that can take it. On the left the text box takes the added height, so
    // whatever lies below it needs kMoveDown. A combo box's height includes its opened list: the
    // font list has 200, though the next row starts 16 lower. Labels have the id -1, as no code
    // looks them up.
    m_template.controls = {
        {-1, Static, word(), 7, 8, 100, 9, kLabel},
        {IDC_TEXT, Edit, "", 7, 20, 253, 60, kMultiline, 0, kGrowHeight},
        {IDC_OPEN_TEXT, Button, word(), 160, 5, 100, 13, kButton},
        {-1, Static, word(), 7, 88, 32, 9, kLabel, 0, kMoveDown},
        {IDC_FONT, ComboBox, "", 40, 86, 150, 200, kList, 0, kMoveDown, kItemsOfTheUser},
        {IDC_FONT_FILE, Button, word(), 195, 85, 65, 14, kButton, 0, kMoveDown},
        {-1, Static, word(), 7, 104, 32, 9, kLabel, 0, kMoveDown},
        {IDC_FACE, ComboBox, "", 40, 102, 132, 100, kList, 0, kMoveDown, kItemsOfTheUser},
        {-1, Static, word(), 177, 104, 36, 9, kLabel, 0, kMoveDown},
        {IDC_SIZE, Edit, "", 214, 102, 46, 13, kEdit, 0, kMoveDown},
        {-1, Static, word(), 7, 122, 32, 9, kLabel, 0, kMoveDown},
        {IDC_LAYOUT, ComboBox, "", 40, 120, 82, 120, kList, 0, kMoveDown},
        {-1, Static, word(), 126, 122, 35, 9, kLabel, 0, kMoveDown},
        {IDC_BYTES, ComboBox, "", 162, 120, 98, 100, kList, 0, kMoveDown},
        {-1, Static, word(), 7, 138, 32, 9, kLabel, 0, kMoveDown},
        {IDC_BIT_ORDER, ComboBox, "", 40, 136, 90, 80, kList, 0, kMoveDown},
        {IDC_NEGATIVE, Button, word(), 135, 136, 125, 13, kCheck, 0, kMoveDown},
        {IDC_SKIP_ASCII, Button, word(), 7, 153, 76, 13, kCheck, 0, kMoveDown},
        {IDC_UNIQUE, Button, word(), 85, 153, 50, 13, kCheck, 0, kMoveDown},
        {IDC_SORT, Button, word(), 137, 153, 45, 13, kCheck, 0, kMoveDown},
        {-1, Static, word(), 185, 155, 24, 9, kLabel, 0, kMoveDown},
        {IDC_CODES, ComboBox, "", 210, 152, 50, 60, kList, 0, kMoveDown},
        {-1, Static, word(), 7, 173, 32, 9, kLabel, 0, kMoveDown},
        {IDC_FORMAT, ComboBox, "", 40, 171, 82, 80, kList, 0, kMoveDown},
        {-1, Static, word(), 126, 173, 35, 9, kLabel, 0, kMoveDown},
        {IDC_NAME, Edit, "", 162, 171, 98, 13, kEdit, 0, kMoveDown},
        {-1, Static, word(), 7, 189, 32, 9, kLabel, 0, kMoveDown},
        {IDC_STORAGE, ComboBox, "", 40, 187, 90, 80, kList, 0, kMoveDown},
        {IDC_PREVIEW, Button, word(), 135, 187, 125, 13, kCheck, 0, kMoveDown},
        {-1, Static, word(), 7, 208, 100, 9, kLabel, 0, kMoveDown},
        {IDC_PROBLEMS, ListBox, "", 7, 219, 253, 62,
         LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 0, kMoveDown},
        {IDC_SKIP_MISSING, Button, word(), 110, 205, 150, 13, kCheck, 0, kMoveDown},
        {-1, Static, word(), 7, 286, 253, 9, kLabel, 0, kMoveDown},
        {IDC_COMMAND_LINE, Edit, "", 7, 297, 253, 13, kEdit | ES_READONLY, 0, kMoveDown},
        {IDC_COPY, Button, word(), 7, 318, 58, 15, kButton, 0, kMoveDown},
        {IDC_SAVE, Button, word(), 69, 318, 58, 15, kButton, 0, kMoveDown},
        {IDC_COPY_COMMAND, Button, word(), 131, 318, 70, 15, kButton, 0, kMoveDown},
        {IDCANCEL, Button, word(), 205, 318, 55, 15, kButton, 0, kMoveDown},
        {-1, Static, word(), 270, 8, 200, 9, kLabel},
        {IDC_SCREEN, Static, "", 270, 19, 283, 110, SS_OWNERDRAW, 0, kGrowWidth},
        {-1, Static, word(), 270, 135, 100, 9, kLabel},
        {IDC_GLYPHS, ListBox, "", 270, 146, 88, 86,
         LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
        {IDC_GLYPH_SHEET, Static, "", 362, 146, 191, 86, SS_OWNERDRAW, 0, kGrowWidth},
        {-1, Static, word(), 270, 238, 40, 9, kLabel},
        {IDC_SUMMARY, Static, "", 312, 238, 241, 9, SS_LEFT, 0, kGrowWidth},
        {IDC_OUTPUT, Edit, "", 270, 249, 283, 84, kMultiline | ES_READONLY, 0,
         kGrowWidth | kGrowHeight},
    };
}

}  // namespace drelvo::studio
