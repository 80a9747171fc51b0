/*
 * Turns one status reading into a line of output, as plain text or as a JSON object, each with its
 * own newline at the end. Both forms branch on whether the reading holds a status: with one they
 * show the signals, without one the error text takes their place.
 */
#include "cli/watch_lines.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "base/platform.h"
#include "base/utc_time_text.h"
#include "commands/hex_text.h"

namespace korvel::cli {
using namespace korvel::commands;
using base::UtcTimeText;

namespace {

std::string OnOff(bool lit) {
    return lit ? "on" : "off";
}

}  // namespace

std::string WatchTextLine(std::chrono::system_clock::time_point time, std::string_view shown_unit,
                          const StatusReading& reading) {
    const std::string news = reading.status ? "REF " + OnOff(reading.status->ref) + ", VIDEO " +
                                                  OnOff(reading.status->video)
                                            : reading.error;
    return UtcTimeText(time) + "  " + std::string(shown_unit) + "  " + news + "\n";
}

std::string WatchJsonLine(std::chrono::system_clock::time_point time, std::string_view model,
                          const std::string& target, const StatusReading& reading) {
    // An ordered object keeps its keys in insertion order, so the assignments below also fix the
    // order in the output.
    nlohmann::ordered_json line;
    line["time"] = UtcTimeText(time);
    line["model"] = model;
    line["target"] = target;
    if (reading.status) {
        line["ref"] = reading.status->ref;
        line["video"] = reading.status->video;
        // The status word goes out as hex text, not as a JSON number.
        line["status_word"] = Hex32(reading.status->status_word);
    } else {
        line["error"] = reading.error;
    }
    // An ID from a unit need not be UTF-8; one bad byte must not end the watch.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace korvel::cli
