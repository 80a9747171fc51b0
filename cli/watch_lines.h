#ifndef KORVEL_CLI_WATCH_LINES_H
#define KORVEL_CLI_WATCH_LINES_H

#include <chrono>
#include <string>
#include <string_view>

#include "commands/status_reading.h"

namespace korvel::cli {

using namespace korvel::commands;

// One change as a line: the time, the unit as shown (already safe for a terminal and padded),
// then "REF on, VIDEO off" or the failure's message.
std::string WatchTextLine(std::chrono::system_clock::time_point time, std::string_view shown_unit,
                          const StatusReading& reading);

// One change as a JSON object on one line: time, model, target, then ref, video and
// status_word, or error.
std::string WatchJsonLine(std::chrono::system_clock::time_point time, std::string_view model,
                          const std::string& target, const StatusReading& reading);

}  // namespace korvel::cli

#endif
