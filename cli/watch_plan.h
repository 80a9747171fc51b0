#ifndef KORVEL_CLI_WATCH_PLAN_H
#define KORVEL_CLI_WATCH_PLAN_H

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "commands/status_reading.h"

namespace korvel::cli {
using namespace korvel::commands;

// What ends a watch with status 0 besides a stop request.
enum class UntilCondition { kNone, kRef, kVideo, kBoth, kLost };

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

}  // namespace korvel::cli

#endif
