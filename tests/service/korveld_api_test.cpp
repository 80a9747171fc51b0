// korveld's JSON API end to end: the built service on a simulated bench, asked over HTTP.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/service/korveld_process.h"

namespace korvel::test {
namespace {

using nlohmann::json;

json Body(const httplib::Result& result) {
    EXPECT_TRUE(result) << "no answer: " << httplib::to_string(result.error());
    return result ? json::parse(result->body) : json();
}

TEST(KorveldApiTest, ListsEveryUnitOfEveryModelFromTheView) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A", "--status", "0x1", "--firmware", "2.3.4"});
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());

    const json units = Body(korveld.Client()->Get("/api/v1/units")).at("units");

    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(units[2], json::parse(R"({"model": "tarn", "index": 0, "target": "DESK-A",
        "status": {"ref": true, "video": false, "status_word": "0x00000001"},
        "firmware": "2.3.4", "up": true})"));
    EXPECT_EQ(units[0].at("model"), "rimo");
    EXPECT_EQ(units[0].at("target"), "");
}

TEST(KorveldApiTest, ReadsSettingsStatusAndVersionAsKorvelctlNamesThem) {
    SimBench bench;
    bench.Sim({"set", "rimo:0", "--id", "CAM1", "--word", "2=0x1"});
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());

    const json unit = Body(korveld.Client()->Get("/api/v1/units/rimo/CAM1?preset=2"));
    const ProcessResult ctl =
        bench.Ctl({"read", "-m", "rimo", "-t", "CAM1", "--preset", "2", "--json"});
    ASSERT_EQ(ctl.exit_status, 0) << ctl.err;

    json read = json::parse(ctl.out);
    read.erase("target");
    EXPECT_EQ(unit.at("settings"), read);
    EXPECT_EQ(unit.at("status").at("status_word"), "0x00000003");
    EXPECT_EQ(unit.at("version").at("version"), "1.0.0");
    // The one unit of a model without an ID is "-".
    EXPECT_EQ(Body(korveld.Client()->Get("/api/v1/units/selk/-")).at("target"), "");
}

// The rack page builds a unit's form from this: korvelctl fields' listing, over HTTP.
TEST(KorveldApiTest, ListsAModelsFieldsAsKorvelctlDoes) {
    SimBench bench;
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());
    for (const std::string model : {"rimo", "ulvo"}) {
        const ProcessResult ctl = bench.Ctl({"fields", "--model", model, "--json"});
        ASSERT_EQ(ctl.exit_status, 0) << ctl.err;
        EXPECT_EQ(Body(korveld.Client()->Get("/api/v1/models/" + model)), json::parse(ctl.out))
            << model;
    }
}

struct ErrorCase {
    const char* name;
    std::vector<std::vector<std::string>> shape;  // korvel-sim commands before the start
    std::string method;
    std::string path;
    std::string body;
    std::string content_type;
    int status;
    std::string error;  // a part of the error's words
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class KorveldErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(KorveldErrorTest, AnswersTheFittingStatusWithKorvelctlsWords) {
    const ErrorCase& c = GetParam();
    SimBench bench;
    for (const auto& command : c.shape) bench.Sim(command);
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());
    auto client = korveld.Client();

    httplib::Result result = c.method == "GET"     ? client->Get(c.path)
                             : c.method == "PATCH" ? client->Patch(c.path, c.body, c.content_type)
                                                   : client->Put(c.path, c.body, c.content_type);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status) << result->body;
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    const json body = json::parse(result->body);
    EXPECT_NE(body.at("error").get<std::string>().find(c.error), std::string::npos)
        << body.at("error");
    if (c.status == 503) {
        EXPECT_EQ(result->get_header_value("Retry-After"), "1");
    }
}

const std::vector<std::string> kTwoTarns = {"add", "tarn", "--id", "DESK-B"};
const std::vector<std::string> kDeskA = {"set", "tarn:0", "--id", "DESK-A"};
const std::string kJson = "application/json";
const std::string kSettings = "/api/v1/units/tarn/DESK-A/settings";

