// Every character of a text and of files, as one table.
#include <algorithm>

#include "base/file_system.h"
#include "glyph/fonts/font_location.h"
#include "glyph/fonts/open_font.h"
#include "glyph/jobs/input_texts.h"
#include "glyph/jobs/job.h"
#include "glyph/jobs/job_messages.h"

namespace drelvo {
namespace {

/// The warnings on the glyphs a table has: cut short by the font file's end, or clipped.
void WarnOfDamagedGlyphs(const ConversionJob& job, const std::string& fontPath, JobResult& result) {
    const GlyphTable& table = result.table;
    for (const TableGlyph& glyph : table.glyphs) {
        const TextCharacter& character = table.CharacterOf(glyph);
        // One glyph may get both warnings, this one first. The place in the file is worked out
        // from the GBK bytes and job.cell, the font's own cell; the room that CellWithRoom adds
        // belongs to the table and would shift the offsets.
        if (glyph.cutShort) {
            // Printable ASCII came from the ASCII font, when there is one.
            const std::string& cutFont =
                job.asciiFontPath && IsPrintableAscii(character) ? *job.asciiFontPath : fontPath;
            result.messages.push_back(
                {.kind = MessageKind::Warning,
                 .at = character.at,
                 .words = CutShortWarning(DecodeCharacter(character.gbk).code,
                                          Shown(character, glyph.code), cutFont, job.cell)});
        }
        if (glyph.clipped) {
            JobMessage message{.kind = MessageKind::Warning, .at = character.at};
            message.words.reserve(96);  // the warning's room at once
            AppendClippedWarning(message.words, Shown(character, glyph.code), table.cell,
                                 job.offset != GlyphOffset{});
            result.messages.push_back(std::move(message));
        }
    }
}

}  // namespace

// Reads the texts, sorts the characters, builds the table from the font, and only then judges it.
// Each early return leaves succeeded unset with the reason in the messages, so a caller must look
// at succeeded and not at whether the table has glyphs. result.failure is set for font errors
// alone; characters without a glyph are told by their messages.
JobResult RunTableJob(const ConversionJob& job, std::istream& standardInput) {
    JobResult result;
    InputRequest request;
    // Without everyCharacter the text is not part of the table, and only the files are read.
    if (job.everyCharacter) request.text = job.text;
    request.textEncoding = job.textEncoding;
    request.files = job.files;
    request.fileEncoding = job.fileEncoding;
    request.selection = job.selection;
    request.verbose = job.verbose;
    request.lines = job.strings;
    // ReadInputTexts is handed the messages to fill itself, so the return below adds none.
    std::optional<InputTexts> sources = ReadInputTexts(request, standardInput, result.messages);
    if (!sources) return result;
    // Only the names and the characters are moved out. The lines and their characters stay in
    // `sources` until the strings are spelled near the end.
    result.sourceNames = std::move(sources->names);
    std::vector<TextCharacter> characters = std::move(sources->characters);
    SortByCode(characters, job.selection);

    const std::string fontPath = job.FontPath();
    // Declared outside the try because the font is closed at its end, while the description is
    // wanted for result.font.
    std::string fontDescription;
    try {
        const std::unique_ptr<FontSource> font = OpenJobFont(job, fontPath, FontReading::WholeGrid);
        fontDescription = font->Description();
        if (!font->OpeningWarning().empty()) {
            result.messages.push_back(
                {.kind = MessageKind::Warning, .words = OpeningWarning(*font)});
        }
        result.table = BuildTable(std::move(characters), *font, CellWithRoom(job.cell, job.room),
                                  job.layout, job.selection.codes, job.widths);
        result.table.room = job.room;
        // Kerning needs the finished table and the open font together, so it cannot wait until
        // after the try.
        if (job.writer->kerns) result.table.kerning = KerningPairsOf(result.table, *font);
    } catch (const GlyphError& error) {
        result.messages.push_back(
            {.cause = error.cause(), .words = FontOpeningMessage(error, fontPath)});
        result.failure = error;
        return result;
    }

    const GlyphTable& table = result.table;
    // All problems are reported before the job gives up, so one run shows every missing character.
    // With skipMissing the same sentence becomes a warning ending in "; left out" and the job goes
    // on. kindBeforePlace matters only then, as a failure has no word for its kind.
    for (const GlyphProblem& problem : table.problems) {
        result.messages.push_back(
            {.kind = job.skipMissing ? MessageKind::Warning : MessageKind::Failure,
             .at = table.CharacterOf(problem).at,
             .cause = problem.error.cause(),
             .words = ProblemMessage(table, problem) + (job.skipMissing ? "; left out" : ""),
             .kindBeforePlace = true});
    }
    if (!table.problems.empty() && !job.skipMissing) {
        result.messages.push_back({.words = NothingWrittenMessage(table.problems.size())});
        return result;
    }
    WarnOfDamagedGlyphs(job, fontPath, result);
    // Reached by an empty input, and also when skipMissing has left out every character.
    if (table.glyphs.empty()) {
        result.messages.push_back(
            {.words = "nothing to convert: no character is left to make a glyph of"});
        return result;
    }
    // A writer without limits of its own has no tableProblem. One that has it is asked only about
    // a table with at least one glyph.
    if (job.writer->tableProblem) {
        if (std::optional<std::string> problem = job.writer->tableProblem(table, job.style)) {
            result.messages.push_back({.words = std::move(*problem)});
            return result;
        }
    }
    // The lambda names a place as "menu.txt:2". It reads result.sourceNames because the names were
    // moved out of `sources` above.
    if (job.strings) {
        result.table.strings = SpellInGlyphs(
            std::move(sources->lines), sources->lineCharacters, table, [&](const TextPosition& at) {
                return result.sourceNames[static_cast<std::size_t>(at.source)] + ":" +
                       std::to_string(at.line);
            });
    }
    const auto codePoints = std::ranges::count_if(
        table.glyphs, [](const TableGlyph& glyph) { return glyph.code.isCodePoint; });
    // Warns only when both kinds of code are present: of 10 glyphs, 3 with code points give the
    // warning, 0 or 10 do not. The count is signed, and the cast comes after the test that it is
    // above zero.
    if (job.writer->index && job.selection.codes == IndexCodes::Gbk && codePoints > 0 &&
        static_cast<std::size_t>(codePoints) < table.glyphs.size()) {
        result.messages.push_back(
            {.kind = MessageKind::Warning,
             .words = MixedCodesWarning(static_cast<std::size_t>(codePoints))});
    }
    // The path as the command gave it; the program's own HZK16 by its name alone, so that the
    // same command makes the same table wherever the program is installed.
    const std::string& namedFont = job.fontPath ? *job.fontPath : std::string(kFontFileName);
    const std::string shownFontPath =
        job.style.encoding == TextEncoding::Gbk ? DisplayPath(namedFont) : OneLine(namedFont);
    result.font = shownFontPath + " (" + fontDescription + ")";
    result.succeeded = true;
    return result;
}

}  // namespace drelvo
