#pragma once

#include <QString>

namespace drelvo::platform {

// A multiline edit shows a text the way the system's edit control does: only "\r\n" breaks a
// line. A lone "\n" or "\r" breaks none and shows as nothing, but is kept, as an invisible
// mark, so that the text comes back byte for byte however the user edits around it.

/// The text to put into a multiline edit: "\r\n" as a line break, a lone "\n" or "\r" as its
/// invisible mark.
QString ScreenText(const QString& text);

/// The text that a multiline edit shows: each line break the user sees as "\r\n", each mark
/// as the byte it stands for.
QString TextOfScreen(const QString& screen);

/// The same for the clipboard, where line breaks stay "\n", as the system's clipboard has them.
QString ClipboardTextOfScreen(const QString& screen);

}  // namespace drelvo::platform
