#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace drelvo::platform {

// Where the program's code page 936 text meets the widgets' Unicode.

/// Code page 936 text for the screen. Bytes that are not code page 936 text show as U+FFFD.
QString QStringFromGbk(std::string_view gbk);

/// A widget's text as code page 936 bytes; throws drelvo::GlyphError (NotInCodePage936) for a
/// character that code page 936 has no bytes for, rather than writing '?' in its place.
std::string GbkFromQString(const QString& text);

}  // namespace drelvo::platform
