/*
 * Converts between code page 936 and Qt strings; bytes that Utf8FromGbk rejects with a GlyphError
 * are read as UTF-8.
 */
#include "gbk_qstring.h"

#include "gbk_text.h"
#include "glyph_error.h"

QString QStringFromGbk(std::string_view gbk) {
    try {
        return QString::fromStdString(drelvo::Utf8FromGbk(gbk));
    } catch (const drelvo::GlyphError&) {
        return QString::fromUtf8(gbk.data(), static_cast<qsizetype>(gbk.size()));
    }
}

std::string GbkFromQString(const QString& text) { return drelvo::GbkFromUtf8(text.toStdString()); }
