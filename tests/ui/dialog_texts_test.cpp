/*
 * Checks the dialog's messages and list labels, held as code page 936 bytes, against the same
 * words converted from UTF-8 by GbkFromUtf8, and checks that each list item leads to an entry of
 * the tables behind it.
 */
#include "ui/dialog_texts.h"

#include <gtest/gtest.h>

#include "base/gbk_text.h"
#include "ui/dialog_lists.h"

namespace {

using drelvo::GbkFromUtf8;

// The dialog's texts are written as code page 936 bytes; each must be the text it says.
TEST(DialogTextsTest, AreTheCodePage936BytesOfTheirWords) {
    // The expected words are read as UTF-8, so this source must stay saved in that encoding.
    EXPECT_EQ(MissingFontMessage, GbkFromUtf8("请将hzk16文件放到该程序文件夹下"));
    EXPECT_EQ(MissingScanModeMessage, GbkFromUtf8("对不起,没有你想要扫描方式"));
    EXPECT_EQ(FontPresentMessage, GbkFromUtf8("hzk16存在"));
    EXPECT_EQ(OutsideGridMessage, GbkFromUtf8("对 一未命名文件 进行查找失败。"));
    EXPECT_EQ(ReadFailedMessage, GbkFromUtf8("读取 一未命名文件 时出错。"));
    EXPECT_EQ(LoneLeadByteMessage, GbkFromUtf8("输入的文字以不完整的字符开头。"));
    EXPECT_EQ(UnexpectedErrorMessage, GbkFromUtf8("发生了意外错误: "));
    EXPECT_EQ(kScanModeItems[0].label, GbkFromUtf8("1.KS0108液晶"));
    EXPECT_EQ(kScanModeItems[1].label, GbkFromUtf8("2.Dias启东实验箱(矫正)"));
    EXPECT_EQ(kScanModeItems[2].label, GbkFromUtf8("3.Dias启东实验箱"));
    EXPECT_EQ(kFormatItems[0].label, GbkFromUtf8("C 格式"));
    EXPECT_EQ(kFormatItems[1].label, GbkFromUtf8("HEX 格式"));
}

// An item whose name matches no entry would give null here; the name is printed to show which one.
TEST(DialogListsTest, EveryItemStandsForAnEntryOfTheTables) {
    for (const auto& item : kScanModeItems) EXPECT_NE(EntryOf(item), nullptr) << item.entryName;
    for (const auto& item : kFormatItems) EXPECT_NE(EntryOf(item), nullptr) << item.entryName;
}

}  // namespace
