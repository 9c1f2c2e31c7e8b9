// Drelvo Studio's window, driven through the dialog framework as the user would: the same
// cases on Qt (offscreen) and on the Win32 form under Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "glyph/options/options_as_arguments.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"
#include "studio/studio_dialog.h"
#include "studio/studio_resource.h"
#include "tests/studio/pump_messages.h"
#include "tests/support/temp_folder.h"

namespace drelvo::studio {
namespace {

using platform::CComboBox;
using platform::CDataExchange;
using platform::CListBox;

/// The window with the build's HZK16, answering file dialogs with the paths a test gives.
class TestedStudio : public CStudioDlg {
  public:
    explicit TestedStudio(StudioFields fields = Start())
        : CStudioDlg(kEnglishTexts, std::move(fields), {}) {}

    static StudioFields Start() {
        StudioFields fields;
        fields.fontPath = DRELVO_GENERATED_HZK16;
        return fields;
    }

    std::optional<std::string> fileToOpen;
    std::optional<std::string> fileToSave;
    std::vector<std::string> askedToSaveAs;  ///< the names suggested

    /// A list attached to control `id`, as the window's own are.
    template <typename List>
    List Attached(int id) {
        List list;
        CDataExchange exchange(this, platform::TRUE);
        DDX_Control(&exchange, id, list);
        return list;
    }

    /// The user chooses item `index` of list `id`.
    void Choose(int id, int index) {
        CComboBox list = Attached<CComboBox>(id);
        ASSERT_EQ(list.SetCurSel(index), index);
        OnCmdMsg(static_cast<platform::UINT>(id), platform::CBN_SELCHANGE);
    }
    /// The user chooses the item of list `id` that reads `text`.
    void Choose(int id, std::string_view text) {
        CComboBox list = Attached<CComboBox>(id);
        for (int i = 0; i < list.GetCount(); ++i) {
            if (list.GetTextUtf8(i) == text) return Choose(id, i);
        }
        FAIL() << "no item " << text;
    }
    /// The user types `text` over what edit `id` holds. The system's multi-line edits tell of
    /// a change only when the user makes it, so the test tells as the edit would.
    void Type(int id, std::string_view text) {
        SetDlgItemTextUtf8(id, text);
        OnCmdMsg(static_cast<platform::UINT>(id), platform::EN_CHANGE);
    }
    /// The user clicks check box or button `id`.
    void Click(int id) {
        if (id != IDC_OPEN_TEXT && id != IDC_FONT_FILE && id != IDC_SAVE && id != IDC_COPY) {
            CheckDlgButton(id, !IsDlgButtonChecked(id));
        }
        OnCmdMsg(static_cast<platform::UINT>(id), platform::BN_CLICKED);
    }
    /// The user selects item `index` of list box `id`.
    void Select(int id, int index) {
        CListBox list = Attached<CListBox>(id);
        ASSERT_EQ(list.SetCurSel(index), index);
        OnCmdMsg(static_cast<platform::UINT>(id), platform::LBN_SELCHANGE);
    }
    std::vector<std::string> Items(int id) {
        CListBox list = Attached<CListBox>(id);
        std::vector<std::string> items;
        for (int i = 0; i < list.GetCount(); ++i) items.push_back(list.GetTextUtf8(i));
        return items;
    }
    std::vector<std::string> ComboItems(int id) {
        CComboBox list = Attached<CComboBox>(id);
        std::vector<std::string> items;
        for (int i = 0; i < list.GetCount(); ++i) items.push_back(list.GetTextUtf8(i));
        return items;
    }

