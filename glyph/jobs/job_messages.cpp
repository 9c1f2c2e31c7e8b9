/*
 * Puts what went wrong or is in doubt in a job into sentences, and joins a message's place, kind
 * and words into a line. The functions that make sentences leave out the place and "warning: ";
 * AppendMessageLine adds both from the JobMessage. Where a table may need thousands of texts, an
 * Append form writes into the caller's string and the returning form only wraps it. ProblemMessage
 * picks its sentence by the error's cause and hands the grid's case to OutsideGridMessage. Nothing
 * here keeps state between calls.
 */
#include "glyph/jobs/job_messages.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/file_system.h"
#include "base/gbk_text.h"
#include "glyph/fonts/open_font.h"

namespace drelvo {

// Bytes from 0x80 up pass unchanged, so UTF-8 characters stay whole. A backslash is not escaped
// either: a typed \n and a real line break come out alike, so the result is for reading and cannot
// be turned back.
void AppendOneLine(std::string& line, std::string_view text) {
    const auto isControl = [](char c) {
        // Where char is signed, a byte such as 0xE4 is negative and would count as below 0x20
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    };
    // Most texts have nothing to escape, and go in whole.
    const auto firstControl = std::ranges::find_if(text, isControl);
    line.append(text.begin(), firstControl);
    // With no control character firstControl is the end, and the loop does not run.
    for (auto at = firstControl; at != text.end(); ++at) {
        const char c = *at;
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (isControl(c)) {
            constexpr char kDigits[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            line += "\\x";
            // The high half goes first and always takes a digit: byte 0x1B becomes \x1b, byte 0x01
            // becomes \x01.
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0x0F];
        } else {
            line += c;
        }
    }
}

std::string OneLine(std::string_view text) {
    std::string line;
    AppendOneLine(line, text);
    return line;
}

std::string OutsideGridMessage(const GlyphError& error, const std::string& shownCharacter,
                               CellSize cell) {
    std::string message =
        shownCharacter + " lies outside the GB2312 grid of " + GridName(cell) + ": ";
    // Only a negative offset gets these words. An error without an offset, or with one of zero or
    // more, falls through to the sentence about the missing cell.
    if (const std::optional<std::int64_t> offset = error.facts().offset; offset && *offset < 0) {
        return message + "its glyph offset " + std::to_string(*offset) +
               " is before the start of the font file";
    }
    return message + "it has no cell of its own in the font file";
}

std::string GridName(CellSize cell) {
    // The result is set after "grid of ", so the longer form brings its own article: 16x16 gives
    // "HZK16", 12x16 gives "an HZK font of 12x16 cells".
    if (cell.width == cell.height) return "HZK" + std::to_string(cell.height);
    return "an HZK font of " + std::to_string(cell.width) + "x" + std::to_string(cell.height) +
           " cells";
}

std::string FontMissingMessage(const std::string& fontPath) {
    if (KindOfFile(fontPath) == FileKind::Special) {
        return "cannot open the font file " + fontPath +
               " (it is a FIFO, a device or a socket, not a regular file)";
    }
    return "cannot open the font file " + fontPath + " (it is missing, unreadable or a folder)";
}

std::string FontOpeningMessage(const GlyphError& error, const std::string& fontPath) {
    // A path held by the error goes before fontPath in both branches, because a job may have a
    // second font for ASCII and the one that failed need not be fontPath. fontPath stands in when
    // the error has none.
    if (error.cause() == GlyphError::Cause::FontMissing) {
        return FontMissingMessage(error.facts().path.empty() ? fontPath : error.facts().path);
    }
    return (error.facts().path.empty() ? fontPath : error.facts().path) + ": " + error.what();
}

void AppendClippedWarning(std::string& message, std::string_view shownCharacter, CellSize cell,
                          bool moved) {
    // Fonts move a glyph that fits into the cell, so what is cut is larger than the cell, or
    // was moved out of it by the offset.
    message += "the glyph of ";
    message += shownCharacter;
    // The jobs pass `moved` as whether the job has an offset at all, not whether this glyph would
    // have fitted without it.
    message += moved ? " does not fit in the " : " is larger than the ";
    message += std::to_string(cell.width);
    message += 'x';
    message += std::to_string(cell.height);
    message += moved ? " cell where --offset moves it; the dots outside it are left out"
                     : " cell; the dots outside it are left out (another font or --size may "
                       "keep them)";
}

std::string ClippedWarning(std::string_view shownCharacter, CellSize cell, bool moved) {
    std::string warning;
    AppendClippedWarning(warning, shownCharacter, cell, moved);
    return warning;
}

std::string OpeningWarning(const FontSource& font) {
    return font.Path() + ": " + font.OpeningWarning();
}

std::string NothingWrittenMessage(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " character has" : " characters have") +
           " no glyph; nothing was written (--skip-missing leaves them out)";
}

