#include "studio/studio_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "studio/studio_fields.h"

namespace drelvo::studio {
namespace {

StudioFields WithHzk16(std::string text) {
    StudioFields fields;
    fields.text = std::move(text);
    fields.fontPath = DRELVO_GENERATED_HZK16;
    return fields;
}

// The fields ask drelvo-cli for one table of the text, each choice as its option; a text file
// takes the text's place, and raw bytes have no comments to draw glyphs in.
TEST(StudioFieldsTest, FieldsAskForTheTableTheyShow) {
    StudioFields fields;
    Options options = OptionsOf(fields);
    EXPECT_EQ(options.text, "汉字ABC");
    EXPECT_TRUE(options.all);
    EXPECT_FALSE(options.fontPath);
    EXPECT_TRUE(options.preview);

    fields.textFile = "menu.txt";
    fields.fontPath = "wqy.ttc";
    fields.face = 2;
    fields.bytes = "columns";
    fields.skipAscii = fields.unique = fields.sort = fields.negative = fields.skipMissing = true;
    fields.format = "bin";
    options = OptionsOf(fields);
    EXPECT_FALSE(options.text);
    EXPECT_FALSE(options.all);
    EXPECT_EQ(options.inputs, std::vector<std::string>{"menu.txt"});
    EXPECT_EQ(options.fontPath, "wqy.ttc");
    EXPECT_EQ(options.face, 2);
    EXPECT_EQ(options.bytes, "columns");
    EXPECT_FALSE(options.bitOrder);
    EXPECT_TRUE(options.skipAscii && options.unique && options.sort && options.negative &&
                options.skipMissing);
    EXPECT_FALSE(options.preview);
}

// Each message of a run is a line; those that name a character of the typed text carry its
// place, warnings too; a usage problem is the one line.
TEST(StudioViewTest, ProblemLinesCarryThePlacesOfTheirCharacters) {
    StudioOutcome outcome = RunStudio(OptionsOf(WithHzk16("A😀B\n汉€")));
    std::vector<ProblemLine> lines = ProblemLines(outcome);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(std::pair(lines[0].line, lines[0].column), std::pair(1, 2));
    EXPECT_EQ(std::pair(lines[1].line, lines[1].column), std::pair(2, 2));
    EXPECT_EQ(lines[2].line, 0);  // "2 characters have no glyph; ..."

    StudioFields skipping = WithHzk16("A😀B");
    skipping.skipMissing = true;
    lines = ProblemLines(RunStudio(OptionsOf(skipping)));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].text.starts_with("warning: TEXT:1:2:"));
    EXPECT_EQ(std::pair(lines[0].line, lines[0].column), std::pair(1, 2));

    StudioFields wrong = WithHzk16("A");
    wrong.size = "99";
    lines = ProblemLines(RunStudio(OptionsOf(wrong)));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, 0);
    EXPECT_NE(lines[0].text.find("--size"), std::string::npos) << lines[0].text;
}

TEST(StudioViewTest, CharacterBytesAtCountsCharactersNotBytes) {
    const std::string text = "A😀B\n汉€\n\nxy";
    using Range = std::optional<std::pair<std::size_t, std::size_t>>;
    const struct {
        int line, column;
        Range bytes;
    } cases[] = {
        {1, 1, std::pair<std::size_t, std::size_t>(0, 1)},
        {1, 2, std::pair<std::size_t, std::size_t>(1, 5)},
        {1, 3, std::pair<std::size_t, std::size_t>(5, 6)},
        {2, 2, std::pair<std::size_t, std::size_t>(10, 13)},
        {4, 2, std::pair<std::size_t, std::size_t>(16, 17)},
        {1, 4, std::nullopt},  // past the line's end
        {3, 1, std::nullopt},  // an empty line
        {5, 1, std::nullopt},  // past the text's end
        {0, 1, std::nullopt},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(CharacterBytesAt(text, entry.line, entry.column), entry.bytes)
            << entry.line << ":" << entry.column;
    }
}

// A long output is shown up to a whole line, never into a character; raw bytes as lines of
// sixteen; what is left out is counted.
TEST(StudioViewTest, OutputShownIsCutAtAWholeLine) {
    EXPECT_EQ(OutputShown("ab\ncd\n", false, 100).text, "ab\ncd\n");
    ShownOutput shown = OutputShown("ab\ncd\nef", false, 6);
    EXPECT_EQ(shown.text, "ab\ncd\n");
    EXPECT_EQ(shown.omitted, 2u);
    shown = OutputShown("汉字汉字", false, 4);  // no line break: cut before the character
    EXPECT_EQ(shown.text, "汉");
    EXPECT_EQ(shown.omitted, 9u);

    std::string bytes(40, '\0');
    bytes[17] = '\xff';
    shown = OutputShown(bytes, true, 1000);
    EXPECT_EQ(shown.omitted, 0u);
    EXPECT_EQ(shown.text.substr(0, 58),
              "00000000  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n");
    EXPECT_NE(shown.text.find("00000010  00 ff 00"), std::string::npos);
    EXPECT_NE(shown.text.find("00000020  00 00 00 00 00 00 00 00\n"), std::string::npos);
    shown = OutputShown(bytes, true, 60);
    EXPECT_EQ(shown.omitted, 24u);
}

}  // namespace
}  // namespace drelvo::studio
