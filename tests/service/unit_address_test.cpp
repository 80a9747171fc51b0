// A unit's path: its model and target ID as the request spelled them, then the unit they name.
#include "service/unit_address.h"

#include <gtest/gtest.h>

#include "device/korvel_contract.h"
#include "service/http_error.h"

namespace korvel::service {
namespace {

// Covers the two steps from a request path to a unit. ParseUnitPath splits the raw path into
// model, target ID and trailing part, or answers nullopt for a path it does not take.
// ResolveTarget then looks for the target among the units a RackView holds, and throws an
// HttpError when it cannot settle on one.
struct PathCase {
    const char* name;
    std::string raw;
    std::optional<UnitPath> path;
};

class UnitPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(UnitPathTest, Splits) {
    const std::optional<UnitPath> path = ParseUnitPath(GetParam().raw);
    ASSERT_EQ(path.has_value(), GetParam().path.has_value());
    // The assertion above made both sides agree, so past this return both optionals hold a path
    // and may be dereferenced.
    if (!path) return;
    EXPECT_EQ(path->model, GetParam().path->model);
    EXPECT_EQ(path->target, GetParam().path->target);
    EXPECT_EQ(path->part, GetParam().path->part);
}

// Segments are split before escapes are decoded: a%2Fb%20c stays one segment and becomes "a/b c".
// For the same reason a bare "-" leaves the target unset, while %2D is an ID that happens to be a
// dash. The query is cut off and is not part of the target.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitPathTest,
    testing::Values(
        PathCase{"Unit", "/api/v1/units/tarn/DESK-A", UnitPath{"tarn", "DESK-A", ""}},
        PathCase{"Query", "/api/v1/units/rimo/CAM1?preset=2", UnitPath{"rimo", "CAM1", ""}},
        PathCase{"Settings", "/api/v1/units/tarn/A/settings", UnitPath{"tarn", "A", "settings"}},
        PathCase{"TheOneUnit", "/api/v1/units/selk/-", UnitPath{"selk", std::nullopt, ""}},
        PathCase{"AnIdThatIsADash", "/api/v1/units/selk/%2D", UnitPath{"selk", "-", ""}},
        PathCase{"EncodedSlashAndSpace", "/api/v1/units/tarn/a%2Fb%20c",
                 UnitPath{"tarn", "a/b c", ""}},
        PathCase{"BadEscape", "/api/v1/units/tarn/a%2", std::nullopt},
        PathCase{"NotHex", "/api/v1/units/tarn/a%zz", std::nullopt},
        PathCase{"NoTarget", "/api/v1/units/tarn", std::nullopt},
        PathCase{"EmptyTarget", "/api/v1/units/tarn//settings", std::nullopt},
        PathCase{"TooDeep", "/api/v1/units/tarn/A/settings/x", std::nullopt},
        PathCase{"Elsewhere", "/api/v2/units/tarn/A", std::nullopt}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

commands::UnitReading Unit(int32_t model_type, uint32_t index, std::string target) {
    commands::UnitReading unit;
    unit.model = FindModelLayout(model_type);
    unit.index = index;
    unit.target = std::move(target);
    return unit;
}

// Answers 0 when the target resolves; an exception other than HttpError passes through and fails
// the test.
int StatusOf(const RackView& view, int32_t model_type, const std::optional<std::string>& target) {
    try {
        ResolveTarget(view, *FindModelLayout(model_type), target);
        return 0;
    } catch (const HttpError& e) {
        return e.status;
    }
}

TEST(ResolveTargetTest, FindsOneUnitOrSaysWhyNot) {
    RackView view;
    // Tarn has one unit called A and two called B, Selk has a single unit, and Ulvo has none.
    view.Update({{FindModelLayout(kTarnModel),
                  "",
                  {Unit(kTarnModel, 0, "A"), Unit(kTarnModel, 1, "B"), Unit(kTarnModel, 2, "B")}},
                 {FindModelLayout(kSelkModel), "", {Unit(kSelkModel, 0, "")}}},
                std::chrono::seconds(0));

    EXPECT_EQ(ResolveTarget(view, *FindModelLayout(kTarnModel), "A"), "A");
    // Without a target the model's only unit is taken, and the answer is that unit's own ID.
    EXPECT_EQ(ResolveTarget(view, *FindModelLayout(kSelkModel), std::nullopt), "");
    EXPECT_EQ(StatusOf(view, kTarnModel, "Z"), 404);
    // Two units share this ID, so the request is a conflict; the first match is not picked.
    EXPECT_EQ(StatusOf(view, kTarnModel, "B"), 409);
    // No target and three candidates is ambiguous, hence 409; with no candidate at all, as for
    // Ulvo below, it is 404.
    EXPECT_EQ(StatusOf(view, kTarnModel, std::nullopt), 409);
    EXPECT_EQ(StatusOf(view, kUlvoModel, std::nullopt), 404);
}

}  // namespace
}  // namespace korvel::service
