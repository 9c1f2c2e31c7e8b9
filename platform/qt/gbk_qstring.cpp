#include "gbk_qstring.h"

#include "base/gbk_text.h"
#include "base/glyph_error.h"

namespace drelvo::platform {

QString QStringFromGbk(std::string_view gbk) {
    try {
        return QString::fromStdString(Utf8FromGbk(gbk));
    } catch (const GlyphError&) {
        return QString::fromUtf8(gbk.data(), static_cast<qsizetype>(gbk.size()));
    }
}

std::string GbkFromQString(const QString& text) { return GbkFromUtf8(text.toStdString()); }

}  // namespace drelvo::platform
