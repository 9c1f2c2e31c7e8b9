#include "glyph/fonts/open_font.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "base/file_system.h"
#include "base/glyph_error.h"
#include "glyph/fonts/font_errors.h"
#include "glyph/fonts/unifont_hex.h"

#if DRELVO_FREETYPE
#include "glyph/fonts/freetype_font.h"
#endif

namespace drelvo {
namespace {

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

/// A font file being opened, and what is asked of it.
struct FontFile {
    const std::string& path;
    const ReadOnlyFile& file;
    CellSize cell;
    int face;
    Hinting hinting;  ///< of an outline font
    bool greyLevels;  ///< outlines drawn in grey levels too
};

std::unique_ptr<FontSource> OpenUnifontHex(const FontFile& font, std::string_view) {
    if (font.face != 0) {
        throw GlyphError(
            GlyphError::Cause::NotInFont,
            "a Unifont .hex file has one face (0), not face " + std::to_string(font.face));
    }
    return std::make_unique<UnifontHexFont>(font.path, font.file.Map(), font.cell);
}

/// Why a font of `kind` cannot be read by a build without FreeType.
[[maybe_unused]] GlyphError WithoutFreeType(std::string_view kind) {
    return GlyphError(GlyphError::Cause::FormatUnsupported,
                      "the file begins like " + std::string(kind) +
                          "; this build of drelvo reads HZK grids and GNU Unifont .hex fonts "
                          "only: TrueType, OpenType, BDF and PCF fonts need a build with FreeType");
}

std::unique_ptr<FontSource> OpenWithFreeType(const FontFile& font, std::string_view kind) {
#if DRELVO_FREETYPE
    // Mapped, not read: a face reads only the parts of the file its glyphs need. A file that
    // only begins like a font is refused, never read as an HZK grid of nonsense.
    return FreeTypeFont::Open(font.path, font.file.Map(), font.cell, font.face,
                              "the file begins like " + std::string(kind), font.hinting,
                              font.greyLevels);
#else
    (void)font;
    throw WithoutFreeType(kind);
#endif
}

std::vector<FontFace> UnifontHexFaces(const FontFile&, std::string_view) {
    return {{0, "GNU Unifont", "", "GNU Unifont .hex", false, {UnifontHexFont::kHeight}}};
}

std::vector<FontFace> FreeTypeFaces(const FontFile& font, std::string_view kind) {
#if DRELVO_FREETYPE
    return FreeTypeFont::Faces(font.file.Map(), "the file begins like " + std::string(kind));
#else
    (void)font;
    throw WithoutFreeType(kind);
#endif
}

bool LooksLikeUnifontHexText(std::string_view start) {
    return LooksLikeUnifontHex(
        std::span(reinterpret_cast<const std::uint8_t*>(start.data()), start.size()));
}

/// A kind of font: how its files begin (the bytes `magic`, or what `beginsLike` sees), and how
/// one is opened. A new kind is an entry here and a FontSource of its own.
struct FontKind {
    std::string_view name;  ///< for messages: "the file begins like NAME"
    std::string_view magic;
    bool (*beginsLike)(std::string_view start);
    std::unique_ptr<FontSource> (*open)(const FontFile& font, std::string_view name);
    std::vector<FontFace> (*faces)(const FontFile& font, std::string_view name);

    bool Matches(std::string_view start) const {
        return beginsLike != nullptr ? beginsLike(start) : start.starts_with(magic);
    }
};

constexpr FontKind kFontKinds[] = {
    {"a GNU Unifont .hex file", {}, LooksLikeUnifontHexText, OpenUnifontHex, UnifontHexFaces},
    {"a TrueType font", std::string_view("\x00\x01\x00\x00", 4), nullptr, OpenWithFreeType,
     FreeTypeFaces},
    {"a TrueType font", "true", nullptr, OpenWithFreeType, FreeTypeFaces},
    {"an OpenType font", "OTTO", nullptr, OpenWithFreeType, FreeTypeFaces},
    {"a TrueType or OpenType collection", "ttcf", nullptr, OpenWithFreeType, FreeTypeFaces},
    {"a WOFF font", "wOFF", nullptr, OpenWithFreeType, FreeTypeFaces},
    {"a WOFF2 font", "wOF2", nullptr, OpenWithFreeType, FreeTypeFaces},
    {"a BDF font", "STARTFONT", nullptr, OpenWithFreeType, FreeTypeFaces},
    {"a PCF font", "\001fcp", nullptr, OpenWithFreeType, FreeTypeFaces},
    {"a gzip file (a compressed PCF or BDF font)", "\x1f\x8b", nullptr, OpenWithFreeType,
     FreeTypeFaces},
};

/// The kind of font whose file begins with `start`; nullptr for an HZK grid, which has no
/// beginning of its own.
const FontKind* KindOf(const ReadOnlyFile& file) {
    // Enough to see past a byte-order mark and blank lines at the start of a .hex file.
    std::array<char, 256> startBuffer{};
    const std::string_view start(
        startBuffer.data(),
        file.ReadAt(
            0, std::span(reinterpret_cast<std::uint8_t*>(startBuffer.data()), startBuffer.size())));
    for (const FontKind& kind : kFontKinds) {
        if (kind.Matches(start)) return &kind;
    }
    return nullptr;
}

}  // namespace

bool ReadsFreeTypeFonts() { return DRELVO_FREETYPE != 0; }

std::unique_ptr<FontSource> OpenFont(const std::string& nativePath, CellSize cell, int face,
                                     FontReading reading, Hinting hinting, bool greyLevels) {
    ReadOnlyFile file = OpenFontFile(nativePath);
    return ReadingFont(nativePath, [&]() -> std::unique_ptr<FontSource> {
        if (const FontKind* kind = KindOf(file)) {
            return kind->open({nativePath, file, cell, face, hinting, greyLevels}, kind->name);
        }
        // Anything else is an HZK grid, the headerless kind, when its length allows one.
        if (face != 0) {
            throw GlyphError(GlyphError::Cause::NotInFont,
                             "an HZK grid has one face (0), not face " + std::to_string(face));
        }
        return OpenHzkGrid(nativePath, std::move(file), cell, reading);
    });
}

std::string FaceNumberProblem(const std::string& text) {
    // Digits alone, and few enough for a number of faces.
    const bool digits = !text.empty() && text.size() < 10 &&
                        std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    return digits ? std::string() : text + " is not a face number (0 or more)";
}

std::vector<FontFace> ListFaces(const std::string& nativePath) {
    const ReadOnlyFile file = OpenFontFile(nativePath);
    return ReadingFont(nativePath, [&]() -> std::vector<FontFace> {
        if (const FontKind* kind = KindOf(file)) {
            return kind->faces({nativePath, file, kHzk16Cell, 0, Hinting::Auto, false}, kind->name);
        }
        // The size is not in the file: it is the one of whose rows the file has the most, up to
        // the grid's 94, since a real HZK file holds nearly all of them.
        FontFace grid{0, "", "", "HZK grid", false, {}};
        const std::uint64_t length = file.Size();
        std::uint64_t mostRows = 0;
        for (int side = kSmallestCellSide; side <= kLargestCellSide; ++side) {
            const auto row = static_cast<std::uint64_t>(kGridSide * CellSize{side, side}.Bytes());
            if (length % row != 0 || length / row > kGridSide || length / row <= mostRows) continue;
            mostRows = length / row;
            grid.bitmaps = {side};
        }
        return {grid};
    });
}

}  // namespace drelvo
