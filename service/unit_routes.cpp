/*
 * Serves a read, a settings change and a rename of one unit. Each route checks the request on the
 * calling thread, resolves the target against the view, and then queues a single job on the
 * worker, where the device calls run, so a malformed request never takes a place in the queue.
 * Command failures become HttpError, either here or in OnWorker. The two writing routes gather an
 * audit entry in `details` as they go and append it whether the job succeeds or ends in an
 * HttpError.
 */
#include "service/unit_routes.h"

#include <charconv>
#include <vector>

#include "base/bounded_json.h"
#include "base/file_error.h"
#include "commands/apply_dry_run.h"
#include "commands/apply_plan.h"
#include "commands/apply_rollback.h"
#include "commands/command_error.h"
#include "commands/device_calls.h"
#include "commands/field_assignments.h"
#include "commands/layout_lookup.h"
#include "commands/rename_unit.h"
#include "commands/setting_index.h"
#include "commands/settings_report.h"
#include "commands/unit_info_reports.h"
#include "device/korvel_contract.h"
#include "service/json_text.h"

namespace korvel::service {

namespace {

using commands::CommandError;
using commands::FieldValues;
using commands::UnitWords;

// A request body is two levels deep; a few more leave room and stop a stack of brackets early.
constexpr int kDeepestBody = 8;

// The model is part of the path, so an unknown name is always a 404 here instead of whatever
// HttpErrorOf would choose for the error.
const ModelLayout& ModelOf(const UnitRequest& request) {
    try {
        return commands::ModelByName(request.path.model);
    } catch (const CommandError& e) {
        throw HttpError(404, e.what());
    }
}

// `given` is separate from `value` so that a missing preset differs from an explicit null: missing
// means 1 on a model with presets, while null is refused. The result is none only for models
// without presets.
std::optional<int32_t> PresetOf(const ModelLayout& model, const Json& value, bool given) {
    const std::string name(model.name);
    if (!model.has_presets) {
        if (given) throw HttpError(400, name + " has no presets; preset is for rimo");
        return std::nullopt;
    }
    if (!given) return 1;
    // The type test must come first, because get on a string would throw. An unsigned value too
    // large for int64_t turns negative in the conversion and is refused as below 1.
    if (!value.is_number_integer() || value.get<int64_t>() < 1 ||
        value.get<int64_t>() > kRimoPresetCount) {
        throw HttpError(400,
                        "preset must be a number from 1 to " + std::to_string(kRimoPresetCount));
    }
    return value.get<int32_t>();
}

std::optional<int32_t> QueryPreset(const ModelLayout& model, const UnitRequest& request) {
    if (!request.preset) return PresetOf(model, nullptr, false);
    int64_t number = 0;
    const std::string& text = *request.preset;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit, so the end has to be checked too.
    // "2" becomes a number, while "2x" and "" go on as text, which PresetOf refuses like a bad
    // value in a body.
    const bool whole = error == std::errc() && end == text.data() + text.size() && !text.empty();
    return PresetOf(model, whole ? Json(number) : Json(text), true);
}

// Presets count from 1 in requests and from 0 in SettingIndexOf: preset 3 passes 2, and a model
// without presets passes 0.
int32_t SettingIndex(const ModelLayout& model, std::optional<int32_t> preset) {
    return commands::SettingIndexOf(model.model_type, preset.value_or(1) - 1);
}

Json JsonBody(const UnitRequest& request) {
    // Parameters are cut off first, so "application/json; charset=utf-8" is accepted.
    const std::string type = request.content_type.substr(0, request.content_type.find(';'));
    if (type != "application/json") {
        throw HttpError(415, "the body must be JSON (Content-Type: application/json)");
    }
    base::BoundedJson parsed;
    try {
        parsed = base::ParseBoundedJson(request.body, kDeepestBody);
    } catch (const base::JsonTooDeep&) {
        throw HttpError(400,
                        "the body nests deeper than " + std::to_string(kDeepestBody) + " levels");
    } catch (const nlohmann::json::exception&) {
        throw HttpError(400, "the body is not valid JSON");
    }
    if (!parsed.value.is_object()) throw HttpError(400, "the body must be a JSON object");
    // Which of two values counts would be a guess.
    if (parsed.duplicated_key) {
        throw HttpError(400, "the body gives \"" + *parsed.duplicated_key + "\" twice");
    }
    return std::move(parsed.value);
}

// {"Input": "HDMI", "Gain": 3} as korvelctl's Field=Value arguments, so every rule of a field's
// value is korvelctl's.
FieldValues WantedFields(const ModelLayout& model, const Json& fields) {
    if (!fields.is_object() || fields.empty()) {
        throw HttpError(400,
                        "fields must be an object of field names and values, such as "
                        "{\"fields\": {\"Input\": \"HDMI\"}}");
    }
    std::vector<std::string> assignments;
    for (const auto& [name, value] : fields.items()) {
        // The name is joined to its value with "=" below, so a name holding one would blur the
        // split: {"A=B": "C"} would read as A=B=C.
        if (name.find('=') != std::string::npos) {
            throw HttpError(400, "\"" + name + "\" is no field name");
        }
        if (value.is_string()) {
            assignments.push_back(name + "=" + value.get<std::string>());
        } else if (value.is_number_integer()) {
            assignments.push_back(name + "=" + std::to_string(value.get<int64_t>()));
        } else {
            throw HttpError(400, "the value of " + name + " must be a choice's text or a number");
        }
    }
    try {
        return commands::ParseAssignments(model, assignments);
    } catch (const CommandError& e) {
        throw HttpErrorOf(e);
    }
}

void Audit(ServiceState& state, const UnitRequest& request, const Json& body, Json details) {
    Json entry;
    entry["client"] = request.client;
    entry["request"] = {{"method", request.method}, {"path", request.raw_target}, {"body", body}};
    // `details` is this function's own copy, so moving values out leaves the caller's intact. Its
    // keys land at the top level of the entry, where one called "client" or "request" would
    // replace the value set above.
    for (auto& [key, value] : details.items()) entry[key] = std::move(value);
    try {
        state.audit.Append(std::move(entry));
    } catch (const base::FileError& e) {
        throw HttpError(500, std::string("the audit log could not be written: ") + e.what());
    }
}

Json UnitKey(const ModelLayout& model, const std::string& target) {
    return {{"model", std::string(model.name)}, {"target", target}};
}

}  // namespace

Json ReadUnit(ServiceState& state, const UnitRequest& request) {
    const ModelLayout& model = ModelOf(request);
    const std::optional<int32_t> preset = QueryPreset(model, request);
    const std::string target = ResolveTarget(state.view, model, request.path.target);
    const int32_t setting_index = SettingIndex(model, preset);
    // Settings, status and version are read in one job, so the request takes one place in the
    // queue, and a failure in any of them fails the whole answer. Capturing locals by reference
    // works because OnWorker waits for the result before it returns.
    return state.OnWorker([&] {
        const UnitWords words =
            commands::ReadUnitSettings(model, target, setting_index, state.retry);
        Json unit = UnitKey(model, target);
        unit["settings"] = commands::SettingsReport(FieldValues::Decode(model, words), words,
                                                    preset, setting_index)
                               .json;
        unit["status"] =
            commands::StatusReport(commands::ReadUnitStatus(model, target, state.retry)).json;
        unit["version"] =
            commands::VersionReport(commands::ReadUnitVersion(model, target, state.retry)).json;
        return unit;
    });
}

Json PatchSettings(ServiceState& state, const UnitRequest& request) {
    const ModelLayout& model = ModelOf(request);
    const Json body = JsonBody(request);
    // Ignoring an unknown key would be dangerous: a misspelt "dryrun" would leave dry_run at its
    // default of false and turn a trial into a write.
    for (const auto& [key, value] : body.items()) {
        if (key != "fields" && key != "preset" && key != "dry_run") {
            throw HttpError(400, "unknown key \"" + key + "\"; keys: fields, preset, dry_run");
        }
    }
    // A missing "fields" arrives as null, which WantedFields refuses along with an empty object.
    const FieldValues wanted = WantedFields(model, body.value("fields", Json()));
    const std::optional<int32_t> preset =
        PresetOf(model, body.value("preset", Json()), body.contains("preset"));
    const Json dry_run_value = body.value("dry_run", Json(false));
    if (!dry_run_value.is_boolean()) throw HttpError(400, "dry_run must be true or false");
    const bool dry_run = dry_run_value.get<bool>();
    const std::string target = ResolveTarget(state.view, model, request.path.target);
    const commands::ApplyPlan plan{wanted, SettingIndex(model, preset), state.retry};

    // Declared outside the try so that the catch can log whatever the job had recorded by then.
    // Requests refused above this point leave no audit entry.
    Json details = {{"unit", UnitKey(model, target)}, {"dry_run", dry_run}};
    try {
        Json answer = state.OnWorker([&] {
            const UnitWords before =
                commands::ReadUnitSettings(model, target, plan.setting_index, state.retry);
            Json result = UnitKey(model, target);
            if (preset) result["preset"] = *preset;
            result["dry_run"] = dry_run;
            result["before"] = commands::SettingsReport(FieldValues::Decode(model, before), before,
                                                        preset, plan.setting_index)
                                   .json;
            // Recorded before anything is written, so the entry for a failed apply still holds the
            // unit's old words.
            details["before"] = commands::WordsText(model, before);
            if (dry_run) {
                const commands::UnitReport report = commands::DryRunApply(plan, before);
                // In a dry run a failure text means that the plan differs from what the unit
                // holds, so it is reported as "would change" and the answer is still a success.
                result["result"] = report.failure.empty() ? "no change" : "would change";
                for (const auto& [key, value] : report.json.items()) result[key] = value;
                return result;
            }
            const commands::UnitReport report = commands::ApplyWithRollback(plan, target, before);
            if (report.failure_code != commands::ExitCode::kOk) {
                // Rolled back, or worse: the unit did not take the words.
                HttpError error(502, report.failure);
                error.details = report.json;
                throw error;
            }
            // What the apply wrote and read back the same.
            FieldValues values = FieldValues::Decode(model, before);
            values.Overlay(wanted);
            UnitWords after = values.Encode();
            after.preset_no = before.preset_no;
            details["after"] = commands::WordsText(model, after);
            result["result"] = "applied";
            result["after"] = commands::SettingsReport(FieldValues::Decode(model, after), after,
                                                       preset, plan.setting_index)
                                  .json;
            return result;
        });
        details["result"] = answer["result"];
        Audit(state, request, body, details);
        // A dry run changes nothing and has no "after" to send, so it publishes no event.
        if (!dry_run) {
            state.hub.Publish("settings", JsonText({{"model", std::string(model.name)},
                                                    {"target", target},
                                                    {"before", details["before"]},
                                                    {"after", details["after"]}}));
        }
        return answer;
    } catch (const HttpError& e) {
        // The message takes the place of a result in the entry. The bare throw then passes on the
        // same error, with its status and details.
        details["result"] = e.what();
        details["status"] = e.status;
        Audit(state, request, body, details);
        throw;
    }
}

Json PutTargetId(ServiceState& state, const UnitRequest& request) {
    const ModelLayout& model = ModelOf(request);
    const Json body = JsonBody(request);
    const Json new_id = body.value("target_id", Json());
    // A missing key arrives as null and fails the string test; the size test refuses extra keys.
    if (!new_id.is_string() || body.size() != 1) {
        throw HttpError(400, "the body must be {\"target_id\": \"NEW\"}");
    }
    const std::string target = ResolveTarget(state.view, model, request.path.target);
    // "after" is the ID asked for, also when the rename fails; "result" tells which it was.
    Json details = {{"unit", UnitKey(model, target)}, {"before", target}, {"after", new_id}};
    try {
        state.OnWorker([&] {
            commands::RenameUnit(model, target, new_id.get<std::string>(), state.retry);
            // The view learns the new ID before the answer, so the next request can use it.
            state.Poll();
            return 0;
        });
    } catch (const HttpError& e) {
        details["result"] = e.what();
        details["status"] = e.status;
        Audit(state, request, body, details);
        throw;
    }
    details["result"] = "renamed";
    Audit(state, request, body, details);
    return {{"model", std::string(model.name)}, {"old_target", target}, {"target", new_id}};
}

}  // namespace korvel::service
