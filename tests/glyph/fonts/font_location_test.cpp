/*
 * Checks how paths are cut into folders, joined to the font's name and shown as text, and which
 * paths count as a font file. Two encodings are kept apart: FolderOfPath steps over double-byte
 * characters, while NativeFolderOfPath and DisplayPath take UTF-8. The folder cases run from a
 * table; the last tests use the real file system.
 */
#include "glyph/fonts/font_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/file_system.h"
#include "tests/support/temp_folder.h"

namespace drelvo {
namespace {

struct FolderCase {
    // Ends the generated test's name, so it must be unique and hold only what GoogleTest allows
    // there.
    const char* name;
    std::string path;
    // Given by each case, so Windows paths are cut the same way on any platform.
    char separator;
    std::string folder;
};

class FolderOfPathTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfPathTest, CutsAtTheLastSeparator) {
    EXPECT_EQ(FolderOfPath(GetParam().path, GetParam().separator), GetParam().folder);
}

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

TEST(NativeFolderOfPathTest, Utf8NamesNeverHideASeparator) {
    // 张 is E5 BC A0 in UTF-8: read as code page 936, its A0 would swallow the '/' after it.
    EXPECT_EQ(NativeFolderOfPath("/home/\xe5\xbc\xa0/Drelvo"), "/home/\xe5\xbc\xa0");
    EXPECT_EQ(NativeFolderOfPath("/home/\xf0\x9f\x98\x80/Drelvo"), "/home/\xf0\x9f\x98\x80");
    EXPECT_EQ(NativeFolderOfPath("Drelvo"), "");
}

TEST(FontFilePathTest, AppendsSeparatorAndName) {
    const std::string separator(1, kPathSeparator);
    EXPECT_EQ(FontFilePath("/opt/drelvo"), "/opt/drelvo" + separator + "HZK16");
    // The separator is added even to an empty folder: "/Drelvo" gives the folder "", which leads
    // back to "/HZK16" in the root.
    EXPECT_EQ(FontFilePath(""), separator + "HZK16");
}

TEST(ProgramFolderTest, IsTheRunningProgramsFolderWhateverTheWorkingDirectory) {
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const std::string folder = ProgramFolder();
    // Put back before the comparison, since canonical() resolves a relative path against the
    // working directory.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(std::filesystem::path(folder),
              std::filesystem::canonical(DRELVO_TEST_PROGRAM_FOLDER));
}

TEST(DisplayPathTest, ShowsWhatCodePage936CannotWriteAsQuestionMarks) {
    EXPECT_EQ(DisplayPath("/home/\xe5\xbc\xa0/HZK16"), "/home/\xd5\xc5/HZK16");  // 张
    // The four bytes of one character become a single question mark, not four.
    EXPECT_EQ(DisplayPath("/home/\xf0\x9f\x98\x80/HZK16"), "/home/?/HZK16");     // 😀
    EXPECT_EQ(DisplayPath("/a\xff/b"), "/a?/b");                                 // not UTF-8 at all
}

TEST(FontFilePresentTest, OnlyARegularFileIsAFont) {
    const testing::TempFolder folder;
    // Three bytes are enough: presence does not depend on the file's size or contents.
    const std::string font = folder.Write("HZK16", {1, 2, 3});
    EXPECT_TRUE(FontFilePresent(font));
    EXPECT_FALSE(FontFilePresent((folder.path() / "missing").string()));
    EXPECT_FALSE(FontFilePresent(folder.path().string()));
    // Exists and can be opened, but is a device whose reading never ends.
    EXPECT_FALSE(FontFilePresent("/dev/zero"));
}

}  // namespace
}  // namespace drelvo
