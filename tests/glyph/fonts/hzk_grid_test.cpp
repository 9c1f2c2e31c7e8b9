#include "glyph/fonts/hzk_grid.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <optional>
#include <vector>

#include "tests/support/expect_error.h"
#include "tests/support/glyph_fixtures.h"
#include "tests/support/temp_folder.h"

namespace drelvo {
namespace {

using testing::CountingFont;
using testing::TempFolder;

constexpr CharCode kHan{true, 0xBA, 0xBA};  // offset 76000 in HZK16

std::vector<std::uint8_t> RowsOf(const FontGlyph& glyph) {
    return {glyph.bitmap.Rows().begin(), glyph.bitmap.Rows().end()};
}

/// The number of files this process has open, to see that a font closes its file.
#ifndef _WIN32
std::size_t OpenFileCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}
#endif

class HzkGridFontTest : public ::testing::Test {
  protected:
    TempFolder folder;
};

TEST_F(HzkGridFontTest, ReadsTheCellOfTheCode) {
    const HzkGridFont font(folder.Write("HZK16", CountingFont(282752)));
    const FontGlyph glyph = font.GlyphOf(kHan);
    EXPECT_FALSE(glyph.cutShort);
    ASSERT_EQ(glyph.bitmap.Width(), 16);
    for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(RowsOf(glyph)[i], (76000 + i) % 251) << i;
}

TEST_F(HzkGridFontTest, ShortReadsAreBlankAndSaidToBe) {
    // A cell that the file ends inside, and one wholly past its end.
    const HzkGridFont font(folder.Write("HZK16", CountingFont(40)));
    const FontGlyph partial = font.GlyphOf({true, 0xA1, 0xA2});  // bytes 32..63
    EXPECT_TRUE(partial.cutShort);
    std::vector<std::uint8_t> expected(32);
    for (std::uint8_t i = 0; i < 8; ++i) expected[i] = static_cast<std::uint8_t>(32 + i);
    EXPECT_EQ(RowsOf(partial), expected);

    const FontGlyph past = font.GlyphOf({true, 0xFE, 0xFE});
    EXPECT_TRUE(past.cutShort);
    EXPECT_EQ(past.bitmap, Bitmap(16, 16));
}

TEST_F(HzkGridFontTest, CodesWithoutACellOfTheirOwnAreRefused) {
    const std::string path = folder.Write("HZK16", CountingFont(282752));
    const HzkGridFont font(path);
    for (const CharCode code :
         {CharCode{true, 0x81, 0x40}, CharCode{true, 0xC0, 0x40}, CharCode{true, 0xA2, 0x43},
          CharCode{true, 0xA1, 0xFF}, CharCode{false, 0x80, 0}, CharCode{false, 0xFF, 0}}) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << int(code.firstByte) << " " << int(code.secondByte));
        EXPECT_GLYPH_ERROR(font.GlyphOf(code), OutsideGrid, "");
    }
    // The error says where the glyph would lie, so that its words need not work it out.
    try {
        (void)font.GlyphOf(CharCode{true, 0x81, 0x40});
        ADD_FAILURE() << "no error";
    } catch (const GlyphError& error) {
        EXPECT_EQ(error.facts().path, path);
        EXPECT_EQ(error.facts().offset, FontOffset(CharCode{true, 0x81, 0x40}, CellSize{16, 16}));
        EXPECT_LT(*error.facts().offset, 0);
    }
}

TEST_F(HzkGridFontTest, GridOfAnotherCellSizeIsData) {
    // A 12x12 grid: cells of 24 bytes, the right four bits of each row spare.
    const HzkGridFont font(folder.Write("HZK12", CountingFont(94 * 94 * 24)), CellSize{12, 12});
    const FontGlyph glyph = font.GlyphOf(kHan);
    EXPECT_EQ(glyph.bitmap.Width(), 12);
    EXPECT_EQ(glyph.bitmap.Height(), 12);
    const std::size_t offset = 2375 * 24;  // the cell of 汉
    EXPECT_EQ(RowsOf(glyph)[0], offset % 251);
    EXPECT_EQ(RowsOf(glyph)[1], (offset + 1) % 251 & 0xF0);
    EXPECT_EQ(FontOffset(kHan, CellSize{12, 12}), static_cast<std::int32_t>(offset));
}

TEST_F(HzkGridFontTest, OpensTheFileOnceForManyGlyphs) {
    const std::string path = folder.Write("HZK16", CountingFont(282752));
    // Counted where the system lists a process's open files; under Wine that list is the
    // emulator's own, which opens files of its own meanwhile.
#ifndef _WIN32
    const std::size_t openBefore = OpenFileCount();
#endif
    {
        const HzkGridFont font(path);
        std::filesystem::remove(path);  // the open file is still read
        EXPECT_EQ(RowsOf(font.GlyphOf(kHan))[0], 76000 % 251);
        EXPECT_EQ(RowsOf(font.GlyphOf({false, 'A', 0}))[0], 7040 % 251);
#ifndef _WIN32
        EXPECT_EQ(OpenFileCount(), openBefore + 1);
#endif
    }
#ifndef _WIN32
    EXPECT_EQ(OpenFileCount(), openBefore);
#endif
}

