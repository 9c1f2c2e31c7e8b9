/*
 * Turns the window's controls into one run of the glyph generator and shows the result as
 * messages, glyph list, output text and two drawn previews. A change to a setting starts a short
 * timer; when it fires, RunNow reads the controls into m_fields, replaces m_outcome and has
 * ShowOutcome refresh the window. The drawing handlers use that same m_outcome, so they paint the
 * last finished run. Lists must be attached and filled before fields are shown or read, because
 * some selections are turned back into values by position. Copy and Save first carry out a run
 * that is still waiting.
 */
#include "studio/studio_dialog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <utility>

#include "base/file_system.h"
#include "base/gbk_text.h"
#include "base/glyph_error.h"
#include "glyph/fonts/open_font.h"
#include "glyph/options/options_as_arguments.h"
#include "platform/message_box.h"
#include "platform/win_app.h"
#include "studio/lcd_screen.h"
#include "studio/studio_resource.h"
#include "studio/studio_view.h"

namespace drelvo::studio {

using namespace platform;

namespace {

/// The formats the format list offers, in its order: every one that writes glyphs' bytes.
const std::vector<const Writer*>& ListedFormats() {
    // Built once, on first use, and then unchanged, which lets ReadFields and ShowFields use
    // positions in the format list as indexes into it. It holds pointers to the entries of
    // Writers(), which therefore have to outlive it.
    static const std::vector<const Writer*> formats = [] {
        std::vector<const Writer*> writers;
        for (const Writer& writer : Writers()) {
            if (writer.bytes && writer.writeTable) writers.push_back(&writer);
        }
        return writers;
    }();
    return formats;
}
/// The targets the storage list offers.
constexpr std::array<std::string_view, 3> kStorages{"const", "avr", "sdcc"};
/// How long the window waits after a change before it runs, so typing stays smooth.
constexpr UINT kQuietMilliseconds = 150;
/// The most of the output the output box shows; Copy and Save take it all. The system's edit
/// control takes its time over a long text: Wine's spends half a second on 256 KB.
constexpr std::size_t kShownOutputBytes = 64 * 1024;
/// The largest text file the window opens: some 350,000 characters, whose table and previews
/// took 3.2 s on Qt (build/bench/studio-preview). A larger one is drelvo-cli's.
constexpr std::uint64_t kLargestTextFile = 1 << 20;

// The colours of the previews: a reflective LCD's green, and its dots.
constexpr std::uint32_t kLcdGlass = 0xB4C88C;
constexpr std::uint32_t kLcdUnlit = 0xA9BD82;
constexpr std::uint32_t kLcdLit = 0x1E2814;
constexpr std::uint32_t kSheetPaper = 0xFFFFFF;
constexpr std::uint32_t kSheetUnlit = 0xE8E8E8;
constexpr std::uint32_t kSheetLit = 0x202020;
constexpr std::uint32_t kSheetLabel = 0x505050;

/// `pattern` with its "{}" replaced by `value`, one after another.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    auto value = values.begin();
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // Inserted values are not scanned again, so a path that holds "{}" cannot take the next
        // value. "{} of {}" with "2" and "5" gives "2 of 5"; with "2" alone the second "{}" stays
        // in the text.
        if (pattern.compare(at, 2, "{}") == 0 && value != values.end()) {
            text += *value++;
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

/// A button's words as a title: without the mark of its key, "(&O)" or "&".
std::string WithoutKeyMark(std::string_view words) {
    std::string title(words);
    if (const std::size_t mark = title.find("(&"); mark != std::string::npos) {
        // In "Save(&S)" the mark starts at 4 and its bracket closes at 7, so 7 - 4 + 1 = 4
        // characters go and "Save" is left. A plain "&Save" skips this step and loses its "&"
        // below.
        title.erase(mark, title.find(')', mark) - mark + 1);
    }
    std::erase(title, '&');
    return title;
}

/// A face as the face list names it.
std::string FaceLabel(const SystemFont& face) {
    // The style comes first because the font list already names the family; a face with neither
    // gets its number in the file, such as "#2".
    if (!face.style.empty()) return face.style;
    if (!face.family.empty()) return face.family;
    return "#" + std::to_string(face.face);
}

/// A font file's faces, as the face list offers them.
std::vector<SystemFont> FacesOfFile(const std::string& path) {
    std::vector<SystemFont> faces;
    for (const FontFace& face : ListFaces(path)) {
        std::string style = face.style;
        // A face that has bitmaps alone is told apart by their sizes: style "Medium" with bitmaps
        // of 12 and 16 is offered as "Medium 12 16".
        if (!face.scalable && !face.bitmaps.empty()) {
            for (const int size : face.bitmaps) style += " " + std::to_string(size);
        }
        faces.push_back({face.family, style.empty() ? face.kind : style, path, face.index});
    }
    return faces;
}

/// The names of the font files the font file dialog offers.
constexpr std::string_view kFontFilePatterns =
    "*.ttf;*.ttc;*.otf;*.otc;*.woff;*.woff2;*.bdf;*.pcf;*.pcf.gz;*.hex;HZK*";

/// Whether the file name `name` is one of kFontFilePatterns, letters in either case.
bool IsFontFileName(std::string_view name) {
    const auto lowered = [](std::string_view text) {
        std::string lower(text);
        // tolower is undefined for negative values other than EOF, and bytes of a UTF-8 name can
        // be negative as plain char, hence the cast to unsigned char.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    };
    const std::string lower = lowered(name);
    std::string_view patterns = kFontFilePatterns;
    while (!patterns.empty()) {
        // No ';' follows the last pattern: find then gives npos, the two min calls turn that into
        // the rest of the view, and removing it ends the loop.
        const std::size_t end = std::min(patterns.find(';'), patterns.size());
        const std::string pattern = lowered(patterns.substr(0, end));
        patterns.remove_prefix(std::min(end + 1, patterns.size()));
        // A pattern that starts with '*' is matched as an ending, any other as a beginning with
        // its last character, the '*', dropped. "A.TTF" is lowered to "a.ttf" and ends with
        // ".ttf"; "HZK16" is lowered to "hzk16" and starts with "hzk". A new pattern has to have
        // its '*' at one of these two places.
        if (pattern.starts_with('*') ? lower.ends_with(pattern.substr(1))
                                     : lower.starts_with(pattern.substr(0, pattern.size() - 1))) {
            return true;
        }
    }
    return false;
}

/// The file name at the end of a native path.
std::string FileNameOf(const std::string& path) {
    // Either separator counts; a path without one is returned whole.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// Selects the item of `list` that reads `text`, if it has one; whether it did.
bool SelectText(CComboBox& list, std::string_view text) {
    for (int i = 0; i < list.GetCount(); ++i) {
        // The whole text has to match, letter case included. Without a match the selection stays
        // as it was and the caller picks what to fall back on.
        if (list.GetTextUtf8(i) == text) return list.SetCurSel(i) == i;
    }
    return false;
}

}  // namespace

// Ties each control's notification to its handler. Most settings go straight to OnChange; the text
// box and the font list have handlers that do their own work first and end in OnChange. The casts
// bring the handlers to the one type the entries store. A new control that affects the run needs
// an entry here, or its change is not seen until something else starts a run.
const MessageMapEntry CStudioDlg::messageEntries[] = {
    {WM_COMMAND, EN_CHANGE, IDC_TEXT, static_cast<CommandHandler>(&CStudioDlg::OnTextChange)},
    {WM_COMMAND, EN_CHANGE, IDC_SIZE, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, EN_CHANGE, IDC_NAME, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, CBN_SELCHANGE, IDC_FONT, static_cast<CommandHandler>(&CStudioDlg::OnFontChange)},
    {WM_COMMAND, CBN_SELCHANGE, IDC_FACE, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, CBN_SELCHANGE, IDC_LAYOUT, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, CBN_SELCHANGE, IDC_BYTES, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, CBN_SELCHANGE, IDC_BIT_ORDER, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, CBN_SELCHANGE, IDC_CODES, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, CBN_SELCHANGE, IDC_FORMAT, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, CBN_SELCHANGE, IDC_STORAGE, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, BN_CLICKED, IDC_NEGATIVE, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, BN_CLICKED, IDC_SKIP_ASCII, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, BN_CLICKED, IDC_UNIQUE, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, BN_CLICKED, IDC_SORT, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, BN_CLICKED, IDC_PREVIEW, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, BN_CLICKED, IDC_SKIP_MISSING, static_cast<CommandHandler>(&CStudioDlg::OnChange)},
    {WM_COMMAND, BN_CLICKED, IDC_OPEN_TEXT, static_cast<CommandHandler>(&CStudioDlg::OnOpenText)},
    {WM_COMMAND, BN_CLICKED, IDC_FONT_FILE, static_cast<CommandHandler>(&CStudioDlg::OnFontFile)},
    {WM_COMMAND, BN_CLICKED, IDC_COPY, static_cast<CommandHandler>(&CStudioDlg::OnCopy)},
    {WM_COMMAND, BN_CLICKED, IDC_SAVE, static_cast<CommandHandler>(&CStudioDlg::OnSave)},
    {WM_COMMAND, BN_CLICKED, IDC_COPY_COMMAND,
     static_cast<CommandHandler>(&CStudioDlg::OnCopyCommand)},
    {WM_COMMAND, BN_CLICKED, IDCANCEL, static_cast<CommandHandler>(&CStudioDlg::OnClose)},
    {WM_COMMAND, LBN_SELCHANGE, IDC_PROBLEMS,
     static_cast<CommandHandler>(&CStudioDlg::OnProblemSelected)},
    {WM_COMMAND, LBN_SELCHANGE, IDC_GLYPHS,
     static_cast<CommandHandler>(&CStudioDlg::OnGlyphSelected)},
};
// The first member chains to CDialog's map, where a message without an entry above is looked up
// next.
const MessageMap CStudioDlg::messageMap{&CDialog::messageMap, CStudioDlg::messageEntries};

const MessageMap* CStudioDlg::GetMessageMap() const { return &messageMap; }

// The bundled font goes in first, with an empty path and face 0, so position 0 is what ShowFields
// falls back on when nothing matches. From here on m_fonts and the font list must keep the same
// order, as a position in the list is the index into m_fonts. m_outcome starts as an empty outcome
// and not as null, because the drawing handlers dereference it without a check.
CStudioDlg::CStudioDlg(const StudioTexts& texts, StudioFields fields,
                       std::vector<SystemFont> systemFonts)
    : StudioTemplate(texts),
      CDialog(Template()),
      m_texts(texts),
      m_fields(std::move(fields)),
      m_outcome(std::make_unique<StudioOutcome>()) {
    m_fonts.push_back({std::string(texts.bundledFont), {SystemFont{"HZK16", {}, {}, 0}}});
    for (std::string& family : FamiliesOf(systemFonts)) {
        m_fonts.push_back({family, FacesOf(systemFonts, family)});
    }
}

CStudioDlg::~CStudioDlg() = default;

// Serves both directions of UpdateData: TRUE reads the size, the name and the check boxes into
// members, FALSE writes them out. The check boxes have members of their own, which ReadFields and
// ShowFields copy to and from m_fields. The text box and the list selections are not exchanged
// here; those two methods handle them directly.
void CStudioDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FONT, m_fontList);
    DDX_Control(pDX, IDC_FACE, m_faceList);
    DDX_Control(pDX, IDC_LAYOUT, m_layoutList);
    DDX_Control(pDX, IDC_BYTES, m_bytesList);
    DDX_Control(pDX, IDC_BIT_ORDER, m_bitOrderList);
    DDX_Control(pDX, IDC_CODES, m_codesList);
    DDX_Control(pDX, IDC_FORMAT, m_formatList);
    DDX_Control(pDX, IDC_STORAGE, m_storageList);
    DDX_Control(pDX, IDC_PROBLEMS, m_problemList);
    DDX_Control(pDX, IDC_GLYPHS, m_glyphList);
    DDX_TextUtf8(pDX, IDC_SIZE, m_fields.size);
    DDX_TextUtf8(pDX, IDC_NAME, m_fields.name);
    DDX_Check(pDX, IDC_NEGATIVE, m_negative);
    DDX_Check(pDX, IDC_SKIP_ASCII, m_skipAscii);
    DDX_Check(pDX, IDC_UNIQUE, m_unique);
    DDX_Check(pDX, IDC_SORT, m_sort);
    DDX_Check(pDX, IDC_SKIP_MISSING, m_skipMissing);
    DDX_Check(pDX, IDC_PREVIEW, m_preview);
}

// The order matters: the exchange attaches the lists, FillLists gives them items, ShowFields
// selects among these, and only then can RunNow read them back. The first run is made at once and
// not left to the timer, so the window starts with its results in place.
BOOL CStudioDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (const CWinApp* app = AfxGetApp()) {
        const HICON icon = app->LoadIcon(IDR_STUDIO);
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    UseFixedPitchFont(IDC_OUTPUT);
    UseFixedPitchFont(IDC_COMMAND_LINE);
    UpdateData(TRUE);  // attaches the lists
    FillLists();
    ShowFields();
    RunNow();
    return TRUE;
}

// Adds the items in the order of the tables they come from. ReadFields and ShowFields rely on that
// order for fonts and formats, so those lists must not sort. In the lists for bytes and bit order,
// position 0 is the layout's own choice, which the fields hold as an empty string.
void CStudioDlg::FillLists() {
    if (!m_fields.fontPath.empty() &&
        std::none_of(m_fonts.begin(), m_fonts.end(), [&](const FontChoice& choice) {
            return std::any_of(
                choice.faces.begin(), choice.faces.end(),
                [&](const SystemFont& face) { return face.path == m_fields.fontPath; });
        })) {
        // A font file chosen before: offered again while it can be read.
        try {
            m_fonts.push_back({FileNameOf(m_fields.fontPath), FacesOfFile(m_fields.fontPath)});
        } catch (const std::exception&) {
            // Goes back to the bundled font: an empty path with face 0 is the pair ShowFields
            // finds at position 0. The lost path is kept until the first ShowOutcome can name it.
            m_forgottenFont = std::exchange(m_fields.fontPath, {});
            m_fields.face = 0;
        }
    }
    // Comes after a remembered font file has joined m_fonts, so that the file gets its item too.
    for (const FontChoice& choice : m_fonts) m_fontList.AddStringUtf8(choice.label);
    for (const Layout& layout : Layouts()) m_layoutList.AddStringUtf8(layout.name);
    m_bytesList.AddStringUtf8(m_texts.layoutsOwn);
    for (const NamedDirection& direction : ByteDirections()) {
        m_bytesList.AddStringUtf8(direction.name);
    }
    m_bitOrderList.AddStringUtf8(m_texts.layoutsOwn);
    for (const Named<BitOrder>& order : BitOrders()) m_bitOrderList.AddStringUtf8(order.name);
    for (const Named<IndexCodes>& codes : kIndexCodes) m_codesList.AddStringUtf8(codes.name);
    for (const Writer* format : ListedFormats()) {
        m_formatList.AddStringUtf8(TextsOf(m_texts, *format).label);
    }
    for (const std::string_view storage : kStorages) m_storageList.AddStringUtf8(storage);
}

void CStudioDlg::ShowFields() {
    // Setting the text box makes it report a change just as typing does. While the flag is up,
    // OnTextChange and OnChange ignore such reports; otherwise showing a text would count as an
    // edit, drop the name of its file and start a run.
    m_showingFields = true;
    SetDlgItemTextUtf8(IDC_TEXT, m_fields.text);
    int font = 0;
    int face = 0;
    // A font is recognised by path and face number together. The search does not stop at a match,
    // so of two entries for the same face the later is selected; with no match both positions stay
    // 0.
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        for (std::size_t j = 0; j < m_fonts[i].faces.size(); ++j) {
            const SystemFont& candidate = m_fonts[i].faces[j];
            if (candidate.path == m_fields.fontPath && candidate.face == m_fields.face) {
                font = static_cast<int>(i);
                face = static_cast<int>(j);
            }
        }
    }
    m_fontList.SetCurSel(font);
    // The faces offered depend on the selected font, so this has to follow the selection above.
    FillFaces(face);
    if (!SelectText(m_layoutList, m_fields.layout)) m_layoutList.SetCurSel(0);
    if (!SelectText(m_bytesList, m_fields.bytes)) m_bytesList.SetCurSel(0);
    if (!SelectText(m_bitOrderList, m_fields.bitOrder)) m_bitOrderList.SetCurSel(0);
    if (!SelectText(m_codesList, m_fields.codes)) m_codesList.SetCurSel(0);
    const auto format = std::ranges::find(ListedFormats(), m_fields.format, &Writer::name);
    m_formatList.SetCurSel(
        format == ListedFormats().end() ? 0 : static_cast<int>(format - ListedFormats().begin()));
    if (!SelectText(m_storageList, m_fields.storage)) {
        // Words of the user's own, such as "static const": kept as they were given.
        m_storageList.SetCurSel(m_storageList.AddStringUtf8(m_fields.storage));
    }
    m_negative = m_fields.negative;
    m_skipAscii = m_fields.skipAscii;
    m_unique = m_fields.unique;
    m_sort = m_fields.sort;
    m_skipMissing = m_fields.skipMissing;
    m_preview = m_fields.preview;
    // Writes out the size, the name and the check box members set just above.
    UpdateData(FALSE);
    m_showingFields = false;
}

void CStudioDlg::FillFaces(int selectedFace) {
    m_faceList.ResetContent();
    // GetCurSel gives -1 while nothing is selected, which is taken as the first font here and in
    // the other methods that index m_fonts.
    const int font = std::max(m_fontList.GetCurSel(), 0);
    for (const SystemFont& face : m_fonts[static_cast<std::size_t>(font)].faces) {
        m_faceList.AddStringUtf8(FaceLabel(face));
    }
    m_faceList.SetCurSel(selectedFace);
}

// Brings m_fields up to date with the controls and returns a copy of it. textFile is left alone,
// as no control holds it: OpenTextFile sets it and OnTextChange clears it.
StudioFields CStudioDlg::ReadFields() {
    UpdateData(TRUE);
    m_fields.text = GetDlgItemTextUtf8(IDC_TEXT);
    const auto& faces =
        m_fonts[static_cast<std::size_t>(std::max(m_fontList.GetCurSel(), 0))].faces;
    // The position is held to the range of the faces, so a missing selection, -1, becomes the
    // first face.
    const SystemFont& face = faces[static_cast<std::size_t>(
        std::clamp(m_faceList.GetCurSel(), 0, static_cast<int>(faces.size()) - 1))];
    m_fields.fontPath = face.path;
    m_fields.face = face.face;
    m_fields.layout = m_layoutList.GetTextUtf8(m_layoutList.GetCurSel());
    // Position 0 is stored as an empty string and not as the words shown for it, which depend on
    // the window's language. The bit order below follows the same rule.
    m_fields.bytes = m_bytesList.GetCurSel() > 0 ? m_bytesList.GetTextUtf8(m_bytesList.GetCurSel())
                                                 : std::string();
    m_fields.bitOrder = m_bitOrderList.GetCurSel() > 0
                            ? m_bitOrderList.GetTextUtf8(m_bitOrderList.GetCurSel())
                            : std::string();
    m_fields.codes = m_codesList.GetTextUtf8(m_codesList.GetCurSel());
    // The items show labels from the window's texts, so the format's name is taken by position and
    // not from the item.
    m_fields.format =
        ListedFormats()[static_cast<std::size_t>(std::max(m_formatList.GetCurSel(), 0))]->name;
    m_fields.storage = m_storageList.GetTextUtf8(m_storageList.GetCurSel());
    m_fields.negative = m_negative != 0;
    m_fields.skipAscii = m_skipAscii != 0;
    m_fields.unique = m_unique != 0;
    m_fields.sort = m_sort != 0;
    m_fields.skipMissing = m_skipMissing != 0;
    m_fields.preview = m_preview != 0;
    return m_fields;
}

// Setting a timer under an id already in use restarts it, so keystrokes less than 150 ms apart end
// in one run after the last of them. m_runPending tells Copy and Save that m_outcome is behind the
// controls.
void CStudioDlg::OnChange() {
    if (m_showingFields) return;
    m_runPending = true;
    SetTimer(kPreviewTimer, kQuietMilliseconds);
}

void CStudioDlg::OnTextChange() {
    if (m_showingFields) return;
    // Typed over, a file's text is the user's own: the run takes the box's text.
    if (!m_fields.textFile.empty()) {
        m_fields.textFile.clear();
        // Clears the summary, which names the file until then.
        Say({});
    }
    OnChange();
}

// A new font has faces of its own, so the face list starts over at the first. If that face has
// bitmaps alone and the size in the box is not one of them, the box gets the first size listed:
// with bitmaps of 12 and 16, a 14 becomes 12 while a 16 stays.
void CStudioDlg::OnFontChange() {
    FillFaces(0);
    const int font = std::max(m_fontList.GetCurSel(), 0);
    // A bitmap font is read at a size it has.
    const SystemFont& face = m_fonts[static_cast<std::size_t>(font)].faces.front();
    // An empty path is the bundled font, which has no file to list faces from.
    if (!face.path.empty()) {
        try {
            const std::vector<FontFace> faces = ListFaces(face.path);
            const auto listed = std::find_if(faces.begin(), faces.end(), [&](const FontFace& f) {
                return f.index == face.face;
            });
            if (listed != faces.end() && !listed->scalable && !listed->bitmaps.empty()) {
                const std::string size = GetDlgItemTextUtf8(IDC_SIZE);
                const bool hasSize =
                    std::any_of(listed->bitmaps.begin(), listed->bitmaps.end(),
                                [&](int bitmap) { return std::to_string(bitmap) == size; });
                if (!hasSize) SetDlgItemTextUtf8(IDC_SIZE, std::to_string(listed->bitmaps.front()));
            }
        } catch (const std::exception&) {
            // The run says what is wrong with the font.
        }
    }
    OnChange();
}

void CStudioDlg::OnClose() {
    // What the controls hold now, a change that waits for its run too, is what is remembered.
    ReadFields();
    KillTimer(kPreviewTimer);
    m_runPending = false;
    OnCancel();
}

void CStudioDlg::OnTimer(UINT id) {
    if (id != kPreviewTimer) return;
    // A window timer repeats until it is killed, and one change is to give one run.
    KillTimer(kPreviewTimer);
    RunNow();
}

// The one place that replaces m_outcome after construction, so a reference into the former outcome
// must not be kept across this call. The flag and the timer are cleared first because Copy and
// Save call this ahead of the timer, which would otherwise fire later and repeat the run.
void CStudioDlg::RunNow() {
    m_runPending = false;
    KillTimer(kPreviewTimer);
    m_outcome = std::make_unique<StudioOutcome>(RunStudio(OptionsOf(ReadFields())));
    ShowOutcome();
}

void CStudioDlg::ShowOutcome() {
    const StudioOutcome& outcome = *m_outcome;
    SetDlgItemTextUtf8(IDC_COMMAND_LINE, "drelvo-cli " + ShellLine(outcome.arguments));

    m_problemLines.clear();
    m_problemColumns.clear();
    std::vector<std::string> problems;
    if (!m_forgottenFont.empty()) {
        // Said once, with the first run that went on without it.
        problems.push_back(Filled(m_texts.fontForgotten, {std::exchange(m_forgottenFont, {})}));
        m_problemLines.push_back(0);
        m_problemColumns.push_back(0);
    }
    for (ProblemLine& line : ProblemLines(outcome)) {
        problems.push_back(std::move(line.text));
        m_problemLines.push_back(line.line);
        m_problemColumns.push_back(line.column);
    }
    m_problemList.SetItems(problems);

    const GlyphTable& table = outcome.result.table;
    // Success alone is not taken as proof of a table: without a layout the glyph list stays empty
    // and the previews draw no glyphs.
    const bool drawn = outcome.result.succeeded && table.layout != nullptr;
    std::vector<std::string> glyphs;
    if (drawn) {
        glyphs.reserve(table.glyphs.size());
        for (std::size_t glyph = 0; glyph < table.glyphs.size(); ++glyph) {
            glyphs.push_back(GlyphListLine(table, glyph));
        }
    }
    m_glyphList.SetItems(glyphs);
    // The new table may be shorter than the last, so the sheet goes back to the first glyph and
    // does not start past the end.
    m_sheetFirst = 0;

    // m_fields was read from the controls for this same run, so its format is the one the output
    // was written in.
    const bool binary = !FindWriter(m_fields.format)->text;
    ShownOutput shown = OutputShown(outcome.output, binary, kShownOutputBytes);
    if (shown.omitted > 0) {
        shown.text += Filled(m_texts.outputCut, {std::to_string(shown.omitted)});
    }
    SetDlgItemTextUtf8(IDC_OUTPUT, shown.text);

    std::string summary;
    if (drawn) {
        summary = Filled(m_texts.summary,
                         {std::to_string(table.glyphs.size()), std::to_string(table.bytes.size())});
        // Lays the lines out only to learn whether they fit. The default size of 128 x 64 is also
        // the one DrawScreen uses, so this remark and the preview agree.
        if (!outcome.lines.empty() && ScreenOf(table, outcome.lines).cutShort) {
            summary += "  " + std::string(m_texts.cutShort);
        }
    }
    // For a text that came from a file, this replaces the counts built above.
    if (!m_fields.textFile.empty()) summary = Filled(m_texts.fileTextShown, {m_fields.textFile});
    Say(summary);

    // Save needs a successful run that gave output; Copy also needs a text format. What a failed
    // run left in the output box can be read but is offered to neither button.
    const bool saved = outcome.result.succeeded && !outcome.output.empty();
    EnableDlgItem(IDC_SAVE, saved);
    EnableDlgItem(IDC_COPY, saved && !binary);
    EnableDlgItem(IDC_PREVIEW, !binary);
    // This only asks for a repaint; OnDrawItem does the drawing, from the new m_outcome.
    InvalidateItem(IDC_SCREEN);
    InvalidateItem(IDC_GLYPH_SHEET);
}

void CStudioDlg::Say(std::string_view utf8) { SetDlgItemTextUtf8(IDC_SUMMARY, utf8); }

void CStudioDlg::OnDrawItem(int id, CDrawItem& item) {
    if (id == IDC_SCREEN) DrawScreen(item);
    if (id == IDC_GLYPH_SHEET) DrawGlyphSheet(item);
}

void CStudioDlg::DrawScreen(CDrawItem& item) {
    constexpr int kWidth = 128;
    constexpr int kHeight = 64;
    const CRect bounds = item.Bounds();
    item.FillRect(bounds, kLcdGlass);
    // The largest whole number of pixels per dot that fits both ways with 4 pixels to spare.
    // Bounds of 400 x 210 give min(396 / 128, 206 / 64) = 3, and the 384 x 192 picture is centred
    // with left 8 and top 9. It is at least 1, so in a control smaller than 128 x 64 the picture
    // reaches past the edges.
    const int dot =
        std::max(1, std::min((bounds.Width() - 4) / kWidth, (bounds.Height() - 4) / kHeight));
    const int left = (bounds.Width() - dot * kWidth) / 2;
    const int top = (bounds.Height() - dot * kHeight) / 2;
    const StudioOutcome& outcome = *m_outcome;
    const bool drawn = outcome.result.succeeded && outcome.result.table.layout != nullptr;
    // Without a table the screen is still drawn, all dots unlit, as the vector's elements start at
    // 0.
    const LcdScreen screen =
        drawn ? ScreenOf(outcome.result.table, outcome.lines, kWidth, kHeight)
              : LcdScreen{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight), false};
    // A dot a pixel smaller than its place, when there is room, so the grid shows.
    const int gap = dot >= 3 ? 1 : 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int px = left + x * dot;
            const int py = top + y * dot;
            // At 3 pixels a dot, 2 are painted and the glass colour between them forms the grid.
            item.FillRect({px, py, px + dot - gap, py + dot - gap},
                          screen.Dot(x, y) ? kLcdLit : kLcdUnlit);
        }
    }
}

