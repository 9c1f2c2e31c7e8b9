#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dot_matrix_format.h"
#include "glyph_lookup.h"
#include "scan_mode.h"

namespace drelvo {

/// A list's current selection for a record with no window behind it: the zero-based index of
/// the selected item, or -1 for none.
struct ListSelection {
    int m_nCurSel = -1;
    int GetCurSel() const { return m_nCurSel; }
};

/// The main dialog's data as its commands see it. `List` is anything that answers GetCurSel()
/// as a combo box does: the dialog's own combo boxes, or ListSelection for a plain record.
/// All five texts are code page 936 bytes.
template <typename List>
struct BasicDialogFields {
    List m_comboFormat;    ///< an OutputFormat
    List m_comboScanMode;  ///< a ScanMode
    std::string m_strInput;
    std::string m_strMatrix;
    std::string m_strGbkCode;
    std::string m_strFontPath;
    std::string m_strAscCode;
};

using DialogFields = BasicDialogFields<ListSelection>;

/// Shows a code page 936 text to the user and returns once the user has dismissed it.
using ShowMessage = std::function<void(std::string_view text)>;

/// "对不起,没有你想要扫描方式", for a scan-mode selection that names no mode.
inline constexpr std::string_view MissingScanModeMessage =
    "\xb6\xd4\xb2\xbb\xc6\xf0,\xc3\xbb\xd3\xd0\xc4\xe3\xcf\xeb\xd2\xaa\xc9\xa8\xc3\xe8\xb7\xbd"
    "\xca\xbd";

/// The Generate command on a record: the code text of the input's first character, the font
/// file's path, and the dot-matrix text of its glyph in the selected scan mode and format.
/// The codes and the path are set even when the font file is missing, which is reported
/// through `showMessage` with the dot-matrix text left as it was. A GlyphError (a lone lead
/// byte, a bad seek for a code before the GB2312 grid, a failed read) passes out unchanged.
template <typename List>
void Generate(BasicDialogFields<List>& fields, const ShowMessage& showMessage) {
    fields.m_strAscCode.clear();
    fields.m_strGbkCode.clear();
    const DecodedCharacter decoded = DecodeCharacter(fields.m_strInput);
    (decoded.code.isDoubleByte ? fields.m_strGbkCode : fields.m_strAscCode) = decoded.codeText;
    const std::int32_t offset = FontOffset(decoded.code);

    fields.m_strFontPath = FontFilePath(ProgramFolder());

    GlyphBytes glyph{};
    if (!ReadGlyph(fields.m_strFontPath, offset, glyph)) {
        showMessage(MissingFontMessage);
        return;
    }
    if (!Rearrange(glyph, fields.m_comboScanMode.GetCurSel())) {
        showMessage(MissingScanModeMessage);
    }
    fields.m_strMatrix = FormatMatrix(fields.m_strInput, glyph, fields.m_comboFormat.GetCurSel());
}

}  // namespace drelvo