  protected:
    std::optional<std::string> ChooseFileToOpen(std::string_view,
                                                const std::vector<platform::FileFilter>&) override {
        return fileToOpen;
    }
    std::optional<std::string> ChooseFileToSave(std::string_view,
                                                const std::vector<platform::FileFilter>&,
                                                std::string_view suggestedName) override {
        askedToSaveAs.emplace_back(suggestedName);
        return fileToSave;
    }
};

/// A message box no case expects fails the case instead of waiting for a user.
void FailOnMessageBoxes() {
    platform::SetMessageBoxPresenter([](const platform::MessageBoxRequest& request) {
        ADD_FAILURE() << "unexpected message box: " << request.text;
        return platform::IDOK;
    });
}

/// Message boxes asked for while it lives, answered at once.
class CaughtMessages {
  public:
    CaughtMessages() {
        platform::SetMessageBoxPresenter([this](const platform::MessageBoxRequest& request) {
            texts.push_back(request.text);
            return platform::IDOK;
        });
    }
    ~CaughtMessages() { FailOnMessageBoxes(); }
    CaughtMessages(const CaughtMessages&) = delete;
    CaughtMessages& operator=(const CaughtMessages&) = delete;
    std::vector<std::string> texts;
};

class StudioWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { FailOnMessageBoxes(); }
    void TearDown() override { platform::SetMessageBoxPresenter(nullptr); }
};

std::string FileContent(const std::string& path) {
    std::ifstream file(drelvo::testing::PathOfUtf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string CommandLineOf(const StudioFields& fields) {
    return "drelvo-cli " + ShellLine(ArgumentsOf(OptionsOf(fields)));
}

// Opened, the window shows the default table at once: its command line, its glyphs and the
// start of its output, with nothing to complain of.
TEST_F(StudioWindowTest, OpensWithTheDefaultTableShown) {
    TestedStudio window;
    ASSERT_TRUE(window.Create());
    const StudioOutcome& outcome = window.Outcome();
    ASSERT_TRUE(outcome.result.succeeded);
    EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_TEXT), "汉字ABC");
    EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_COMMAND_LINE), CommandLineOf(TestedStudio::Start()));
    EXPECT_EQ(window.Items(IDC_GLYPHS),
              (std::vector<std::string>{"0  汉  0xbaba", "1  字  0xd7d6", "2  A  0x41",
                                        "3  B  0x42", "4  C  0x43"}));
    EXPECT_TRUE(window.Items(IDC_PROBLEMS).empty());
    EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_OUTPUT), outcome.output);
    EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_SUMMARY), "5 glyphs, 160 bytes");
    EXPECT_TRUE(window.IsDlgItemEnabled(IDC_SAVE));
    EXPECT_FALSE(window.RunPending());
}

// Each control reaches the job: changed by the user, it asks for a run, and the run's command
// line has what it says.
TEST_F(StudioWindowTest, EveryControlReachesTheCommandLine) {
    struct Case {
        const char* what;
        std::function<void(TestedStudio&)> change;
        std::string argument;
    };
    const std::vector<Case> cases{
        {"layout", [](TestedStudio& w) { w.Choose(IDC_LAYOUT, "ssd1306"); }, "--scan ssd1306"},
        {"bytes", [](TestedStudio& w) { w.Choose(IDC_BYTES, "columns"); }, "--bytes columns"},
        {"bit order", [](TestedStudio& w) { w.Choose(IDC_BIT_ORDER, "lsb"); }, "--bit-order lsb"},
        {"negative", [](TestedStudio& w) { w.Click(IDC_NEGATIVE); }, "--negative"},
        {"skip ASCII", [](TestedStudio& w) { w.Click(IDC_SKIP_ASCII); }, "--skip-ascii"},
        {"unique", [](TestedStudio& w) { w.Click(IDC_UNIQUE); }, "--unique"},
        {"sort", [](TestedStudio& w) { w.Click(IDC_SORT); }, "--sort"},
        {"codes", [](TestedStudio& w) { w.Choose(IDC_CODES, "unicode"); }, "--code unicode"},
        {"format", [](TestedStudio& w) { w.Choose(IDC_FORMAT, 1); }, "--format hex"},
        {"storage", [](TestedStudio& w) { w.Choose(IDC_STORAGE, "avr"); }, "--storage avr"},
        {"skip missing", [](TestedStudio& w) { w.Click(IDC_SKIP_MISSING); }, "--skip-missing"},
        {"size", [](TestedStudio& w) { w.Type(IDC_SIZE, "12"); }, "--size 12"},
        {"name", [](TestedStudio& w) { w.Type(IDC_NAME, "menu"); }, "--name menu"},
        {"text", [](TestedStudio& w) { w.Type(IDC_TEXT, "温度"); }, " 温度"},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.what);
        TestedStudio window;
        ASSERT_TRUE(window.Create());
        change.change(window);
        EXPECT_TRUE(window.RunPending());
        window.RunNow();
        EXPECT_NE(window.GetDlgItemTextUtf8(IDC_COMMAND_LINE).find(change.argument),
                  std::string::npos)
            << window.GetDlgItemTextUtf8(IDC_COMMAND_LINE);
        EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_COMMAND_LINE), CommandLineOf(window.ReadFields()));
    }
    // Drawing glyphs in the comments is on at the start; clicked, it is off.
    TestedStudio window;
    ASSERT_TRUE(window.Create());
    window.Click(IDC_PREVIEW);
    window.RunNow();
    EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_COMMAND_LINE).find("--preview"), std::string::npos);
}

