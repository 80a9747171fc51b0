// library: the device library in use, where it was found and whether its functions answer.
#include <nlohmann/json.hpp>

#include "base/display_text.h"
#include "cli/commands.h"
#include "device/command_texts.h"
#include "device/library_calls.h"
#include "device/library_loader.h"
#include "models/model_layout.h"

namespace korvel::cli {

namespace {

using Json = nlohmann::ordered_json;

// The units each model reports, or the failed call's message: proof that the functions answer.
Json UnitCounts() {
    // Each model's entry is a number if its call succeeded and a string if it failed; Text tells
    // the two apart by that type. One model's failure doesn't stop the others from being asked.
    Json counts = Json::object();
    for (const ModelLayout& model : AllModelLayouts()) {
        uint32_t count = 0;
        const int32_t rc = library::GetDeviceCount(model.model_type, &count);
        if (rc == kSuccess) {
            counts[std::string(model.name)] = count;
        } else {
            // A result code without a message text leaves an empty string here, so the model is
            // still listed.
            counts[std::string(model.name)] = ResultMessageText(rc).value_or("");
        }
    }
    return counts;
}

// Gathers everything both output forms show. Text reads these keys back by name, so a key renamed
// here must be renamed there too. Building the units entry calls into the library once per model.
Json Describe(const LoadedLibrary& library) {
    Json json;
    json["file"] = library.path;
    json["found_by"] = library.origin;
    json["bits"] = library.bits;
    Json version = Json::object();
    for (const auto& [label, text] : library.version_texts) version[label] = text;
    // Null stands for a file without version texts, rather than an empty object.
    json["version"] = library.version_texts.empty() ? Json() : version;
    json["convention"] = CallingConventionName(library.convention);
    // An empty origin becomes null, which Text takes to mean that there was no convention to
    // choose.
    json["convention_settled_by"] =
        library.convention_origin.empty() ? Json() : Json(library.convention_origin);
    Json functions = Json::object();
    for (std::size_t i = 0; i < kLibraryFunctionCount; ++i) {
        // The symbols share their index with kLibraryFunctionNames, so both must keep the same
        // order.
        functions[std::string(kLibraryFunctionNames[i].name)] = library.symbols[i];
    }
    json["functions"] = functions;
    json["units"] = UnitCounts();
    return json;
}

// Renders the JSON from Describe instead of the library itself, so both forms report the same
// facts. Indexing a const Json doesn't create a missing key and is undefined for one, so Describe
// must set every key read here, with null where there is nothing to say.
std::string Text(const Json& json) {
    // Texts from the file and the system are escaped; the function names are ours, and whole.
    auto line = [](const std::string& label, const std::string& value) {
        return label + ": " + base::MessageLine(value) + "\n";
    };
    std::string text = line("file", json["file"].get<std::string>()) +
                       line("found by", json["found_by"].get<std::string>()) +
                       line("width", std::to_string(json["bits"].get<unsigned>()) + "-bit");
    std::string version;
    // Iterating a null version yields no items, so the text stays empty and the line below falls
    // back to its own wording.
    for (const auto& [label, value] : json["version"].items()) {
        version += (version.empty() ? "" : ", ") + label + " " + value.get<std::string>();
    }
    text += line("version", version.empty() ? "none recorded in the file" : version);
    const Json& settled = json["convention_settled_by"];
    text += line("calling convention", settled.is_null() ? "the platform's only one"
                                                         : json["convention"].get<std::string>() +
                                                               " (settled by " +
                                                               settled.get<std::string>() + ")");
    std::string functions;
    for (const auto& [name, symbol] : json["functions"].items()) {
        const std::string found = symbol.get<std::string>();
        // A function found under its own name is listed plainly; otherwise both are shown, so Open
        // found as _Open@4 reads "Open as _Open@4".
        functions +=
            (functions.empty() ? "" : ", ") + (found == name ? name : name + " as " + found);
    }
    text += line("functions", "12 of 12: " + functions);
    std::string units;
    for (const auto& [model, count] : json["units"].items()) {
        units +=
            (units.empty() ? "" : ", ") + model + " " +
            (count.is_number() ? std::to_string(count.get<unsigned>()) : count.get<std::string>());
    }
    return text + line("units", units);
}

void RunLibrary(const CommandOptions& options, std::ostream& out) {
    const std::optional<LoadedLibrary>& library = LoadedDeviceLibrary();
    // korvelctl loads it before any device command; only a test's fake table has no file.
    if (!library) {
        // The JSON form prints null, so a script still gets a valid document.
        out << (options.json ? "null\n" : "no library file was loaded\n");
        return;
    }
    const Json json = Describe(*library);
    if (options.json) {
        // By default dump throws on text that isn't valid UTF-8, which a path or version text may
        // hold; the replace handler writes a replacement character instead.
        out << json.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
    } else {
        out << Text(json);
    }
}

}  // namespace

CommandGrammar LibraryCommand() {
    return {
        .name = "library",
        .description =
            "show the device library in use: its file, width, version, calling "
            "convention, the twelve functions and how many units each model reports",
        .options = {JsonOption()},
        .footer =
            "The library is looked for in this order: --library FILE, the file "
            "KORVEL_LIBRARY names, then beside korvelctl where it was installed. On 32-bit "
            "x86 KORVEL_LIBRARY_CALLS=cdecl or stdcall sets the calling convention instead "
            "of the probe.",
        .run = RunLibrary,
    };
}

}  // namespace korvel::cli
