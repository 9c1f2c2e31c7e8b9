// Pictures through drelvo-cli: their bytes in the layouts that image2cpp documents, several in
// one table, and every bad picture or option refused with one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/run_cli.h"
#include "tests/support/temp_folder.h"

namespace drelvo::cli {
namespace {

using drelvo::testing::TempFolder;
using testing::Result;

/// drelvo-cli run in this process (a name of its own, as the tests' own Run is gtest's).
Result Cli(const std::vector<std::string>& args) { return testing::Run(args); }

/// Whether dot (x, y) of the test picture is black: a pattern with no symmetry to hide a dot
/// put in the wrong place.
bool Black(int x, int y) { return (x * 3 + y * 5) % 7 < 3; }

constexpr int kWidth = 10;
constexpr int kHeight = 12;

/// The test picture as a plain PBM.
std::string TestPbm() {
    std::string pbm =
        "P1\n# drawn by the test\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n";
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) pbm += Black(x, y) ? "1 " : "0 ";
        pbm += "\n";
    }
    return pbm;
}

std::string Write(const TempFolder& folder, const std::string& name, const std::string& bytes) {
    const std::string path = (folder.path() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// image2cpp's two layouts, as its page describes them, stated here dot by dot: "Vertical"
// (the SSD1306's pages: a byte is eight dots down, the top one in bit 0, the bytes of a page
// left to right, the pages from the top) and "Horizontal" (a byte is eight dots across, the
// left one in bit 7, each row from the left and padded to whole bytes, the rows from the top).
TEST(PicturesTest, BytesAreImage2cppsLayouts) {
    const TempFolder folder;
    const std::string pbm = Write(folder, "pattern.pbm", TestPbm());
    std::string vertical;
    for (int page = 0; page < (kHeight + 7) / 8; ++page) {
        for (int x = 0; x < kWidth; ++x) {
            unsigned byte = 0;
            for (int bit = 0; bit < 8 && page * 8 + bit < kHeight; ++bit) {
                byte |= (Black(x, page * 8 + bit) ? 1u : 0u) << bit;
            }
            vertical += static_cast<char>(byte);
        }
    }
    std::string horizontal;
    for (int y = 0; y < kHeight; ++y) {
        for (int start = 0; start < kWidth; start += 8) {
            unsigned byte = 0;
            for (int bit = 0; bit < 8 && start + bit < kWidth; ++bit) {
                byte |= (Black(start + bit, y) ? 1u : 0u) << (7 - bit);
            }
            horizontal += static_cast<char>(byte);
        }
    }
    const Result pages = Cli({"--picture", pbm, "--scan", "ssd1306", "--format", "bin"});
    ASSERT_EQ(pages.status, 0) << pages.err;
    EXPECT_EQ(pages.out, vertical);
    const Result rows = Cli({"--picture", pbm, "--scan", "st7920", "--format", "bin"});
    ASSERT_EQ(rows.status, 0) << rows.err;
    EXPECT_EQ(rows.out, horizontal);
    // Inverted, every dot of the picture changes; transparent ones do not (none here).
    const Result inverted =
        Cli({"--picture", pbm, "--scan", "st7920", "--format", "bin", "--invert"});
    ASSERT_EQ(inverted.out.size(), horizontal.size());
    EXPECT_EQ(static_cast<unsigned char>(inverted.out[0]),
              static_cast<unsigned char>(~horizontal[0]));
}

// Several pictures make one table, each an entry named after its file (a name C takes, and
// one of its own); XBM's rows start with their first dot in bit 0.
TEST(PicturesTest, SeveralPicturesAreEntriesOfOneTable) {
    const TempFolder folder;
    const std::string first = Write(folder, "logo.pbm", TestPbm());
    const std::string second = Write(folder, "2nd icon.pbm", "P1 3 1 1 0 0\n");
    const std::string third = Write(folder, "logo.pgm", "P2 2 2 255 0 255 255 0\n");
    const Result c = Cli({"--picture", first, "--picture", second, "--picture", third});
    ASSERT_EQ(c.status, 0) << c.err;
    for (const char* expected :
         {" * count:  3 pictures", "#define LOGO_WIDTH 10\n#define LOGO_HEIGHT 12\n",
          "const unsigned char logo[20] = {",
          "const unsigned char _2nd_icon[3] = {\n    0x01, 0x00, 0x00,",
          "const unsigned char logo_2[2] = {"}) {
        EXPECT_NE(c.out.find(expected), std::string::npos) << expected << "\n" << c.out;
    }
    // With a header, the pictures' sides and declarations are in it, and the C includes it.
    const std::string header = (folder.path() / "icons.h").string();
    const Result declared = Cli({"--picture", second, "--storage", "avr", "-H", header});
    ASSERT_EQ(declared.status, 0) << declared.err;
    EXPECT_NE(declared.out.find("#include \"icons.h\"\n"), std::string::npos) << declared.out;
    EXPECT_EQ(declared.out.find("#define"), std::string::npos) << declared.out;
    const std::string declarations = testing::Slurp(header);
    for (const char* expected : {"#ifndef ICONS_H\n#define ICONS_H\n", "#include <avr/pgmspace.h>",
                                 "#define _2ND_ICON_WIDTH 3\n#define _2ND_ICON_HEIGHT 1\n"
                                 "extern const PROGMEM unsigned char _2nd_icon[3];\n"}) {
        EXPECT_NE(declarations.find(expected), std::string::npos) << expected << declarations;
    }

    const Result xbm = Cli({"--picture", second, "--format", "xbm"});
    ASSERT_EQ(xbm.status, 0) << xbm.err;
    EXPECT_NE(xbm.out.find("#define _2nd_icon_width 3\n#define _2nd_icon_height 1\n"
                           "static const unsigned char _2nd_icon_bits[] = {\n    0x01,\n};"),
              std::string::npos)
        << xbm.out;
}

// A bad picture fails the run with one line naming it, and nothing is written; options that
// do not go with pictures, or pictures' options without them, are usage errors.
TEST(PicturesTest, BadPicturesAndOptionsGetOneLine) {
    const TempFolder folder;
    const std::string good = Write(folder, "good.pbm", TestPbm());
    const std::string bad = Write(folder, "bad.png", "\x89PNG\r\n\x1a\n");
    const std::string missing = (folder.path() / "missing.png").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"--picture", missing}, 1, missing + ": no such file"},
        {{"--picture", good, "--picture", bad}, 1, bad + ": the PNG file is damaged"},
        {{"--picture", good, "--format", "u8g2"},
         2,
         "--format u8g2 has no place for pictures: give --format c, hex, bin, lvgl, gfx, xbm, "
         "none"},
        {{"--picture", good, "--font", good},
         2,
         "--font is for the glyphs of texts, not for --picture"},
        {{"--picture", good, "温"}, 2, "TEXT is for the glyphs of texts, not for --picture"},
        {{"温", "--dither", "atkinson"}, 2, "--dither is for pictures: it needs --picture"},
        {{"--all", "温", "--format", "xbm"}, 2, "--format xbm writes pictures: it needs --picture"},
        {{"--picture", good, "--format", "xbm", "--bpp", "4"}, 2, "XBM is black and white"},
        {{"--picture", good, "--format", "gfx", "--scan", "ssd1306"},
         2,
         "--format gfx lays its pictures out in the order its library reads: --scan is for the "
         "scan modes of c, hex and bin"},
        {{"--picture", good, "--format", "xbm", "--negative"},
         2,
         "--format xbm lays its pictures out in the order its library reads: --negative"},
        {{"--picture", good, "--picture-size", "0x10"}, 2, "--picture-size: 0x10 is not WxH"},
        {{"--picture", good, "--threshold", "256"}, 2, "--threshold: 256 is not a number"},
        {{"--picture", good, "--stretch"}, 2, "--stretch scales to --picture-size"},
        {{"--picture", good, "--threshold", "90", "--dither", "ordered"},
         2,
         "--threshold is the dithering threshold's: it takes no --dither ordered"},
        {{"--picture", good, "--format", "bin", "-H", "x.h"},
         2,
         "--header declares C: it needs --format c"},
        {{"--picture", good, "-o", good}, 1, "refusing to write over the picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const Result result = Cli(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("drelvo-cli: " + c.err), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    EXPECT_EQ(testing::Slurp(good), TestPbm());
}

}  // namespace
}  // namespace drelvo::cli
