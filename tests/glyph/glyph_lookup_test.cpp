/*
 * Follows a character from its bytes to its glyph: DecodeCharacter takes the first character of a
 * text, FontOffset turns its code into a file offset, and ReadGlyph reads 32 bytes there. The path
 * helpers that locate HZK16 beside the program are tested in between. Fonts here are counting
 * files whose byte at position n is n % 251, so a glyph's content shows where it was read. A
 * failed open is a false return, but a negative offset throws.
 */
#include "glyph_lookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "glyph_error.h"
#include "support/glyph_fixtures.h"
#include "support/temp_folder.h"

namespace drelvo {
namespace {

using testing::CountingFont;
using testing::TempFolder;

struct DecodeCase {
    const char* name;
    std::string text;
    CharCode code;
    const char* codeText;
    std::int32_t offset;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesCodeTextAndOffset) {
    const DecodeCase& c = GetParam();
    // DecodeCharacter may change its argument, and the test parameter is const, so it works on a
    // copy.
    std::string text = c.text;
    const DecodedCharacter decoded = DecodeCharacter(text);
    EXPECT_EQ(decoded.code, c.code);
    EXPECT_EQ(decoded.codeText, c.codeText);
    EXPECT_EQ(FontOffset(decoded.code), c.offset);
}

// The offset is 32 * (94 * (first - 0xA1) + (second - 0xA1)): for 0xBABA 94 * 25 + 25 = 2375,
// times 32 is 76000. A single byte counts from row 0xA3 with 0x21 as its first cell, so A gives
// 188 + 32 = 220, or 7040, the cell of the full-width A. Tab and space fall before that row's
// start, and the formula still gives them a cell.
INSTANTIATE_TEST_SUITE_P(
    Characters, DecodeTest,
    ::testing::Values(
        DecodeCase{"Han", "\xba\xba", {true, 0xBA, 0xBA}, "0xbaba", 76000},
        DecodeCase{"OnlyTheFirstCharacterCounts", "\xba\xba\xd7\xd6", {true, 0xBA, 0xBA},
                   "0xbaba", 76000},
        DecodeCase{"LetterAMapsToFullWidthA", "A", {false, 0x41, 0}, "0x41", 7040},
        DecodeCase{"FullWidthA", "\xa3\xc1", {true, 0xA3, 0xC1}, "0xa3c1", 7040},
        DecodeCase{"TabHasOneDigit", "\t", {false, 0x09, 0}, "0x9", 5248},
        DecodeCase{"Space", " ", {false, 0x20, 0}, "0x20", 5984},
        DecodeCase{"FirstCellOfGrid", "\xa1\xa1", {true, 0xA1, 0xA1}, "0xa1a1", 0},
        DecodeCase{"LastCellOfGrid", "\xfe\xfe", {true, 0xFE, 0xFE}, "0xfefe", 282720},
        DecodeCase{"BeforeTheGrid", "\x81\x40", {true, 0x81, 0x40}, "0x8140", -99360},
        DecodeCase{"RowOneBelowA1IsNegative", "\xa1\x40", {true, 0xA1, 0x40}, "0xa140", -3104},
        DecodeCase{"RowTwoUpTo42IsNegative", "\xa2\x42", {true, 0xA2, 0x42}, "0xa242", -32},
        DecodeCase{"RowTwoFrom43LandsInRowOne", "\xa2\x43", {true, 0xA2, 0x43}, "0xa243", 0},
        DecodeCase{"HighSingleByte", "\xff", {false, 0xFF, 0}, "0xff", 13120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeCharacterTest, EmptyTextBecomesOneSpaceInPlace) {
    std::string text;
    const DecodedCharacter decoded = DecodeCharacter(text);
    EXPECT_EQ(text, " ");
    EXPECT_EQ(decoded.codeText, "0x20");
    EXPECT_EQ(FontOffset(decoded.code), 5984);
}

// The message spells out the byte, so the text is compared as well as the cause.
TEST(DecodeCharacterTest, RefusesALoneLeadByte) {
    std::string text = "\xba";
    try {
        DecodeCharacter(text);
        FAIL() << "a lone lead byte was decoded";
    } catch (const GlyphError& error) {
        EXPECT_EQ(error.cause(), GlyphError::Cause::LoneLeadByte);
        EXPECT_STREQ(error.what(), "the text begins with the lead byte 0xba and has no second byte");
    }
}

struct FolderCase {
    const char* name;
    std::string path;
    char separator;
    std::string folder;
};

class FolderOfPathTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfPathTest, CutsAtTheLastSeparator) {
    EXPECT_EQ(FolderOfPath(GetParam().path, GetParam().separator), GetParam().folder);
}

// The path has to be walked from the start, stepping over double-byte characters whole; a plain
// search from the end would cut inside 0xD5 0x5C. In TrailingLeadByte the last byte has no
// partner, and the cut still falls at the separator before it.
INSTANTIATE_TEST_SUITE_P(
    Paths, FolderOfPathTest,
    ::testing::Values(
        FolderCase{"WindowsPath", "C:\\Tools\\x.exe", '\\', "C:\\Tools"},
        // 誠 is 0xD5 0x5C: its second byte is a backslash that separates nothing.
        FolderCase{"SecondByteIsNoSeparator", "C:\\Tools\\\xd5\x5c.exe", '\\', "C:\\Tools"},
        FolderCase{"FolderEndingInDoubleByte", "C:\\\xd5\x5c\\x.exe", '\\', "C:\\\xd5\x5c"},
        FolderCase{"NoSeparator", "x.exe", '\\', ""},
        FolderCase{"LinuxPath", "/opt/drelvo/Drelvo", '/', "/opt/drelvo"},
        FolderCase{"ChineseLinuxFolder", "/home/\xd5\xc5\xc8\xfd/Drelvo", '/',
                   "/home/\xd5\xc5\xc8\xfd"},
        FolderCase{"RootFolder", "/Drelvo", '/', ""},
        FolderCase{"TrailingLeadByte", "C:\\a\\\xd5", '\\', "C:\\a"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty folder is what FolderOfPath gives for a program in the root, and the added separator
// makes it a root path again.
TEST(FontFilePathTest, AppendsSeparatorAndName) {
    EXPECT_EQ(FontFilePath("/opt/drelvo"), "/opt/drelvo/HZK16");
    EXPECT_EQ(FontFilePath(""), "/HZK16");
}

TEST(ProgramFolderTest, IsTheRunningProgramsFolderWhateverTheWorkingDirectory) {
    const char* buildDir = std::getenv("DRELVO_BUILD_DIR");
    if (buildDir == nullptr) GTEST_SKIP() << "DRELVO_BUILD_DIR is set by ctest";
    const auto cwd = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back before the comparison,
    // which may fail.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const std::string folder = ProgramFolder();
    std::filesystem::current_path(cwd);
    EXPECT_EQ(std::filesystem::path(folder),
              std::filesystem::canonical(std::filesystem::path(buildDir) / "tests"));
}

/// The number of files this process has open, to see that a lookup closed its file.
std::size_t OpenFileCount() {
    // The iterator holds a descriptor of its own while it lists, and that one is counted too.
    // Compare two results of this function; a single one is too high.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

class ReadGlyphTest : public ::testing::Test {
protected:
    TempFolder folder;
    GlyphBytes glyph{};

    // 0xEE is neither zero nor a byte the tests expect from a font, so an untouched glyph can be
    // told from a zero-filled one.
    void SetUp() override { glyph.fill(0xEE); }
};

TEST_F(ReadGlyphTest, ReadsThe32BytesAtTheOffset) {
    const std::string font = folder.Write("HZK16", CountingFont(282752));
    ASSERT_TRUE(ReadGlyph(font, 76000, glyph));
    for (std::size_t i = 0; i < glyph.size(); ++i) EXPECT_EQ(glyph[i], (76000 + i) % 251) << i;
}

TEST_F(ReadGlyphTest, ZeroFillsWhatAShortReadLeaves) {
    const std::string font = folder.Write("HZK16", CountingFont(40));
    ASSERT_TRUE(ReadGlyph(font, 32, glyph));
    // The file ends 8 bytes after the offset; the 24 elements not listed here are zero.
    const GlyphBytes expected{32, 33, 34, 35, 36, 37, 38, 39};
    EXPECT_EQ(glyph, expected);
}

TEST_F(ReadGlyphTest, OffsetAtOrPastTheEndReadsZeros) {
    const std::string font = folder.Write("HZK16", CountingFont(64));
    for (const std::int32_t offset : {64, 282720}) {
        // The pass before left zeros, which would hide a read that writes nothing.
        glyph.fill(0xEE);
        EXPECT_TRUE(ReadGlyph(font, offset, glyph)) << offset;
        EXPECT_EQ(glyph, GlyphBytes{}) << offset;
    }
}

// On Linux a folder can be opened for reading and fails at the first read, so it is tried as well
// as a missing path.
TEST_F(ReadGlyphTest, FileThatCannotBeOpenedLeavesTheGlyphUntouched) {
    std::filesystem::create_directory(folder.path() / "folder");
    for (const std::string& path :
         {(folder.path() / "missing").string(), (folder.path() / "folder").string()}) {
        EXPECT_FALSE(ReadGlyph(path, 0, glyph)) << path;
        EXPECT_EQ(glyph[0], 0xEE) << path;
        EXPECT_FALSE(FontFilePresent(path)) << path;
    }
}

TEST_F(ReadGlyphTest, UnreadableFileIsNotPresent) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const std::string font = folder.Write("HZK16", CountingFont(64));
    std::filesystem::permissions(font, std::filesystem::perms::none);
    EXPECT_FALSE(FontFilePresent(font));
    EXPECT_FALSE(ReadGlyph(font, 0, glyph));
}

// The file is already open when the seek fails, so the exception must not skip closing it.
TEST_F(ReadGlyphTest, NegativeOffsetIsABadSeekAndClosesTheFile) {
    const std::string font = folder.Write("HZK16", CountingFont(64));
    const std::size_t openBefore = OpenFileCount();
    try {
        ReadGlyph(font, -99360, glyph);
        FAIL() << "a negative offset was read";
    } catch (const GlyphError& error) {
        EXPECT_EQ(error.cause(), GlyphError::Cause::BadSeek);
        EXPECT_STREQ(error.what(), "cannot seek to offset -99360 in the file: Invalid argument");
    }
    EXPECT_EQ(OpenFileCount(), openBefore);
    EXPECT_EQ(glyph[0], 0xEE);
}

// The font is an empty file: being present asks nothing about its size.
TEST_F(ReadGlyphTest, PresentFontIsFoundAndLeftClosed) {
    const std::string font = folder.Write("HZK16", {});
    const std::size_t openBefore = OpenFileCount();
    EXPECT_TRUE(FontFilePresent(font));
    EXPECT_EQ(OpenFileCount(), openBefore);
}

TEST_F(ReadGlyphTest, PathInChineseIsFound) {
    // 字体 in code page 936; on disk the name is UTF-8.
    std::filesystem::create_directory(folder.path() / "\xe5\xad\x97\xe4\xbd\x93");
    folder.Write("\xe5\xad\x97\xe4\xbd\x93/HZK16", CountingFont(64));
    // The lookup takes its path in code page 936 and has to convert it to the UTF-8 name created
    // above.
    const std::string path = folder.path().string() + "/\xd7\xd6\xcc\xe5/HZK16";
    EXPECT_TRUE(FontFilePresent(path));
    EXPECT_TRUE(ReadGlyph(path, 0, glyph));
    EXPECT_EQ(glyph[31], 31);
}

}  // namespace
}  // namespace drelvo
