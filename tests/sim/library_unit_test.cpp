// Calls on an opened unit: words and Apply, target IDs, bad arguments, stale and foreign handles.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "device/korvel_library.h"
#include "read_target_id.h"
#include "sim/bench_store.h"
#include "temp_bench.h"
#include "tests/support/child_process.h"

namespace {

// Gives its tests a bench with a single rimo, opened in SetUp, whose word at index i holds i + 1:
// index 2 reads 3, index 5 reads 6. Since the six values differ, a read or write that lands on the
// wrong index shows up in the comparison.
class OpenedRimoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The bench has to be in place before Korvel_Connect, which looks for a unit of the asked
        // model in it.
        bench_.Write(R"({"units": [{"model": "rimo", "words": [1, 2, 3, 4, 5, 6]}]})");
        rimo_ = Korvel_Connect(0);
        ASSERT_NE(rimo_, nullptr);
    }

    // Goes through a BenchStore on the same file and not through rimo_, so the fault arrives the
    // way a change from outside does: the handle is already open, and its next calls have to
    // notice it.
    void AddFault(const char* fault) {
        korvel::sim::BenchStore(bench_.Path()).Update([&](korvel::sim::Bench& bench) {
            bench.UnitAt(0).AddFault(korvel::sim::ParseUnitFault(fault));
            return true;
        });
    }

    uint32_t WordAt(uint8_t index) {
        // Starts from a value the tests never expect, so a read that answers 0 without filling the
        // word still fails the caller's comparison. The check below is an EXPECT because gtest's
        // ASSERT macros return without a value and do not compile in a function that returns one.
        uint32_t word = 0xDEAD;
        EXPECT_EQ(Korvel_ReadSettingEx(rimo_, index, &word), 0);
        return word;
    }

    // Constructed before SetUp runs, so the environment already names this test's file when the
    // first library call is made.
    TempBench bench_;
    KorvelHandle rimo_ = nullptr;
};

TEST_F(OpenedRimoTest, WrittenWordsTakeEffectOnlyOnApply) {
    ASSERT_EQ(Korvel_WriteSettingEx(rimo_, 2, 0x1234), 0);
    ASSERT_EQ(Korvel_WriteSettingEx(rimo_, 3, 0x5678), 0);
    EXPECT_EQ(WordAt(2), 3u);
    EXPECT_EQ(WordAt(3), 4u);
    // A new connect sees the device, not the handle: still the words in effect.
    uint32_t word = 0;
    ASSERT_EQ(Korvel_ReadSettingEx(Korvel_Connect(0), 2, &word), 0);
    EXPECT_EQ(word, 3u);

    ASSERT_EQ(Korvel_Apply(rimo_), 0);
    EXPECT_EQ(WordAt(2), 0x1234u);
    EXPECT_EQ(WordAt(3), 0x5678u);
    // Index 4 was not written and keeps its first value, 4 + 1 = 5: Apply changes the written
    // words and leaves their neighbour alone.
    EXPECT_EQ(WordAt(4), 5u);
}

TEST_F(OpenedRimoTest, FailedWritesLeaveTheWordsInEffectAlone) {
    // The unit has words 0..5, so 6 is the first index past the end and 255 the largest a uint8_t
    // holds. Both answer 4, and the Apply below still succeeds because a refused write leaves
    // nothing waiting.
    EXPECT_EQ(Korvel_WriteSettingEx(rimo_, 6, 0x1111), 4);
    EXPECT_EQ(Korvel_WriteSettingEx(rimo_, 255, 0x1111), 4);
    EXPECT_EQ(Korvel_Apply(rimo_), 0);
    for (uint8_t index = 0; index < 6; ++index) EXPECT_EQ(WordAt(index), index + 1u);

    // The second word of a pair fails: the caller does not apply, nothing changes.
    AddFault("WriteSettingEx:3=3");
    // The fault makes a write to index 3 answer 3 and does not touch index 2. So 0x2222 is
    // accepted and waits, 0x3333 is refused, and without an Apply both words keep reading 3 and 4.
    ASSERT_EQ(Korvel_WriteSettingEx(rimo_, 2, 0x2222), 0);
    EXPECT_EQ(Korvel_WriteSettingEx(rimo_, 3, 0x3333), 3);
    EXPECT_EQ(WordAt(2), 3u);
    EXPECT_EQ(WordAt(3), 4u);
}

TEST_F(OpenedRimoTest, ApplyWithNothingWrittenDoesNotRewriteTheBench) {
    // Taken before Apply and compared at the end along with the bytes: rewriting the file with
    // equal content would leave the bytes alike but move its time.
    std::filesystem::file_time_type before = std::filesystem::last_write_time(bench_.Path());
    std::string bytes = bench_.Bytes();
    EXPECT_EQ(Korvel_Apply(rimo_), 0);
    uint32_t word = 0;
    EXPECT_EQ(Korvel_ReadSettingEx(rimo_, 0, &word), 0);
    EXPECT_EQ(bench_.Bytes(), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(bench_.Path()), before);
}

