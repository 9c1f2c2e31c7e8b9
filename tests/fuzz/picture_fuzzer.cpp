// Reads pictures of every kind from arbitrary bytes (PNG, BMP, GIF, JPEG, the Netpbm formats)
// and takes them to dots by every rule. Whatever the bytes, reading either gives a picture of
// the sides it says, within the largest, or refuses with PictureError; its dots, laid out and
// read back, are the dots.

#include <cstdint>
#include <span>
#include <string>

#include "glyph/output/layouts.h"
#include "glyph/pictures/picture_dots.h"
#include "glyph/pictures/picture_file.h"
#include "tests/fuzz/fuzz_support.h"

using drelvo::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input: a byte that picks the rule, then the picture file.
    if (size < 1) return 0;
    const std::uint8_t pick = data[0];
    drelvo::PictureFile picture;
    try {
        picture = drelvo::ReadPicture(std::span(data + 1, size - 1));
    } catch (const drelvo::PictureError& error) {
        Check(error.what()[0] != '\0', "a refusal without words");
        return 0;
    }
    Check(picture.width >= 1 && picture.height >= 1 &&
              picture.width <= drelvo::kLargestPictureSide &&
              picture.height <= drelvo::kLargestPictureSide,
          "a picture of sides past the largest");
    const auto dots =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    Check(picture.lightness.size() == dots && picture.opacity.size() == dots,
          "a picture without a value for each dot");

    drelvo::PictureRule rule;
    rule.quarterTurns = pick & 3;
    rule.mirrored = (pick & 4) != 0;
    rule.invert = (pick & 8) != 0;
    rule.dithering = drelvo::kDitherings[(pick >> 4) % drelvo::kDitherings.size()].value;
    rule.bitsPerDot = 1 << ((pick >> 6) & 3);
    // Large pictures are shrunk, so that a run stays quick.
    if (picture.width > 64 || picture.height > 64 || (pick & 0x20) != 0) {
        rule.size = drelvo::CellSize{1 + pick % 64, 1 + (pick >> 2) % 64};
    }
    const drelvo::Coverage levels = drelvo::PictureDots(picture, rule);
    drelvo::LayoutRule layoutRule;
    layoutRule.direction = static_cast<drelvo::ByteDirection>(pick % 4);
    layoutRule.bitsPerDot = rule.bitsPerDot;
    const drelvo::Layout layout{"fuzz", "fuzz", layoutRule};
    std::vector<std::uint8_t> bytes(layout.byteCount(levels.Width(), levels.Height()));
    layout.layOut(levels, bytes);
    Check(layout.readBackCoverage(bytes, levels.Width(), levels.Height()) == levels,
          "a picture's dots read back otherwise");
    return 0;
}
