#include "glyph/fonts/freetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "base/gbk_text.h"
#include "base/glyph_error.h"
#include "glyph/fonts/font_errors.h"

namespace drelvo {

struct FreeTypeFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    /// The file, which FreeType reads from as long as the face lives; copies share it.
    std::shared_ptr<const MappedFile> content;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

namespace {

/// FreeType's own words for `error`, from its table of errors.
std::string FreeTypeReason(FT_Error error) {
    struct Entry {
        FT_Error code;
        const char* text;
    };
#undef FTERRORS_H_
#define FT_ERRORDEF(code, value, text) {value, text},
#define FT_ERROR_START_LIST static constexpr Entry kErrors[] = {
#define FT_ERROR_END_LIST \
    }                     \
    ;
#include FT_ERRORS_H
    for (const Entry& entry : kErrors) {
        if (entry.code == error) return entry.text;
    }
    return "FreeType error " + std::to_string(error);
}

/// The error for a font whose file was cut short while it was read.
/// FreeType's 26.6 fixed point rounded to whole dots.
int Dots(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

/// Where the baseline of a line `ascent` over `descent` lies in a cell `height` dots high: the
/// line fitted to the cell, the same for every character of the font.
int Baseline(double ascent, double descent, int height) {
    if (ascent + descent <= 0) return height;
    return static_cast<int>(height * ascent / (ascent + descent) + 0.5);
}

/// Where a CJK face draws its ideographs, in the face's units, from a few ideographs that fill
/// their em box.
struct IdeographInk {
    double middle = 0;  ///< the middle of their ink, up from the baseline
    double right = 0;   ///< how far the middle of their advance lies right of their ink's
};

/// The ideographs, not the face's line, tell where its em box stands: many CJK faces give a
/// Latin line in their OS/2 and hhea tables, which would cut the ideographs, and some draw
/// their ideographs off the middle of their advance (GNU Unifont's half a pixel to the left).
/// Nothing for a face that has none of them.
std::optional<IdeographInk> IdeographInkOf(FT_Face ft) {
    IdeographInk sums;
    int found = 0;
    for (const char32_t ideograph : {U'国', U'田', U'中', U'温', U'字', U'永'}) {
        const FT_UInt index = FT_Get_Char_Index(ft, ideograph);
        if (index == 0 ||
            FT_Load_Glyph(ft, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) !=
                0 ||
            ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
            continue;
        }
        FT_BBox box;
        FT_Outline_Get_CBox(&ft->glyph->outline, &box);
        if (box.yMax <= box.yMin) continue;
        sums.middle += (static_cast<double>(box.yMin) + static_cast<double>(box.yMax)) / 2;
        sums.right += static_cast<double>(ft->glyph->metrics.horiAdvance) / 2 -
                      (static_cast<double>(box.xMin) + static_cast<double>(box.xMax)) / 2;
        ++found;
    }
    if (found == 0) return std::nullopt;
    return IdeographInk{sums.middle / found, sums.right / found};
}

/// How a glyph is loaded and drawn: a strike of the size where the face has one (its
/// hand-made bitmaps), an outline hinted as asked otherwise. In black and white, the font's own
/// hinting can lose whole strokes (Zen Hei's 字 at 16 dots has no bar in 子); the auto-hinter
/// keeps them, each of one weight along its length. In grey levels the auto-hinter fits the
/// outline to the rows only (FreeType's light hinting), which keeps horizontal strokes crisp
/// and leaves the glyph's widths and shapes as drawn.
FT_Int32 LoadFlags(Hinting hinting, bool greyLevels) {
    if (greyLevels) {
        switch (hinting) {
            case Hinting::Auto:
                return FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_FORCE_AUTOHINT;
            case Hinting::Font:
                return FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL;
            case Hinting::None:
                return FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_HINTING;
        }
    }
    constexpr FT_Int32 kBlackAndWhite = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
    switch (hinting) {
        case Hinting::Auto:
            return kBlackAndWhite | FT_LOAD_FORCE_AUTOHINT;
        case Hinting::Font:
            return kBlackAndWhite;
        case Hinting::None:
            return kBlackAndWhite | FT_LOAD_NO_HINTING;
    }
    return kBlackAndWhite;
}

/// The lines of a face at the size of `metrics`, its baseline at row `baseline` of the cell.
FontLines LinesOf(const FT_Size_Metrics& metrics, int baseline) {
    return {.ascent = Dots(metrics.ascender),
            .descent = -Dots(metrics.descender),
            .lineHeight = Dots(metrics.height),
            .baseline = baseline};
}

/// The size a strike is known by, one of the two that Open picks it by: its pixel size, or
/// its line where that is smaller. A BDF font without a PIXEL_SIZE has one reckoned from its
/// points and resolution, often a dot more than its glyphs (16 points at 75 dpi are 17 dots).
int StrikeSize(const FT_Bitmap_Size& strike) {
    const int pixels = Dots(strike.y_ppem);
    return strike.height > 0 && strike.height < pixels ? strike.height : pixels;
}

/// The box of the lit dots of `bitmap`, from its top left.
DotBox InkOf(const FT_Bitmap& bitmap) {
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    int left = width, right = -1, top = rows, bottom = -1;
    for (int row = 0; row < rows; ++row) {
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < width; ++column) {
            const bool lit = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                 ? (line[column / 8] >> (7 - column % 8)) & 1
                                 : line[column] >= 128;
            if (!lit) continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < left) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

FreeTypeFont::FreeTypeFont(std::string nativePath, std::unique_ptr<Face> face, CellSize cell)
    : m_path(std::move(nativePath)), m_face(std::move(face)), m_cell(cell) {}

FreeTypeFont::~FreeTypeFont() = default;

std::unique_ptr<FreeTypeFont> FreeTypeFont::Reopened() const {
    std::unique_ptr<FreeTypeFont> font =
        Open(m_path, m_face->content, m_cell, static_cast<int>(m_face->face->face_index),
             "the file is a font", m_hinting, m_greyLevels);
    font->m_offset = m_offset;
    font->m_room = m_room;
    font->m_lines = m_lines;
    return font;
}

std::unique_ptr<FontSource> FreeTypeFont::Copy() const { return Reopened(); }

std::unique_ptr<FontSource> FreeTypeFont::PlacedAt(GlyphOffset offset) const {
    std::unique_ptr<FreeTypeFont> placed = Reopened();
    placed->m_offset = {m_offset.x + offset.x, m_offset.y + offset.y};
    placed->m_lines.baseline += offset.y;
    return placed;
}

std::unique_ptr<FontSource> FreeTypeFont::WithRoom(int room) const {
    const CellSize drawn = CellWithRoom(m_cell, m_room + room);
    const Bitmap sizeCheck(drawn.width, drawn.height);  // throws for room no bitmap can hold
    std::unique_ptr<FreeTypeFont> roomy = Reopened();
    roomy->m_room = m_room + room;
    roomy->m_lines.baseline += room;
    return roomy;
}

std::unique_ptr<FreeTypeFont> FreeTypeFont::Open(std::string nativePath,
                                                 std::shared_ptr<const MappedFile> content,
                                                 CellSize cell, int faceIndex,
                                                 const std::string& claim, Hinting hinting,
                                                 bool greyLevels) {
    const Bitmap sizeCheck(cell.width, cell.height);  // throws for a cell no bitmap can hold
    auto face = std::make_unique<Face>();
    face->content = std::move(content);
    if (FT_Init_FreeType(&face->library) != 0) throw std::runtime_error("FreeType cannot start");
    const auto* data = reinterpret_cast<const FT_Byte*>(face->content->Bytes().data());
    const auto size = static_cast<FT_Long>(face->content->Bytes().size());
    const auto refuse = [&](FT_Error error) {
        if (face->content->Changed()) return FontChangedError();
        return GlyphError(GlyphError::Cause::FontDamaged,
                          claim + ", but FreeType cannot read it: " + FreeTypeReason(error));
    };
    FT_Face probe = nullptr;
    if (const FT_Error error = FT_New_Memory_Face(face->library, data, size, -1, &probe)) {
        throw refuse(error);
    }
    const FT_Long faces = probe->num_faces;
    FT_Done_Face(probe);
    if (faceIndex < 0 || faceIndex >= faces) {
        throw GlyphError(
            GlyphError::Cause::NotInFont,
            "the font file has " + std::to_string(faces) +
                (faces == 1 ? " face (0)" : " faces (0 to " + std::to_string(faces - 1) + ")") +
                ", not face " + std::to_string(faceIndex));
    }
    if (const FT_Error error =
            FT_New_Memory_Face(face->library, data, size, faceIndex, &face->face)) {
        throw refuse(error);
    }
    if (face->content->Changed()) throw FontChangedError();
    FT_Face ft = face->face;

    std::unique_ptr<FreeTypeFont> font(
        new FreeTypeFont(std::move(nativePath), std::move(face), cell));
    font->m_hinting = hinting;
    font->m_greyLevels = greyLevels;
    if (FT_IS_SCALABLE(ft)) {
        if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(cell.height)) != 0) {
            throw GlyphError(
                GlyphError::Cause::SizeMissing,
                "FreeType cannot scale the font to " + std::to_string(cell.height) + " dots");
        }
        // A face with ideographs has the middle of their ink at the middle of the cell, which
        // is its em box. One without has its typographic line of OS/2 fitted to the cell,
        // where it has one; the other line often adds room for accents.
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        const bool typo = os2 != nullptr && os2->version != 0xFFFF &&
                          os2->sTypoAscender - os2->sTypoDescender > 0;
        int baseline = typo ? Baseline(os2->sTypoAscender, -os2->sTypoDescender, cell.height)
                            : Baseline(ft->ascender, -ft->descender, cell.height);
        if (const std::optional<IdeographInk> ink = IdeographInkOf(ft);
            ink && ft->units_per_EM > 0) {
            const double dotsPerUnit = static_cast<double>(cell.height) / ft->units_per_EM;
            const double exact = cell.height / 2.0 + ink->middle * dotsPerUnit;
            // Across by whole dots, which keep a pixel font's squares square, and only where a
            // few ideographs tell it for sure.
            font->m_inkRight = static_cast<int>(std::trunc(ink->right * dotsPerUnit));
            baseline = static_cast<int>(std::lround(exact));
            // Outlines drawn as they are can stand between two rows: those of a face whose
            // ideographs are as tall as its em box (or taller: Zen Hei's reach 1,063 units of
            // its 1,024) fit only where their middle is the cell's, not half a dot from it.
            // Hinted ones are fitted to whole rows from the baseline, which must be whole too.
            if (hinting == Hinting::None) {
                font->m_baselineShift = static_cast<FT_Pos>(std::lround((exact - baseline) * 64));
            }
        }
        font->m_lines = LinesOf(ft->size->metrics, baseline);
        return font;
    }
    std::string sizes;
    for (int n = 0; n < ft->num_fixed_sizes; ++n) {
        const FT_Bitmap_Size& strike = ft->available_sizes[n];
        if (Dots(strike.y_ppem) == cell.height || strike.height == cell.height) {
            FT_Select_Size(ft, n);
            // A strike's line is often taller than its size (WenQuanYi's 12-dot strike has a
            // line of 15): the line is fitted to the cell the same way as an outline's.
            font->m_lines = LinesOf(ft->size->metrics,
                                    Baseline(Dots(ft->size->metrics.ascender),
                                             -Dots(ft->size->metrics.descender), cell.height));
            return font;
        }
        sizes += (sizes.empty() ? "" : ", ") + std::to_string(StrikeSize(strike));
    }
    throw GlyphError(GlyphError::Cause::SizeMissing,
                     "the bitmap font has no " + std::to_string(cell.height) +
                         "-dot size; its sizes are " + (sizes.empty() ? "none" : sizes));
}

std::vector<FontFace> FreeTypeFont::Faces(std::shared_ptr<const MappedFile> content,
                                          const std::string& claim) {
    Face library;
    library.content = std::move(content);
    if (FT_Init_FreeType(&library.library) != 0) throw std::runtime_error("FreeType cannot start");
    const auto* data = reinterpret_cast<const FT_Byte*>(library.content->Bytes().data());
    const auto size = static_cast<FT_Long>(library.content->Bytes().size());
    std::vector<FontFace> faces;
    FT_Long count = 1;
    for (FT_Long index = 0; index < count; ++index) {
        FT_Face face = nullptr;
        if (const FT_Error error = FT_New_Memory_Face(library.library, data, size, index, &face)) {
            if (library.content->Changed()) throw FontChangedError();
            throw GlyphError(GlyphError::Cause::FontDamaged,
                             claim + ", but FreeType cannot read face " + std::to_string(index) +
                                 ": " + FreeTypeReason(error));
        }
        count = face->num_faces;
        const char* format = FT_Get_Font_Format(face);
        FontFace listed{static_cast<int>(index),
                        face->family_name != nullptr ? face->family_name : "",
                        face->style_name != nullptr ? face->style_name : "",
                        format != nullptr ? format : "font",
                        FT_IS_SCALABLE(face) != 0,
                        {}};
        for (int n = 0; n < face->num_fixed_sizes; ++n) {
            listed.bitmaps.push_back(StrikeSize(face->available_sizes[n]));
        }
        FT_Done_Face(face);
        faces.push_back(std::move(listed));
    }
    return faces;
}

std::string FreeTypeFont::Description() const {
    const char* format = FT_Get_Font_Format(m_face->face);
    std::string description = std::string(format != nullptr ? format : "font") + ", face " +
                              std::to_string(m_face->face->face_index) + ", " +
                              std::to_string(m_cell.height) + " dots high";
    if (!FT_IS_SCALABLE(m_face->face)) return description;
    switch (m_hinting) {
        case Hinting::Auto:
            description += m_greyLevels ? ", auto-hinted to its rows" : ", auto-hinted";
            break;
        case Hinting::Font:
            description += ", hinted by the font";
            break;
        case Hinting::None:
            description += ", unhinted";
            break;
    }
    return m_greyLevels ? description + ", in grey levels" : description;
}

int FreeTypeFont::KerningOf(char32_t left, char32_t right) const {
    FT_Face ft = m_face->face;
    if (!FT_HAS_KERNING(ft)) return 0;
    const FT_UInt leftIndex = FT_Get_Char_Index(ft, left);
    const FT_UInt rightIndex = FT_Get_Char_Index(ft, right);
    FT_Vector kerning{};
    // Unfitted: the pair's own distance at this size, not rounded to whole dots, as the
    // libraries that take kerning keep it in fractions.
    if (leftIndex == 0 || rightIndex == 0 ||
        FT_Get_Kerning(ft, leftIndex, rightIndex, FT_KERNING_UNFITTED, &kerning) != 0) {
        return 0;
    }
    return static_cast<int>(std::lround(static_cast<double>(kerning.x) / 4));  // 1/64 to 1/16
}

FontGlyph FreeTypeFont::GlyphOfCodePoint(char32_t codePoint) const {
    FT_Face ft = m_face->face;
    const FT_UInt index = FT_Get_Char_Index(ft, codePoint);
    if (m_face->content->Changed()) throw FontChangedError();
    if (index == 0) {
        throw GlyphMissingError(codePoint);
    }
    FT_Error loading = 0;
    if (m_baselineShift == 0) {
        loading = FT_Load_Glyph(ft, index, LoadFlags(m_hinting, m_greyLevels));
    } else {
        loading = FT_Load_Glyph(ft, index, LoadFlags(m_hinting, m_greyLevels) & ~FT_LOAD_RENDER);
        if (loading == 0 && ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_Translate(&ft->glyph->outline, 0, -m_baselineShift);
            loading = FT_Render_Glyph(ft->glyph,
                                      m_greyLevels ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO);
        }
    }
    if (m_face->content->Changed()) throw FontChangedError();
    if (loading != 0) {
        throw GlyphError(GlyphError::Cause::ReadFailed,
                         "FreeType cannot render the glyph of " + CodePointName(codePoint));
    }
    const FT_GlyphSlot slot = ft->glyph;
    const FT_Bitmap& source = slot->bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_MONO && source.pixel_mode != FT_PIXEL_MODE_GRAY) {
        // A colour glyph (an emoji font's) has no black and white form to give.
        throw GlyphError(GlyphError::Cause::NotInFont,
                         "the font has only a colour glyph for " + CodePointName(codePoint));
    }
    // A damaged bitmap font can leave a glyph with a size but without its rows (a BDF glyph
    // with no BITMAP lines), or with rows shorter than its width.
    const auto rowBytes =
        source.pixel_mode == FT_PIXEL_MODE_MONO ? (source.width + 7) / 8 : source.width;
    if (source.width > 0 && source.rows > 0 &&
        (source.buffer == nullptr || source.pitch < static_cast<int>(rowBytes))) {
        throw GlyphError(GlyphError::Cause::ReadFailed, "the font's glyph of " +
                                                            CodePointName(codePoint) +
                                                            " is damaged: its rows are missing");
    }
    // The cell with its room, which the glyph is drawn in.
    const CellSize cell = CellWithRoom(m_cell, m_room);
    // Centred across the cell by its advance, on the font's one baseline. An advance that
    // cannot centre it (none, backwards, or wider than the cell: a mark, or a font that gives
    // every glyph one wide advance) leaves its dots centred instead.
    const int advance = Dots(slot->advance.x);
    const int width = static_cast<int>(source.width);
    const auto rows = static_cast<int>(source.rows);
    int left = advance > 0 && advance <= cell.width
                   ? (cell.width - advance) / 2 + slot->bitmap_left + m_inkRight
                   : (cell.width - width) / 2;
    int top = m_lines.baseline - m_offset.y - slot->bitmap_top;
    int raised = 0;
    // A glyph that would reach past the cell is moved in as far as it has room to, before the
    // user's offset moves it on.
    if (left < 0 || top < 0 || left + width > cell.width || top + rows > cell.height) {
        const DotBox ink = InkOf(source);
        left = StartInside(left, ink.left, ink.width, cell.width);
        const int onTheLine = top;
        top = StartInside(top, ink.top, ink.height, cell.height);
        raised = onTheLine - top;
    }
    left += m_offset.x;
    top += m_offset.y;

