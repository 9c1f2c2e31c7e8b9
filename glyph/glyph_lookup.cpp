/*
 * Finds a character's 16x16 glyph by arithmetic alone: the first character's bytes become a code,
 * the code becomes a byte offset, and 32 bytes are read at that offset from the file HZK16 in the
 * running program's folder. Generate calls the steps in that order. No state is kept between
 * calls, so each ReadGlyph opens and closes the file anew.
 */
#include "glyph_lookup.h"

#include <cstdio>

#include "file_system.h"
#include "gbk_text.h"
#include "glyph_error.h"

namespace drelvo {

DecodedCharacter DecodeCharacter(std::string& text) {
    if (text.empty()) text.push_back(' ');

    DecodedCharacter decoded;
    CharCode& code = decoded.code;
    code.firstByte = static_cast<std::uint8_t>(text[0]);
    char digits[8];
    if (IsLeadByte(code.firstByte)) {
        if (text.size() < 2) {
            std::snprintf(digits, sizeof digits, "%x", code.firstByte);
            throw GlyphError(GlyphError::Cause::LoneLeadByte,
                             std::string("the text begins with the lead byte 0x") + digits +
                                 " and has no second byte");
        }
        code.isDoubleByte = true;
        code.secondByte = static_cast<std::uint8_t>(text[1]);
        std::snprintf(digits, sizeof digits, "%x%x", code.firstByte, code.secondByte);
    } else {
        std::snprintf(digits, sizeof digits, "%x", code.firstByte);
    }
    decoded.codeText = std::string("0x") + digits;
    return decoded;
}

std::int32_t FontOffset(const CharCode& code) {
    const std::int32_t first = code.firstByte;
    const std::int32_t second = code.secondByte;
    // A cell takes 32 bytes and a row has 94 cells, both counted from 0xA1: 0xBA 0xBA is cell 25 *
    // 94 + 25 = 2375, byte 76000. The signed type lets 0x81 0x40 come out as cell -3105 instead of
    // wrapping to a large offset.
    if (code.isDoubleByte) return ((first - 0xA1) * 94 + (second - 0xA1)) * 32;
    // Adding 155 gives a single byte the cell of its double-byte form: 0x41 is cell 65 + 155 =
    // 220, as is 0xA3 0xC1 with 2 * 94 + 32.
    return (first + 155) * 32;
}

std::string FolderOfPath(std::string_view path, char separator) {
    std::string_view::size_type last = std::string_view::npos;
    for (std::string_view::size_type i = 0; i < path.size(); ++i) {
        if (path[i] == separator) {
            last = i;
        } else if (IsLeadByte(static_cast<std::uint8_t>(path[i])) && i + 1 < path.size()) {
            ++i;
        }
    }
    return std::string(last == std::string_view::npos ? std::string_view() : path.substr(0, last));
}

std::string ProgramFolder() { return FolderOfPath(RunningProgramPath(), kPathSeparator); }

std::string FontFilePath(std::string_view folder) {
    std::string path(folder);
    path += kPathSeparator;
    path += "HZK16";
    return path;
}

bool FontFilePresent(const std::string& path) {
    std::optional<ReadOnlyFile> file = ReadOnlyFile::Open(path);
    if (!file) return false;
    file->Close();
    return true;
}

bool ReadGlyph(const std::string& path, std::int32_t offset, GlyphBytes& glyph) {
    std::optional<ReadOnlyFile> file = ReadOnlyFile::Open(path);
    if (!file) return false;
    file->Seek(offset);
    // Filled apart from `glyph`, which is assigned only after Close, so an error thrown by any
    // step leaves the caller's glyph as it was.
    GlyphBytes read{};
    file->Read(read.data(), read.size());
    file->Close();
    glyph = read;
    return true;
}

}  // namespace drelvo
