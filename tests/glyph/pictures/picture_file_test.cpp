#include "glyph/pictures/picture_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/glyph/pictures/write_pictures.h"

namespace drelvo {
namespace {

std::span<const std::uint8_t> Bytes(const std::string& file) {
    return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

// A 4x2 picture: black, white, dark and light grey on top; the colours below, whose
// lightness is their luminance.
const std::vector<std::uint8_t> kGrey = {0, 255, 64, 192, 76, 150, 29, 255};

// Every format gives the same dots: those stb_image_write writes (PNG, BMP, JPEG at its best)
// and the Netpbm ones written by hand, plain and raw, a grey of 16 bits too; colours become
// their lightness.
TEST(PictureFileTest, EveryFormatGivesTheSameLightness) {
    const std::vector<std::uint8_t> colour = {0,   0, 0, 255, 255, 255, 64, 64, 64,  192, 192, 192,
                                              255, 0, 0, 0,   255, 0,   0,  0,  255, 255, 255, 255};
    struct Case {
        std::string name;
        std::string file;
        int tolerance = 0;
    };
    std::string p5 = "P5\n# a comment\n4 2\n255\n";
    p5.append(kGrey.begin(), kGrey.end());
    std::string p6 = "P6 4 2 255\n";
    p6.append(colour.begin(), colour.end());
    std::string p5wide = "P5 4 2 65535\n";
    for (const std::uint8_t value : kGrey)
        p5wide += {static_cast<char>(value), static_cast<char>(value)};
    const Case cases[] = {
        {"png", testing::WrittenPicture("png", 4, 2, 1, kGrey)},
        {"png of colour", testing::WrittenPicture("png", 4, 2, 3, colour)},
        {"bmp", testing::WrittenPicture("bmp", 4, 2, 3, colour)},
        {"jpeg", testing::WrittenPicture("jpg", 4, 2, 1, kGrey), 3},
        {"plain pgm", "P2\n4 2\n255\n0 255 64 192\n76 150 29 255\n"},
        {"raw pgm", p5},
        {"raw pgm of 16 bits", p5wide},
        {"plain ppm",
         "P3 4 2 255\n0 0 0 255 255 255 64 64 64 192 192 192\n"
         "255 0 0 0 255 0 0 0 255 255 255 255\n"},
        {"raw ppm", p6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureFile picture = ReadPicture(Bytes(c.file));
        ASSERT_EQ(picture.width, 4);
        ASSERT_EQ(picture.height, 2);
        for (std::size_t n = 0; n < kGrey.size(); ++n) {
            EXPECT_LE(std::abs(picture.lightness[n] - kGrey[n]), c.tolerance + 1) << n;
            EXPECT_EQ(picture.opacity[n], 255);
        }
    }
}

// PBM's 1 is black, in both of its forms; a PNG's opacity comes with its greys.
TEST(PictureFileTest, BitsAndOpacity) {
    std::string raw = "P4\n10 2\n";
    raw += {'\xc0', '\x40', '\x00', '\x00'};  // the first two dots, and the tenth, black
    for (const std::string& file :
         {std::string("P1\n10 2\n1100000001\n0 0 0 0 0 0 0 0 0 0\n"), raw}) {
        const PictureFile picture = ReadPicture(Bytes(file));
        ASSERT_EQ(picture.width, 10);
        EXPECT_EQ(picture.lightness[0], 0);
        EXPECT_EQ(picture.lightness[1], 0);
        EXPECT_EQ(picture.lightness[2], 255);
        EXPECT_EQ(picture.lightness[9], 0);
        EXPECT_EQ(picture.lightness[10], 255);
    }
    const PictureFile clear =
        ReadPicture(Bytes(testing::WrittenPicture("png", 2, 1, 2, {10, 0, 200, 128})));
    EXPECT_EQ(clear.lightness, (std::vector<std::uint8_t>{10, 200}));
    EXPECT_EQ(clear.opacity, (std::vector<std::uint8_t>{0, 128}));
}

/// A GIF of `images` 1x1 images: its header, a colour table of two, then each image.
std::string Gif(int images) {
    std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13);
    gif += std::string("\x00\x00\x00\xff\xff\xff", 6);
    for (int n = 0; n < images; ++n) {
        gif += std::string("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);  // a delay, as animations have
        gif += std::string("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
        gif += std::string("\x02\x02\x44\x01\x00", 5);
    }
    return gif + "\x3b";
}

// A bad file is refused with one reason, before its dots are decoded where its header is at
// fault: a picture that says it is 100,000 dots wide takes no memory for them.
TEST(PictureFileTest, BadFilesAreRefusedWithTheirReason) {
    std::string huge = testing::WrittenPicture("png", 1, 1, 1, {0});
    // IHDR's width and height, past the signature and the chunk's length and type.
    huge.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    // A Huffman table whose counts add up to more codes than a byte has values, which the
    // decoder would write past its table.
    std::string overfull =
        testing::WrittenPicture("jpg", 8, 8, 1, std::vector<std::uint8_t>(64, 7));
    const std::size_t table = overfull.find("\xff\xc4");
    ASSERT_NE(table, std::string::npos);
    overfull.replace(table + 5, 16, std::string(16, '\x20'));
    std::string cut = testing::WrittenPicture("png", 8, 8, 1, std::vector<std::uint8_t>(64, 7));
    cut.resize(cut.size() / 2);
    const std::pair<std::string, std::string> cases[] = {
        {"", "no picture that drelvo reads"},
        {"just words", "no picture that drelvo reads"},
        {std::string("\x89PNG\r\n\x1a\n", 8), "the PNG file is damaged"},
        {cut, "the PNG file is damaged"},
        {huge, "100000 x 100000 dots, past the 4096 x 4096"},
        {Gif(2), "more than one picture (an animation)"},
        {overfull, "a Huffman table holds more codes than it can"},
        {"P5 100000 2 255\n", "100000 x 2 dots, past"},
        {"P2 2 2 255 0 1 2", "ends before its dots do"},
        {"P5 2 2 255\n\x01", "ends before its dots do"},
        {"P2 2 1 0\n0 0", "its largest value is 0"},
        {"P2 2 1 15\n0 16", "a value 16 is past its largest, 15"},
        {"P1 2 1 0 2", "neither 0 nor 1"},
        {"P2 x", "a number was expected"},
        {"P2 0 4 255", "no dots"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(reason);
        try {
            (void)ReadPicture(Bytes(file));
            ADD_FAILURE() << "read";
        } catch (const PictureError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(ReadPicture(Bytes(Gif(1))).width, 1);  // a GIF of one picture is read
}

}  // namespace
}  // namespace drelvo
