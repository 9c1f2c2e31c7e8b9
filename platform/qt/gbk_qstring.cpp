/*
 * Converts between code page 936 bytes and QString, going through UTF-8 in both directions.
 */
#include "platform/qt/gbk_qstring.h"

#include "base/gbk_text.h"

namespace drelvo::platform {

QString QStringFromGbk(std::string_view gbk) { return QString::fromStdString(Utf8ForDisplay(gbk)); }

std::string GbkFromQString(const QString& text) { return GbkFromUtf8(text.toStdString()); }

}  // namespace drelvo::platform
