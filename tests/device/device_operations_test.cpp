// Call orders and results of the settings, status and version operations, on the scripted fake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/korvel_api.h"
#include "device/korvel_settings.h"
#include "device/korvel_status.h"
#include "device/korvel_version.h"
#include "tests/fake/fake_library.h"

namespace {

using korvel::fake::FakeLibrary;
using korvel::fake::FakeUnit;
using Calls = std::vector<std::string>;

// Each test attaches units to the shared fake, runs an operation through a KorvelApi of the same
// model type, and compares the recorded calls as text. Comparing the whole list also catches calls
// that are extra or out of order.
class DeviceOperationsTest : public ::testing::Test {
  protected:
    void SetUp() override { lib().Reset(); }
    static FakeLibrary& lib() { return FakeLibrary::Instance(); }
    // The returned reference points into the fake's unit list. Use it before the next Attach or
    // Reset, either of which can invalidate it.
    static FakeUnit& Attach(int32_t model_type, std::string id = "") {
        FakeUnit& unit = lib().units.emplace_back();
        unit.model_type = model_type;
        unit.target_id = std::move(id);
        return unit;
    }
};

// Only the empty text selects Connect, which needs exactly one unit of the model. A single blank
// is an ordinary ID: it goes to ConnectTargetID and finds the unit whose ID is that same blank.
TEST_F(DeviceOperationsTest, EmptyTargetIdOpensTheSingleUnitAndBlankOneGoesByTargetId) {
    Attach(1, " ");
    KorvelApi api(1);
    EXPECT_EQ(api.status->Read(""), 0);
    EXPECT_EQ(api.status->Read(" "), 0);
    EXPECT_EQ(lib().calls, (Calls{"Connect(1)", "ReadStatus(#0)", "ConnectTargetID(1,\" \")",
                                  "ReadStatus(#0)"}));
}

TEST_F(DeviceOperationsTest, ZeroHandleGivesOneAndNoFurtherCall) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        int32_t (*operation)(KorvelApi&);
    };
    const Case cases[] = {
        {"settings read", [](KorvelApi& a) { return a.settings->Read("", 0); }},
        {"settings write", [](KorvelApi& a) { return a.settings->Write("X", 0); }},
        {"status read", [](KorvelApi& a) { return a.status->Read(""); }},
        {"version read", [](KorvelApi& a) { return a.version->Read("X"); }},
        {"write target id", [](KorvelApi& a) { return a.status->WriteTargetId("NEW"); }},
    };
    for (const Case& c : cases) {
        lib().Reset();
        Attach(0).openable = false;  // a zero handle, whichever connect is used
        // The ID matches the "X" some operations pass, so ConnectTargetID finds the unit and fails
        // because it can't be opened, not because nothing matched.
        lib().units.back().target_id = "X";
        KorvelApi api(0);
        EXPECT_EQ(c.operation(api), 1) << c.name;
        // The one call is the connect itself; nothing may be read or written through a zero
        // handle.
        EXPECT_EQ(lib().calls.size(), 1u) << c.name;
    }
}

// For this model there is neither an extra word nor a ReadPresetNo call, so preset_no keeps the 1
// it was created with.
TEST_F(DeviceOperationsTest, SelkReadIsOneWordAndKeepsPresetOne) {
    Attach(1).words[0] = 0x1234;
    KorvelApi api(1);
    EXPECT_EQ(api.settings->Read("", 0), 0);
    EXPECT_EQ(lib().calls, (Calls{"Connect(1)", "ReadSettingEx(#0,0)"}));
    EXPECT_EQ(api.settings->settings_word, 0x1234u);
    EXPECT_EQ(api.settings->preset_no, 1);
}

// Each Rimo preset takes two neighbouring indexes: the settings word at the even one and the extra
// word right after it. Index 2, for example, reads 2 and then 3, followed by the preset number.
TEST_F(DeviceOperationsTest, RimoReadTakesWordExtraWordAndPresetForEachPreset) {
    for (int32_t index : {0, 2, 4}) {
        lib().Reset();
        FakeUnit& unit = Attach(0, "R");
        unit.words[static_cast<uint8_t>(index)] = 0x2136200;
        unit.words[static_cast<uint8_t>(index + 1)] = 0xFB;
        // Differs from the default 1, so the last check proves that the number came from the unit.
        unit.preset_no = 3;
        KorvelApi api(0);
        ASSERT_EQ(api.settings->Read("R", index), 0);
        const std::string h = "#0,";
        EXPECT_EQ(
            lib().calls,
            (Calls{"ConnectTargetID(0,\"R\")", "ReadSettingEx(" + h + std::to_string(index) + ")",
                   "ReadSettingEx(" + h + std::to_string(index + 1) + ")", "ReadPresetNo(#0)"}));
        EXPECT_EQ(api.settings->settings_word, 0x2136200u);
        EXPECT_EQ(api.settings->extra_word, 0xFBu);
        EXPECT_EQ(api.settings->preset_no, 3);
    }
}

