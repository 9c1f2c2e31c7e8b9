#include "open_font.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "file_system.h"
#include "glyph_error.h"
#include "unifont_hex.h"

#if DRELVO_FREETYPE
#include "freetype_font.h"
#endif

namespace drelvo {
namespace {

/// A kind of font that FreeType reads, told by the bytes its files begin with.
struct FreeTypeKind {
    std::string_view magic;
    std::string_view name;  ///< for messages: "the file begins like NAME"
};

constexpr std::array<FreeTypeKind, 9> kFreeTypeKinds{{
    {std::string_view("\x00\x01\x00\x00", 4), "a TrueType font"},
    {"true", "a TrueType font"},
    {"OTTO", "an OpenType font"},
    {"ttcf", "a TrueType or OpenType collection"},
    {"wOFF", "a WOFF font"},
    {"wOF2", "a WOFF2 font"},
    {"STARTFONT", "a BDF font"},
    {"\x01"
     "fcp",
     "a PCF font"},
    {"\x1f\x8b", "a gzip file (a compressed PCF or BDF font)"},
}};

/// The kind of FreeType font whose first bytes `start` are, if any.
const FreeTypeKind* FreeTypeKindOf(std::span<const std::uint8_t> start) {
    const std::string_view text(reinterpret_cast<const char*>(start.data()), start.size());
    const auto found = std::ranges::find_if(
        kFreeTypeKinds, [&](const FreeTypeKind& kind) { return text.starts_with(kind.magic); });
    return found == kFreeTypeKinds.end() ? nullptr : &*found;
}

/// An HZK grid of `cell`, when the file's length allows one.
std::unique_ptr<FontSource> OpenHzkGrid(const std::string& nativePath, ReadOnlyFile file,
                                        CellSize cell, FontReading reading) {
    const std::uint64_t length = file.Size();
    const GridLengthCheck check = CheckGridLength(length, cell);
    const auto sizeText = [](CellSize size) {
        return std::to_string(size.width) + "x" + std::to_string(size.height);
    };
    const auto sizeOption = [&](CellSize size) {
        return size.width == size.height ? std::to_string(size.width) : sizeText(size);
    };
    if (!check.wholeCells) {
        std::string message = "the file is no HZK grid of " + sizeText(cell) + " cells: its " +
                              std::to_string(length) + " bytes are not a whole number of " +
                              std::to_string(cell.Bytes()) + "-byte cells";
        if (check.likelyCell) {
            message += "; they are whole rows of " + sizeText(*check.likelyCell) +
                       " cells (--size " + sizeOption(*check.likelyCell) + ")";
        }
        throw GlyphError(GlyphError::Cause::FontDamaged, message);
    }
    auto font = std::make_unique<HzkGridFont>(nativePath, std::move(file), cell, reading);
    if (check.likelyCell) {
        font->SetOpeningWarning("the file's " + std::to_string(length) +
                                " bytes are whole rows of " + sizeText(*check.likelyCell) +
                                " cells, not of " + sizeText(cell) + ": was it made for --size " +
                                sizeOption(*check.likelyCell) + "?");
    }
    return font;
}

}  // namespace

bool ReadsFreeTypeFonts() { return DRELVO_FREETYPE != 0; }

std::unique_ptr<FontSource> OpenFont(const std::string& nativePath, CellSize cell, int face,
                                     FontReading reading) {
    std::optional<ReadOnlyFile> file = ReadOnlyFile::Open(nativePath);
    if (!file) {
        throw GlyphError(GlyphError::Cause::FontMissing,
                         "cannot open the font file (it is missing, unreadable or not a "
                         "regular file)");
    }
    // Enough to see past a byte-order mark and blank lines at the start of a .hex file.
    std::array<std::uint8_t, 256> startBuffer{};
    const std::span<const std::uint8_t> start =
        std::span(startBuffer).first(file->ReadAt(0, startBuffer));
    if (LooksLikeUnifontHex(start)) {
        if (face != 0) {
            throw GlyphError(
                GlyphError::Cause::NotInFont,
                "a Unifont .hex file has one face (0), not face " + std::to_string(face));
        }
        return std::make_unique<UnifontHexFont>(nativePath, file->Map(), cell);
    }
    if (const FreeTypeKind* kind = FreeTypeKindOf(start)) {
#if DRELVO_FREETYPE
        // Mapped, not read: a face reads only the parts of the file its glyphs need. A file
        // that only begins like a font is refused, never read as an HZK grid of nonsense.
        return FreeTypeFont::Open(nativePath, file->Map(), cell, face,
                                  "the file begins like " + std::string(kind->name));
#else
        throw GlyphError(GlyphError::Cause::FormatUnsupported,
                         "the file begins like " + std::string(kind->name) +
                             "; this build of drelvo reads HZK grids and GNU Unifont .hex fonts "
                             "only: TrueType, OpenType, BDF and PCF fonts need a build with "
                             "FreeType");
#endif
    }
    if (face != 0) {
        throw GlyphError(GlyphError::Cause::NotInFont,
                         "an HZK grid has one face (0), not face " + std::to_string(face));
    }
    return OpenHzkGrid(nativePath, std::move(*file), cell, reading);
}

}  // namespace drelvo