// Reading the whole grid at once must give exactly what reading cell by cell gives, also for
// files that end inside a cell or hold more than the grid.
TEST_F(HzkGridFontTest, WholeGridReadingGivesTheSameGlyphs) {
    const CharCode codes[] = {kHan, {false, 'A', 0}, {true, 0xA1, 0xA1}, {true, 0xFE, 0xFE}};
    for (const std::size_t size : {std::size_t{0}, std::size_t{7050}, std::size_t{76010},
                                   std::size_t{282752}, std::size_t{300000}}) {
        const std::string path = folder.Write("HZK16", CountingFont(size));
        const HzkGridFont byCell(path);
        const HzkGridFont whole(path, kHzk16Cell, FontReading::WholeGrid);
        for (const CharCode& code : codes) {
            const FontGlyph expected = byCell.GlyphOf(code);
            const FontGlyph glyph = whole.GlyphOf(code);
            EXPECT_EQ(glyph.bitmap, expected.bitmap) << size;
            EXPECT_EQ(glyph.cutShort, expected.cutShort) << size;
        }
    }
}

#ifndef _WIN32
// FIFOs, devices and permissions as POSIX systems have them.
TEST_F(HzkGridFontTest, OnlyARegularFileCanBeOpened) {
    std::filesystem::create_directory(folder.path() / "folder");
    const std::string fifo = (folder.path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO must be refused at once rather than wait for a writer; a device is no font.
    for (const std::string& path :
         {(folder.path() / "missing").string(), (folder.path() / "folder").string(), fifo,
          std::string("/dev/zero"), std::string("/dev/urandom")}) {
        EXPECT_GLYPH_ERROR(HzkGridFont{path}, FontMissing, "") << path;
    }
}

TEST_F(HzkGridFontTest, UnreadableFileCannotBeOpened) {
    const std::string path = folder.Write("HZK16", CountingFont(64));
    std::filesystem::permissions(path, std::filesystem::perms::none);
    if (geteuid() != 0) {
        EXPECT_GLYPH_ERROR(HzkGridFont{path}, FontMissing, "");
        return;
    }
    // Root reads any file: the font is opened by a user who may not, in a process of its own.
    using std::filesystem::perms;
    std::filesystem::permissions(folder.path(), perms::owner_all | perms::others_exec);
    EXPECT_EXIT(
        {
            if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(2);
            try {
                const HzkGridFont font{path};
            } catch (const GlyphError& error) {
                std::_Exit(error.cause() == GlyphError::Cause::FontMissing ? 0 : 3);
            }
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

TEST_F(HzkGridFontTest, FileNamesThatCodePage936CannotWriteAreOpened) {
    // 字体 and 😀 as the folder names they are on disk.
    for (const char* name : {"\xe5\xad\x97\xe4\xbd\x93", "\xf0\x9f\x98\x80"}) {
        std::filesystem::create_directory(folder.path() / testing::PathOfUtf8(name));
        const std::string path = folder.Write(std::string(name) + "/HZK16", CountingFont(64));
        EXPECT_EQ(RowsOf(HzkGridFont(path).GlyphOf({true, 0xA1, 0xA1}))[31], 31) << name;
    }
}

// Real HZK files hold whole rows of 94 cells, or end inside the last one; a length that is
// neither tells of another cell size, or of no HZK file at all.
TEST(CheckGridLengthTest, TellsWhichCellSizesAFileLengthFits) {
    struct Case {
        const char* name;
        std::uint64_t length;
        CellSize cell;
        bool wholeCells;
        std::optional<CellSize> likelyCell;
    };
    const Case cases[] = {
        {"the whole HZK16 grid", 94 * 94 * 32, {16, 16}, true, std::nullopt},
        {"HZK16 as often shipped, 87 rows", 261'696, {16, 16}, true, std::nullopt},
        {"HZK12 as often shipped, cut inside a row", 198'144, {12, 12}, true, std::nullopt},
        {"HZK24 as often shipped", 94 * 87 * 72, {24, 24}, true, std::nullopt},
        {"an empty file", 0, {16, 16}, true, std::nullopt},
        {"one cell", 32, {16, 16}, true, std::nullopt},
        {"one byte more than the grid", 94 * 94 * 32 + 1, {16, 16}, false, std::nullopt},
        {"HZK16 read at 12 dots", 94 * 94 * 32, {12, 12}, false, CellSize{16, 16}},
        {"HZK12 read at 16 dots", 94 * 94 * 24, {16, 16}, true, CellSize{12, 12}},
        {"HZK12 read at 16x12 dots, cells of the same bytes",
         94 * 94 * 24,
         {16, 12},
         true,
         std::nullopt},
        {"HZK24 read at 16 dots", 94 * 87 * 72, {16, 16}, false, CellSize{24, 24}},
    };
    for (const Case& c : cases) {
        const GridLengthCheck check = CheckGridLength(c.length, c.cell);
        EXPECT_EQ(check.wholeCells, c.wholeCells) << c.name;
        EXPECT_EQ(check.likelyCell, c.likelyCell) << c.name;
    }
}

}  // namespace
}  // namespace drelvo