    FontGlyph glyph{Bitmap(cell.width, cell.height)};
    glyph.advance = advance;
    glyph.penX = left - slot->bitmap_left;
    glyph.raised = raised;
    const auto line = [&](int row) {
        return source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;
    };
    // A row dot by dot: the dots outside the cell are left out, and said to be.
    // Grey levels, where asked and the glyph has them (a strike's dots have none: the layout
    // takes them as wholly covered), go beside the dots.
    const bool grey = m_greyLevels && source.pixel_mode == FT_PIXEL_MODE_GRAY;
    if (grey) glyph.coverage = Coverage(cell.width, cell.height);
    const auto dotByDot = [&](int row) {
        for (int column = 0; column < width; ++column) {
            const std::uint8_t level =
                source.pixel_mode == FT_PIXEL_MODE_MONO
                    ? static_cast<std::uint8_t>(((line(row)[column / 8] >> (7 - column % 8)) & 1) *
                                                255)
                    : line(row)[column];
            if (level == 0) continue;
            const int x = left + column;
            const int y = top + row;
            const bool inside = x >= 0 && y >= 0 && x < cell.width && y < cell.height;
            if (grey && inside) glyph.coverage.Set(x, y, level);
            if (level < 128) continue;
            if (inside) {
                glyph.bitmap.SetDot(x, y, true);
            } else {
                glyph.clipped = true;
            }
        }
    };
    // Black and white rows of up to 64 dots, as nearly all are, go in whole, with the rest of
    // the buffer after them, so that each can be read in one load; the dots that reach past
    // the cell's sides are left out on the way.
    const bool wholeRows =
        source.pixel_mode == FT_PIXEL_MODE_MONO && width <= 64 && source.pitch > 0;
    const auto pitch = static_cast<std::size_t>(std::max(source.pitch, 0));
    if (!wholeRows) {
        for (int row = 0; row < rows; ++row) dotByDot(row);
        return glyph;
    }
    const int firstInside = std::clamp(-top, 0, rows);
    const int endInside = std::clamp(cell.height - top, firstInside, rows);
    for (int row = 0; row < firstInside; ++row) dotByDot(row);
    if (endInside > firstInside) {
        const std::span rest(line(firstInside),
                             static_cast<std::size_t>(rows - firstInside) * pitch);
        if (glyph.bitmap.OrRows(left, top + firstInside, rest, width, endInside - firstInside,
                                pitch)) {
            glyph.clipped = true;
        }
    }
    for (int row = endInside; row < rows; ++row) dotByDot(row);
    return glyph;
}

}  // namespace drelvo
