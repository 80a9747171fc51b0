// Profile files that are not profiles: --save replaces only a regular file the user may write,
// keeping its mode, and --from reads only a regular file, without hanging on a pipe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/cli/sim_bench.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

// Tests what korvelctl does with a --save or --from path that is not an ordinary writable file,
// and which mode a saved profile gets. For each kind of target, MakeTarget creates it, StatOf
// records its inode and mode, and the refused save must leave both unchanged. The mode tests save
// under a chosen umask and compare the resulting permissions. The last test hands a pipe to the
// commands that read a profile.
enum class Target { kFifo, kLinkToFile, kCharDevice, kDirectory, kReadOnlyFile };

// The message is the reason korvelctl gives after "cannot write", the path and a colon.
struct SaveCase {
    const char* name;
    Target target;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name instead of the raw
// bytes of the struct.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

// False when this user may not make it (a device needs root).
bool MakeTarget(const SimBench& bench, Target target, const std::string& path) {
    switch (target) {
        case Target::kFifo:
            return ::mkfifo(path.c_str(), 0600) == 0;
        case Target::kLinkToFile:
            // As /dev/stdout is a link: the link is not replaced by a file.
            bench.WriteFile("linked.json", "linked");
            return ::symlink(bench.PathOf("linked.json").c_str(), path.c_str()) == 0;
        case Target::kCharDevice:
            return ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
        case Target::kDirectory:
            return ::mkdir(path.c_str(), 0700) == 0;
        case Target::kReadOnlyFile:
            // WriteFile takes a name inside the bench and chmod takes the full path, so the caller
            // must pass bench.PathOf("target") for both to mean the same file.
            bench.WriteFile("target", "kept");
            return ::chmod(path.c_str(), 0444) == 0;
    }
    return false;
}

// Uses lstat so that a link is described itself and not the file it points to. If the target has
// gone, the zeroed struct is returned and the inode comparison fails.
struct stat StatOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

class SaveOntoTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveOntoTest, IsRefusedAndLeavesItAsItWas) {
    SimBench bench;
    const std::string target = bench.PathOf("target");
    // GTEST_SKIP returns from the test body, so a target that could not be made is never saved
    // onto.
    if (!MakeTarget(bench, GetParam().target, target)) {
        GTEST_SKIP() << "cannot make " << GetParam().name << " here: " << std::strerror(errno);
    }
    const struct stat before = StatOf(target);

    const ProcessResult result = bench.Ctl({"read", "-m", "selk", "--save", target});

    EXPECT_EQ(result.exit_status, 5);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("cannot write " + target + ": " + GetParam().message),
              std::string::npos)
        << result.err;
    const struct stat after = StatOf(target);
    // A file renamed over the target would bring a new inode, even with the same name and mode.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // Writing through the link would leave the link's own inode and mode alone, so the linked
    // file's content is checked as well.
    if (GetParam().target == Target::kLinkToFile) {
        EXPECT_EQ(bench.ReadFile("linked.json"), "linked");
    }
    // A refusal must not leave a half-made temporary file beside the target either.
    for (const auto& entry : fs::directory_iterator(bench.PathOf(""))) {
        EXPECT_EQ(entry.path().filename().string().find("korvel-tmp"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveOntoTest,
    ::testing::Values(
        SaveCase{"Fifo", Target::kFifo, "it is a named pipe (FIFO), not a regular file"},
        SaveCase{"LinkToAFile", Target::kLinkToFile, "it is a symbolic link, not a regular file"},
        SaveCase{"CharDevice", Target::kCharDevice, "it is a character device, not a regular file"},
        SaveCase{"Directory", Target::kDirectory, "it is a directory, not a regular file"},
        SaveCase{"ReadOnlyFile", Target::kReadOnlyFile,
                 "it is read-only (mode 0444); not replaced"}),
    [](const auto& info) { return std::string(info.param.name); });

// Modes are octal permission bits; the after value is what the saved file must have.
struct ModeCase {
    const char* name;
    mode_t umask;
    mode_t before;  // 0: no file yet
    mode_t after;
};

class SaveModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SaveModeTest, NewFollowsTheUmaskAndAReplacedOneKeepsItsMode) {
    const ModeCase& c = GetParam();
    SimBench bench;
    const std::string profile = bench.PathOf("selk.json");
    if (c.before != 0) {
        bench.WriteFile("selk.json", "old");
        // Sets the exact mode, whatever the umask was when WriteFile created the file.
        fs::permissions(profile, static_cast<fs::perms>(c.before));
    }
    // The child process inherits the umask of this one. It is put back right after the run, before
    // an assertion can leave the test early and pass the changed mask on to later tests.
    const mode_t old_mask = ::umask(c.umask);
    const ProcessResult result = bench.Ctl({"read", "-m", "selk", "--save", profile});
    ::umask(old_mask);
    ASSERT_EQ(result.exit_status, 0) << result.err;
    // Shows that the save took place; an untouched file would keep its mode too.
    EXPECT_NE(bench.ReadFile("selk.json"), "old");
    EXPECT_EQ(static_cast<mode_t>(fs::status(profile).permissions()), c.after);
}

// A new file starts from 0666 less the umask: 077 gives 0600 and 002 gives 0664. A replaced one
// ignores the umask: 0600 stays under 022, where a new file would get 0644, and 0664 stays under
// 077, where it would get 0600.
INSTANTIATE_TEST_SUITE_P(Modes, SaveModeTest,
                         ::testing::Values(ModeCase{"NewUnderUmask077", 077, 0, 0600},
                                           ModeCase{"NewUnderUmask002", 002, 0, 0664},
                                           ModeCase{"PrivateStaysPrivate", 022, 0600, 0600},
                                           ModeCase{"GroupWritableStays", 077, 0664, 0664}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing opens the pipe for writing, so a plain blocking open for reading would wait forever. The
// commands must see the file type without such an open.
TEST(FromTest, APipeIsRefusedAtOnce) {
    SimBench bench;
    const std::string pipe = bench.PathOf("pipe.json");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string bytes = bench.BenchBytes();
    for (const char* command : {"apply", "diff"}) {
        const ProcessResult result = bench.Ctl({command, "-m", "rimo", "--from", pipe});
        EXPECT_EQ(result.exit_status, 5) << command << ": " << result.err;
        EXPECT_NE(result.err.find("it is a named pipe (FIFO), not a regular file"),
                  std::string::npos)
            << result.err;
    }
    EXPECT_EQ(bench.BenchBytes(), bytes);
}

}  // namespace
}  // namespace korvel::test