// Index 1 doesn't start a preset pair, so no read of index 2 follows. The preset number is still
// read.
TEST_F(DeviceOperationsTest, RimoReadAtIndexOneHasNoExtraWordButReadsPreset) {
    Attach(0);
    KorvelApi api(0);
    EXPECT_EQ(api.settings->Read("", 1), 0);
    EXPECT_EQ(lib().calls, (Calls{"Connect(0)", "ReadSettingEx(#0,1)", "ReadPresetNo(#0)"}));
}

TEST_F(DeviceOperationsTest, RimoReadFailingAtTheWordStopsThere) {
    Attach(0);
    // The middle value is the setting index the rule applies to, the last one the result it
    // forces. Here the read of index 0 returns 4.
    lib().results.push_back({"ReadSettingEx", 0, 4});
    KorvelApi api(0);
    EXPECT_EQ(api.settings->Read("", 0), 4);
    EXPECT_EQ(lib().calls, (Calls{"Connect(0)", "ReadSettingEx(#0,0)"}));
}

// Reporting this failure keeps the page from showing, and a later Apply from writing back, a
// horizontal position the unit never sent.
TEST_F(DeviceOperationsTest, RimoReadReportsAFailedExtraWordAndSkipsThePreset) {
    Attach(0);
    // Matches only index 3, the extra word that belongs to index 2, so the first read still
    // succeeds.
    lib().results.push_back({"ReadSettingEx", 3, 3});
    KorvelApi api(0);
    EXPECT_EQ(api.settings->Read("", 2), 3);
    EXPECT_EQ(lib().calls, (Calls{"Connect(0)", "ReadSettingEx(#0,2)", "ReadSettingEx(#0,3)"}));
    // Still the default, since ReadPresetNo was never reached.
    EXPECT_EQ(api.settings->preset_no, 1);
}

// Apply must come last, after both words have been sent. The fake logs words in lower-case hex
// without padding, so 0xFF appears as 0xff.
TEST_F(DeviceOperationsTest, RimoWriteSendsBothWordsThenApplies) {
    Attach(0);
    KorvelApi api(0);
    api.settings->settings_word = 0x2136204;
    api.settings->extra_word = 0xFF;
    EXPECT_EQ(api.settings->Write("", 4), 0);
    EXPECT_EQ(lib().calls, (Calls{"Connect(0)", "WriteSettingEx(#0,4,0x2136204)",
                                  "WriteSettingEx(#0,5,0xff)", "Apply(#0)"}));
}

// The first case fails at the second word, with the first already sent; the others fail at the
// first word. In none of them may Apply follow.
TEST_F(DeviceOperationsTest, FailedWriteIsReturnedAndNothingAfterItIsCalled) {
    struct Case {
        int32_t model_type;
        int32_t index;
        // The setting index at which the scripted failure strikes, which is not always the index
        // passed to Write.
        int64_t failing_index;
        Calls calls;
    };
    const Case cases[] = {
        {0, 4, 5, {"Connect(0)", "WriteSettingEx(#0,4,0x0)", "WriteSettingEx(#0,5,0x0)"}},
        {0, 0, 0, {"Connect(0)", "WriteSettingEx(#0,0,0x0)"}},
        {2, 0, 0, {"Connect(2)", "WriteSettingEx(#0,0,0xffff)"}},
    };
    for (const Case& c : cases) {
        lib().Reset();
        Attach(c.model_type);
        lib().results.push_back({"WriteSettingEx", c.failing_index, 3});
        KorvelApi api(c.model_type);
        // The words are left at their defaults, which is why the log shows 0x0 for type 0 and
        // 0xffff for type 2.
        EXPECT_EQ(api.settings->Write("", c.index), 3);
        EXPECT_EQ(lib().calls, c.calls);
    }
}

