// The first character of a text as one glyph, the whole text in its comment: a table of one
// row, written as a single glyph's text.
#include "base/gbk_text.h"
#include "glyph/fonts/open_font.h"
#include "glyph/jobs/job.h"
#include "glyph/jobs/job_messages.h"

namespace drelvo {
namespace {

/// The first character of a text of code page 936 bytes checked before; an empty text stands
/// for " ".
TextCharacter FirstOfGbk(std::string_view gbk) {
    if (gbk.empty()) gbk = " ";
    TextCharacter first;
    first.bytes = first.gbk = gbk.substr(0, FirstCharacterLength(gbk));
    first.codePoint = CodePointOfGbk(first.gbk).value_or(0);
    try {
        first.utf8 = CharacterBytes(Utf8FromGbk(first.gbk));
    } catch (const GlyphError&) {
    }
    return first;
}

/// The first character of a UTF-8 text checked before, a control character too.
TextCharacter FirstOfUtf8(std::string_view utf8) {
    TextCharacter first;
    first.bytes = first.utf8 =
        utf8.substr(0, Utf8SequenceLength(static_cast<std::uint8_t>(utf8[0])));
    first.codePoint = CodePointOfUtf8(first.utf8);
    try {
        first.gbk = CharacterBytes(GbkFromUtf8(first.utf8));
    } catch (const GlyphError&) {
    }
    return first;
}

/// Why the one glyph has none, in words.
std::string ProblemWords(const GlyphError& error, const TextCharacter& first, GlyphCode code,
                         CellSize cell) {
    switch (error.cause()) {
        case GlyphError::Cause::OutsideGrid:
            return OutsideGridMessage(error, Shown(first, code), cell);
        case GlyphError::Cause::NotInFont:
            return Shown(first, code) + ": " + error.what();
        default:
            return std::string("TEXT: ") + error.what();
    }
}

JobResult Failed(JobResult result, std::string words,
                 std::optional<GlyphError> failure = std::nullopt) {
    JobMessage message{.words = std::move(words)};
    if (failure) message.cause = failure->cause();
    result.messages.push_back(std::move(message));
    result.failure = std::move(failure);
    return result;
}

JobMessage Warning(std::string words) {
    return {.kind = MessageKind::Warning, .words = std::move(words)};
}

}  // namespace

JobResult RunOneGlyphJob(const ConversionJob& job) {
    JobResult result;
    // A library's font is a whole font: it has no text of one glyph.
    if (!job.writer->glyphAlone) {
        result.messages.push_back({.words = "the format " + std::string(job.writer->name) +
                                            " writes a whole font, not one glyph: convert the "
                                            "text as a table"});
        return result;
    }
    const std::string& text = job.text ? *job.text : std::string();
    // The text must be text of its encoding (unless it comes as typed). A character that
    // code page 936 lacks can still come from a font that finds characters by code point,
    // when one is given.
    std::string gbk;
    std::optional<GlyphError> notInCodePage936;
    try {
        if (job.textAsTyped) {
            gbk = text;
        } else if (job.textEncoding == TextEncoding::Gbk) {
            Utf8FromGbk(text);  // only a check: bytes that are not GBK are refused
            gbk = text;
        } else {
            gbk = GbkFromUtf8(text);
        }
    } catch (const GlyphError& error) {
        if (error.cause() != GlyphError::Cause::NotInCodePage936 || !job.fontPath ||
            !IsUtf8(text)) {
            return Failed(std::move(result), std::string("TEXT: ") + error.what(), error);
        }
        notInCodePage936 = error;
    }
    TextCharacter first;
    if (notInCodePage936) {
        result.input = text;
        first = FirstOfUtf8(text);
    } else {
        result.input = gbk.empty() ? " " : gbk;
        try {
            result.firstCode = DecodeCharacter(result.input).code;
        } catch (const GlyphError& error) {
            return Failed(std::move(result), std::string("TEXT: ") + error.what(), error);
        }
        first = FirstOfGbk(result.input);
    }

    const std::string fontPath = job.FontPath();
    std::unique_ptr<FontSource> font;
    try {
        font = OpenJobFont(job, fontPath);
    } catch (const GlyphError& error) {
        if (notInCodePage936 && error.cause() == GlyphError::Cause::FontMissing) {
            return Failed(std::move(result), std::string("TEXT: ") + notInCodePage936->what(),
                          notInCodePage936);
        }
        return Failed(std::move(result), FontOpeningMessage(error, fontPath), error);
    }
    if (notInCodePage936 && !font->FindsByCodePoint()) {
        return Failed(std::move(result), std::string("TEXT: ") + notInCodePage936->what(),
                      notInCodePage936);
    }
    if (!font->OpeningWarning().empty()) result.messages.push_back(Warning(OpeningWarning(*font)));

    try {
        result.table = BuildTable({first}, *font, job.cell, job.layout, IndexCodes::Gbk);
    } catch (const GlyphError& error) {
        return Failed(std::move(result), FontOpeningMessage(error, fontPath), error);
    }
    const GlyphTable& table = result.table;
    if (!table.problems.empty()) {
        const GlyphProblem& problem = table.problems.front();
        return Failed(
            std::move(result),
            ProblemWords(problem.error, first, problem.code.value_or(GlyphCode{}), job.cell),
            problem.error);
    }

    const TableGlyph& glyph = table.glyphs.front();
    if (!job.textAsTyped) {
        const std::size_t characters = TextCharacters(text, job.textEncoding).size();
        if (characters > 1) {
            result.messages.push_back(Warning(BeyondTheFirstCharacterWarning(characters)));
        }
    }
    if (glyph.cutShort) {
        result.messages.push_back(Warning(CutShortWarning(
            DecodeCharacter(first.gbk).code, Shown(first, glyph.code), fontPath, job.cell)));
    }
    if (glyph.clipped)
        result.messages.push_back(Warning(
            ClippedWarning(Shown(first, glyph.code), job.cell, job.offset != GlyphOffset{})));

    // The comment holds the text as it was given: a UTF-8 text is written as it came, not
    // taken to code page 936 and back.
    const Writer& writer = *job.writer;
    const bool utf8 = writer.text && job.style.encoding == TextEncoding::Utf8;
    if (notInCodePage936) {
        result.glyphText = writer.write(text, table.BytesOf(0));
    } else if (utf8 && job.textEncoding == TextEncoding::Utf8 && !job.textAsTyped) {
        result.glyphText = writer.write(text.empty() ? " " : text, table.BytesOf(0));
    } else {
        result.glyphText = writer.write(result.input, table.BytesOf(0));
        if (utf8) result.glyphText = Utf8FromGbk(result.glyphText);
    }
    result.succeeded = true;
    return result;
}

}  // namespace drelvo