// A change runs by itself a moment later, without a button.
TEST_F(StudioWindowTest, AChangeRunsByItself) {
    TestedStudio window;
    ASSERT_TRUE(window.Create());
    window.Type(IDC_TEXT, "ABC");
    ASSERT_TRUE(window.RunPending());
    for (int waited = 0; waited < 50 && window.RunPending(); ++waited) PumpMessagesFor(100);
    EXPECT_FALSE(window.RunPending());
    EXPECT_EQ(window.Outcome().result.table.glyphs.size(), 3u);
}

// Closing keeps what the controls hold for the next start, a change that waits for its run
// too; a window started from kept fields shows them.
TEST_F(StudioWindowTest, ClosingKeepsTheChoicesForTheNextStart) {
    StudioFields kept;
    {
        TestedStudio window;
        ASSERT_TRUE(window.Create());
        window.Choose(IDC_LAYOUT, "ssd1306");
        window.Click(IDC_UNIQUE);
        window.Type(IDC_SIZE, "12");
        ASSERT_TRUE(window.RunPending());
        window.OnCmdMsg(platform::IDCANCEL, platform::BN_CLICKED);
        EXPECT_FALSE(window.RunPending());
        kept = window.Fields();
    }
    EXPECT_EQ(kept.layout, "ssd1306");
    EXPECT_TRUE(kept.unique);
    EXPECT_EQ(kept.size, "12");

    TestedStudio window(kept);
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(window.ReadFields(), kept);
    EXPECT_NE(window.GetDlgItemTextUtf8(IDC_COMMAND_LINE).find("--scan ssd1306"),
              std::string::npos);

    // A remembered font that can no longer be read is said to be gone, once, before whatever
    // the font used instead has to say (the HZK16 beside the program, which the Windows
    // tests' folder lacks).
    StudioFields gone;
    gone.fontPath = drelvo::testing::TempFolder().Path("gone.ttf");
    TestedStudio without(gone);
    ASSERT_TRUE(without.Create());
    EXPECT_EQ(without.ReadFields().fontPath, "");
    const std::string said =
        "The font last used, " + gone.fontPath + ", can no longer be read: HZK16 is used instead.";
    const std::vector<std::string> problems = without.Items(IDC_PROBLEMS);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], said);
    without.Click(IDC_UNIQUE);
    without.RunNow();
    EXPECT_EQ(std::ranges::count(without.Items(IDC_PROBLEMS), said), 0);
}