// A single word followed by Apply: for Rimo when the index is not one of 0, 2 and 4, and for type
// 2 even at index 0.
TEST_F(DeviceOperationsTest, WritesWithoutExtraWord) {
    struct Case {
        int32_t model_type;
        int32_t index;
        Calls calls;
    };
    const Case cases[] = {
        {0, 1, {"Connect(0)", "WriteSettingEx(#0,1,0x0)", "Apply(#0)"}},
        {2, 0, {"Connect(2)", "WriteSettingEx(#0,0,0xffff)", "Apply(#0)"}},
        // The library sees only the low eight bits of the index; the extra-word choice sees all.
        {0, 256, {"Connect(0)", "WriteSettingEx(#0,0,0x0)", "Apply(#0)"}},
    };
    for (const Case& c : cases) {
        lib().Reset();
        Attach(c.model_type);
        KorvelApi api(c.model_type);
        EXPECT_EQ(api.settings->Write("", c.index), 0);
        EXPECT_EQ(lib().calls, c.calls);
    }
}

// Write returns the result of Apply too, so a write whose word was accepted can still report a
// failure.
TEST_F(DeviceOperationsTest, ApplyFailureIsReturned) {
    Attach(3);
    lib().results.push_back({"Apply", std::nullopt, 2});
    KorvelApi api(3);
    EXPECT_EQ(api.settings->Write("", 0), 2);
}

// No unit is attached: the values come from construction alone. Types 1 to 3 start with the low
// sixteen bits set; type 0 starts at zero, and so do 4 and -1, which still give usable records.
TEST_F(DeviceOperationsTest, NewRecordsHoldTheirDefaults) {
    struct Case {
        int32_t model_type;
        uint32_t settings_word;
    };
    for (const Case& c :
         {Case{0, 0}, Case{1, 0xFFFF}, Case{2, 0xFFFF}, Case{3, 0xFFFF}, Case{4, 0}, Case{-1, 0}}) {
        KorvelApi api(c.model_type);
        EXPECT_EQ(api.model_type, c.model_type);
        EXPECT_EQ(api.settings->model_type, c.model_type);
        EXPECT_EQ(api.settings->settings_word, c.settings_word) << c.model_type;
        EXPECT_EQ(api.settings->extra_word, 0u);
        EXPECT_EQ(api.settings->preset_no, 1);
        EXPECT_EQ(api.status->status_word, 0u);
        EXPECT_EQ(api.version->release_word, 0u);
    }
}

// Bit 0 is the reference status and bit 1 the video status. The word 0xFFFFFFFC sets every other
// bit and must leave both false.
TEST_F(DeviceOperationsTest, StatusBits) {
    struct Case {
        uint32_t word;
        bool ref;
        bool video;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true},
                          Case{3, true, true}, Case{0xFFFFFFFCu, false, false}}) {
        lib().Reset();
        Attach(0).status_word = c.word;
        KorvelApi api(0);
        ASSERT_EQ(api.status->Read(""), 0);
        EXPECT_EQ(api.status->GetRefStatus(), c.ref) << c.word;
        EXPECT_EQ(api.status->GetVideoStatus(), c.video) << c.word;
    }
}

// The top three bytes are major, minor and build, and the lowest is ignored: 0x01020304 gives 1,
// 2, 3. A top byte of 0xFF must come out as 255, not as a negative number.
TEST_F(DeviceOperationsTest, ReleaseWordBytes) {
    struct Case {
        uint32_t word;
        int major, minor, build;
    };
    for (const Case& c : {Case{0x01020304u, 1, 2, 3}, Case{0xFF000000u, 255, 0, 0},
                          Case{0xFFFFFFFFu, 255, 255, 255}, Case{0x000000FFu, 0, 0, 0}}) {
        lib().Reset();
        Attach(2).release_word = c.word;
        KorvelApi api(2);
        ASSERT_EQ(api.version->Read(""), 0);
        EXPECT_EQ(lib().calls, (Calls{"Connect(2)", "ReadReleaseNo(#0)"}));
        EXPECT_EQ(api.version->Major(), c.major);
        EXPECT_EQ(api.version->Minor(), c.minor);
        EXPECT_EQ(api.version->Build(), c.build);
    }
}

TEST_F(DeviceOperationsTest, FailedReadsAreReturnedUnchanged) {
    Attach(1);
    // Rules are matched by function name, so each one waits for its own call. Without an argument
    // a rule applies whatever the call was given.
    lib().results = {{"ReadStatus", std::nullopt, 3}, {"ReadReleaseNo", std::nullopt, 5}};
    KorvelApi api(1);
    EXPECT_EQ(api.status->Read(""), 3);
    EXPECT_EQ(api.version->Read(""), 5);
}

}  // namespace
