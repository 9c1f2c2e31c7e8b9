/*
 * Checks against real files how whole files are written, read in pieces and mapped, how paths are
 * compared, and where the settings folder lies. Tests that need files work in a TempFolder of
 * their own, and Slurp and Names look at the result through the standard library rather than
 * through the code under test. The umask and the environment belong to the whole process, so the
 * tests that change them put them back. Links, permissions, devices and FIFOs are tested only
 * outside Windows.
 */
#include "base/file_system.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <system_error>

#include "tests/support/temp_folder.h"

namespace drelvo {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Follows links and reads the bytes unchanged. A file that cannot be opened gives an empty string,
// not an error, so a check against non-empty content also shows that the file is there.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The names in `folder`, to see that no temporary file is left behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives names in no particular order, so they are sorted to compare with
    // a fixed list.
    std::ranges::sort(names);
    return names;
}

#ifndef _WIN32
// Permissions and links are the POSIX seam's own.
TEST(WriteWholeFileTest, MakesANewFileWithTheUsualPermissions) {
    const TempFolder folder;
    const fs::path file = folder.path() / "font.c";
    // With a mask of 022, the usual 0666 of a new file becomes 0644, whatever mask the tests were
    // started with. The old mask is back before the checks.
    const mode_t mask = ::umask(022);
    WriteWholeFile(file.string(), "new");
    ::umask(mask);
    EXPECT_EQ(Slurp(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"font.c"});
}

TEST(WriteWholeFileTest, ReplacesAFileWholeKeepingItsPermissionsAndLinks) {
    const TempFolder folder;
    const fs::path file = folder.path() / "font.c";
    const fs::path link = folder.path() / "link.c";
    // The old content is longer than the new, so any of it left behind would show in the
    // comparison.
    folder.Write("font.c", std::vector<std::uint8_t>(100, 'x'));
    // 0600 is not what a new file would get under a usual mask, so finding it again shows that the
    // permissions were carried over.
    fs::permissions(file, fs::perms(0600));
    fs::create_symlink(file, link);

    WriteWholeFile(link.string(), "short");
    EXPECT_EQ(Slurp(file), "short");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"font.c", "link.c"}));
}

// A link to a file not made yet, or a chain of them, stays a link: the file appears where the
// last one points.
TEST(WriteWholeFileTest, WritesThroughALinkThatLeadsNowhereYet) {
    const TempFolder folder;
    fs::create_directory(folder.path() / "out");
    // A relative target counts from the folder the link is in, not from the working directory. The
    // second link has an absolute target, so the chain takes both kinds.
    fs::create_symlink("out/font.c", folder.path() / "link.c");
    fs::create_symlink(folder.path() / "link.c", folder.path() / "chain.c");

    WriteWholeFile((folder.path() / "chain.c").string(), "new");
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link.c"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "chain.c"));
    EXPECT_EQ(Slurp(folder.path() / "out" / "font.c"), "new");
    // Looks in the folder of the real file too, where a temporary file could also have been left.
    EXPECT_EQ(Names(folder.path() / "out"), std::vector<std::string>{"font.c"});

    // Here the folder the link points into is missing as well, so the file cannot be made: the
    // write must fail and leave the link alone.
    fs::create_symlink("missing/font.c", folder.path() / "nowhere.c");
    EXPECT_THROW(WriteWholeFile((folder.path() / "nowhere.c").string(), "new"), std::system_error);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "nowhere.c"));
}
#endif

// The temporary file's name is short whatever the target's: a name near the system's limit
// still gets written.
TEST(WriteWholeFileTest, NamesNearTheLimitOfTheSystem) {
    const TempFolder folder;
    // 252 bytes, where common file systems allow 255: a temporary name made by adding more than
    // three characters to this one would be refused.
    const std::string name = std::string(250, 'n') + ".c";
    WriteWholeFile((folder.path() / name).string(), "new");
    EXPECT_EQ(Slurp(folder.path() / name), "new");
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{name});
}

TEST(WriteWholeFileTest, ReplacesAnOldFileWholeAndLeavesNothingElse) {
    const TempFolder folder;
    const std::string file = folder.Write("font.c", std::vector<std::uint8_t>(5000, 'o'));
    WriteWholeFile(file, "new");
    EXPECT_EQ(Slurp(file), "new");
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"font.c"});
}

TEST(WriteWholeFileTest, FailureLeavesTheOldFileAndNoTemporaryOne) {
    const TempFolder folder;
    const fs::path missingFolder = folder.path() / "missing" / "font.c";
    // Caught by hand rather than with EXPECT_THROW because the message is checked too. It must
    // name the path asked for, not that of a temporary file.
    try {
        WriteWholeFile(missingFolder.string(), "x");
        ADD_FAILURE() << "no error";
    } catch (const std::system_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot write " + missingFolder.string() + ": No such file or directory");
    }
    // Neither a temporary file nor the missing folder itself may have been made on the way.
    EXPECT_TRUE(Names(folder.path()).empty());

    // A folder is no file to replace.
    const fs::path subfolder = folder.path() / "sub";
    fs::create_directory(subfolder);
    EXPECT_THROW(WriteWholeFile(subfolder.string(), "x"), std::system_error);
    EXPECT_TRUE(fs::is_directory(subfolder));
}

