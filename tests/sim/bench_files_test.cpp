// The bench file and the files beside it, under a careless user and another user sharing the
// folder: what is not a regular file is refused without hanging, nothing is followed through
// a planted link, and modes are kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_file_helpers.h"
#include "device/korvel_library.h"
#include "read_target_id.h"
#include "sim/bench_location.h"
#include "temp_bench.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the library and the korvel-sim tool on benches in awkward surroundings: nodes that are not
// regular files, lock and log files planted by another user, a lock that stays held, and different
// modes and umasks. Each test gets its own folder from TempBench. Calls that might block run in a
// forked child with a time limit, and tool failures go through one shared check of the error line.
// The planted-file tests need root and are skipped without it.
constexpr uid_t kOtherUser = 65534;  // nobody
constexpr const char* kOneRimo = R"({"units": [{"model": "rimo"}]})";

// Runs `body` in a child process and answers what it returns, or -1 when it had to be killed
// because it hung.
int AnswerWithin(unsigned seconds, const std::function<int()>& body) {
    // The child inherits the environment and the open files, so `body` sees the same bench. What
    // it changes in memory is lost; only its exit code comes back.
    pid_t child = ::fork();
    // The alarm's default action kills the child. _exit leaves out exit handlers and the flushing
    // of buffers copied from the parent, which would otherwise run or print twice. An exit code
    // has one byte, hence the mask: an answer of -1 would arrive as 255.
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(body() & 0xff);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code, so a crash gives -1 just as the alarm does. The
    // answers of `body` lie in 0 to 255 and cannot be mistaken for it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sorted because a directory is listed in no fixed order, and the tests compare listings taken
// before and after a call.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Each of these is a bench file (or its lock or log) that cannot be used: exit status 5.
void ExpectOneLineError(const ToolRun& run, const std::string& shows) {
    EXPECT_EQ(run.exit_code, 5) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("korvel-sim: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(shows), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// --- a bench path that names something else ----------------------------------------------------

enum class Node { kFifo, kDirectory, kCharDevice, kSymlink };

struct NodeCase {
    const char* name;
    Node node;
    const char* type;  // as the message names it
};

// Makes the node at `path`; false when this user may not (a device needs root).
bool MakeNode(Node node, const fs::path& path) {
    switch (node) {
        case Node::kFifo:
            return ::mkfifo(path.c_str(), 0600) == 0;
        case Node::kDirectory:
            return ::mkdir(path.c_str(), 0700) == 0;
        case Node::kCharDevice:
            // The numbers of /dev/null: harmless even if something wrote to it.
            return ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
        case Node::kSymlink:
            // The link leads to a valid bench, so a refusal can only be due to the link itself and
            // not to what it points to.
            WriteText(path.string() + "-target", kOneRimo);
            return ::symlink((path.string() + "-target").c_str(), path.c_str()) == 0;
    }
    return false;
}

// Uses lstat to see the link and not its target; a symbolic link replaced by a regular file would
// otherwise go unnoticed. Answers 0 when nothing can be examined at the path.
mode_t TypeAt(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

class BenchNodeTest : public ::testing::TestWithParam<NodeCase> {
  protected:
    void SetUp() override {
        if (!MakeNode(GetParam().node, bench_.Path())) {
            GTEST_SKIP() << "cannot make a " << GetParam().name << " here: " << strerror(errno);
        }
        type_ = TypeAt(bench_.Path());
        // Listed after the node is made, so the baseline holds the node and, for the symbolic
        // link, its "-target" file. Any further name is something the call or the tool left
        // behind.
        names_ = FolderNames(bench_.Folder());
    }

    TempBench bench_;
    mode_t type_ = 0;
    std::vector<std::string> names_;
};

TEST_P(BenchNodeTest, CallsAnswerFiveAtOnceAndNothingIsMadeBesideIt) {
    // Run in a child because a plain open of a FIFO waits for the other end, which nobody opens
    // here.
    EXPECT_EQ(AnswerWithin(20, CountRimos), 5);
    // A pointer means nothing in another process, so the null check is done in the child and sent
    // back as 0 or 1.
    EXPECT_EQ(AnswerWithin(20, [] { return Korvel_Connect(0) == nullptr ? 0 : 1; }), 0);
    EXPECT_EQ(FolderNames(bench_.Folder()), names_);
    EXPECT_EQ(TypeAt(bench_.Path()), type_);
}

// Force does not extend to nodes of other types: the node must keep its type, and no temporary
// file may remain.
TEST_P(BenchNodeTest, ResetForceRefusesToReplaceIt) {
    ToolRun run = RunTool({"reset", "--force"});
    ExpectOneLineError(
        run, bench_.Path().string() + ": it is " + GetParam().type + ", not a regular file");
    EXPECT_EQ(FolderNames(bench_.Folder()), names_);
    EXPECT_EQ(TypeAt(bench_.Path()), type_);
}

INSTANTIATE_TEST_SUITE_P(Nodes, BenchNodeTest,
                         ::testing::Values(NodeCase{"Fifo", Node::kFifo, "a named pipe (FIFO)"},
                                           NodeCase{"Directory", Node::kDirectory, "a directory"},
                                           NodeCase{"CharDevice", Node::kCharDevice,
                                                    "a character device"},
                                           NodeCase{"Symlink", Node::kSymlink, "a symbolic link"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the files beside the bench, planted by another user ----------------------------------------

enum class Plant { kLinkToVictim, kDanglingLink, kOthersFile };

// One planted file and what must follow from it. `answer` is expected from a read and a write
// alike, and `message` is what the tool prints after the planted path.
struct PlantCase {
    const char* name;
    bool lock;  // else the log
    Plant plant;
    bool shared;  // the folder is sticky and world-writable, as /tmp is
    int answer;   // of a call on the bench: the log never fails a call
    std::vector<std::string> tool;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of the raw
// bytes of the struct.
void PrintTo(const PlantCase& c, std::ostream* os) {
    *os << c.name;
}

class PlantedFileTest : public ::testing::TestWithParam<PlantCase> {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root to plant files as another user (uid " << kOtherUser
                         << "); run the tests as root to cover planted links";
        }
        bench_.Write(kOneRimo);
        // Linux may apply its own protection to links in sticky, world-writable folders. The
        // answers and messages expected there are the same as in a private folder.
        if (GetParam().shared) fs::permissions(bench_.Folder(), static_cast<fs::perms>(01777));
        victim_ = bench_.Folder() / "victim";
        WriteText(victim_, "precious\n");
        const PlantCase& c = GetParam();
        planted_ = c.lock ? korvel::sim::LockPathFor(bench_.Path())
                          : korvel::sim::LogPathFor(bench_.Path());
        if (c.plant == Plant::kOthersFile) {
            WriteText(planted_, "");
        } else {
            // An open that creates files would, through the dangling link, make the file at
            // Absent(), and the test looks for exactly that.
            fs::path target = c.plant == Plant::kLinkToVictim ? victim_ : Absent();
            ASSERT_EQ(::symlink(target.c_str(), planted_.c_str()), 0);
        }
        // lchown changes the owner of the link itself. A chown would follow it and give the victim
        // away, or fail on the dangling link.
        ASSERT_EQ(::lchown(planted_.c_str(), kOtherUser, kOtherUser), 0) << strerror(errno);
    }

    fs::path Absent() const { return bench_.Folder() / "created-through-the-link"; }

    TempBench bench_;
    fs::path victim_;
    fs::path planted_;
};

TEST_P(PlantedFileTest, IsNeitherFollowedNorWrittenAndTheToolSaysWhy) {
    const PlantCase& c = GetParam();
    EXPECT_EQ(AnswerWithin(20, CountRimos), c.answer);
    // The write must fare as the count did: 5 when the lock cannot be used, 0 when only the log is
    // affected.
    EXPECT_EQ(AnswerWithin(20, [] { return Korvel_WriteTargetID(Korvel_Connect(0), "X"); }),
              c.answer);
    EXPECT_EQ(Slurp(victim_), "precious\n");
    EXPECT_FALSE(fs::exists(Absent()));
    // Looked at only for the plain file, since reading a planted link would show its target's
    // content. Still empty means no log line or other text was added to another user's file.
    if (c.plant == Plant::kOthersFile) {
        EXPECT_EQ(Slurp(planted_), "");
    }
    // The log cases use the "log" command because the calls above succeed in spite of the planted
    // file; the lock cases fail in a plain "list".
    ExpectOneLineError(RunTool(c.tool), planted_.string() + ": " + c.message);
}

constexpr const char* kLink = "it is a symbolic link, not a regular file";
// The number is kOtherUser written out, so the two must change together.
constexpr const char* kOthers = "it belongs to user 65534, neither you nor root";

INSTANTIATE_TEST_SUITE_P(
    Plants, PlantedFileTest,
    ::testing::Values(
        // name, lock (else log), what is planted, shared folder, answer, tool command, message
        PlantCase{"LockLinkedToAFile", true, Plant::kLinkToVictim, false, 5, {"list"}, kLink},
        PlantCase{"LockLinkedToANewFile", true, Plant::kDanglingLink, false, 5, {"list"}, kLink},
        PlantCase{"LockOfAnotherUser", true, Plant::kOthersFile, false, 5, {"list"}, kOthers},
        PlantCase{
            "LockLinkedInASharedFolder", true, Plant::kLinkToVictim, true, 5, {"list"}, kLink},
        PlantCase{"LockOfAnotherUserInASharedFolder",
                  true,
                  Plant::kOthersFile,
                  true,
                  5,
                  {"list"},
                  kOthers},
        PlantCase{"LogLinkedToAFile", false, Plant::kLinkToVictim, false, 0, {"log"}, kLink},
        PlantCase{"LogLinkedToANewFile", false, Plant::kDanglingLink, false, 0, {"log"}, kLink},
        PlantCase{"LogOfAnotherUser", false, Plant::kOthersFile, false, 0, {"log"}, kOthers},
        PlantCase{
            "LogLinkedInASharedFolder", false, Plant::kLinkToVictim, true, 0, {"log"}, kLink}),
    [](const auto& info) { return std::string(info.param.name); });

// With no bench named in the environment, the library makes its state folder under XDG_STATE_HOME.
TEST(StateFolder, IsMadePrivate) {
    TempBench scratch;
    ::unsetenv("KORVEL_SIM_BENCH");
    const fs::path state = scratch.Folder() / "state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    // Under umask 022 a folder made with the usual 0777 would end up as 0755, so the 0700 expected
    // below has to be asked for by the library. The umask counts for the whole process and is put
    // back before any check.
    const mode_t old_mask = ::umask(022);
    const int answer = CountRimos();
    ::umask(old_mask);
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(answer, 0);
    // Neither folder existed before the call, so both the state home and the one inside it were
    // made by it.
    for (const fs::path& folder : {state, state / "korvel"}) {
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
    }
}

// --- hangs ------------------------------------------------------------------------------------

TEST(Hang, AFifoAsTheLogNeitherHangsACallNorTheLogListing) {
    TempBench bench;
    bench.Write(kOneRimo);
    const fs::path log = korvel::sim::LogPathFor(bench.Path());
    // Opening a FIFO for writing normally blocks until a reader comes. The call must still
    // succeed, since a log that cannot be written does not fail it.
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    EXPECT_EQ(AnswerWithin(20, CountRimos), 0);
    ExpectOneLineError(RunTool({"log"}),
                       log.string() + ": it is a named pipe (FIFO), not a regular file");
}

TEST(Hang, ALockHeldTooLongMakesCallsBusyAndTheToolSaysWho) {
    TempBench bench;
    bench.Write(kOneRimo);
    // This call creates the lock file; the open below does not pass O_CREAT and would fail without
    // it.
    ASSERT_EQ(CountRimos(), 0);
    // Held by an open file of this process: the library's own open conflicts with it.
    int held = ::open(korvel::sim::LockPathFor(bench.Path()).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // Such a lock belongs to the open file description, not to the process. The forked child
    // inherits `held`, yet the library's separate open there still finds the lock taken.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // The library has to give up by itself with 3, busy; -1 would mean that it was still waiting
    // after 30 seconds.
    EXPECT_EQ(AnswerWithin(30, CountRimos), 3);
    ExpectOneLineError(RunTool({"list"}), "another process holds the bench");
    ::close(held);
    // Closing the last copy of the descriptor released the lock: the forked child is gone, and
    // O_CLOEXEC keeps the descriptor out of programs that were started meanwhile. The same call
    // now succeeds.
    EXPECT_EQ(AnswerWithin(30, CountRimos), 0);
}

// --- permissions ------------------------------------------------------------------------------

struct ModeCase {
    const char* name;
    mode_t umask;
    mode_t before;  // 0: no bench yet
    mode_t after;
};

class BenchModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(BenchModeTest, NewBenchFollowsTheUmaskAndARewriteKeepsTheMode) {
    const ModeCase& c = GetParam();
    TempBench bench;
    if (c.before != 0) {
        bench.Write(kOneRimo);
        // Set after the file is written, so the mode of the case replaces whatever the umask of
        // the test run gave it.
        fs::permissions(bench.Path(), static_cast<fs::perms>(c.before));
    }
    const mode_t old_mask = ::umask(c.umask);
    // With no bench file yet, this write creates it; otherwise it rewrites the existing one. Both
    // happen under the umask of the case.
    const int answer = Korvel_WriteTargetID(Korvel_Connect(0), "NEW");
    ::umask(old_mask);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(ReadTargetId(Korvel_Connect(0)), "NEW");
    EXPECT_EQ(static_cast<mode_t>(fs::status(bench.Path()).permissions()), c.after);
}

// A new file starts from 0666 less the umask: 077 leaves 0600 and 022 leaves 0644. GroupWritable
// rewrites a 0660 bench under 077, where a fresh file would get 0600, so the old mode has to be
// carried over.
INSTANTIATE_TEST_SUITE_P(Modes, BenchModeTest,
                         ::testing::Values(ModeCase{"NewUnderUmask077", 077, 0, 0600},
                                           ModeCase{"NewUnderUmask022", 022, 0, 0644},
                                           ModeCase{"Private", 022, 0600, 0600},
                                           ModeCase{"GroupWritable", 077, 0660, 0660}),
                         [](const auto& info) { return std::string(info.param.name); });

// Decided by the mode bits: root may write anything, yet a 0444 bench says "keep".
TEST(BenchMode, AReadOnlyBenchIsNotReplaced) {
    TempBench bench;
    bench.Write(kOneRimo);
    fs::permissions(bench.Path(), static_cast<fs::perms>(0444));
    EXPECT_EQ(Korvel_WriteTargetID(Korvel_Connect(0), "NEW"), 5);
    // Reading still works on a read-only bench, and the ID is still unset because kOneRimo gives
    // none.
    EXPECT_EQ(ReadTargetId(Korvel_Connect(0)), "");
    ExpectOneLineError(RunTool({"set", "rimo:0", "--id", "NEW"}),
                       bench.Path().string() + ": it is read-only (mode 0444); not replaced");
    // Compared byte for byte: a refused write must not even reformat the file.
    EXPECT_EQ(bench.Bytes(), kOneRimo);
}

}  // namespace