std::string MixedCodesWarning(std::size_t codePoints) {
    // GBK codes and code points are numbers of two kinds: they may meet in one index.
    return std::to_string(codePoints) +
           (codePoints == 1 ? " character that code page 936 lacks goes by its"
                            : " characters that code page 936 lacks go by their") +
           " Unicode code point, the others by their GBK code; --code unicode gives every "
           "glyph its code point";
}

std::string BeyondTheFirstCharacterWarning(std::size_t characters) {
    // Said, so that a user who meant them all learns of --all.
    return "TEXT has " + std::to_string(characters) +
           " characters and only the first is converted (--all converts every one)";
}

std::string CutShortWarning(const CharCode& code, std::string_view shownCharacter,
                            const std::string& shownFontPath, CellSize cell) {
    // The range in the message includes both ends, hence the - 1: a cell of 32 bytes at offset 64
    // is "bytes 64 to 95".
    const std::int32_t offset = FontOffset(code, cell);
    return "the font file " + shownFontPath + " ends before the glyph of " +
           std::string(shownCharacter) + " (bytes " + std::to_string(offset) + " to " +
           std::to_string(offset + cell.Bytes() - 1) + "); the missing dots are left blank";
}

void AppendMessageLine(std::string& line, const JobMessage& message,
                       const std::vector<std::string>& sourceNames) {
    const std::string_view kind = message.kind == MessageKind::Warning ? "warning: " : "";
    const auto appendPlace = [&] {
        if (!message.at) return;
        line += sourceNames[static_cast<std::size_t>(message.at->source)];
        for (const int number : {message.at->line, message.at->column}) {
            // A 32-bit int needs at most 11 characters with its sign, so to_chars cannot run out
            // of room and its error code is not looked at. The digits go straight into the line
            // without a string for each number.
            std::array<char, 16> digits;
            line += ':';
            line.append(digits.data(),
                        std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
        }
        line += ": ";
    };
    if (message.kindBeforePlace) {
        line += kind;
        appendPlace();
    } else {
        appendPlace();
        line += kind;
    }
    line += message.words;
}

std::string MessageLine(const JobMessage& message, const std::vector<std::string>& sourceNames) {
    std::string line;
    AppendMessageLine(line, message, sourceNames);
    return line;
}

std::string Shown(const TextCharacter& character, GlyphCode code) {
    // Without a UTF-8 form the code stands alone, with no brackets round it.
    return character.utf8.empty() ? CodeText(code)
                                  : character.utf8.String() + " (" + CodeText(code) + ")";
}

std::string ProblemMessage(const GlyphTable& table, const GlyphProblem& problem) {
    const TextCharacter& character = table.CharacterOf(problem);
    // This has to come before the code is looked up: CodeOf is dereferenced below without a check,
    // which holds only for characters that have no problem of their own.
    if (character.problem) return problem.error.what();
    // A character without a problem of its own has a code of one kind or the other.
    const GlyphCode code = problem.code ? *problem.code : *CodeOf(character, IndexCodes::Gbk);
    if (problem.error.cause() == GlyphError::Cause::OutsideGrid) {
        return OutsideGridMessage(problem.error, Shown(character, code), table.cell);
    }
    if (problem.error.cause() == GlyphError::Cause::NotInCodePage936) {
        // Only the fonts this build reads are worth suggesting.
        return Shown(character, code) +
               " has no code in code page 936 (GBK), which an HZK font is indexed by; " +
               (ReadsFreeTypeFonts() ? "a TrueType, OpenType, BDF or PCF font"
                                     : "a GNU Unifont .hex font") +
               " (--font) may have it";
    }
    return Shown(character, code) + ": " + problem.error.what();
}

}  // namespace drelvo