#ifndef _WIN32
// Devices and FIFOs are written to, never replaced: even run as root, /dev/null must stay
// the device it is.
TEST(WriteWholeFileTest, WritesDevicesAndFifosDirectly) {
    WriteWholeFile("/dev/null", "nothing");
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    try {
        // /dev/full takes no data and answers every write with "no space left", so this shows that
        // an error while writing to a device is reported and not lost.
        WriteWholeFile("/dev/full", "x");
        ADD_FAILURE() << "no error";
    } catch (const std::system_error& error) {
        EXPECT_EQ(std::string(error.what()), "cannot write /dev/full: No space left on device");
    }
    ASSERT_EQ(::stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    const TempFolder folder;
    const fs::path fifo = folder.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing waits until someone opens it for reading, so the reader needs a
    // thread of its own. Without std::launch::async it could be put off until get(), which comes
    // after the write, and the write would wait forever. Slurp returns once the writer has closed
    // its end.
    auto reader = std::async(std::launch::async, [&] { return Slurp(fifo); });
    WriteWholeFile(fifo.string(), "through the pipe");
    EXPECT_EQ(reader.get(), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
}
#endif

#ifndef _WIN32
// The settings folder follows XDG_CONFIG_HOME, else HOME, and is made for the user alone.
TEST(UserSettingsFolderTest, FollowsTheUsersConfigurationFolder) {
    const TempFolder folder;
    // Copies the value, since the pointer from getenv may not outlast the setenv calls below. An
    // unset variable stays apart from an empty one, so that restoring can unset it again.
    const auto setting = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr ? std::optional<std::string>() : std::string(value);
    };
    const std::optional<std::string> config = setting("XDG_CONFIG_HOME");
    const std::optional<std::string> home = setting("HOME");
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    };

    ::setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);
    // Not even "config" exists before this call, so the folders above the program's own have to be
    // made as well. The same call below finds everything in place and must give the same answer.
    EXPECT_EQ(UserSettingsFolder("drelvo"), (folder.path() / "config" / "drelvo").string());
    EXPECT_EQ(fs::status(folder.path() / "config" / "drelvo").permissions(), fs::perms(0700));
    EXPECT_EQ(UserSettingsFolder("drelvo"), (folder.path() / "config" / "drelvo").string());

    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // taken as unset
    ::setenv("HOME", folder.path().c_str(), 1);
    EXPECT_EQ(UserSettingsFolder("drelvo"), (folder.path() / ".config" / "drelvo").string());

    ::setenv("HOME", (folder.path() / "config" / "drelvo" / "no such" / "home").c_str(), 1);
    // XDG_CONFIG_HOME is still the relative path, so HOME decides, and it lies in a folder that
    // does not exist. The answer is then an empty string, not an exception.
    EXPECT_EQ(UserSettingsFolder("drelvo"), "");
    // The checks above are EXPECT_ ones, which go on after a failure, so a failed one does not
    // keep the variables from being restored.
    restore("XDG_CONFIG_HOME", config);
    restore("HOME", home);
}
#else
// The settings folder is the program's own in the user's application data, made when missing.
TEST(UserSettingsFolderTest, IsTheProgramsFolderInTheUsersApplicationData) {
    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    // A name of the test's own, so that the settings of a real installation are not touched.
    const std::string folder = UserSettingsFolder("drelvo-settings-test");
    EXPECT_EQ(folder, std::string(appData) + "\\drelvo-settings-test");
    EXPECT_EQ(KindOfFile(folder), FileKind::Folder);
    EXPECT_EQ(UserSettingsFolder("drelvo-settings-test"), folder);
    // Removes the folder only while it is empty; with anything in it, this throws.
    fs::remove(fs::path(folder));
}
#endif

TEST(ReadInPiecesTest, ReadsAllOrSaysWhy) {
    const TempFolder folder;
    const std::string big(200000, 'b');
    const std::string file = folder.Write("big", std::vector<std::uint8_t>(big.begin(), big.end()));
    std::string read;
    // Joins the pieces as they come, so the test does not depend on where the file is cut.
    ReadInPieces(file, [&](std::string_view piece) { read += piece; });
    EXPECT_EQ(read, big);
    try {
        ReadInPieces(folder.path().string(), [](std::string_view) {});
        ADD_FAILURE() << "no error";
    } catch (const std::system_error& error) {
#ifdef _WIN32
        const std::string reason = "Permission denied";
#else
        const std::string reason = "Is a directory";
#endif
        EXPECT_EQ(std::string(error.what()),
                  "cannot read " + folder.path().string() + ": " + reason);
    }
}

