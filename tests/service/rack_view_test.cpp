// What the view tells the event stream between two rounds of reads.
#include "service/rack_view.h"

#include <gtest/gtest.h>

#include "device/korvel_contract.h"

namespace korvel::service {
namespace {

using commands::ModelReading;
using commands::UnitReading;

// Feeds a RackView two hand-built rounds of readings and checks which events the second Update
// returns. Unit and Down make one reading each, Round wraps them as the result for the Tarn model,
// and Between runs both rounds through a fresh view and reduces the events to "name target"
// strings. The later tests that need the event data or the units held drive the view themselves.
const ModelLayout& Tarn() {
    return *FindModelLayout(kTarnModel);
}

// The low two bits of the word become the two flags of the status: 3 sets both, while 1 sets the
// first and clears the second, enough to count as a change.
UnitReading Unit(uint32_t index, std::optional<std::string> target, uint32_t word = 3) {
    UnitReading unit;
    unit.model = &Tarn();
    unit.index = index;
    unit.target = std::move(target);
    unit.status.status = commands::UnitStatus{word, (word & 1) != 0, (word & 2) != 0};
    return unit;
}

UnitReading Down(uint32_t index, std::optional<std::string> target) {
    UnitReading unit = Unit(index, std::move(target));
    unit.status = commands::StatusReading{std::nullopt, "Target device is busy."};
    return unit;
}

std::vector<ModelReading> Round(std::vector<UnitReading> units) {
    return {ModelReading{&Tarn(), "", std::move(units)}};
}

std::vector<std::string> Names(const std::vector<ViewEvent>& events) {
    std::vector<std::string> names;
    for (const ViewEvent& event : events) {
        // A missing target shows as "?", so it fails the comparison and does not throw.
        names.push_back(event.name + " " + event.data.value("target", std::string("?")));
    }
    return names;
}

std::vector<std::string> Between(std::vector<UnitReading> before, std::vector<UnitReading> after) {
    RackView view;
    // The first round only sets the baseline: units found by an empty view are not announced as
    // added.
    EXPECT_TRUE(view.Update(Round(std::move(before)), std::chrono::seconds(0)).empty());
    return Names(view.Update(Round(std::move(after)), std::chrono::seconds(0)));
}

using Names_ = std::vector<std::string>;

TEST(RackViewTest, TellsEachKindOfChange) {
    EXPECT_EQ(Between({Unit(0, "A")}, {Unit(0, "A")}), Names_{});
    EXPECT_EQ(Between({Unit(0, "A")}, {Unit(0, "A", 1)}), Names_{"status A"});
    EXPECT_EQ(Between({Unit(0, "A")}, {Down(0, "A")}), Names_{"status A"});
    EXPECT_EQ(Between({Unit(0, "A")}, {Unit(0, "A"), Unit(1, "B")}), Names_{"unit-added B"});
    EXPECT_EQ(Between({Unit(0, "A"), Unit(1, "B")}, {Unit(0, "A")}), Names_{"unit-removed B"});
    // Same index, other ID: one event with the new ID, not a removal plus an addition.
    EXPECT_EQ(Between({Unit(0, "A")}, {Unit(0, "Z")}), Names_{"target-id Z"});
}

// Units are paired by their IDs first: when the first of two goes, the second moves to its
// place without being taken for it.
TEST(RackViewTest, AUnitThatMovesUpIsStillItself) {
    EXPECT_EQ(Between({Unit(0, "A"), Unit(1, "B", 1)}, {Unit(0, "B", 1)}),
              Names_{"unit-removed A"});
}

TEST(RackViewTest, AUnitWhoseIdCannotBeReadKeepsItsIdAndIsDown) {
    RackView view;
    view.Update(Round({Unit(0, "A")}), std::chrono::seconds(0));
    // With no ID in the second reading, only index 0 can tie it to A, and the event still carries
    // the remembered ID.
    const std::vector<ViewEvent> events =
        view.Update(Round({Down(0, std::nullopt)}), std::chrono::seconds(0));

    ASSERT_EQ(Names(events), Names_{"status A"});
    EXPECT_EQ(events[0].data.at("up"), false);
    EXPECT_EQ(events[0].data.at("error"), "Target device is busy.");
}

TEST(RackViewTest, AModelWhoseCountFailedKeepsItsUnitsAsDown) {
    RackView view;
    view.Update(Round({Unit(0, "A")}), std::chrono::seconds(0));
    // The error text makes the empty list mean "unknown" and not "no units", so A goes down and is
    // not removed.
    std::vector<ModelReading> failed = {ModelReading{&Tarn(), "Target device is busy.", {}}};

    EXPECT_EQ(Names(view.Update(std::move(failed), std::chrono::seconds(0))), Names_{"status A"});
    ASSERT_EQ(view.Units().size(), 1u);
    EXPECT_FALSE(view.Units()[0].status.status.has_value());
}

}  // namespace
}  // namespace korvel::service
