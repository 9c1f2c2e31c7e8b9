/*
 * Chooses the path a conversion takes and writes out what it gave. A job goes to the picture,
 * one-glyph or table run, and its result comes back here together with the same job, so running
 * and writing must branch alike on pictures and OneGlyph(). Fonts are built in layers: a reader,
 * blank room around it, an optional second font for ASCII, and the offset outermost.
 */
#include "glyph/jobs/job.h"

#include "base/paths.h"
#include "glyph/fonts/font_location.h"
#include "glyph/fonts/font_with_ascii.h"
#include "glyph/fonts/font_with_room.h"
#include "glyph/fonts/moved_font.h"
#include "glyph/fonts/open_font.h"
#include "glyph/output/c_declarations.h"
#include "glyph/output/terminal_art.h"

namespace drelvo {

std::string ConversionJob::FontPath() const {
    return fontPath ? *fontPath : FontFilePath(ProgramFolder());
}

std::unique_ptr<FontSource> OpenJobFont(const ConversionJob& job, const std::string& fontPath,
                                        FontReading reading) {
    // An HZK grid is given neither face nor hinting. OpenFont's last argument is true for layouts
    // with more than one bit per dot.
    std::unique_ptr<FontSource> font = WithRoomAround(
        job.fontAsHzkGrid ? std::make_unique<HzkGridFont>(fontPath, job.cell, reading)
                          : OpenFont(fontPath, job.cell, job.face, reading, job.hinting,
                                     job.layout.rule.bitsPerDot > 1),
        job.room);
    if (job.asciiFontPath) {
        std::unique_ptr<FontSource> ascii;
        try {
            // Opened with face 0 and cell by cell, whatever `reading` says, but with the same cell
            // and room as the main font, since both serve one table.
            ascii =
                WithRoomAround(OpenFont(*job.asciiFontPath, job.cell, 0, FontReading::CellByCell,
                                        job.hinting, job.layout.rule.bitsPerDot > 1),
                               job.room);
        } catch (const GlyphError& error) {
            // Named as the file it is about, not the main font.
            GlyphError::Facts facts = error.facts();
            // A path that the error already carries is kept; only an empty one is filled in.
            if (facts.path.empty()) facts.path = *job.asciiFontPath;
            throw GlyphError(error.cause(), error.what(), facts);
        }
        font = std::make_unique<FontWithAscii>(std::move(font), std::move(ascii));
    }
    // Applied last, so the offset moves the ASCII glyphs too; a zero offset adds no layer.
    if (job.offset == GlyphOffset{}) return font;
    return std::make_unique<MovedFont>(std::move(font), job.offset);
}

JobResult RunJob(const ConversionJob& job, std::istream& standardInput) {
    // Pictures win over a text or files set in the same job, and the output functions below test
    // them first as well.
    if (!job.pictures.empty()) return RunPictureJob(job);
    return job.OneGlyph() ? RunOneGlyphJob(job) : RunTableJob(job, standardInput);
}

void WriteJobOutput(const ConversionJob& job, const JobResult& result, const TextSink& sink) {
    // This guard also protects the one-glyph branch, which takes the first glyph and character
    // without checking that there is one.
    if (!result.succeeded) return;
    if (!job.pictures.empty()) {
        job.writer->writePictures(result.pictures, job.style, sink);
        return;
    }
    if (job.OneGlyph()) {
        // The glyph drawn is read back from the bytes, so a wrong layout shows.
        const Bitmap readBack =
            job.layout.readBack(result.table.BytesOf(0), job.cell.width, job.cell.height);
        const bool grey = job.layout.rule.bitsPerDot > 1;
        // With one bit per dot the levels are made from the bitmap, so writeArt gets a Coverage
        // either way.
        const Coverage levels = grey ? job.layout.readBackCoverage(result.table.BytesOf(0),
                                                                   job.cell.width, job.cell.height)
                                     : Coverage::Of(readBack);
        const Writer& writer = *job.writer;
        if (!writer.bytes) {
            const TextCharacter& first = result.table.characters.front();
            const CharacterBytes& shown =
                job.style.encoding == TextEncoding::Gbk ? first.gbk : first.utf8;
            sink(shown.String() + " " + CodeText(result.table.glyphs.front().code) + "\n" +
                 (grey ? TerminalArt(levels, job.style.encoding)
                       : TerminalArt(readBack, job.style.encoding)));
        } else if (!writer.text) {
            // Passed on exactly as it is, with no line break added, unlike the branches below.
            sink(result.glyphText);
        } else if (job.style.preview) {
            sink(result.glyphText + "\r\n" + writer.writeArt(levels, "\r\n"));
        } else {
            sink(result.glyphText + "\n");
        }
        return;
    }
    // Copied because the job is const and the font's name is known only from the run.
    TableStyle style = job.style;
    style.font = result.font;
    job.writer->writeTable(result.table, style, sink);
}

std::string JobHeader(const ConversionJob& job, const JobResult& result) {
    if (!job.pictures.empty()) return CPicturesHeader(result.pictures, job.style);
    return CHeader(result.table, job.style);
}

}  // namespace drelvo
