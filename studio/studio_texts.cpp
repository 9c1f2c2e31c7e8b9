/*
 * Holds the window's words as one constant table for each language and finds a format's words in
 * them. StudioTemplate converts the labels and puts them on the controls, while the messages wait
 * with "{}" where a value goes. The members are views of string literals, which last as long as
 * the program, so copying a view is enough.
 */
#include "studio/studio_texts.h"

namespace drelvo::studio {

// The initializers must follow the order of the members in StudioTexts, and one left out would
// compile and leave an empty text. Each letter after an "&" is used once in the window, so that
// Alt with it reaches a single control; J, Q, V and W are still free. The "{}" marks carry no
// numbers, so their order is part of the meaning: textTooLarge takes the path, the size, then the
// limit.
const StudioTexts kEnglishTexts{
    .caption = "Drelvo Studio",
    .text = "&Text:",
    .openText = "Open te&xt file...",
    .font = "F&ont:",
    .bundledFont = "HZK16 (beside the program)",
    .fontFile = "Font &file...",
    .face = "Fac&e:",
    .size = "Si&ze:",
    .layout = "&LCD:",
    .bytes = "&Bytes:",
    .bitOrder = "B&its:",
    .layoutsOwn = "as the LCD has them",
    .negative = "Ne&gative (lit dot is 0)",
    .skipAscii = "Skip &ASCII",
    .unique = "&Unique",
    .sort = "So&rt",
    .codes = "Codes:",
    .format = "For&mat:",
    .formats = {{
        {"c", "C array", "C source"},
        {"hex", "Assembler DB", "Assembler source"},
        {"bin", "Raw bytes (.bin)", "Raw bytes"},
    }},
    .name = "&Name:",
    .storage = "Storage:",
    .preview = "&Draw glyphs in comments",
    .problems = "&Problems:",
    .skipMissing = "S&kip characters without a glyph",
    .commandLine = "The same with drelvo-cli:",
    .copy = "&Copy",
    .save = "&Save...",
    .copyCommand = "Cop&y command",
    .close = "Close",
    .screen = "On a 128 x 64 display:",
    .glyphs = "Glyp&hs:",
    .output = "Output:",
    .textFiles = "Text files",
    .fontFiles = "Fonts",
    .allFiles = "All files",
    .fileTextShown = "The text of {}; typing makes it your own text.",
    .summary = "{} glyphs, {} bytes",
    .cutShort = "The text runs past the display's foot.",
    .outputCut = "... {} more bytes: Copy and Save take them all.",
    .savedTo = "Saved to {}.",
    .cannotSave = "Nothing was saved: {}",
    .cannotOpen = "Cannot open it: {}",
    .textTooLarge =
        "{} is {} MB; the window takes texts of up to {} MB. Make the table of a "
        "larger text with drelvo-cli --input.",
    .notATextFile = "{} is no text file, but a device or a pipe.",
    .fontForgotten = "The font last used, {}, can no longer be read: HZK16 is used instead.",
    .copied = "Copied.",
    .nothingToSave =
        "Nothing to save while there are errors: mend them, or skip the characters "
        "without a glyph.",
};

// The key stands in brackets after the word, as Alt needs a letter that the keyboard has. The
// letters are the same as in the English table, so a change to one there belongs here too, and the
// "{}" marks keep the same order in each message.
const StudioTexts kChineseTexts{
    .caption = "Drelvo 工作室",
    .text = "文字(&T):",
    .openText = "打开文本文件(&X)...",
    .font = "字体(&O):",
    .bundledFont = "HZK16 (程序文件夹中)",
    .fontFile = "字体文件(&F)...",
    .face = "样式(&E):",
    .size = "尺寸(&Z):",
    .layout = "液晶(&L):",
    .bytes = "字节(&B):",
    .bitOrder = "位序(&I):",
    .layoutsOwn = "按液晶原样",
    .negative = "反显(&G) (亮点为 0)",
    .skipAscii = "跳过 ASCII(&A)",
    .unique = "去重(&U)",
    .sort = "排序(&R)",
    .codes = "编码:",
    .format = "格式(&M):",
    .formats = {{
        {"c", "C 数组", "C 源文件"},
        {"hex", "汇编 DB", "汇编源文件"},
        {"bin", "原始字节 (.bin)", "原始字节"},
    }},
    .name = "名称(&N):",
    .storage = "存放:",
    .preview = "注释中画出字形(&D)",
    .problems = "问题(&P):",
    .skipMissing = "跳过没有字形的字符(&K)",
    .commandLine = "用 drelvo-cli 做同样的事:",
    .copy = "复制(&C)",
    .save = "保存(&S)...",
    .copyCommand = "复制命令(&Y)",
    .close = "关闭",
    .screen = "在 128 x 64 液晶上:",
    .glyphs = "字形(&H):",
    .output = "输出:",
    .textFiles = "文本文件",
    .fontFiles = "字体",
    .allFiles = "所有文件",
    .fileTextShown = "{} 的文字; 一经修改即成为您自己的文字。",
    .summary = "{} 个字形, {} 字节",
    .cutShort = "文字超出了液晶的底边。",
    .outputCut = "... 还有 {} 字节: 复制和保存会取全部。",
    .savedTo = "已保存到 {}。",
    .cannotSave = "没有保存: {}",
    .cannotOpen = "无法打开: {}",
    .textTooLarge =
        "{} 有 {} MB; 窗口只接受不超过 {} MB 的文字。较大的文字请用 drelvo-cli "
        "--input 生成字模。",
    .notATextFile = "{} 不是文本文件, 而是设备或管道。",
    .fontForgotten = "上次使用的字体 {} 已无法读取: 改用 HZK16。",
    .copied = "已复制。",
    .nothingToSave = "有错误时不能保存: 请改正, 或跳过没有字形的字符。",
};

// Looks the writer up by name, so the order of the entries does not matter: "hex" finds "Assembler
// DB" in the English table.
FormatTexts TextsOf(const StudioTexts& texts, const Writer& writer) {
    for (const FormatTexts& format : texts.formats) {
        if (format.writer == writer.name) return format;
    }
    // These are views of the writer's own words, not copies, so the text they point at must
    // outlive the result.
    return {writer.name, writer.label, writer.fileKind};
}

}  // namespace drelvo::studio
