// docs/firmware.md as a reader uses it: every file it shows is written out as it stands there,
// and its Makefiles are run with the real compilers, drelvo-cli making the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/cli/run_cli.h"
#include "tests/support/temp_folder.h"

namespace drelvo::cli {
namespace {

namespace fs = std::filesystem;
using drelvo::testing::TempFolder;
using testing::Result;
using testing::RunCommand;
using testing::Slurp;

/// The files of a guide: each fenced block after a line "<!-- file: NAME -->", by NAME.
std::map<std::string, std::string> FilesOf(const std::string& guide) {
    const std::string marker = "<!-- file: ";
    std::map<std::string, std::string> files;
    for (std::size_t at = guide.find(marker); at != std::string::npos;
         at = guide.find(marker, at + 1)) {
        const std::size_t nameStart = at + marker.size();
        const std::string name = guide.substr(nameStart, guide.find(" -->", nameStart) - nameStart);
        const std::size_t fence = guide.find("```", nameStart);
        const std::size_t body = guide.find('\n', fence) + 1;
        files[name] = guide.substr(body, guide.find("\n```", body) + 1 - body);
    }
    return files;
}

TEST(FirmwareGuideTest, EveryExampleBuildsWithItsCompiler) {
    const std::map<std::string, std::string> files =
        FilesOf(Slurp(std::string(DRELVO_SOURCE_FOLDER) + "/docs/firmware.md"));
    ASSERT_EQ(files.size(), 5u) << "menu.txt and a Makefile and main.c for each target";
    const TempFolder folder;
    for (const auto& [name, text] : files) {
        fs::create_directories((folder.path() / name).parent_path());
        std::ofstream(folder.path() / name) << text;
    }
    for (const std::string target : {"avr", "mcs51"}) {
        const Result built =
            RunCommand("make -C " + (folder.path() / target).string() +
                       " DRELVO_CLI=" + DRELVO_CLI_PROGRAM + " UNIFONT=" + DRELVO_UNIFONT_HEX);
        EXPECT_EQ(built.status, 0) << target << ":\n" << built.out << built.err;
    }
    EXPECT_TRUE(fs::exists(folder.path() / "avr" / "menu.hex"));
    EXPECT_TRUE(fs::exists(folder.path() / "mcs51" / "menu.ihx"));
    // The first line fits the 128 columns, as the guide says: 5 x 16 + 5 x 8.
    const std::string header = Slurp((folder.path() / "avr" / "menu.h").string());
    EXPECT_NE(header.find("#define MENU_STR_0_LENGTH 10\n"), std::string::npos) << header;
}

}  // namespace
}  // namespace drelvo::cli