void CStudioDlg::DrawGlyphSheet(CDrawItem& item) {
    const CRect bounds = item.Bounds();
    item.FillRect(bounds, kSheetPaper);
    const StudioOutcome& outcome = *m_outcome;
    const GlyphTable& table = outcome.result.table;
    // After a failed or empty run the sheet stays blank paper, and the sizes below are worked out
    // only for a table that has glyphs.
    if (!outcome.result.succeeded || table.layout == nullptr || table.glyphs.empty()) return;
    const DotBox shown = ShownBox(table);  // what each glyph's drawing holds
    const int cellWidth = shown.width;
    const int cellHeight = shown.height;
    const int textHeight = item.TextHeight();
    // Dots large enough to count, two glyphs a row at the least.
    const int dot = std::clamp((bounds.Width() - 12) / (2 * cellWidth), 2, 6);
    // A place has room for the drawing with 8 pixels to spare and is at least five text heights
    // wide for the label. With bounds 300 wide, cells 16 dots wide and text 13 high, dot is 288 /
    // 32 = 9 held to 6, placeWidth is max(104, 65) = 104 and columns is 296 / 104 = 2.
    const int placeWidth = std::max(cellWidth * dot + 8, textHeight * 5);
    const int placeHeight = textHeight + cellHeight * dot + 8;
    const int columns = std::max(1, (bounds.Width() - 4) / placeWidth);
    for (std::size_t glyph = m_sheetFirst; glyph < table.glyphs.size(); ++glyph) {
        // Places count from the first glyph shown, row by row: with 2 columns the fourth glyph has
        // place 3, which is column 1 of row 1, both counted from 0.
        const int place = static_cast<int>(glyph - m_sheetFirst);
        const int left = 4 + (place % columns) * placeWidth;
        const int top = 2 + (place / columns) * placeHeight;
        // Ends at the first row that starts below the control, so a long table costs no more than
        // the glyphs in view.
        if (top >= bounds.Height()) break;
        item.DrawText(left, top, std::to_string(glyph) + " " + CodeText(table.glyphs[glyph].code),
                      kSheetLabel);
        const Bitmap drawing = GlyphAsDrawn(table, glyph);
        const int dotsTop = top + textHeight + 2;
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                // A drawing may be smaller than the cell. The bounds are tested first so that Dot
                // is asked only within the drawing; the rest of the cell is unlit.
                const bool lit = x < drawing.Width() && y < drawing.Height() && drawing.Dot(x, y);
                const int px = left + x * dot;
                const int py = dotsTop + y * dot;
                // One pixel of each dot is left as paper for the grid; dot is at least 2, so there
                // is always one to paint.
                item.FillRect({px, py, px + dot - 1, py + dot - 1}, lit ? kSheetLit : kSheetUnlit);
            }
        }
    }
}

