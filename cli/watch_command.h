#ifndef KORVEL_CLI_WATCH_COMMAND_H
#define KORVEL_CLI_WATCH_COMMAND_H

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_options.h"
#include "commands/status_reading.h"

// watch: the units' REF and VIDEO, a line at start and on every change, until a stop request
// (Ctrl+C, SIGTERM), --until, --count or --timeout ends it.
namespace korvel::cli {
using namespace korvel::commands;

// What ends a watch with status 0 besides a stop request.
enum class UntilCondition { kNone, kRef, kVideo, kBoth, kLost };

// --until's words, in --help's order.
std::span<const std::string_view> UntilConditionNames();

// watch's options, checked: each mistake is a usage error naming the option, before any call.
struct WatchPlan {
    std::chrono::steady_clock::duration interval;
    UntilCondition until = UntilCondition::kNone;
    std::optional<std::chrono::steady_clock::duration> timeout;
    std::optional<std::uint64_t> count;  // rounds of reads
};

WatchPlan PlanWatch(const CommandOptions& options);

// ref, video, both: every unit's latest read worked and shows the bits on. lost: some unit's
// latest read worked and shows REF or VIDEO off; a failed read says nothing about the signals.
bool UntilHolds(UntilCondition until, const std::vector<StatusReading>& latest);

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