TEST_F(OpenedRimoTest, ReadsThePresetNumberAndTheRestOfTheUnit) {
    bench_.Write(R"({"units": [{"model": "rimo", "preset_no": 3, "status_word": "0x2",
                                "firmware": "2.10.7"}]})");
    // The bench was replaced after SetUp, so the unit has to be opened again before its new values
    // are read.
    rimo_ = Korvel_Connect(0);
    int32_t preset = 0;
    uint32_t status = 0, release = 0;
    EXPECT_EQ(Korvel_ReadPresetNo(rimo_, &preset), 0);
    EXPECT_EQ(preset, 3);
    EXPECT_EQ(Korvel_ReadStatus(rimo_, &status), 0);
    EXPECT_EQ(status, 2u);
    EXPECT_EQ(Korvel_ReadReleaseNo(rimo_, &release), 0);
    // One byte for each part of the version from the top down, with the lowest byte 0: 2.10.7
    // gives 0x02, 0x0A, 0x07, 0x00.
    EXPECT_EQ(release, 0x020A0700u);
}

// One ID with the answer its write must give. The name becomes part of the gtest test name, so it
// must be unique and made of letters and digits. A nonzero result also means that the unit must
// keep its old ID.
struct WriteIdCase {
    const char* name;
    std::string id;
    int32_t result;
};

