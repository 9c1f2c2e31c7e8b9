#include "glyph/options/job_from_options.h"

#include <algorithm>
#include <string>

#include "glyph/output/storage.h"
#include "glyph/pictures/picture_dots.h"

namespace drelvo {
namespace {

/// The entry of `table` named `name`, which the value checks have made sure of.
template <typename Table>
const auto& Find(const Table& table, std::string_view name) {
    return *std::ranges::find_if(table, [&](const auto& entry) { return entry.name == name; });
}

/// The scan mode with what --bytes, --bit-order and --negative change in it.
Layout LayoutOf(const Options& options) {
    const Layout& preset = *FindLayout(options.layout);
    LayoutRule rule = preset.rule;
    if (options.bytes) {
        rule.direction = Find(ByteDirections(), *options.bytes).direction;
        rule.firstByteOfRowReversed = false;  // the Dias wiring belongs to its rows
    }
    if (options.bitOrder) rule.bitOrder = Find(BitOrders(), *options.bitOrder).value;
    if (options.bitsPerDot) rule.bitsPerDot = std::stoi(*options.bitsPerDot);
    rule.negative = rule.negative || options.negative;
    return rule == preset.rule ? preset : CustomLayout(rule);
}

/// The file name of `path`, as the table includes it.
std::string FileNameOf(const std::string& path) {
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.rfind('/');
#endif
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// The words of --storage: a target's, or the words given.
std::string StorageWords(const std::string& storage) {
    const Storage* preset = FindStorage(storage);
    return preset ? std::string(preset->words) : storage;
}

}  // namespace

ConversionJob JobFromOptions(const Options& options) {
    ConversionJob job;
    job.text = options.text;
    job.textEncoding = Find(kTextEncodings, options.encoding).value;
    job.everyCharacter = options.all;
    job.files = options.inputs;
    if (options.inputEncoding != "auto") {
        job.fileEncoding = Find(kTextEncodings, options.inputEncoding).value;
    }
    job.verbose = options.verbose;
    job.selection.skipAscii = options.skipAscii;
    job.selection.unique = options.unique;
    job.selection.sortByCode = options.sort;
    job.selection.codes = Find(kIndexCodes, options.codes).value;
    job.skipMissing = options.skipMissing;
    job.fontPath = options.fontPath;
    job.cell = *ParseSize(options.size);
    job.face = options.face;
    job.offset = *ParseOffset(options.offset);
    job.widths = Find(kGlyphWidths, options.widths).value;
    job.asciiFontPath = options.asciiFontPath;
    job.layout = LayoutOf(options);
    // Grey levels are kept crisp by the auto-hinter fitting their rows; black and white keeps
    // every stroke unhinted.
    job.hinting = options.hinting                  ? Find(kHintings, *options.hinting).value
                  : job.layout.rule.bitsPerDot > 1 ? Hinting::Auto
                                                   : Hinting::None;
    job.writer = FindWriter(options.format);
    job.style.name = options.name;
    job.style.storage = StorageWords(options.storage);
    if (options.headerPath) job.style.header = FileNameOf(*options.headerPath);
    job.style.lookup = options.lookup;
    job.strings = options.strings;
    job.style.assembler = Find(kAssemblerSyntaxes, options.assembler).value;
    if (options.fallback) job.style.fallback = *options.fallback;
    if (options.boxes) job.style.boxes = Find(kGlyphBoxes, *options.boxes).value;
    job.style.compressed = options.compress;
    // A font for a graphics library keeps every glyph whole where the font draws it; one whose
    // glyphs are kept as whole cells has them fitted to the cell as a table's are.
    if (job.writer->ownBoxes && job.style.boxes != GlyphBoxes::Cell) {
        job.room = RoomAround(job.cell);
    }
    job.pictures = options.pictures;
    job.pictureRule.quarterTurns = std::stoi(options.rotate) / 90;
    job.pictureRule.mirrored = options.mirror;
    job.pictureRule.flipped = options.flip;
    if (options.pictureSize) job.pictureRule.size = ParsePictureSize(*options.pictureSize);
    job.pictureRule.stretch = options.stretch;
    job.pictureRule.invert = options.invert;
    job.pictureRule.dithering = Find(kDitherings, options.dither).value;
    job.pictureRule.threshold = std::stoi(options.threshold);
    job.pictureRule.bitsPerDot = job.layout.rule.bitsPerDot;
    job.style.encoding = job.textEncoding;
    job.style.preview = options.preview;
    return job;
}

}  // namespace drelvo
