// The font tools as built, run from the shell: one line and a status for every failure, and
// no font ever replaced or half written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"

namespace drelvo::tools {
namespace {

namespace fs = std::filesystem;
using drelvo::testing::RunCommand;

// A file that cannot be opened reads as an empty string, not as an error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each case must fail with its own status and a single line on stderr, leaving stdout empty,
// OUTPUT absent and the font unchanged.
TEST(FontToolProgramsTest, FailuresAreOneLineAndLeaveEveryFileAsItWas) {
    const drelvo::testing::TempFolder folder;
    const fs::path hzk16 = folder.path() / "HZK16";
    // The tool works on a copy, so a run that did overwrite its input could not spoil the built
    // font. copy_file throws if the built font is absent, which ends the test before the first
    // case.
    fs::copy_file(DRELVO_GENERATED_HZK16, hzk16);
    const std::string font = hzk16.string();
    const std::string output = (folder.path() / "out").string();
    // The first half of GNU Unifont's OpenType face: it begins like one, and is none.
    const std::string half = (folder.path() / "half.otf").string();
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the shell starts the tool.
    std::ofstream(half, std::ios::binary)
        << Slurp("/usr/share/fonts/opentype/unifont/unifont.otf").substr(0, 2'538'294);
    const std::string makeHzk = DRELVO_MAKE_HZK;
    // A Unifont .hex file whose second line is none.
    const std::string badHex = (folder.path() / "bad.hex").string();
    std::ofstream(badHex, std::ios::binary) << "0041:00000000000000000000000000000000\n6C49 0001\n";
    struct Case {
        std::string command;
        int status;
        std::string err;  ///< its start
    };
    // Status 2 goes with a command line that is refused, status 1 with files that cannot be read
    // or must not be written. Each text is only the start of the message, so a reason added after
    // it, such as FreeType's, may vary.
    const Case cases[] = {
        {makeHzk, 2, "make-hzk: FONT is required (see make-hzk --help)\n"},
        {makeHzk + " --size 7 " + font + " " + output, 2, "make-hzk: --size: Value 7 not in range"},
        {makeHzk + " --face x " + font + " " + output, 2, "make-hzk: --face: "},
        {makeHzk + " " + font, 2, "make-hzk: OUTPUT is required (see make-hzk --help)\n"},
        {makeHzk + " --characters big5 " + font + " " + output, 2, "make-hzk: --characters: "},
        {makeHzk + " " + font + " " + font, 1,
         "make-hzk: refusing to write over the font file " + font +
             " (OUTPUT names the font that is read)\n"},
        {makeHzk + " " + half + " " + output, 1,
         "make-hzk: " + half +
             ": the file begins like an OpenType font, but FreeType cannot "
             "read it: "},
        {makeHzk + " --size 12 " + font + " " + output, 1,
         "make-hzk: " + font + ": the file is no HZK grid of 12x12 cells"},
        {makeHzk + " /dev/zero " + output, 1, "make-hzk: /dev/zero: cannot open the font file"},
        {makeHzk + " --characters gb2312 " + badHex + " " + output, 1,
         "make-hzk: " + badHex + ": line 2 is not a Unifont .hex line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const drelvo::testing::CommandResult result = RunCommand(c.command);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
        // The start is compared above; exactly one line break makes the whole message one line.
        EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
        EXPECT_FALSE(fs::exists(output));
        EXPECT_EQ(Slurp(hzk16), Slurp(DRELVO_GENERATED_HZK16));
    }
    // The three are HZK16, half.otf and bad.hex. RunCommand keeps its captured output in a
    // temporary folder of its own, so that adds nothing here.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3)
        << "a temporary file was left behind";
}

TEST(FontToolProgramsTest, HelpAndVersion) {
    const std::string program = DRELVO_MAKE_HZK;
    const drelvo::testing::CommandResult help = RunCommand(program + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: "), std::string::npos) << help.out;
    const drelvo::testing::CommandResult version = RunCommand(program + " --version");
    EXPECT_EQ(version.status, 0);
    // DRELVO_VERSION must be a string literal, as it is joined to its neighbours at compile time.
    // What stands before the version is not checked.
    EXPECT_TRUE(version.out.ends_with(" " DRELVO_VERSION "\n")) << version.out;
}

}  // namespace
}  // namespace drelvo::tools
