#include "generate_command.h"

#include "conversion.h"
#include "dialog_texts.h"
#include "exception.h"
#include "file_system.h"
#include "font_location.h"

namespace {

/// The dialog's words for a conversion that stopped with `error`.
std::string ReportText(const drelvo::GlyphError& error) {
    switch (error.cause()) {
        case drelvo::GlyphError::Cause::OutsideGrid:
            return std::string(OutsideGridMessage);
        case drelvo::GlyphError::Cause::ReadFailed:
            return std::string(ReadFailedMessage);
        case drelvo::GlyphError::Cause::LoneLeadByte:
            return std::string(LoneLeadByteMessage);
        default:
            return std::string(UnexpectedErrorMessage) + error.what();
    }
}

}  // namespace

void GenerateOnTexts(DialogTexts& texts, const drelvo::Layout* scanMode,
                     const drelvo::Writer* format, const ShowMessage& showMessage) {
    using drelvo::GlyphError;
    // Without a scan mode the glyph is written as read, which is the plain rows' layout; without
    // a format any writer will do, as its text is not shown.
    const drelvo::Layout& layout = scanMode ? *scanMode : *drelvo::FindLayout("dias");
    const drelvo::Writer& writer = format ? *format : drelvo::Writers().front();
    const std::string fontPath = drelvo::FontFilePath(drelvo::ProgramFolder());

    const drelvo::Conversion conversion =
        drelvo::Convert(texts.m_strInput, fontPath, drelvo::kHzk16Cell, layout, writer);
    if (conversion.failure && conversion.failure->cause() == GlyphError::Cause::LoneLeadByte) {
        throw drelvo::platform::CException(ReportText(*conversion.failure));
    }

    texts.m_strInput = conversion.input;
    texts.m_strAscCode.clear();
    texts.m_strGbkCode.clear();
    (conversion.character.code.isDoubleByte ? texts.m_strGbkCode : texts.m_strAscCode) =
        conversion.character.codeText;
    texts.m_strFontPath = drelvo::DisplayPath(fontPath);
    if (conversion.failure) {
        if (conversion.failure->cause() != GlyphError::Cause::FontMissing) {
            throw drelvo::platform::CException(ReportText(*conversion.failure));
        }
        showMessage(MissingFontMessage);
        return;
    }
    if (scanMode == nullptr) showMessage(MissingScanModeMessage);
    texts.m_strMatrix = format ? conversion.text : std::string();
}