void CStudioDlg::OnProblemSelected() {
    const int selected = m_problemList.GetCurSel();
    if (selected < 0 || static_cast<std::size_t>(selected) >= m_problemLines.size()) return;
    const int line = m_problemLines[static_cast<std::size_t>(selected)];
    if (line == 0) return;
    // Looks the place up in the text as it stands now, which may have been edited since the run;
    // an empty result selects nothing.
    const auto bytes = CharacterBytesAt(GetDlgItemTextUtf8(IDC_TEXT), line,
                                        m_problemColumns[static_cast<std::size_t>(selected)]);
    if (bytes) SelectTextUtf8(IDC_TEXT, bytes->first, bytes->second);
}

void CStudioDlg::OnGlyphSelected() {
    const int selected = m_glyphList.GetCurSel();
    // The glyph list has one item per glyph in the table's order, so the position is the glyph's
    // index and the sheet starts with it.
    m_sheetFirst = selected < 0 ? 0 : static_cast<std::size_t>(selected);
    InvalidateItem(IDC_GLYPH_SHEET);
}

// Callers take an empty result as no file chosen and change nothing.
std::optional<std::string> CStudioDlg::ChooseFileToOpen(std::string_view title,
                                                        const std::vector<FileFilter>& filters) {
    return AskFileToOpen(*this, title, filters);
}

