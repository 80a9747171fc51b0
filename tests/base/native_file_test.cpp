// The platform layer's promises that the bench and the call log rest on, on every platform:
// locks exclude other handles, an open file can be renamed and replaced, appends never
// overwrite, bytes go to disk as given.
#include "base/native_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "base/atomic_file.h"
#include "base/file_error.h"
#include "base/file_lock.h"
#include "base/own_file.h"
#include "base/regular_file.h"
#include "scratch_folder.h"

namespace {

using korvel::base::Access;
using korvel::base::Create;
using korvel::base::FileHandle;
using korvel::base::LockMode;

// A read limit of 1 MiB, far above what these tests write, so that it never decides a result.
constexpr std::size_t kAnySize = 1 << 20;

// Create::kYes makes a missing file, so a test can open one path twice and the second handle gets
// the file the first one made.
FileHandle OpenOwn(const std::filesystem::path& path, Access access) {
    return std::move(*korvel::base::OpenOwnFile(path, access, Create::kYes));
}

// Opens the file anew by its path, so a test sees what the name now leads to and not what a
// writer's handle refers to.
std::string Read(const std::filesystem::path& path) {
    return korvel::base::ReadRegularFile(path, korvel::base::Links::kRefuse, kAnySize);
}

// ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the calling
// test is marked failed but runs on.
void Write(const FileHandle& file, std::string_view bytes) {
    korvel::base::SystemError error;
    ASSERT_TRUE(korvel::base::WriteAll(file, bytes, error)) << error.Reason();
}

// The first handle takes `held`, the second then asks for `wanted`, and `taken` says whether it
// should get it.
struct LockCase {
    const char* name;
    LockMode held;
    LockMode wanted;
    bool taken;
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class LockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockTest, ASecondHandleGetsOnlyWhatTheFirstOneAllows) {
    ScratchFolder folder;
    const std::filesystem::path path = folder.Path() / "bench.json.lock";
    // Both handles belong to one process, so the lock has to be owned by the open handle. Classic
    // POSIX fcntl locks are owned by the process and would let the second handle in every time.
    FileHandle first = OpenOwn(path, Access::kReadWrite);
    FileHandle second = OpenOwn(path, Access::kReadWrite);
    ASSERT_TRUE(
        korvel::base::LockWithin(first, GetParam().held, std::chrono::milliseconds(0), "first"));

    // Nobody lets go during these 20 ms, so where the modes clash the wait runs out and the answer
    // is false.
    EXPECT_EQ(korvel::base::LockWithin(second, GetParam().wanted, std::chrono::milliseconds(20),
                                       "second"),
              GetParam().taken);

    // Closing the holder frees the lock for the next taker at once.
    first.Close();
    // In SharedBesideShared the second handle already has its lock and asks for it again, which
    // must succeed as well.
    EXPECT_TRUE(korvel::base::LockWithin(second, GetParam().wanted, std::chrono::milliseconds(0),
                                         "second"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LockTest,
    ::testing::Values(
        LockCase{"SharedBesideShared", LockMode::kShared, LockMode::kShared, true},
        LockCase{"ExclusiveBesideShared", LockMode::kShared, LockMode::kExclusive, false},
        LockCase{"SharedBesideExclusive", LockMode::kExclusive, LockMode::kShared, false},
        LockCase{"ExclusiveBesideExclusive", LockMode::kExclusive, LockMode::kExclusive, false}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

TEST(LockedFile, KeepsItsCountReadableAndWritableUnderTheLock) {
    ScratchFolder folder;
    const std::filesystem::path path = folder.Path() / "bench.json.lock";
    FileHandle holder = OpenOwn(path, Access::kReadWrite);
    ASSERT_TRUE(korvel::base::LockWithin(holder, LockMode::kExclusive, std::chrono::milliseconds(0),
                                         "holder"));
    // All eight bytes differ, so a lost, swapped or shifted byte would show in the comparison.
    const std::uint64_t written = 0x0123456789ABCDEF;
    ASSERT_TRUE(korvel::base::WriteAt(holder, 0, &written, sizeof written));

    // A reader under a shared lock of its own, once the writer is done.
    holder.Close();
    FileHandle reader = OpenOwn(path, Access::kReadWrite);
    ASSERT_TRUE(korvel::base::LockWithin(reader, LockMode::kShared, std::chrono::milliseconds(0),
                                         "reader"));
    // Starts at a value other than `written`, so a read that filled in nothing could not pass.
    std::uint64_t read = 0;
    ASSERT_TRUE(korvel::base::ReadAt(reader, 0, &read, sizeof read));
    EXPECT_EQ(read, written);
}

TEST(AppendedFile, CanBeRenamedWhileOpenAndTakesItsLinesAlong) {
    ScratchFolder folder;
    const std::filesystem::path log = folder.Path() / "bench.json.log";
    const std::filesystem::path rotated = folder.Path() / "bench.json.log.1";
    FileHandle writer = OpenOwn(log, Access::kAppend);
    Write(writer, "first\n");

    korvel::base::SystemError error;
    ASSERT_TRUE(korvel::base::RenameOver(log, rotated, error)) << error.Reason();
    // The open handle follows the file and not its name, so this line lands in bench.json.log.1. A
    // writer that has not noticed a rotation therefore loses nothing.
    Write(writer, "second\n");
    // The rename left the old name free, so this open creates a new, empty log.
    FileHandle fresh = OpenOwn(log, Access::kAppend);
    Write(fresh, "third\n");

    EXPECT_EQ(Read(rotated), "first\nsecond\n");
    EXPECT_EQ(Read(log), "third\n");
}

TEST(AppendedFile, TwoWritersNeverOverwriteEachOther) {
    ScratchFolder folder;
    const std::filesystem::path log = folder.Path() / "bench.json.log";
    FileHandle one = OpenOwn(log, Access::kAppend);
    FileHandle two = OpenOwn(log, Access::kAppend);
    // Both handles were opened on an empty file. If each kept an offset of its own, "two 1" would
    // be written at 0 over "one 1"; in append mode each write goes to the end as it is at that
    // moment.
    Write(one, "one 1\n");
    Write(two, "two 1\n");
    Write(one, "one 2\n");
    EXPECT_EQ(Read(log), "one 1\ntwo 1\none 2\n");
}

#ifdef _WIN32
// Chooses which of the two tests on replacing an open file runs. As a constant and not an #ifdef
// around the tests, it lets both compile on each platform, and the other one skips itself.
constexpr bool kOpenFilesKeepTheirName = true;
#else
constexpr bool kOpenFilesKeepTheirName = false;
#endif

// A set, because directory_iterator gives entries in no specified order and the comparison should
// not depend on it.
std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(korvel::base::Utf8Of(entry.path().filename()));
    }
    return names;
}

TEST(ReplacedFile, AReaderHoldingItOpenNeitherBlocksTheReplacementNorSeesItChange) {
    if (kOpenFilesKeepTheirName) GTEST_SKIP() << "Windows keeps an open file's name";
    ScratchFolder folder;
    const std::filesystem::path bench = folder.Path() / "bench.json";
    korvel::base::ReplaceFileAtomically(bench, "old");
    std::optional<korvel::base::OpenedFile> reader =
        korvel::base::OpenRegularFile(bench, korvel::base::Links::kRefuse);
    ASSERT_TRUE(reader);

    // The new content arrives as another file under the same name. The reader's handle stays on
    // the old file, so it still reads "old" while opening the path gives "new".
    korvel::base::ReplaceFileAtomically(bench, "new");

    EXPECT_EQ(korvel::base::ReadToEnd(*reader, bench, kAnySize), "old");
    EXPECT_EQ(Read(bench), "new");
}

// Under the bench's lock no reader has it open; a profile another program holds may be.
TEST(ReplacedFile, WhereAReaderKeepsItsNameTheOldFileStaysWholeAndNoTemporaryIsLeft) {
    if (!kOpenFilesKeepTheirName) GTEST_SKIP() << "POSIX renames over an open file";
    ScratchFolder folder;
    const std::filesystem::path profile = folder.Path() / "studio.json";
    korvel::base::ReplaceFileAtomically(profile, "old");
    std::optional<korvel::base::OpenedFile> reader =
        korvel::base::OpenRegularFile(profile, korvel::base::Links::kRefuse);
    ASSERT_TRUE(reader);

    // The replacement has to report its failure by throwing, so that a caller cannot take the old
    // profile for the new one.
    EXPECT_THROW(korvel::base::ReplaceFileAtomically(profile, "new"), korvel::base::FileError);

    EXPECT_EQ(korvel::base::ReadToEnd(*reader, profile, kAnySize), "old");
    // The whole folder is listed, so a temporary file left by the failed replacement would show
    // under whatever name it had.
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"studio.json"});
}

TEST(ReplacedFile, HoldsTheBytesAsGivenWithNoLineEndTranslation) {
    ScratchFolder folder;
    const std::filesystem::path path = folder.Path() / "profile.json";
    // The length 11 covers the ten bytes spelled out and the literal's closing NUL; without it the
    // string would end before the first NUL, after 7 bytes. The rest is what Windows text mode
    // would alter: it writes \n as \r\n and takes 0x1A for the end of the file when reading.
    const std::string bytes("a\nb\r\nc\x1a\0d\r", 11);
    korvel::base::ReplaceFileAtomically(path, bytes);
    EXPECT_EQ(Read(path), bytes);
    // Asks the file system for the size, which would also reveal a translation on writing that
    // reading had undone.
    EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
}

TEST(ReplacedFile, GetsAnotherIdentityWhileAnUntouchedFileKeepsItsOwn) {
    ScratchFolder folder;
    const std::filesystem::path path = folder.Path() / "bench.json";
    korvel::base::ReplaceFileAtomically(path, "{}");
    // Looks the path up afresh on each call. The check inside is an EXPECT because ASSERT cannot
    // be used where a value is returned.
    auto identity = [&] {
        korvel::base::FileInfo info;
        korvel::base::SystemError error;
        EXPECT_TRUE(korvel::base::InfoAt(path, korvel::base::Links::kRefuse, info, error));
        return info.identity;
    };
    const korvel::base::FileIdentity before = identity();
    // Two looks with nothing in between must agree, or the difference expected below would prove
    // nothing.
    EXPECT_EQ(identity(), before);
    // The same bytes are written again, so the identity has to come from the file itself and not
    // from its content.
    korvel::base::ReplaceFileAtomically(path, "{}");
    EXPECT_NE(identity(), before);
}

}  // namespace