const ErrorCase kErrorCases[] = {
    ErrorCase{"UnknownModel",
              {},
              "GET",
              "/api/v1/units/nope/-",
              "",
              "",
              404,
              "unknown model \"nope\"; models: rimo, selk, tarn, ulvo"},
    ErrorCase{"UnknownModelsFields",
              {},
              "GET",
              "/api/v1/models/nope",
              "",
              "",
              404,
              "unknown model \"nope\"; models: rimo, selk, tarn, ulvo"},
    ErrorCase{"NoSuchPageFile", {}, "GET", "/rack.jsx", "", "", 404, "no such resource: /rack.jsx"},
    ErrorCase{"NoSuchId",
              {kDeskA},
              "GET",
              "/api/v1/units/tarn/DESK-Z",
              "",
              "",
              404,
              "no tarn unit has the target ID \"DESK-Z\""},
    ErrorCase{"NoSuchResource", {}, "GET", "/api/v2/units", "", "", 404, "no such resource"},
    ErrorCase{"SeveralUnitsWithoutAnId",
              {kTwoTarns},
              "GET",
              "/api/v1/units/tarn/-",
              "",
              "",
              409,
              "2 tarn units are attached; name one by its target ID"},
    ErrorCase{"DuplicatedId",
              {kDeskA, {"add", "tarn", "--id", "DESK-A"}},
              "GET",
              "/api/v1/units/tarn/DESK-A",
              "",
              "",
              409,
              "DESK-A"},
    ErrorCase{"PresetOnAModelWithout",
              {kDeskA},
              "GET",
              "/api/v1/units/tarn/DESK-A?preset=1",
              "",
              "",
              400,
              "tarn has no presets"},
    ErrorCase{"PresetOutOfRange",
              {},
              "GET",
              "/api/v1/units/rimo/-?preset=4",
              "",
              "",
              400,
              "preset must be a number from 1 to 3"},
    ErrorCase{"UnknownField",
              {kDeskA},
              "PATCH",
              kSettings,
              R"({"fields": {"Inptu": 1}})",
              kJson,
              400,
              "tarn has no field \"Inptu\"; fields: Structure3D"},
    ErrorCase{"UnknownChoice",
              {kDeskA},
              "PATCH",
              kSettings,
              R"({"fields": {"AudioChannel": "9ch"}})",
              kJson,
              400,
              "valid: 1/2ch, 3/4ch, 5/6ch, 7/8ch"},
    ErrorCase{"NoFields",
              {kDeskA},
              "PATCH",
              kSettings,
              R"({"fields": {}})",
              kJson,
              400,
              "fields must be an object"},
    ErrorCase{"UnknownKey",
              {kDeskA},
              "PATCH",
              kSettings,
              R"({"feilds": {}})",
              kJson,
              400,
              "unknown key \"feilds\""},
    ErrorCase{"MalformedJson",
              {kDeskA},
              "PATCH",
              kSettings,
              R"({"fields": )",
              kJson,
              400,
              "not valid JSON"},
    ErrorCase{"TooDeep",
              {kDeskA},
              "PATCH",
              kSettings,
              std::string(1000, '[') + std::string(1000, ']'),
              kJson,
              400,
              "nests deeper than 8 levels"},
    ErrorCase{"KeyTwice",
              {kDeskA},
              "PATCH",
              kSettings,
              R"({"fields": {"AudioChannel": 1, "AudioChannel": 2}})",
              kJson,
              400,
              "gives \"AudioChannel\" twice"},
    ErrorCase{"NotJson",
              {kDeskA},
              "PATCH",
              kSettings,
              "AudioChannel=1",
              "text/plain",
              415,
              "Content-Type: application/json"},
    ErrorCase{"BodyOver64KiB",
              {kDeskA},
              "PATCH",
              kSettings,
              std::string(70000, ' '),
              kJson,
              413,
              "larger than 65536 bytes"},
    ErrorCase{"LongNewId",
              {kDeskA},
              "PUT",
              "/api/v1/units/tarn/DESK-A/target-id",
              R"({"target_id": "NINE-BYTE"})",
              kJson,
              400,
              "is 9 bytes long (at most 8)"},
    ErrorCase{"BusyUnit",
              {kDeskA, {"fault", "DESK-A", "ReadSettingEx=3"}},
              "PATCH",
              kSettings,
              R"({"fields": {"AudioChannel": 1}})",
              kJson,
              503,
              "busy"}};

