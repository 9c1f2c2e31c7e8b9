#pragma once

#include <string_view>

// The dialog's own words, as the code page 936 bytes it works in.

/// "请将hzk16文件放到该程序文件夹下", whenever the font file cannot be opened.
inline constexpr std::string_view MissingFontMessage =
    "\xc7\xeb\xbd\xabhzk16\xce\xc4\xbc\xfe\xb7\xc5\xb5\xbd\xb8\xc3\xb3\xcc\xd0\xf2\xce\xc4\xbc"
    "\xfe\xbc\xd0\xcf\xc2";

/// "对不起,没有你想要扫描方式", for a scan-mode selection that names no mode.
inline constexpr std::string_view MissingScanModeMessage =
    "\xb6\xd4\xb2\xbb\xc6\xf0,\xc3\xbb\xd3\xd0\xc4\xe3\xcf\xeb\xd2\xaa\xc9\xa8\xc3\xe8\xb7\xbd"
    "\xca\xbd";

/// "hzk16存在": the font check found the file.
inline constexpr std::string_view FontPresentMessage = "hzk16\xb4\xe6\xd4\xda";

/// The About text: name, thanks and where to write.
inline constexpr std::string_view AboutText =
    "Drelvo\xb9\xa4\xbe\xdf"
    "D5\r\n\n\xb8\xd0\xd0\xbb\xca\xb9\xd3\xc3\r\n\r\nemail:\r\n"
    "drelvo@example.com";  // Drelvo工具D5, 感谢使用

// How the dialog words a conversion that stopped with an error. The file is not named: the
// dialog has always called it "一未命名文件" (an unnamed file).

/// "对 一未命名文件 进行查找失败。": a character without a cell of its own in the font's grid.
inline constexpr std::string_view OutsideGridMessage =
    "\xb6\xd4 \xd2\xbb\xce\xb4\xc3\xfc\xc3\xfb\xce\xc4\xbc\xfe \xbd\xf8\xd0\xd0\xb2\xe9\xd5\xd2"
    "\xca\xa7\xb0\xdc\xa1\xa3";

/// "读取 一未命名文件 时出错。": the font could not be read.
inline constexpr std::string_view ReadFailedMessage =
    "\xb6\xc1\xc8\xa1 \xd2\xbb\xce\xb4\xc3\xfc\xc3\xfb\xce\xc4\xbc\xfe \xca\xb1\xb3\xf6\xb4\xed"
    "\xa1\xa3";

/// "输入的文字以不完整的字符开头。": the input begins with half a character.
inline constexpr std::string_view LoneLeadByteMessage =
    "\xca\xe4\xc8\xeb\xb5\xc4\xce\xc4\xd7\xd6\xd2\xd4\xb2\xbb\xcd\xea\xd5\xfb\xb5\xc4\xd7\xd6"
    "\xb7\xfb\xbf\xaa\xcd\xb7\xa1\xa3";

/// "发生了意外错误: ", before the text of any other error.
inline constexpr std::string_view UnexpectedErrorMessage =
    "\xb7\xa2\xc9\xfa\xc1\xcb\xd2\xe2\xcd\xe2\xb4\xed\xce\xf3: ";