// Characters without a glyph are listed where they stand; choosing one selects it in the
// text; nothing can be saved until they are skipped.
TEST_F(StudioWindowTest, MissingCharactersAreShownInPlaceAndBlockSaving) {
    const drelvo::testing::TempFolder folder;
    TestedStudio window;
    ASSERT_TRUE(window.Create());
    window.Type(IDC_TEXT, "A😀B\n汉€");
    window.RunNow();
    EXPECT_FALSE(window.Outcome().result.succeeded);
    const std::vector<std::string> problems = window.Items(IDC_PROBLEMS);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_TRUE(problems[0].starts_with("TEXT:1:2: 😀")) << problems[0];
    EXPECT_TRUE(problems[1].starts_with("TEXT:2:2: €")) << problems[1];
    EXPECT_FALSE(window.IsDlgItemEnabled(IDC_SAVE));
    EXPECT_TRUE(window.Items(IDC_GLYPHS).empty());

    window.Select(IDC_PROBLEMS, 1);
    const std::string text = window.GetDlgItemTextUtf8(IDC_TEXT);
    const auto [start, end] = window.GetTextSelectionUtf8(IDC_TEXT);
    EXPECT_EQ(text.substr(start, end - start), "€");
    window.Select(IDC_PROBLEMS, 0);
    const auto [start0, end0] = window.GetTextSelectionUtf8(IDC_TEXT);
    EXPECT_EQ(text.substr(start0, end0 - start0), "😀");

    // Asked to save anyway, the window says why it will not, and writes nothing.
    CaughtMessages messages;
    window.fileToSave = folder.Path("font.c");
    window.OnCmdMsg(IDC_SAVE, platform::BN_CLICKED);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], kEnglishTexts.nothingToSave);
    EXPECT_TRUE(window.askedToSaveAs.empty());
    EXPECT_FALSE(std::filesystem::exists(drelvo::testing::PathOfUtf8(*window.fileToSave)));

    window.Click(IDC_SKIP_MISSING);
    window.RunNow();
    EXPECT_TRUE(window.Outcome().result.succeeded);
    EXPECT_EQ(window.Items(IDC_GLYPHS).size(), 3u);
    EXPECT_TRUE(window.Items(IDC_PROBLEMS)[0].starts_with("warning: TEXT:1:2: 😀"));
    EXPECT_TRUE(window.IsDlgItemEnabled(IDC_SAVE));
}

// Save writes the whole output as the command line would, under the name of the table; a
// cancelled choice writes nothing, and a place that cannot be written is said to be.
TEST_F(StudioWindowTest, SaveWritesTheOutputWhole) {
    const drelvo::testing::TempFolder folder;
    for (const int format : {0, 2}) {
        TestedStudio window;
        ASSERT_TRUE(window.Create());
        window.Type(IDC_NAME, "menu");
        window.Choose(IDC_FORMAT, format);
        window.fileToSave = folder.Path(format == 0 ? "menu.c" : "menu.bin");
        window.Click(IDC_SAVE);  // runs the change first
        EXPECT_EQ(window.askedToSaveAs,
                  std::vector<std::string>{format == 0 ? "menu.c" : "menu.bin"});
        EXPECT_EQ(FileContent(*window.fileToSave), window.Outcome().output);
        EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_SUMMARY), "Saved to " + *window.fileToSave + ".");
    }
    TestedStudio window;
    ASSERT_TRUE(window.Create());
    window.fileToSave.reset();
    window.Click(IDC_SAVE);
    EXPECT_EQ(window.askedToSaveAs.size(), 1u);

    CaughtMessages messages;
    window.fileToSave = folder.Path("no such folder/font.c");
    window.Click(IDC_SAVE);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(messages.texts[0].starts_with("Nothing was saved: ")) << messages.texts[0];
}

