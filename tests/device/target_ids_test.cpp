// Listing and writing target IDs, on the scripted fake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/korvel_api.h"
#include "device/korvel_status.h"
#include "tests/fake/fake_library.h"

namespace {

using korvel::fake::FakeLibrary;
using Calls = std::vector<std::string>;
using Ids = std::vector<std::string>;

// Runs EnumTargetIds and WriteTargetId against units attached in a chosen order. That order
// matters, because the fake counts a unit's index among the units of its model only.
class TargetIdsTest : public ::testing::Test {
  protected:
    void SetUp() override { lib().Reset(); }
    static FakeLibrary& lib() { return FakeLibrary::Instance(); }
    static void Attach(int32_t model_type, std::string id, bool openable = true) {
        korvel::fake::FakeUnit& unit = lib().units.emplace_back();
        unit.model_type = model_type;
        unit.target_id = std::move(id);
        unit.openable = openable;
    }
};

// With the Selk unit left out, "Z", the empty ID and "ABCDEFGH" have indexes 0, 1 and 2. An empty
// ID is listed like any other, and the results are appended: what the list held before stays in
// front.
TEST_F(TargetIdsTest, ListsEveryUnitOfTheModelInIndexOrder) {
    Attach(2, "Z");
    Attach(1, "OTHER");
    Attach(2, "");
    Attach(2, "ABCDEFGH");
    KorvelApi api(2);
    Ids ids = {"kept"};
    EXPECT_EQ(api.status->EnumTargetIds(ids), 0);
    EXPECT_EQ(ids, (Ids{"kept", "Z", "", "ABCDEFGH"}));
    EXPECT_EQ(lib().calls.front(), "GetDeviceCount(2)");
    EXPECT_EQ(lib().calls[1], "ConnectIndex(2,0)");
}

// No unit counts as success at this level; GetTargetIds is the one that reports it as
// kDeviceNotFound.
TEST_F(TargetIdsTest, NoUnitGivesSuccessAndAnEmptyList) {
    Attach(0, "R");
    KorvelApi api(3);
    Ids ids;
    EXPECT_EQ(api.status->EnumTargetIds(ids), 0);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(lib().calls, (Calls{"GetDeviceCount(3)"}));
}

// The list has no gap for the skipped unit, so a position in it is not necessarily a device index.
TEST_F(TargetIdsTest, UnitThatCannotBeOpenedIsSkipped) {
    Attach(1, "A");
    Attach(1, "B", /*openable=*/false);
    Attach(1, "C");
    KorvelApi api(1);
    Ids ids;
    EXPECT_EQ(api.status->EnumTargetIds(ids), 0);
    EXPECT_EQ(ids, (Ids{"A", "C"}));
}

// The skipped unit is the last one here, so a failed open that overwrote the result would show as
// a code other than 0.
TEST_F(TargetIdsTest, SkippedLastUnitKeepsTheEarlierSuccess) {
    Attach(1, "A");
    Attach(1, "B", /*openable=*/false);
    KorvelApi api(1);
    Ids ids;
    EXPECT_EQ(api.status->EnumTargetIds(ids), 0);
    EXPECT_EQ(ids, (Ids{"A"}));
}

// Unlike a unit that can't be opened, a failed read stops the loop: "C" is never connected. The
// IDs read before it stay in the list.
TEST_F(TargetIdsTest, FailedIdReadEndsTheListingWithItsCode) {
    Attach(1, "A");
    Attach(1, "B");
    Attach(1, "C");
    lib().results.push_back({"ReadTargetID", 1, 3});  // the second unit
    KorvelApi api(1);
    Ids ids;
    EXPECT_EQ(api.status->EnumTargetIds(ids), 3);
    EXPECT_EQ(ids, (Ids{"A"}));
    EXPECT_EQ(lib().calls, (Calls{"GetDeviceCount(1)", "ConnectIndex(1,0)", "ReadTargetID(#0)",
                                  "ConnectIndex(1,1)", "ReadTargetID(#1)"}));
}

TEST_F(TargetIdsTest, FailedCountAppendsNothing) {
    Attach(1, "A");
    lib().results.push_back({"GetDeviceCount", std::nullopt, 5});
    KorvelApi api(1);
    Ids ids;
    EXPECT_EQ(api.status->EnumTargetIds(ids), 5);
    EXPECT_TRUE(ids.empty());
    // Without a valid count no unit may be opened.
    EXPECT_EQ(lib().calls.size(), 1u);
}

// A library that fills all nine bytes leaves no terminator; the listing still takes eight.
TEST_F(TargetIdsTest, NeverTakesMoreThanEightCharacters) {
    Attach(0, "123456789");
    KorvelApi api(0);
    Ids ids;
    EXPECT_EQ(api.status->EnumTargetIds(ids), 0);
    EXPECT_EQ(ids, (Ids{"12345678"}));
}

// The current ID plays no part in finding the unit: Connect is used even though the unit has one.
TEST_F(TargetIdsTest, WriteTargetIdAlwaysOpensTheSingleUnit) {
    Attach(0, "OLD");
    KorvelApi api(0);
    EXPECT_EQ(api.status->WriteTargetId("NEW"), 0);
    EXPECT_EQ(lib().calls, (Calls{"Connect(0)", "WriteTargetID(#0,\"NEW\")"}));
    EXPECT_EQ(lib().units[0].target_id, "NEW");
}

// The eleven characters reach the library unshortened, and refusing them is left to it: code 4
// comes from the script.
TEST_F(TargetIdsTest, WriteTargetIdPassesTheTextUnchecked) {
    Attach(0, "OLD");
    lib().results.push_back({"WriteTargetID", std::nullopt, 4});
    KorvelApi api(0);
    EXPECT_EQ(api.status->WriteTargetId("TOO-LONG-ID"), 4);
    EXPECT_EQ(lib().calls.back(), "WriteTargetID(#0,\"TOO-LONG-ID\")");
}

// Connect gives a zero handle when two units of the model are attached, so the result is 1 and
// neither ID is changed.
TEST_F(TargetIdsTest, WriteTargetIdWithTwoUnitsOpensNone) {
    Attach(0, "A");
    Attach(0, "B");
    KorvelApi api(0);
    EXPECT_EQ(api.status->WriteTargetId("NEW"), 1);
    EXPECT_EQ(lib().calls, (Calls{"Connect(0)"}));
}

}  // namespace