INSTANTIATE_TEST_SUITE_P(Cases, KorveldErrorTest, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                             return info.param.name;
                         });

TEST(KorveldApiTest, DeviceResultCodeIsInTheErrorBody) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    bench.Sim({"fault", "DESK-A", "ReadSettingEx=2"});
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());

    const httplib::Result result = korveld.Client()->Get("/api/v1/units/tarn/DESK-A");

    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 502);
    EXPECT_EQ(json::parse(result->body).at("result"), 2);
}

TEST(KorveldApiTest, DryRunWritesNothingThenApplyVerifiesAndIsAudited) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());
    auto client = korveld.Client();
    const std::vector<uint32_t> words_before = bench.Words("DESK-A");

    const json dry = Body(client->Patch(
        kSettings, R"({"fields": {"AudioChannel": "3/4ch"}, "dry_run": true})", kJson));
    EXPECT_EQ(dry.at("result"), "would change");
    EXPECT_EQ(dry.at("differences")[0].at("apply").at("text"), "3/4ch");
    EXPECT_EQ(bench.Words("DESK-A"), words_before);

    const json applied =
        Body(client->Patch(kSettings, R"({"fields": {"AudioChannel": "3/4ch"}})", kJson));
    EXPECT_EQ(applied.at("result"), "applied");
    EXPECT_EQ(applied.at("before").at("fields").at("AudioChannel").at("text"), "1/2ch");
    EXPECT_EQ(applied.at("after").at("fields").at("AudioChannel").at("text"), "3/4ch");
    const ProcessResult read = bench.Ctl({"read", "-m", "tarn", "-t", "DESK-A", "--json"});
    EXPECT_EQ(json::parse(read.out).at("fields").at("AudioChannel").at("text"), "3/4ch");

    const std::string audit = korveld.AuditLog();
    const std::size_t first_end = audit.find('\n');
    ASSERT_NE(first_end, std::string::npos) << audit;
    const json dry_entry = json::parse(audit.substr(0, first_end));
    const json apply_entry = json::parse(audit.substr(first_end + 1));
    EXPECT_EQ(dry_entry.at("result"), "would change");
    EXPECT_EQ(apply_entry.at("client"), "127.0.0.1");
    EXPECT_EQ(apply_entry.at("request").at("method"), "PATCH");
    EXPECT_EQ(apply_entry.at("unit"), json::parse(R"({"model": "tarn", "target": "DESK-A"})"));
    EXPECT_EQ(apply_entry.at("before"), "0x0000ffff");
    EXPECT_EQ(apply_entry.at("after"), "0x0000feff");
    EXPECT_EQ(apply_entry.at("result"), "applied");
#ifndef _WIN32
    // Only its owner may read who changed what.
    EXPECT_EQ(std::filesystem::status(bench.PathOf("audit.log")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
}

TEST(KorveldApiTest, AnApplyTheUnitDropsIsRolledBackAndAnsweredAsFailed) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    bench.Sim({"fault", "DESK-A", "drop-writes"});
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());

    const httplib::Result result =
        korveld.Client()->Patch(kSettings, R"({"fields": {"AudioChannel": 2}})", kJson);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 502);
    const json body = json::parse(result->body);
    EXPECT_EQ(body.at("result"), "rolled back");
    EXPECT_NE(body.at("error").get<std::string>().find("did not keep"), std::string::npos);
}

TEST(KorveldApiTest, ARenamedUnitIsAddressedByItsNewIdAtOnce) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    bench.Sim({"add", "tarn", "--id", "DESK-B"});
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());
    auto client = korveld.Client();

    const json renamed = Body(
        client->Put("/api/v1/units/tarn/DESK-B/target-id", R"({"target_id": "a/b c"})", kJson));

    EXPECT_EQ(renamed,
              json::parse(R"({"model": "tarn", "old_target": "DESK-B", "target": "a/b c"})"));
    EXPECT_EQ(Body(client->Get("/api/v1/units/tarn/a%2Fb%20c")).at("target"), "a/b c");
    EXPECT_EQ(client->Get("/api/v1/units/tarn/DESK-B")->status, 404);
    EXPECT_EQ(Body(client->Get("/api/v1/units/tarn/DESK-A")).at("target"), "DESK-A");
}

}  // namespace
}  // namespace korvel::test