// An opened text file is read by the run itself, as --input; typing makes the text the
// user's own.
TEST_F(StudioWindowTest, AnOpenedTextFileRunsAsInputUntilTyped) {
    const drelvo::testing::TempFolder folder;
    TestedStudio window;
    ASSERT_TRUE(window.Create());
    window.fileToOpen = folder.Write("menu.txt", {0xCE, 0xC2, 0xB6, 0xC8, '\n', 'A'});  // 温度
    window.Click(IDC_OPEN_TEXT);
    window.RunNow();
    EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_TEXT), "温度\nA");
    EXPECT_NE(window.GetDlgItemTextUtf8(IDC_COMMAND_LINE).find("--input"), std::string::npos);
    EXPECT_EQ(window.Outcome().result.table.glyphs.size(), 3u);

    window.Type(IDC_TEXT, "温度\nAB");
    window.RunNow();
    EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_COMMAND_LINE).find("--input"), std::string::npos);
    EXPECT_EQ(window.Outcome().result.table.glyphs.size(), 4u);

    CaughtMessages messages;
    window.fileToOpen = folder.Path("missing.txt");
    window.Click(IDC_OPEN_TEXT);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(messages.texts[0].starts_with("Cannot open it: ")) << messages.texts[0];
    EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_TEXT), "温度\nAB");

    // A text too large for the window, or a device that may never end, is refused with a
    // message, and the text stays.
    const std::string large = folder.Write("large.txt", std::vector<std::uint8_t>(3 << 20, 'A'));
    window.fileToOpen = large;
    window.Click(IDC_OPEN_TEXT);
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[1], large +
                                     " is 3 MB; the window takes texts of up to 1 MB. Make the "
                                     "table of a larger text with drelvo-cli --input.");
#ifndef _WIN32
    window.fileToOpen = "/dev/zero";
#else
    window.fileToOpen = "NUL";
#endif
    window.Click(IDC_OPEN_TEXT);
    ASSERT_EQ(messages.texts.size(), 3u);
    EXPECT_EQ(messages.texts[2], *window.fileToOpen + " is no text file, but a device or a pipe.");
    EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_TEXT), "温度\nAB");
}

// A font file chosen on disk joins the font list with its faces; a file that is no font is
// refused with a message and the font stays.
TEST_F(StudioWindowTest, AChosenFontFileOffersItsFaces) {
    const drelvo::testing::TempFolder folder;
    TestedStudio window;
    ASSERT_TRUE(window.Create());
    const std::string hex = "0041:" + std::string(32, 'F') + "\n";
    window.fileToOpen = folder.Write("a.hex", {hex.begin(), hex.end()});
    window.Click(IDC_FONT_FILE);
    window.Type(IDC_TEXT, "A");
    window.RunNow();
    EXPECT_EQ(window.ReadFields().fontPath, *window.fileToOpen);
    EXPECT_EQ(window.ComboItems(IDC_FACE).size(), 1u);
    ASSERT_TRUE(window.Outcome().result.succeeded);

    CaughtMessages messages;
    window.fileToOpen = folder.Path("missing.ttf");
    window.Click(IDC_FONT_FILE);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(messages.texts[0].starts_with("Cannot open it: ")) << messages.texts[0];
    EXPECT_EQ(window.ReadFields().fontPath, folder.Path("a.hex"));
}

// A file dropped on the window is opened as its buttons open it: a font by its name, any
// other file as a text.
TEST_F(StudioWindowTest, DroppedFilesOpenAsFontsOrTexts) {
    const drelvo::testing::TempFolder folder;
    TestedStudio window;
    ASSERT_TRUE(window.Create());
    const std::string text = folder.Write("菜单.txt", {'A', 'B'});
    window.RunDropFiles({text, folder.Path("ignored.txt")});
    window.RunNow();
    EXPECT_EQ(window.GetDlgItemTextUtf8(IDC_TEXT), "AB");
    EXPECT_EQ(window.ReadFields().textFile, text);

    const std::string hex = "0041:" + std::string(32, 'F') + "\n";
    const std::string font = folder.Write("Small.HEX", {hex.begin(), hex.end()});
    window.RunDropFiles({font});
    window.Type(IDC_TEXT, "A");
    window.RunNow();
    EXPECT_EQ(window.ReadFields().fontPath, font);
    EXPECT_TRUE(window.Outcome().result.succeeded);
}

}  // namespace
}  // namespace drelvo::studio