// A mapping holds the whole file, an empty one nothing, and it outlives the open file.
TEST(MappedFileTest, HoldsTheWholeFileAfterItIsClosed) {
    const TempFolder folder;
    // 70000 is no multiple of a 4096-byte page, so the mapping must end at the file's length and
    // not at the end of its last page. The factor 7 is odd, so any 256 bytes in a row all differ
    // and a shifted view would not match.
    std::vector<std::uint8_t> content(70000);
    for (std::size_t n = 0; n < content.size(); ++n) content[n] = static_cast<std::uint8_t>(n * 7);
    std::shared_ptr<const MappedFile> mapped;
    {
        // The open file lives only in this block, so from its end on the mapping alone keeps the
        // content within reach.
        const std::optional<ReadOnlyFile> file = ReadOnlyFile::Open(folder.Write("font", content));
        ASSERT_TRUE(file.has_value());
        mapped = file->Map();
    }
    EXPECT_TRUE(std::ranges::equal(mapped->Bytes(), content));
    // POSIX mmap refuses a length of zero, so an empty file is a case of its own: Map must still
    // give a mapping, with no bytes.
    const std::optional<ReadOnlyFile> empty = ReadOnlyFile::Open(folder.Write("empty", {}));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->Map()->Bytes().empty());
}

#ifndef _WIN32
// Another program cuts the file short while it is mapped: reading on is no crash, the pages
// that went read as zeros, and the mapping says it changed. (Windows refuses to cut short a
// file with a view mapped.)
TEST(MappedFileTest, AFileCutShortMeanwhileReadsAsZerosAndSaysSo) {
    const TempFolder folder;
    const std::string path = folder.Write("font", std::vector<std::uint8_t>(3 * 65536, 0x5A));
    const std::optional<ReadOnlyFile> file = ReadOnlyFile::Open(path);
    ASSERT_TRUE(file.has_value());
    const std::shared_ptr<const MappedFile> mapped = file->Map();
    const std::shared_ptr<const MappedFile> other = ReadOnlyFile::Open(path)->Map();
    EXPECT_EQ(mapped->Bytes()[0], 0x5A);
    EXPECT_FALSE(mapped->Changed());

    // Cutting to 100 bytes leaves the later pages with no file behind them; touching one normally
    // raises SIGBUS.
    fs::resize_file(path, 100);
    const std::span<const std::uint8_t> bytes = mapped->Bytes();
    // This read has to come before Changed() is asked: touching a lost page is how the mapping
    // finds out. The other mapping reads none, so it still reports no change.
    EXPECT_EQ(bytes[bytes.size() - 1], 0);
    EXPECT_TRUE(mapped->Changed());
    EXPECT_FALSE(other->Changed()) << "only the mapping that met the change";
}
#endif

TEST(IsSameFileTest, SeesThroughLinks) {
    const TempFolder folder;
    const std::string font = folder.Write("HZK16", {1, 2, 3});
    // The same bytes in another file: being the same file is not a matter of content.
    const std::string other = folder.Write("other", {1, 2, 3});
#ifndef _WIN32
    const fs::path link = folder.path() / "link";
    fs::create_symlink(font, link);
    EXPECT_TRUE(IsSameFile(font, link.string()));
#endif
    EXPECT_TRUE(IsSameFile(font, (folder.path() / "." / "HZK16").string()));
    EXPECT_FALSE(IsSameFile(font, other));
    // A missing file is the same as no other, and asking is no error.
    EXPECT_FALSE(IsSameFile(font, (folder.path() / "missing").string()));
}

// Two spellings of one place to write, whether the file is there yet or not.
TEST(WritesOverTest, ComparesWhereTheFilesWillBeNotHowTheyAreSpelled) {
    const TempFolder folder;
    const std::string there = folder.Write("there.c", {1});
    fs::create_directory(folder.path() / "sub");
    // Only the path is made here, never the file, so the comparisons with it must work from the
    // folder and the name.
    const fs::path fresh = folder.path() / "sub" / "new.c";
    EXPECT_TRUE(WritesOver(there, (folder.path() / "sub" / ".." / "there.c").string()));
    EXPECT_TRUE(WritesOver(fresh.string(), (folder.path() / "sub" / "." / "new.c").string()));
#ifndef _WIN32
    fs::create_symlink(folder.path() / "sub", folder.path() / "folder-link");
    // Points at a file that does not exist, so the link has to be followed by its target's path
    // alone.
    fs::create_symlink(fresh, folder.path() / "file-link");
    EXPECT_TRUE(WritesOver(fresh.string(), (folder.path() / "folder-link" / "new.c").string()));
    EXPECT_TRUE(WritesOver((folder.path() / "file-link").string(), fresh.string()));
#else
    // Windows' file systems do not tell names apart by case.
    EXPECT_TRUE(WritesOver(fresh.string(), (folder.path() / "SUB" / "New.C").string()));
#endif
    EXPECT_FALSE(WritesOver(fresh.string(), (folder.path() / "sub" / "other.c").string()));
    EXPECT_FALSE(WritesOver(there, fresh.string()));
    // With the folder missing too, there is nothing on disk to compare; different names must still
    // give false and not throw.
    EXPECT_FALSE(WritesOver((folder.path() / "missing" / "a.c").string(),
                            (folder.path() / "missing" / "b.c").string()));
}

}  // namespace
}  // namespace drelvo
