/*
 * Words the errors and warnings of drelvo-cli and prints them. FailureMessage explains a failed
 * conversion of one character and ProblemMessage a glyph missing from a table; both pick the
 * wording by the error's cause and share OutsideGridMessage. The other builders supply warnings,
 * positions and names for characters and fonts. They return plain strings that may hold control
 * characters from paths or input; Report escapes those through OneLine as it prints.
 */
#include "messages.h"

#include "file_system.h"
#include "gbk_text.h"
#include "open_font.h"

namespace drelvo::cli {

// Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable, while control characters become
// visible escapes. An escape byte 0x1B, for example, splits into the digits 1 and b and comes out
// as \x1b.
std::string OneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kDigits[] = "0123456789abcdef";
            line += "\\x";
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0x0F];
        } else {
            line += c;
        }
    }
    return line;
}

// The newline written here is the only one in the output, so a message takes one line whatever a
// file name in it contains.
void Report(std::ostream& err, std::string_view message) {
    err << "drelvo-cli: " << OneLine(message) << '\n';
}

namespace {

std::string OutsideGridMessage(const CharCode& code, const std::string& shownCharacter,
                               CellSize cell) {
    // A negative offset has a plain explanation of its own. Any other code that ends up here is
    // described as having no cell of its own.
    const std::int32_t offset = FontOffset(code, cell);
    std::string message =
        shownCharacter + " lies outside the GB2312 grid of " + GridName(cell) + ": ";
    if (offset < 0) {
        return message + "its glyph offset " + std::to_string(offset) +
               " is before the start of the font file";
    }
    return message + "it has no cell of its own in the font file";
}

}  // namespace

// A 16x16 cell gives HZK16; a 12x16 cell has no such short name and is described by its sides.
std::string GridName(CellSize cell) {
    if (cell.width == cell.height) return "HZK" + std::to_string(cell.height);
    return "an HZK font of " + std::to_string(cell.width) + "x" + std::to_string(cell.height) +
           " cells";
}

std::string CharacterForMessage(const Conversion& conversion) {
    const std::string_view first =
        std::string_view(conversion.input).substr(0, FirstCharacterLength(conversion.input));
    // Only the first character of the input is shown, in UTF-8 with its code. When it cannot be
    // converted, the code alone names it, so building a message does not fail with a second
    // GlyphError.
    try {
        return Utf8FromGbk(first) + " (" + conversion.character.codeText + ")";
    } catch (const GlyphError&) {
        return conversion.character.codeText;
    }
}

std::string FontMissingMessage(const std::string& fontPath) {
    // A FIFO or device may well exist and be readable, so it gets a reason of its own rather than
    // the general one.
    if (KindOfFile(fontPath) == FileKind::Special) {
        return "cannot open the font file " + fontPath +
               " (it is a FIFO, a device or a socket, not a regular file)";
    }
    return "cannot open the font file " + fontPath + " (it is missing, unreadable or a folder)";
}

std::string FontOpeningMessage(const GlyphError& error, const std::string& fontPath) {
    // The error's own text is dropped for this cause, because FontMissingMessage looks at the path
    // and gives a more exact reason.
    if (error.cause() == GlyphError::Cause::FontMissing) return FontMissingMessage(fontPath);
    return fontPath + ": " + error.what();
}

std::string ClippedWarning(std::string_view shownCharacter, CellSize cell) {
    return "warning: the glyph of " + std::string(shownCharacter) + " does not fit in the " +
           std::to_string(cell.width) + "x" + std::to_string(cell.height) +
           " cell; the dots outside it are left out";
}

std::string FailureMessage(const Conversion& conversion, const std::string& shownFontPath,
                           CellSize cell) {
    // The conversion must have failed: failure is dereferenced without a test.
    const GlyphError& failure = *conversion.failure;
    switch (failure.cause()) {
        case GlyphError::Cause::FontMissing:
            return FontMissingMessage(shownFontPath);
        case GlyphError::Cause::OutsideGrid:
            return OutsideGridMessage(conversion.character.code, CharacterForMessage(conversion),
                                      cell);
        case GlyphError::Cause::ReadFailed:
            return shownFontPath + ": " + failure.what();
        case GlyphError::Cause::NotInFont:
            return CharacterForMessage(conversion) + ": " + failure.what();
        // The remaining causes are put down to the TEXT argument. A new cause that concerns the
        // font needs a case above, or its message would blame the text.
        default:
            return std::string("TEXT: ") + failure.what();
    }
}

std::string CutShortWarning(const CharCode& code, std::string_view shownCharacter,
                            const std::string& shownFontPath, CellSize cell) {
    // The range includes both ends: a 24-byte cell at offset 240 is reported as bytes 240 to 263.
    const std::int32_t offset = FontOffset(code, cell);
    return "warning: the font file " + shownFontPath + " ends before the glyph of " +
           std::string(shownCharacter) + " (bytes " + std::to_string(offset) + " to " +
           std::to_string(offset + cell.Bytes() - 1) + "); the missing dots are left blank";
}

// Gives a prefix such as "TEXT:1:5: " to put before a message. The source number indexes sources
// unchecked, so the list must be the one the positions were made with.
std::string Place(const TextPosition& at, const std::vector<std::string>& sources) {
    return sources[static_cast<std::size_t>(at.source)] + ":" + std::to_string(at.line) + ":" +
           std::to_string(at.column) + ": ";
}

std::string Shown(const TextCharacter& character, GlyphCode code) {
    // A character without a UTF-8 form is shown by its code alone.
    return character.utf8.empty() ? CodeText(code)
                                  : character.utf8.String() + " (" + CodeText(code) + ")";
}

std::string ProblemMessage(const GlyphTable& table, const GlyphProblem& problem) {
    const TextCharacter& character = table.CharacterOf(problem);
    // This has to come first: such a character may have no code at all, and the line below
    // dereferences one.
    if (character.problem) return problem.error.what();
    // A character without a problem of its own has a code of one kind or the other.
    const GlyphCode code = problem.code ? *problem.code : *CodeOf(character, IndexCodes::Gbk);
    if (problem.error.cause() == GlyphError::Cause::OutsideGrid) {
        // The grid position is worked out again from the character's GBK bytes, since the problem
        // holds a single code and not the CharCode that FontOffset takes.
        return OutsideGridMessage(DecodeCharacter(character.gbk).code, Shown(character, code),
                                  table.cell);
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

}  // namespace drelvo::cli
