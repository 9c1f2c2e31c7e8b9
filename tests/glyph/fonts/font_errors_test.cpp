#include "glyph/fonts/font_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace drelvo {
namespace {

// What the system refuses while a font is read comes out as the library's error of a read
// that failed, naming the font, in the words every kind of font has for it.
TEST(FontErrorsTest, TheSystemsRefusalNamesTheFont) {
    const struct {
        std::system_error refusal;
        std::string words;
    } cases[] = {
        {std::system_error(EIO, std::generic_category()),
         std::string("cannot read the font file: ") + std::strerror(EIO)},
        {std::system_error(std::make_error_code(std::errc::file_too_large)),
         "the font file is too large to read"},
    };
    for (const auto& c : cases) {
        try {
            ReadingFont("fonts/a.ttf", [&]() -> int { throw c.refusal; });
            ADD_FAILURE() << "nothing thrown for " << c.words;
        } catch (const GlyphError& error) {
            EXPECT_EQ(error.cause(), GlyphError::Cause::ReadFailed);
            EXPECT_EQ(error.what(), c.words);
            EXPECT_EQ(error.facts().path, "fonts/a.ttf");
        }
    }
    // What reads well is passed on.
    EXPECT_EQ(ReadingFont("fonts/a.ttf", [] { return 7; }), 7);
}

}  // namespace
}  // namespace drelvo