// Test names show the case, not its bytes.
void PrintTo(const WriteIdCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteTargetIdTest : public ::testing::TestWithParam<WriteIdCase> {};

TEST_P(WriteTargetIdTest, KeepsValidIdsAndRefusesOthersUnchanged) {
    TempBench bench;
    bench.Write(R"({"units": [{"model": "selk", "target_id": "OLD"}]})");
    // The argument picks the model: 0 is rimo, 1 is selk and 2 is tarn in these tests.
    KorvelHandle selk = Korvel_Connect(1);
    EXPECT_EQ(Korvel_WriteTargetID(selk, GetParam().id.c_str()), GetParam().result);

    // Guard bytes after the 9-byte buffer must survive the read.
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    // An ID has at most eight bytes, and its terminator makes nine. Clearing these nine keeps the
    // string below terminated even if the read stores nothing, while the other 16 - 9 = 7 bytes
    // keep their '#'.
    std::memset(buffer, 0, 9);
    ASSERT_EQ(Korvel_ReadTargetID(selk, buffer), 0);
    EXPECT_EQ(std::string(buffer), GetParam().result == 0 ? GetParam().id : "OLD");
    EXPECT_EQ(std::string(buffer + 9, 7), "#######");
}

// The limit counts bytes, not characters: Utf8NineBytes has five characters, four of two bytes and
// one of one, and is refused. The UTF-8 cases sit at the edges of the encoding: F4 8F BF BF is
// U+10FFFF, the last code point, and F4 90 80 80 would be U+110000. ED A0 80 would be the
// surrogate U+D800, and C0 AF spells '/' in two bytes instead of one. C1Control is well-formed
// UTF-8 for U+009B and is refused as a control character, like the tab.
INSTANTIATE_TEST_SUITE_P(
    Ids, WriteTargetIdTest,
    ::testing::Values(
        WriteIdCase{"EightBytes", "ABCDEFGH", 0}, WriteIdCase{"NineBytes", "ABCDEFGHI", 4},
        WriteIdCase{"Empty", "", 0}, WriteIdCase{"OneBlank", " ", 0},
        WriteIdCase{"Utf8", "Z\xC3\xBCrich", 0},
        WriteIdCase{"Utf8NineBytes", "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC!", 4},
        WriteIdCase{"Tab", "A\tB", 4}, WriteIdCase{"Newline", "AB\n", 4},
        WriteIdCase{"Delete", "A\x7F", 4}, WriteIdCase{"NotUtf8", "A\xFF", 4},
        WriteIdCase{"Quotes", "\"a\\b\"", 0}, WriteIdCase{"Utf8FourBytes", "\xF0\x9F\x98\x80", 0},
        WriteIdCase{"Utf8Last", "\xF4\x8F\xBF\xBF", 0},
        WriteIdCase{"LeadF5", "\xF5\x80\x80\x80", 4}, WriteIdCase{"LeadF8", "\xF8\x90\x80\x80", 4},
        WriteIdCase{"LeadFF", "\xFF\xBF\xBF\xBF", 4},
        WriteIdCase{"PastMaxCodePoint", "\xF4\x90\x80\x80", 4},
        WriteIdCase{"OverlongTwo", "\xC0\xAF", 4}, WriteIdCase{"OverlongThree", "\xE0\x80\xAF", 4},
        WriteIdCase{"OverlongFour", "\xF0\x80\x80\xAF", 4},
        WriteIdCase{"Surrogate", "\xED\xA0\x80", 4}, WriteIdCase{"StrayContinuation", "A\x80", 4},
        WriteIdCase{"CutShort", "A\xE2\x82", 4}, WriteIdCase{"C1Control", "A\xC2\x9B", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadArguments, NullPointersAnswerFourAndANullHandleOne) {
    TempBench bench;
    // No bench file was written, yet a rimo opens: a missing file stands for a default bench with
    // one unit of each model.
    KorvelHandle rimo = Korvel_Connect(0);
    ASSERT_NE(rimo, nullptr);
    EXPECT_EQ(Korvel_GetDeviceCount(0, nullptr), 4);
    EXPECT_EQ(Korvel_ReadTargetID(rimo, nullptr), 4);
    EXPECT_EQ(Korvel_WriteTargetID(rimo, nullptr), 4);
    EXPECT_EQ(Korvel_ReadStatus(rimo, nullptr), 4);
    EXPECT_EQ(Korvel_ReadReleaseNo(rimo, nullptr), 4);
    EXPECT_EQ(Korvel_ReadSettingEx(rimo, 0, nullptr), 4);
    EXPECT_EQ(Korvel_ReadPresetNo(rimo, nullptr), 4);

    uint32_t word = 0;
    // Its address is a valid pointer that the library never gave out, so it must get the same
    // answer as a null handle.
    int dummy = 0;
    for (KorvelHandle handle : {KorvelHandle{nullptr}, KorvelHandle{&dummy}}) {
        EXPECT_EQ(Korvel_ReadStatus(handle, &word), 1);
        EXPECT_EQ(Korvel_WriteSettingEx(handle, 0, 0), 1);
        EXPECT_EQ(Korvel_Apply(handle), 1);
    }
}

TEST(StaleHandles, AHandleToARemovedUnitAnswersOneAndOpensNoOtherUnit) {
    TempBench bench;
    bench.Write(R"({"units": [{"model": "tarn", "target_id": "GONE"}]})");
    KorvelHandle gone = Korvel_Connect(2);
    ASSERT_NE(gone, nullptr);
    korvel::sim::BenchStore(bench.Path()).Update([](korvel::sim::Bench& b) {
        // Removing first lets the new tarn take the old one's place as tarn 0. A handle that
        // remembered only model and index would now reach the new unit; this one must answer 1.
        b.Remove(0);
        b.Add(korvel::sim::BenchUnit::Fresh(korvel::sim::UnitModel::kTarn));
        return true;
    });
    uint32_t word = 0;
    char id[9] = {};
    EXPECT_EQ(Korvel_ReadSettingEx(gone, 0, &word), 1);
    EXPECT_EQ(Korvel_ReadTargetID(gone, id), 1);
    EXPECT_EQ(Korvel_WriteTargetID(gone, "NEW"), 1);
    EXPECT_EQ(Korvel_Apply(gone), 1);
    // The new unit sits in the same place but has its own handle, so the old value does not become
    // valid again.
    EXPECT_NE(Korvel_Connect(2), gone);
}

KorvelHandle HandleFromValue(uintptr_t value) {
    return reinterpret_cast<KorvelHandle>(value);
}

// The handle another program connecting on the same bench gets.
KorvelHandle HandleOfAnotherProgram() {
    const korvel::test::ProcessResult child =
        korvel::test::RunProcess(KORVEL_PRINT_HANDLE_PATH, {"0"});
    // Stays 0 when the output cannot be parsed. That makes a null handle, which the caller's
    // ASSERT_NE stops on.
    uintptr_t value = 0;
    EXPECT_EQ(std::sscanf(child.out.c_str(), "%" SCNxPTR, &value), 1);
    EXPECT_EQ(child.exit_status, 0);
    return HandleFromValue(value);
}

#ifndef _WIN32
// The handle a child of this process gets: it shares everything in memory but its process id.
// Windows has no fork; another program's handle stands for it there.
KorvelHandle HandleOfForkedChild() {
    int pipe_ends[2];
    EXPECT_EQ(::pipe(pipe_ends), 0);
    const pid_t child = ::fork();
    // The child leaves through _exit, so it runs neither gtest's exit handlers nor a second flush
    // of output buffers copied from the parent.
    if (child == 0) {
        KorvelHandle handle = Korvel_Connect(0);
        ::_exit(::write(pipe_ends[1], &handle, sizeof handle) == sizeof handle ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    KorvelHandle handle = nullptr;
    // The parent has closed its own write end by now. If the child ends without writing, this read
    // returns 0 and the check fails; with that end still open it would wait forever.
    EXPECT_EQ(::read(pipe_ends[0], &handle, sizeof handle), static_cast<ssize_t>(sizeof handle));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return handle;
}
#endif

TEST(ForeignHandles, HandlesFromOtherProcessesAndMadeUpValuesAnswerOne) {
    TempBench bench;
    bench.Write(R"({"units": [{"model": "rimo"}, {"model": "selk"}]})");
    KorvelHandle own = Korvel_Connect(0);
    ASSERT_NE(own, nullptr);
    const auto value = reinterpret_cast<uintptr_t>(own);
    // A 64-bit handle's halves are its serial and its check.
    constexpr unsigned kHalf = sizeof(uintptr_t) * 4;
    // With 8-byte pointers kHalf is 32 and this is 0xFFFFFFFF; with 4-byte ones they are 16 and
    // 0xFFFF. The high half holds the serial and the low half the check.
    constexpr uintptr_t kLowHalf = (uintptr_t{1} << kHalf) - 1;
    // The values derived from the own handle each change a different part: the lowest bit, bit 31,
    // the serial with the check kept, the whole check, or every bit.
    const std::vector<KorvelHandle> foreign = {
        HandleOfAnotherProgram(),
#ifndef _WIN32
        HandleOfForkedChild(),
#endif
        HandleFromValue(1),  // the bench's serials as they are
        HandleFromValue(2),
        HandleFromValue(1 << 4 | 0xB),  // the serial with a fixed tag
        HandleFromValue(value ^ 1),
        HandleFromValue(value + 1),
        HandleFromValue(value ^ (uintptr_t{1} << 31)),
        HandleFromValue(value + (uintptr_t{1} << kHalf)),  // the next unit's serial, own check
        HandleFromValue(value ^ kLowHalf),
        HandleFromValue(~value),
        HandleFromValue(0xB),
    };
    uint32_t status = 0;
    EXPECT_EQ(Korvel_ReadStatus(own, &status), 0);
    for (KorvelHandle handle : foreign) {
        // A null handle would answer 1 as well, so a helper that failed to get one would otherwise
        // go unnoticed.
        ASSERT_NE(handle, nullptr);
        EXPECT_NE(handle, own);
        EXPECT_EQ(Korvel_ReadStatus(handle, &status), 1) << handle;
        EXPECT_EQ(Korvel_WriteSettingEx(handle, 0, 7), 1) << handle;
        EXPECT_EQ(Korvel_Apply(handle), 1) << handle;
    }
    uint32_t word = 0;
    // The bench lists no words, so word 0 starts at 0. Had a foreign write of 7 and its Apply
    // reached this unit, it would read 7.
    ASSERT_EQ(Korvel_ReadSettingEx(own, 0, &word), 0);
    EXPECT_EQ(word, 0u);
}

// Serials at the edges of the range, and of a 32-bit handle's 16-bit halves: each unit opens
// through its own handle, and no handle opens another unit.
TEST(UnitHandles, EachUnitOpensByItsOwnHandleWhateverItsSerial) {
    TempBench bench;
    // 65535 is 0xFFFF, 65536 is 0x10000 and 4294967295 is 0xFFFFFFFF. A handle built from the low
    // 16 bits alone would give LOW16 and LAST the same serial, 0xFFFF.
    bench.Write(R"({"units": [{"model": "rimo", "serial": 1, "target_id": "FIRST"},
                              {"model": "rimo", "serial": 65535, "target_id": "LOW16"},
                              {"model": "rimo", "serial": 65536, "target_id": "HIGH16"},
                              {"model": "rimo", "serial": 4294967294, "target_id": "NEXTLAST"},
                              {"model": "rimo", "serial": 4294967295, "target_id": "LAST"}]})");
    // In the order of the units in the bench, since Korvel_ConnectIndex is called with the
    // position in this list.
    const std::vector<std::string> ids = {"FIRST", "LOW16", "HIGH16", "NEXTLAST", "LAST"};
    std::vector<KorvelHandle> handles;
    for (uint32_t index = 0; index < ids.size(); ++index) {
        handles.push_back(Korvel_ConnectIndex(0, index));
        ASSERT_NE(handles.back(), nullptr) << ids[index];
        EXPECT_EQ(ReadTargetId(handles.back()), ids[index]);
    }
    // Each handle writes only its own unit.
    ASSERT_EQ(Korvel_WriteTargetID(handles[2], "CHANGED"), 0);
    for (std::size_t index = 0; index < ids.size(); ++index) {
        EXPECT_EQ(ReadTargetId(Korvel_ConnectIndex(0, static_cast<uint32_t>(index))),
                  index == 2 ? "CHANGED" : ids[index]);
    }
}

}  // namespace
