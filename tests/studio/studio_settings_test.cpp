#include "studio/studio_settings.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace drelvo::studio {
namespace {

// Every remembered field comes back as it was, Windows paths and Chinese too; the text is not
// kept, nor a value with a line break, which the file cannot hold on its line.
TEST(StudioSettingsTest, FieldsComeBackAsTheyWereKept) {
    StudioFields fields;
    fields.text = "菜单";
    fields.fontPath = "C:\\字体\\new\\x=y.ttc";
    fields.face = 2;
    fields.size = "12x16";
    fields.layout = "ssd1306";
    fields.bytes = "columns";
    fields.bitOrder = "lsb";
    fields.negative = fields.skipAscii = fields.unique = fields.sort = fields.skipMissing = true;
    fields.codes = "unicode";
    fields.format = "hex";
    fields.name = "menu";
    fields.storage = "sdcc";
    fields.preview = false;

    StudioFields expected = fields;
    expected.text = StudioFields{}.text;
    EXPECT_EQ(FieldsOfSettings(SettingsText(fields)), expected);
    EXPECT_EQ(FieldsOfSettings(SettingsText(StudioFields{})), StudioFields{});

    fields.fontPath = "/home/li/odd\nname.ttc";
    fields.name = "menu\r";
    expected.fontPath = StudioFields{}.fontPath;
    expected.name = StudioFields{}.name;
    EXPECT_EQ(FieldsOfSettings(SettingsText(fields)), expected);
}

// A damaged or older file costs only the lines it cannot say.
TEST(StudioSettingsTest, LinesThatSayNothingAreLeft) {
    StudioFields expected;
    expected.size = "24";
    expected.layout = "st7920";
    EXPECT_EQ(FieldsOfSettings("size=24\r\nno equals sign\nface=two\nnegative=yes\nface=-1\n"
                               "colour=red\nlayout=st7920"),
              expected);
    EXPECT_EQ(FieldsOfSettings(""), StudioFields{});
    EXPECT_EQ(FieldsOfSettings(std::string("\0\xff=\n", 4)), StudioFields{});
}

TEST(StudioSettingsTest, AFileThatIsNotThereGivesTheDefaults) {
    const drelvo::testing::TempFolder folder;
    EXPECT_EQ(LoadSettings(folder.Path("studio.ini")), StudioFields{});
    EXPECT_EQ(LoadSettings(""), StudioFields{});
    EXPECT_FALSE(SaveSettings(folder.Path("no such folder/studio.ini"), StudioFields{}));

    StudioFields fields;
    fields.size = "32";
    ASSERT_TRUE(SaveSettings(folder.Path("studio.ini"), fields));
    EXPECT_EQ(LoadSettings(folder.Path("studio.ini")), fields);
}

}  // namespace
}  // namespace drelvo::studio
