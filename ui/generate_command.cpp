#include "ui/generate_command.h"

#include "base/file_system.h"
#include "base/paths.h"
#include "glyph/fonts/font_location.h"
#include "glyph/jobs/job.h"
#include "platform/exception.h"
#include "ui/dialog_texts.h"

namespace {

/// The dialog's words for a conversion that stopped with `error`.
std::string ReportText(const drelvo::GlyphError& error) {
    // A missing font does not reach this switch, as the caller shows its own message for that.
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
    drelvo::ConversionJob job;
    job.text = texts.m_strInput;
    job.textEncoding = drelvo::TextEncoding::Gbk;
    job.textAsTyped = true;
    job.fontPath = drelvo::FontFilePath(drelvo::ProgramFolder());
    job.fontAsHzkGrid = true;
    // Without a scan mode the glyph is written as read, which is the plain rows' layout.
    job.layout = scanMode ? *scanMode : *drelvo::FindLayout("dias");
    job.writer = format ? format : drelvo::FindWriter("none");
    job.style.encoding = drelvo::TextEncoding::Gbk;

    const drelvo::JobResult result = drelvo::RunOneGlyphJob(job);
    // Half a character has to be turned away here, before any text is changed and before firstCode
    // is read.
    if (result.failure && result.failure->cause() == GlyphError::Cause::LoneLeadByte) {
        throw drelvo::platform::CException(ReportText(*result.failure));
    }

    texts.m_strInput = result.input;
    // Both are cleared so that only one ends up with a code: 汉, the two bytes BA BA, fills the GBK
    // text and leaves the ASC text empty.
    texts.m_strAscCode.clear();
    texts.m_strGbkCode.clear();
    (result.firstCode->isDoubleByte ? texts.m_strGbkCode : texts.m_strAscCode) =
        drelvo::CodeText(*result.firstCode);
    texts.m_strFontPath = drelvo::DisplayPath(*job.fontPath);
    if (result.failure) {
        if (result.failure->cause() != GlyphError::Cause::FontMissing) {
            throw drelvo::platform::CException(ReportText(*result.failure));
        }
        showMessage(MissingFontMessage);
        return;
    }
    // Only a notice: the conversion has already succeeded with the "dias" layout, and its text is
    // still stored below.
    if (scanMode == nullptr) showMessage(MissingScanModeMessage);
    texts.m_strMatrix = result.glyphText;
}
