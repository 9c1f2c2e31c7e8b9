// The dialog on the Win32 form, as a Windows program under Wine: the system's own dialog
// manager and controls, driven through their messages. Each case makes the dialog afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/Drelvo.h"
#include "base/file_system.h"
#include "base/gbk_text.h"
#include "base/paths.h"
#include "glyph/fonts/font_location.h"
#include "platform/message_box.h"
#include "platform/win32/win32_form.h"
#include "platform/win_app.h"
#include "tests/support/program_folder_font.h"
#include "ui/DrelvoDlg.h"
#include "ui/dialog_texts.h"
#include "ui/generate_command.h"
#include "ui/resource.h"

using namespace drelvo::platform;

namespace {

using drelvo::testing::PutFontBesideProgram;
using drelvo::testing::RemoveFontBesideProgram;

/// The names and sizes of the files in the program's folder.
std::vector<std::string> FolderListing() {
    std::vector<std::string> listing;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(drelvo::ProgramFolder()))) {
        listing.push_back(entry.path().filename().string() + " " +
                          std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
    }
    std::sort(listing.begin(), listing.end());
    return listing;
}

/// A control's text as code page 936 bytes, as the fields hold it.
std::string GbkText(HWND control) { return drelvo::GbkFromUtf8(Utf8OfWide(WindowText(control))); }

class Win32DialogTest : public ::testing::Test {
  protected:
    std::unique_ptr<CDrelvoDlg> dialog;
    std::vector<MessageBoxRequest> boxes;

    void SetUp() override {
        theApp.DeriveNames(drelvo::DisplayPath(drelvo::RunningProgramPath()));
        SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return IDOK;
        });
        PutFontBesideProgram();
    }
    void TearDown() override {
        theApp.m_pMainWnd = nullptr;
        dialog.reset();
        SetMessageBoxPresenter(nullptr);
    }

    /// Creates the dialog as DoModal does, but without running it.
    void Open() {
        dialog = std::make_unique<CDrelvoDlg>();
        theApp.m_pMainWnd = dialog.get();
        ASSERT_TRUE(dialog->Create()) << "Wine puts windows on a display: run under Xvfb, as "
                                         "scripts/test.sh does";
    }
    HWND Item(int id) const { return DialogItem(*dialog, id); }
    void Type(const std::wstring& text) { SetWindowTextW(Item(IDC_INPUT), text.c_str()); }
    /// What a click on a button sends its dialog.
    void Click(int id) {
        SendMessageW(DialogWindow(*dialog), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(id)));
    }
};

TEST_F(Win32DialogTest, StartsWithHanAndTheFolder) {
    Open();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(WindowText(Item(IDC_INPUT)), L"汉");
    EXPECT_EQ(GbkText(Item(IDC_FONT_PATH)), drelvo::DisplayPath(drelvo::ProgramFolder()));
    EXPECT_EQ(WindowText(DialogWindow(*dialog)), L"Drelvo工具D5");
    EXPECT_EQ(SendMessageW(Item(IDC_FORMAT), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(Item(IDC_SCAN_MODE), CB_GETCOUNT, 0, 0), 3);
}

TEST_F(Win32DialogTest, StartWithoutTheFontSaysSo) {
    RemoveFontBesideProgram();
    Open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, drelvo::Utf8FromGbk(std::string(MissingFontMessage)));
    EXPECT_EQ(boxes[0].caption, drelvo::Utf8FromGbk(theApp.m_pszExeName));
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
}

