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

/// Whether `content` begins as a font FreeType reads: TrueType, OpenType and their
/// collections, WOFF, BDF, PCF (also gzipped). Anything else is left to the HZK reader, which
/// takes any file.
bool LooksLikeFreeTypeFont(std::span<const std::uint8_t> content) {
    constexpr std::array<std::string_view, 9> kMagic{std::string_view("\x00\x01\x00\x00", 4),
                                                     "true",
                                                     "OTTO",
                                                     "ttcf",
                                                     "wOFF",
                                                     "wOF2",
                                                     "STARTFONT",
                                                     "\x01"
                                                     "fcp",
                                                     "\x1f\x8b"};
    const std::string_view start(reinterpret_cast<const char*>(content.data()),
                                 std::min<std::size_t>(content.size(), 16));
    return std::ranges::any_of(kMagic,
                               [&](std::string_view magic) { return start.starts_with(magic); });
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
    std::array<std::uint8_t, 16> start{};
    const std::size_t read = file->ReadAt(0, start);
    if (LooksLikeUnifontHex(std::span(start).first(read))) {
        if (face != 0) {
            throw GlyphError(
                GlyphError::Cause::NotInFont,
                "a Unifont .hex file has one face (0), not face " + std::to_string(face));
        }
        std::string content(static_cast<std::size_t>(file->Size()), '\0');
        content.resize(file->ReadAt(
            0, std::span(reinterpret_cast<std::uint8_t*>(content.data()), content.size())));
        return std::make_unique<UnifontHexFont>(nativePath, std::move(content), cell);
    }
    if (LooksLikeFreeTypeFont(std::span(start).first(read))) {
#if DRELVO_FREETYPE
        // Mapped, not read: a face reads only the parts of the file its glyphs need.
        if (auto font = FreeTypeFont::Open(nativePath, file->Map(), cell, face)) return font;
#else
        throw GlyphError(GlyphError::Cause::FormatUnsupported,
                         "this build of drelvo reads HZK grids and GNU Unifont .hex fonts "
                         "only; TrueType, OpenType, BDF and PCF fonts need a build with "
                         "FreeType");
#endif
    }
    if (face != 0) {
        throw GlyphError(GlyphError::Cause::NotInFont,
                         "an HZK grid has one face (0), not face " + std::to_string(face));
    }
    return std::make_unique<HzkGridFont>(nativePath, std::move(*file), cell, reading);
}

}  // namespace drelvo
