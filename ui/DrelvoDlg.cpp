/*
 * Runs the main dialog: its message map leads paint messages and button clicks to the handlers,
 * which work on member fields rather than on the controls. UpdateData(TRUE) brings the controls'
 * texts into the fields through DoDataExchange, and UpdateData(FALSE) shows the fields again. A
 * handler that changes a field therefore reads first and writes back last. OnInitDialog fills both
 * lists and shows the starting values.
 */
#include "ui/DrelvoDlg.h"

#include "base/file_system.h"
#include "glyph/fonts/font_location.h"
#include "platform/message_box.h"
#include "platform/win_app.h"
#include "ui/dialog_texts.h"
#include "ui/generate_command.h"
#include "ui/resource.h"

using namespace drelvo::platform;
using drelvo::FontFilePath;
using drelvo::FontFilePresent;
using drelvo::ProgramFolder;

namespace {

/// Fills a sorted list with `items`, each keeping its table entry, and selects the first.
template <typename Entry, std::size_t N>
void FillList(CComboBox& list, const std::array<ListItem<Entry>, N>& items) {
    for (const ListItem<Entry>& item : items) {
        // The entry goes to the index that AddString returns, because a sorted list may put the
        // label elsewhere than at the end. For the same reason the selection below is the first in
        // sorted order, not the first of the table.
        list.SetItemDataPtr(list.AddString(item.label), EntryOf(item));
    }
    list.SetCurSel(0);
}

}  // namespace

const MessageMapEntry CDrelvoDlg::messageEntries[] = {
    {WM_PAINT, 0, 0, static_cast<CommandHandler>(&CDrelvoDlg::OnPaint)},
    {WM_QUERYDRAGICON, 0, 0, static_cast<IconHandler>(&CDrelvoDlg::OnQueryDragIcon)},
    {WM_COMMAND, BN_CLICKED, IDC_GENERATE, static_cast<CommandHandler>(&CDrelvoDlg::OnGenerate)},
    {WM_COMMAND, BN_CLICKED, IDC_FONT_PATH,
     static_cast<CommandHandler>(&CDrelvoDlg::OnClickedFontPath)},
    {WM_COMMAND, BN_CLICKED, IDC_CHECK_FONT, static_cast<CommandHandler>(&CDrelvoDlg::OnCheckFont)},
    {WM_COMMAND, CBN_EDITCHANGE, IDC_SCAN_MODE,
     static_cast<CommandHandler>(&CDrelvoDlg::OnEditchangeScanMode)},
    {WM_COMMAND, BN_CLICKED, IDC_ABOUT, static_cast<CommandHandler>(&CDrelvoDlg::OnAbout)},
    {WM_COMMAND, CBN_EDITCHANGE, IDC_FORMAT,
     static_cast<CommandHandler>(&CDrelvoDlg::OnEditchangeFormat)},
};
const MessageMap CDrelvoDlg::messageMap{&CDialog::messageMap, CDrelvoDlg::messageEntries};

const MessageMap* CDrelvoDlg::GetMessageMap() const { return &messageMap; }

CPoint IconPosition(CSize clientArea, CSize icon) {
    // The added 1 rounds an odd gap up: a client area 35 wide and an icon 32 wide give (3 + 1) / 2
    // = 2. With 28 and 32 it is (-4 + 1) / 2, which truncates to -1.
    return {(clientArea.cx - icon.cx + 1) / 2, (clientArea.cy - icon.cy + 1) / 2};
}

CDrelvoDlg::CDrelvoDlg(CDialog* parent)
    : CDialog(Template(), parent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

CDrelvoDlg::~CDrelvoDlg() = default;

// One list serves both directions, and pDX carries which one is meant. A new field needs its line
// here, or neither UpdateData call will move it.
void CDrelvoDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FORMAT, m_comboFormat);
    DDX_Control(pDX, IDC_SCAN_MODE, m_comboScanMode);
    DDX_Text(pDX, IDC_INPUT, m_strInput);
    DDX_Text(pDX, IDC_MATRIX, m_strMatrix);
    DDX_Text(pDX, IDC_GBK_CODE, m_strGbkCode);
    DDX_Text(pDX, IDC_FONT_PATH, m_strFontPath);
    DDX_Text(pDX, IDC_ASC_CODE, m_strAscCode);
}

BOOL CDrelvoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    UpdateData(TRUE);

    // The combo members must be tied to their controls by DoDataExchange before they can be
    // filled.
    FillList(m_comboFormat, kFormatItems);
    FillList(m_comboScanMode, kScanModeItems);

    const std::string folder = ProgramFolder();
    m_strFontPath = drelvo::DisplayPath(folder);
    // The dialog is not on the screen yet, so this message comes up before it.
    if (!FontFilePresent(FontFilePath(folder))) AfxMessageBox(MissingFontMessage, MB_OK);

    m_strInput = "\xba\xba";  // 汉
    // The assignments above change only the fields; this puts the folder and the first character
    // on the screen.
    UpdateData(FALSE);
    return TRUE;
}

void CDrelvoDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    dc.EraseBackground();
    const CRect client = GetClientRect();
    const CPoint at = IconPosition({client.Width(), client.Height()},
                                   {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)});
    dc.DrawIcon(at.x, at.y, m_hIcon);
}

HCURSOR CDrelvoDlg::OnQueryDragIcon() { return m_hIcon; }

void CDrelvoDlg::OnGenerate() {
    // A text that code page 936 cannot hold has been refused with a message: change nothing.
    if (!UpdateData(TRUE)) return;
    // Generate takes the dialog as its record of fields and reports through the function given.
    // What it leaves in the fields shows only after the UpdateData below.
    Generate(*this, [](std::string_view text) { AfxMessageBox(text, MB_OK); });
    UpdateData(FALSE);
}

void CDrelvoDlg::OnClickedFontPath() {}

void CDrelvoDlg::OnCheckFont() {
    // Read even though only the path changes: the UpdateData(FALSE) at the end writes every text
    // back, and without this it would replace what the user has typed with the older field.
    if (!UpdateData(TRUE)) return;
    const std::string folder = ProgramFolder();
    m_strFontPath = drelvo::DisplayPath(folder);
    if (FontFilePresent(FontFilePath(folder))) {
        AfxMessageBox(FontPresentMessage, MB_OK);
    } else {
        AfxMessageBox(MissingFontMessage, MB_OK);
    }
    UpdateData(FALSE);
}

void CDrelvoDlg::OnEditchangeScanMode() {}

void CDrelvoDlg::OnAbout() { AfxMessageBox(AboutText, MB_OK); }

void CDrelvoDlg::OnEditchangeFormat() {}
