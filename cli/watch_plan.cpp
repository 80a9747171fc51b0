/*
 * Turns the text of watch's options into a checked plan, and decides from the latest readings
 * whether the --until condition is met. Each option has its own parser, where empty text means the
 * option's default and bad text ends in Refuse, which throws a usage error. The numeric parsers
 * share ParseNumber and check the range before they convert seconds to clock ticks.
 */
#include "cli/watch_plan.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/display_text.h"
#include "commands/command_error.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// Long enough for any use, short enough that no clock arithmetic can overflow.
constexpr double kMinIntervalSeconds = 0.1;
// The limits are whole numbers so that std::to_string prints 86400 in the message, not
// 86400.000000.
constexpr int kMaxIntervalSeconds = 24 * 3600;
constexpr int kMaxTimeoutSeconds = 366 * 24 * 3600;

template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character it can't use, so the whole text must have been
    // consumed: "5s" stops at the "s" and is refused. An out-of-range number sets the error
    // instead.
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// Being noreturn lets ParseUntil end in this call without returning a value.
[[noreturn]] void Refuse(const std::string& option, const std::string& wanted,
                         const std::string& given) {
    throw CommandError(ExitCode::kUsage, option + " must be " + wanted + ", not \"" +
                                             base::DisplayText(given) + "\"");
}

// The cast to clock ticks truncates, and a value too large for the tick type would be undefined
// behaviour, so callers check the range first.
std::chrono::steady_clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

std::chrono::steady_clock::duration ParseInterval(const std::string& text) {
    if (text.empty()) return std::chrono::seconds(1);
    const std::optional<double> seconds = ParseNumber<double>(text);
    // Written so that NaN fails too.
    if (!seconds || !(*seconds >= kMinIntervalSeconds && *seconds <= kMaxIntervalSeconds)) {
        Refuse("--interval",
               "a number of seconds from 0.1 to " + std::to_string(kMaxIntervalSeconds), text);
    }
    return Seconds(*seconds);
}

std::optional<std::chrono::steady_clock::duration> ParseTimeout(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const std::optional<double> seconds = ParseNumber<double>(text);
    // NaN fails both comparisons and infinity the upper one, so neither reaches the conversion.
    if (!seconds || !(*seconds > 0 && *seconds <= kMaxTimeoutSeconds)) {
        Refuse("--timeout",
               "a number of seconds above 0, at most " + std::to_string(kMaxTimeoutSeconds), text);
    }
    return Seconds(*seconds);
}

std::optional<std::uint64_t> ParseCount(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const std::optional<std::uint64_t> count = ParseNumber<std::uint64_t>(text);
    // Parsing as unsigned already refuses "-1", and "2.5" stops at the point; zero parses, so it
    // needs its own test.
    if (!count || *count == 0) Refuse("--count", "a whole number of reads from 1", text);
    return count;
}

UntilCondition ParseUntil(const std::string& text) {
    if (text.empty()) return UntilCondition::kNone;
    if (text == "ref") return UntilCondition::kRef;
    if (text == "video") return UntilCondition::kVideo;
    if (text == "both") return UntilCondition::kBoth;
    if (text == "lost") return UntilCondition::kLost;
    Refuse("--until", "ref, video, both or lost", text);
}

}  // namespace

WatchPlan PlanWatch(const CommandOptions& options) {
    // Braces evaluate left to right, so with several bad options the error names the first in this
    // order: interval, until, timeout, count.
    WatchPlan plan{ParseInterval(options.interval), ParseUntil(options.until),
                   ParseTimeout(options.timeout), ParseCount(options.count)};
    return plan;
}

bool UntilHolds(UntilCondition until, const std::vector<StatusReading>& latest) {
    // The status is tested before it is dereferenced, so one failed read makes the condition
    // false. With no readings all_of is true, so ref, video and both would hold for an empty list,
    // while lost would not.
    const auto every = [&](auto lit) {
        return std::all_of(latest.begin(), latest.end(),
                           [&](const StatusReading& r) { return r.status && lit(*r.status); });
    };
    switch (until) {
        case UntilCondition::kNone:
            return false;
        case UntilCondition::kRef:
            return every([](const UnitStatus& s) { return s.ref; });
        case UntilCondition::kVideo:
            return every([](const UnitStatus& s) { return s.video; });
        case UntilCondition::kBoth:
            return every([](const UnitStatus& s) { return s.ref && s.video; });
        case UntilCondition::kLost:
            return std::any_of(latest.begin(), latest.end(), [](const StatusReading& r) {
                return r.status && !(r.status->ref && r.status->video);
            });
    }
    return false;
}

}  // namespace korvel::cli