std::optional<std::string> CStudioDlg::ChooseFileToSave(std::string_view title,
                                                        const std::vector<FileFilter>& filters,
                                                        std::string_view suggestedName) {
    return AskFileToSave(*this, title, filters, suggestedName);
}

void CStudioDlg::OnOpenText() {
    const std::optional<std::string> path = ChooseFileToOpen(
        WithoutKeyMark(m_texts.openText),
        {{m_texts.textFiles, "*.txt;*.c;*.h;*.ini;*.csv"}, {m_texts.allFiles, "*"}});
    if (path) OpenTextFile(*path);
}

void CStudioDlg::OpenTextFile(const std::string& path) {
    // Only what the window can show and run while the user waits: a device or a pipe may never
    // end, and a text of many megabytes makes a table of gigabytes.
    if (KindOfFile(path) == FileKind::Special) {
        ShowMessageBox(Filled(m_texts.notATextFile, {path}), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A type of its own, so that passing the limit is not caught with the read errors below and
    // gets its own message.
    struct TooLarge {};
    std::string bytes;
    std::uint64_t size = 0;
    try {
        // The piece that passes the limit is counted but not kept, and the throw ends the reading
        // there, so bytes holds at most 1 << 20 bytes.
        ReadInPieces(path, [&](std::string_view piece) {
            size += piece.size();
            if (size > kLargestTextFile) throw TooLarge{};
            bytes += piece;
        });
    } catch (const TooLarge&) {
        // Its size, where the system tells it; else at least what was read.
        if (const std::optional<ReadOnlyFile> file = ReadOnlyFile::Open(path)) {
            try {
                // Taking the larger value keeps size above the limit even if the system tells a
                // smaller one, so the test below still refuses the file.
                size = std::max(size, file->Size());
            } catch (const GlyphError&) {
            }
        }
    } catch (const std::exception& error) {
        ShowMessageBox(Filled(m_texts.cannotOpen, {error.what()}), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (size > kLargestTextFile) {
        constexpr std::uint64_t kMegabyte = 1 << 20;
        // The size is rounded up, so a file just past the limit is not said to be as large as the
        // limit: 1,048,577 bytes give (1,048,577 + 1,048,575) / 1,048,576 = 2, against a limit of
        // 1.
        ShowMessageBox(
            Filled(m_texts.textTooLarge, {path, std::to_string((size + kMegabyte - 1) / kMegabyte),
                                          std::to_string(kLargestTextFile / kMegabyte)}),
            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Shown as the run reads it: valid UTF-8 as UTF-8, anything else as GBK.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    const std::string text = IsUtf8(bytes) ? bytes : Utf8ForDisplay(bytes);
    // Keeps OnTextChange from taking the file's text for typing. As the box's own report is
    // ignored, OnChange is called directly below, once the path is set.
    m_showingFields = true;
    SetDlgItemTextUtf8(IDC_TEXT, text);
    m_showingFields = false;
    m_fields.textFile = path;
    OnChange();
}

void CStudioDlg::OnFontFile() {
    const std::optional<std::string> path =
        ChooseFileToOpen(WithoutKeyMark(m_texts.fontFile),
                         {{m_texts.fontFiles, kFontFilePatterns}, {m_texts.allFiles, "*"}});
    if (path) OpenFontFile(*path);
}

void CStudioDlg::OpenFontFile(const std::string& path) {
    std::vector<SystemFont> faces;
    try {
        faces = FacesOfFile(path);
    } catch (const std::exception& error) {
        ShowMessageBox(Filled(m_texts.cannotOpen, {error.what()}), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // OnFontChange takes the first face of the font without asking whether there is one, so a file
    // that lists none gets a single entry under its own name.
    if (faces.empty()) faces.push_back({FileNameOf(path), {}, path, 0});
    // m_fonts and the font list both grow at the end, which keeps their positions equal. Selecting
    // an item from code sends no notification, so OnFontChange is called directly.
    m_fonts.push_back({FileNameOf(path), std::move(faces)});
    m_fontList.SetCurSel(m_fontList.AddStringUtf8(m_fonts.back().label));
    OnFontChange();
}

void CStudioDlg::OnDropFiles(const std::vector<std::string>& paths) {
    // One file at a time: the first, a font by its name, else a text.
    if (paths.empty()) return;
    const std::string& path = paths.front();
    if (IsFontFileName(FileNameOf(path))) {
        OpenFontFile(path);
    } else {
        OpenTextFile(path);
    }
}

void CStudioDlg::OnCopy() {
    // Without this, a click within 150 ms of a change would copy the output of the settings before
    // it.
    if (m_runPending) RunNow();
    if (m_outcome->output.empty()) return;
    if (CopyToClipboard(*this, m_outcome->output)) Say(m_texts.copied);
}

void CStudioDlg::OnCopyCommand() {
    if (m_runPending) RunNow();
    // The outcome is not checked here: the command line is copied after a failed run as well.
    if (CopyToClipboard(*this, "drelvo-cli " + ShellLine(m_outcome->arguments))) {
        Say(m_texts.copied);
    }
}

void CStudioDlg::OnSave() {
    if (m_runPending) RunNow();
    // Tested here although ShowOutcome disables the button, because the run made just above may be
    // the one that failed.
    if (!m_outcome->result.succeeded || m_outcome->output.empty()) {
        ShowMessageBox(m_texts.nothingToSave, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const Writer& format = *FindWriter(m_fields.format);
    std::vector<FileFilter> filters;
    // A format without a pattern of its own is saved with the filter for all files alone.
    if (!format.filePattern.empty()) {
        filters.push_back({TextsOf(m_texts, format).fileKind, format.filePattern});
    }
    filters.push_back({m_texts.allFiles, "*"});
    const std::string suggested = m_fields.name + std::string(format.extension);
    const std::optional<std::string> path =
        ChooseFileToSave(WithoutKeyMark(m_texts.save), filters, suggested);
    if (!path) return;
    try {
        // Writes the whole output of the run, not the shortened text of the output box.
        WriteWholeFile(*path, m_outcome->output);
    } catch (const std::exception& error) {
        ShowMessageBox(Filled(m_texts.cannotSave, {error.what()}), MB_OK | MB_ICONSTOP);
        return;
    }
    Say(Filled(m_texts.savedTo, {*path}));
}

}  // namespace drelvo::studio
