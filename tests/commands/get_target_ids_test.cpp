// Get ID on the scripted fake: the listing, its failures and where the first duplicate is.
#include "commands/get_target_ids.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "device/korvel_contract.h"
#include "tests/fake/fake_library.h"

namespace {

using korvel::fake::FakeLibrary;
using korvel::fake::ScriptedResult;
using Ids = std::vector<std::string>;

struct GetIdCase {
    std::string name;
    Ids unit_ids;  // Rimo units; a Selk unit named "other" is attached after them
    std::vector<ScriptedResult> script;
    int32_t result;
    Ids ids;
    std::optional<std::size_t> first_duplicate;
};

// ctest names the case, not its bytes.
void PrintTo(const GetIdCase& c, std::ostream* os) {
    *os << c.name;
}

void Attach(int32_t model_type, std::string id) {
    korvel::fake::FakeUnit& unit = FakeLibrary::Instance().units.emplace_back();
    unit.model_type = model_type;
    unit.target_id = std::move(id);
}

class GetTargetIdsTest : public ::testing::TestWithParam<GetIdCase> {
  protected:
    void SetUp() override { FakeLibrary::Instance().Reset(); }
};

TEST_P(GetTargetIdsTest, ListsTheModelsIdsAndFindsTheFirstDuplicate) {
    const GetIdCase& c = GetParam();
    FakeLibrary& lib = FakeLibrary::Instance();
    for (const std::string& id : c.unit_ids) Attach(korvel::kRimoModel, id);
    Attach(korvel::kSelkModel, "other");
    lib.results = c.script;
    KorvelApi api(korvel::kRimoModel);
    const korvel::commands::TargetIdListing listing = korvel::commands::GetTargetIds(api);
    EXPECT_EQ(listing.result, c.result);
    EXPECT_EQ(listing.ids, c.ids);
    EXPECT_EQ(listing.first_duplicate, c.first_duplicate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetTargetIdsTest,
    ::testing::Values(
        GetIdCase{"Distinct", {"Z", "X", "Y"}, {}, korvel::kSuccess, {"Z", "X", "Y"}, {}},
        GetIdCase{"OneUnit", {"solo"}, {}, korvel::kSuccess, {"solo"}, {}},
        GetIdCase{"LaterPairAfterAnEarlierOne",
                  {"Y", "X", "Z", "X"},
                  {},
                  korvel::kSuccess,
                  {"Y", "X", "Z", "X"},
                  1},
        // A's twin comes after B's, but A has one and stands first.
        GetIdCase{"EarliestIdWithATwin",
                  {"A", "B", "B", "A"},
                  {},
                  korvel::kSuccess,
                  {"A", "B", "B", "A"},
                  0},
        GetIdCase{"TwoUnitsWithoutId", {"", ""}, {}, korvel::kSuccess, {"", ""}, 0},
        GetIdCase{"NoUnitOfTheModel", {}, {}, korvel::kDeviceNotFound, {}, {}},
        GetIdCase{"CountFails", {"A"}, {{"GetDeviceCount", {}, 1}}, 1, {}, {}},
        // A failed read ends the listing; what it read so far is not checked.
        GetIdCase{"ReadFailsAfterTheFirst",
                  {"A", "A"},
                  {{"ReadTargetID", 1, 3}},
                  korvel::kBusy,
                  {"A"},
                  {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