// Every format and scan mode, through the system's controls, gives what Generate gives the
// record with the same choices: the texts cross UTF-16 and back unchanged.
TEST_F(Win32DialogTest, GenerateInEveryScanModeAndFormat) {
    Open();
    const std::vector<std::string> listing = FolderListing();
    for (const std::wstring input : {L"汉", L"A", L"温度"}) {
        for (int format = 0; format < 2; ++format) {
            for (int mode = 0; mode < 3; ++mode) {
                Type(input);
                SendMessageW(Item(IDC_FORMAT), CB_SETCURSEL, static_cast<WPARAM>(format), 0);
                SendMessageW(Item(IDC_SCAN_MODE), CB_SETCURSEL, static_cast<WPARAM>(mode), 0);
                Click(IDC_GENERATE);

                DialogFields expected;
                expected.m_strInput = drelvo::GbkFromUtf8(Utf8OfWide(input));
                expected.m_comboFormat.m_nCurSel = format;
                expected.m_comboScanMode.m_nCurSel = mode;
                Generate(expected, [](std::string_view) {});
                EXPECT_EQ(GbkText(Item(IDC_MATRIX)), expected.m_strMatrix) << format << mode;
                EXPECT_EQ(GbkText(Item(IDC_GBK_CODE)), expected.m_strGbkCode);
                EXPECT_EQ(GbkText(Item(IDC_ASC_CODE)), expected.m_strAscCode);
                EXPECT_EQ(GbkText(Item(IDC_FONT_PATH)), expected.m_strFontPath);
            }
        }
    }
    EXPECT_TRUE(boxes.empty());
    // The dialog writes no file: its folder holds what it held.
    EXPECT_EQ(FolderListing(), listing);
    // The counting glyph, as the KS0108 C array shows it.
    Type(L"汉");
    SendMessageW(Item(IDC_FORMAT), CB_SETCURSEL, 0, 0);
    SendMessageW(Item(IDC_SCAN_MODE), CB_SETCURSEL, 0, 0);
    Click(IDC_GENERATE);
    EXPECT_EQ(WindowText(Item(IDC_MATRIX)).substr(0, 30), L"/*汉*/unsigned char X[32]={\r\n0x");
}

// A character that code page 936 lacks is refused with a message, and nothing changes.
TEST_F(Win32DialogTest, TextBeyondCodePage936IsRefused) {
    Open();
    Click(IDC_GENERATE);
    const std::wstring matrix = WindowText(Item(IDC_MATRIX));
    Type(L"\U0001F600");
    Click(IDC_GENERATE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("这段文字中有代码页 936 (GBK) 无法表示的字符", 0), 0u)
        << boxes[0].text;
    EXPECT_EQ(WindowText(Item(IDC_MATRIX)), matrix);
}

// The keys are the dialog manager's: Enter presses the default button, Generate; Tab walks
// the tab stops; Esc ends the dialog as IDCANCEL; F1 asks for help.
TEST_F(Win32DialogTest, KeysAreTheDialogManagers) {
    Open();
    const HWND window = DialogWindow(*dialog);
    ShowWindow(window, SW_SHOW);
    const auto press = [&](WPARAM key) {
        MSG message{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
        return IsDialogMessageW(window, &message);
    };
    SetFocus(Item(IDC_INPUT));
    ASSERT_EQ(GetFocus(), Item(IDC_INPUT));
    press(VK_RETURN);
    EXPECT_EQ(WindowText(Item(IDC_GBK_CODE)), L"0xbaba");
    EXPECT_EQ(WindowText(Item(IDC_MATRIX)).substr(0, 6), L"/*汉*/u");

    press(VK_TAB);
    EXPECT_EQ(GetFocus(), Item(IDC_GENERATE));

    // F1 asks the help engine for the dialog's topic of the program's .HLP file; only when
    // the engine cannot be asked is there a box, and F1 with Shift, Ctrl or Alt asks nothing.
    std::vector<HelpRequest> asked;
    bool engineFails = false;
    SetHelpEngine([&](const HelpRequest& request) -> std::optional<std::string> {
        asked.push_back(request);
        if (engineFails) return "启动帮助失败。";
        return std::nullopt;
    });
    SendMessageW(window, WM_HELP, 0, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].context, 0x20066u);
    EXPECT_EQ(asked[0].owner, dialog.get());
    const std::string program = drelvo::DisplayPath(drelvo::RunningProgramPath());
    EXPECT_EQ(asked[0].helpFile, program.substr(0, program.rfind('.')) + ".HLP");
    EXPECT_TRUE(boxes.empty());
    engineFails = true;
    SendMessageW(window, WM_HELP, 0, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "启动帮助失败。");
    for (const BYTE key : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        BYTE keys[256] = {};
        keys[key] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(window, WM_HELP, 0, 0);
        const BYTE none[256] = {};
        SetKeyboardState(const_cast<BYTE*>(none));
    }
    EXPECT_EQ(asked.size(), 2u);
    SetHelpEngine(nullptr);

    press(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(Win32DialogTest, FontCheckAndAbout) {
    Open();
    Click(IDC_CHECK_FONT);
    RemoveFontBesideProgram();
    Click(IDC_CHECK_FONT);
    Click(IDC_ABOUT);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, drelvo::Utf8FromGbk(std::string(FontPresentMessage)));
    EXPECT_EQ(boxes[1].text, drelvo::Utf8FromGbk(std::string(MissingFontMessage)));
    EXPECT_EQ(boxes[2].text, drelvo::Utf8FromGbk(std::string(AboutText)));
}

}  // namespace
