#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyph/jobs/job_messages.h"

namespace drelvo {
namespace {

// A message is a value; its line is the place in the texts, the kind and the words, in the
// order drelvo-cli has always printed them.
TEST(JobMessageTest, LinesPlaceTheKindAndTheWords) {
    const std::vector<std::string> sources{"TEXT", "menu.txt"};
    const TextPosition second{1, 2, 5};
    const struct {
        JobMessage message;
        std::string line;
    } cases[] = {
        {{.kind = MessageKind::Note, .words = "menu.txt: read as UTF-8"},
         "menu.txt: read as UTF-8"},
        {{.kind = MessageKind::Failure, .words = "cannot read the standard input"},
         "cannot read the standard input"},
        {{.kind = MessageKind::Warning, .words = "the font is odd"}, "warning: the font is odd"},
        {{.kind = MessageKind::Warning, .at = second, .words = "the glyph is clipped"},
         "menu.txt:2:5: warning: the glyph is clipped"},
        {{.kind = MessageKind::Failure, .at = TextPosition{0, 1, 3}, .words = "€ lacks a cell"},
         "TEXT:1:3: € lacks a cell"},
        {{.kind = MessageKind::Warning,
          .at = second,
          .words = "€ lacks a cell; left out",
          .kindBeforePlace = true},
         "warning: menu.txt:2:5: € lacks a cell; left out"},
    };
    for (const auto& [message, line] : cases) EXPECT_EQ(MessageLine(message, sources), line);
}

}  // namespace
}  // namespace drelvo
