// korveld's two write routes, PATCH .../settings and PUT .../target-id, on any request body and a
// scripted set of units: each request ends in a 200 answer that is JSON and in the audit log
// once, or in an HttpError of a 4xx or 5xx status whose body is JSON; nothing else is thrown.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

#include "device/busy_retry.h"
#include "service/http_error.h"
#include "service/json_text.h"
#include "service/service_state.h"
#include "service/unit_routes.h"
#include "tests/fake/fake_library.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/temp_folder.h"

namespace {

using korvel::fake::FakeLibrary;
using korvel::fake::FakeUnit;
using korvel::fuzz::FuzzInput;
using korvel::service::HttpError;
using korvel::service::Json;
using korvel::service::ServiceState;
using korvel::service::UnitRequest;

// Only the poll each input asks for runs.
constexpr std::chrono::hours kNoPoll{24};

// The service's state over the fake, with its worker running and its audit log in a folder of
// its own.
struct Service {
    korvel::test::TempFolder folder{"service-body-fuzz"};
    std::filesystem::path audit_log = folder.Path() / "audit.log";
    ServiceState state{4, kNoPoll, korvel::BusyRetry{}, audit_log};

    Service() {
        state.worker.Start();
        while (!state.view.LastRoundSeconds())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// One unit of each model, or two, by the input; then the view reads them. A call the fake then
// fails is decided after that read, so each input starts from the same view.
void ShapeUnits(ServiceState& state, uint8_t shape, uint8_t failure, int32_t result) {
    state.OnWorker([&] {
        FakeLibrary& library = FakeLibrary::Instance();
        library.Reset();
        const int units = shape < 2 ? 1 : 2;
        for (int32_t model = 0; model < 4; ++model) {
            for (int i = 0; i < units; ++i) {
                FakeUnit unit;
                unit.model_type = model;
                // No ID, "A", "A" and "B", or "A" twice.
                if (shape != 0) unit.target_id = shape == 2 && i == 1 ? "B" : "A";
                library.units.push_back(unit);
            }
        }
        state.Poll();
        if (failure & 0x4) {
            static constexpr const char* kCalls[] = {
                "GetDeviceCount", "ReadTargetID",   "WriteTargetID", "ReadStatus", "ReadReleaseNo",
                "ReadSettingEx",  "WriteSettingEx", "ReadPresetNo",  "Apply"};
            library.results.push_back(
                {kCalls[(failure >> 3) % std::size(kCalls)], std::nullopt, result});
        }
        return 0;
    });
}

std::size_t AuditLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

void CheckAnswer(const Json& answer, bool patch, const std::string& body) {
    KORVEL_REQUIRE(answer.is_object(), "a 200 answer is a JSON object");
    (void)korvel::service::JsonText(answer);
    if (patch) {
        const Json result = answer.value("result", Json());
        KORVEL_REQUIRE(result == "applied" || result == "no change" || result == "would change",
                       "a settings answer says what happened");
        KORVEL_REQUIRE(answer.contains("after") == (result == "applied"),
                       "an applied answer, and only one, shows the words after");
    } else {
        KORVEL_REQUIRE(answer.value("target", Json()) == Json::parse(body).at("target_id"),
                       "a renamed unit is answered by its new ID");
    }
}

}  // namespace

// Input: a byte for the route, the model, the unit the path names and the units attached; a byte
// for the content type and a failing call; that call's result; then the body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Service service;
    FuzzInput input(data, size);
    const uint8_t request_byte = input.TakeByte();
    const uint8_t header_byte = input.TakeByte();
    const auto result = static_cast<int8_t>(input.TakeByte());
    const std::string_view body = input.TakeRest();

    static constexpr const char* kModels[] = {"rimo", "selk", "tarn", "ulvo", "vorn"};
    static constexpr const char* kTargets[] = {"-", "A", "B", "Z"};
    static constexpr const char* kTypes[] = {"application/json", "application/json; charset=utf-8",
                                             "text/plain", ""};
    const bool patch = (request_byte & 0x1) == 0;
    const std::string model = kModels[((request_byte >> 1) & 0x7) % std::size(kModels)];
    const std::string target = kTargets[(request_byte >> 4) & 0x3];
    ShapeUnits(service.state, static_cast<uint8_t>(request_byte >> 6), header_byte, result);

    UnitRequest request;
    request.path.model = model;
    if (target != "-") request.path.target = target;
    request.path.part = patch ? "settings" : "target-id";
    request.method = patch ? "PATCH" : "PUT";
    request.raw_target = "/api/v1/units/" + model + "/" + target + "/" + request.path.part;
    request.client = "127.0.0.1";
    request.content_type = kTypes[header_byte & 0x3];
    request.body = body;

    std::error_code ignored;
    std::filesystem::remove(service.audit_log, ignored);
    try {
        const Json answer = patch ? korvel::service::PatchSettings(service.state, request)
                                  : korvel::service::PutTargetId(service.state, request);
        CheckAnswer(answer, patch, request.body);
        KORVEL_REQUIRE(AuditLines(service.audit_log) == 1, "a write answered 200 is audited once");
    } catch (const HttpError& e) {
        KORVEL_REQUIRE(e.status >= 400 && e.status <= 599, "an error has a 4xx or 5xx status");
        const Json error = Json::parse(korvel::service::ErrorBody(e), nullptr, false);
        KORVEL_REQUIRE(error.is_object() && error.value("error", Json()).is_string(),
                       "an error's body is JSON with its words");
    } catch (...) {
        KORVEL_REQUIRE(false, "a route throws nothing but HttpError");
    }
    return 0;
}
