// docs/firmware.md as a reader uses it: every file it shows is written out as it stands there,
// and its Makefiles are run with the real compilers, drelvo-cli making the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/cli/run_cli.h"
#include "tests/support/temp_folder.h"

namespace drelvo::cli {
namespace {

namespace fs = std::filesystem;
using drelvo::testing::TempFolder;
using testing::Result;
using testing::RunCommand;
using testing::Slurp;

/// The files of a guide: each fenced block after a line "<!-- file: NAME -->", by NAME.
std::map<std::string, std::string> FilesOf(const std::string& guide) {
    const std::string marker = "<!-- file: ";
    std::map<std::string, std::string> files;
    for (std::size_t at = guide.find(marker); at != std::string::npos;
         at = guide.find(marker, at + 1)) {
        const std::size_t nameStart = at + marker.size();
        const std::string name = guide.substr(nameStart, guide.find(" -->", nameStart) - nameStart);
        const std::size_t fence = guide.find("```", nameStart);
        const std::size_t body = guide.find('\n', fence) + 1;
        files[name] = guide.substr(body, guide.find("\n```", body) + 1 - body);
    }
    return files;
}

TEST(FirmwareGuideTest, EveryExampleBuildsWithItsCompiler) {
    const std::map<std::string, std::string> files =
        FilesOf(Slurp(std::string(DRELVO_SOURCE_FOLDER) + "/docs/firmware.md"));
    ASSERT_EQ(files.size(), 5u) << "menu.txt and a Makefile and main.c for each target";
    const TempFolder folder;
    for (const auto& [name, text] : files) {
        fs::create_directories((folder.path() / name).parent_path());
        std::ofstream(folder.path() / name) << text;
    }
    for (const std::string target : {"avr", "mcs51"}) {
        const Result built =
            RunCommand("make -C " + (folder.path() / target).string() +
                       " DRELVO_CLI=" + DRELVO_CLI_PROGRAM + " UNIFONT=" + DRELVO_UNIFONT_HEX);
        EXPECT_EQ(built.status, 0) << target << ":\n" << built.out << built.err;
    }
    EXPECT_TRUE(fs::exists(folder.path() / "avr" / "menu.hex"));
    EXPECT_TRUE(fs::exists(folder.path() / "mcs51" / "menu.ihx"));
    // The first line fits the 128 columns, as the guide says: 5 x 16 + 5 x 8.
    const std::string header = Slurp((folder.path() / "avr" / "menu.h").string());
    EXPECT_NE(header.find("#define MENU_STR_0_LENGTH 10\n"), std::string::npos) << header;
}

/// The page `page` of docs/ as a reader uses it: its files written out into `folder` and its
/// Makefile run, drelvo-cli making the font; the page's files, by name.
std::map<std::string, std::string> MakeThePage(const std::string& page, const TempFolder& folder) {
    std::map<std::string, std::string> files =
        FilesOf(Slurp(std::string(DRELVO_SOURCE_FOLDER) + "/docs/" + page));
    for (const auto& [name, text] : files) std::ofstream(folder.path() / name) << text;
    const Result made =
        RunCommand("make -C " + folder.path().string() + " DRELVO_CLI=" + DRELVO_CLI_PROGRAM);
    EXPECT_EQ(made.status, 0) << made.out << made.err;
    return files;
}

/// Expects each character of the first string literal after `call` in `code` to be one of
/// `characters`: the text a page's code shows is one its font was made with.
void ExpectShownCharactersIn(const std::string& code, const std::string& call,
                             const std::string& characters) {
    const std::size_t open = code.find(call + "\"") + call.size() + 1;
    const std::string shown = code.substr(open, code.find('"', open) - open);
    for (std::size_t n = 0; n < shown.size();) {
        const std::size_t length = static_cast<unsigned char>(shown[n]) < 0x80 ? 1 : 3;
        EXPECT_NE(characters.find(shown.substr(n, length)), std::string::npos)
            << shown.substr(n, length);
        n += length;
    }
}

// docs/lvgl.md: its Makefile makes the font, which compiles against the declarations of
// LVGL's font format; its screen shows only characters the font was made with.
TEST(FirmwareGuideTest, TheLvglPageMakesItsFont) {
    const TempFolder folder;
    const std::map<std::string, std::string> files = MakeThePage("lvgl.md", folder);
    ASSERT_EQ(files.size(), 3u) << "menu.txt, the Makefile and ui_menu.c";
    ASSERT_FALSE(::testing::Test::HasFailure());
    const std::string font = (folder.path() / "menu_font.c").string();
    const Result compiled =
        RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -DLV_LVGL_H_INCLUDE_SIMPLE -I " +
                   std::string(DRELVO_SOURCE_FOLDER) + "/tests/cli/lvgl -c -o /dev/null " + font);
    EXPECT_EQ(compiled.status, 0) << compiled.err;
    const std::string screen = files.at("ui_menu.c");
    EXPECT_NE(screen.find("LV_FONT_DECLARE(menu_font)"), std::string::npos);
    ExpectShownCharactersIn(screen, "lv_label_set_text(label, ", files.at("menu.txt"));
}

// docs/adafruit-gfx.md: its Makefile makes the font, which compiles against the declarations
// of the library's font format on the PC and on an AVR; the screen prints strings the font has.
TEST(FirmwareGuideTest, TheAdafruitGfxPageMakesItsFont) {
    const TempFolder folder;
    const std::map<std::string, std::string> files = MakeThePage("adafruit-gfx.md", folder);
    ASSERT_EQ(files.size(), 3u) << "menu.txt, the Makefile and menu_screen.cpp";
    ASSERT_FALSE(::testing::Test::HasFailure());
    const std::string gfx = std::string(DRELVO_SOURCE_FOLDER) + "/tests/cli/gfx";
    const std::string font = (folder.path() / "menu_font.h").string();
    const std::string source = (folder.path() / "menu_font.c").string();
    fs::copy_file(font, source);
    for (const std::string compiler :
         {"cc -std=c99 -pedantic", "avr-gcc -mmcu=atmega328p -Os -include avr/pgmspace.h"}) {
        const Result compiled = RunCommand(compiler + " -Wall -Wextra -Werror -I " + gfx +
                                           " -include gfxfont.h -c -o /dev/null " + source);
        EXPECT_EQ(compiled.status, 0) << compiler << ": " << compiled.err;
    }
    const std::string header = Slurp(font);
    for (const std::string name :
         {"const GFXfont menu PROGMEM", "const char menu_str_0[]", "const char menu_str_1[]"}) {
        EXPECT_NE(header.find(name), std::string::npos) << name;
    }
    EXPECT_NE(files.at("menu_screen.cpp").find("display.print(menu_str_1);"), std::string::npos);
}

// docs/tft-espi.md: its Makefile makes the font's array, which compiles on the PC and on an
// AVR; the sketch draws only characters the font was made with.
TEST(FirmwareGuideTest, TheTftEspiPageMakesItsFont) {
    const TempFolder folder;
    const std::map<std::string, std::string> files = MakeThePage("tft-espi.md", folder);
    ASSERT_EQ(files.size(), 3u) << "menu.txt, the Makefile and menu_screen.cpp";
    ASSERT_FALSE(::testing::Test::HasFailure());
    const std::string source = (folder.path() / "menu_font.c").string();
    fs::copy_file(folder.path() / "menu_font.h", source);
    for (const std::string compiler : {"cc -std=c99 -pedantic -DPROGMEM=",
                                       "avr-gcc -mmcu=atmega2560 -Os -include avr/pgmspace.h"}) {
        const Result compiled = RunCommand(
            compiler + " -Wall -Wextra -Werror -include stdint.h -c -o /dev/null " + source);
        EXPECT_EQ(compiled.status, 0) << compiler << ": " << compiled.err;
    }
    ExpectShownCharactersIn(files.at("menu_screen.cpp"), "drawString(", files.at("menu.txt"));
}

// docs/u8g2.md: its Makefile makes the font, which compiles on the PC and, kept in flash as
// u8g2's header keeps its fonts, on an AVR; the sketch draws only characters the font has.
TEST(FirmwareGuideTest, TheU8g2PageMakesItsFont) {
    const TempFolder folder;
    const std::map<std::string, std::string> files = MakeThePage("u8g2.md", folder);
    ASSERT_EQ(files.size(), 3u) << "menu.txt, the Makefile and menu.ino";
    ASSERT_FALSE(::testing::Test::HasFailure());
    const std::string source = (folder.path() / "menu_font.c").string();
    fs::copy_file(folder.path() / "menu_font.h", source);
    for (const std::string compiler :
         {"cc -std=c99 -pedantic '-DU8G2_FONT_SECTION(name)='",
          "avr-gcc -mmcu=atmega328p -Os "
          "'-DU8G2_FONT_SECTION(name)=__attribute__((section(\".progmem.data.\" name)))'"}) {
        const Result compiled = RunCommand(
            compiler + " -Wall -Wextra -Werror -include stdint.h -c -o /dev/null " + source);
        EXPECT_EQ(compiled.status, 0) << compiler << ": " << compiled.err;
    }
    const std::string sketch = files.at("menu.ino");
    EXPECT_NE(sketch.find("u8g2.setFont(menu);"), std::string::npos);
    ExpectShownCharactersIn(sketch, "u8g2.drawUTF8(0, 14, ", files.at("menu.txt"));
    ExpectShownCharactersIn(sketch, "u8g2.drawUTF8(0, 30, ", files.at("menu.txt"));
}

// docs/pictures.md: its Makefile makes the logo from a PNG (drawn by ImageMagick here), which
// avr-gcc compiles into flash, its sides as the page says.
TEST(FirmwareGuideTest, ThePicturesPageMakesItsLogo) {
    if (RunCommand("command -v convert").status != 0) {
        GTEST_SKIP() << "install the Debian package imagemagick to draw the page's logo";
    }
    const TempFolder folder;
    ASSERT_EQ(RunCommand("convert -size 256x100 radial-gradient:white-black " +
                         (folder.path() / "logo.png").string())
                  .status,
              0);
    const std::map<std::string, std::string> files = MakeThePage("pictures.md", folder);
    ASSERT_EQ(files.size(), 1u) << "the Makefile";
    ASSERT_FALSE(::testing::Test::HasFailure());
    const std::string logo = Slurp((folder.path() / "logo.c").string());
    EXPECT_NE(logo.find("#define LOGO_WIDTH 128\n#define LOGO_HEIGHT 50\n"), std::string::npos)
        << logo.substr(0, 400);
    const Result compiled = RunCommand(
        "avr-gcc -mmcu=atmega328p -Os -std=c99 -Wall -Wextra -Werror -pedantic -c -o /dev/null " +
        (folder.path() / "logo.c").string());
    EXPECT_EQ(compiled.status, 0) << compiled.err;
}

}  // namespace
}  // namespace drelvo::cli
