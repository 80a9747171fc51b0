#include "cli/watch_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/display_text.h"
#include "base/platform.h"
#include "base/utc_time_text.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/text_file.h"
#include "commands/command_error.h"
#include "commands/hex_text.h"
#include "commands/prometheus_text.h"
#include "commands/unreachable_unit.h"

namespace korvel::cli {
using namespace korvel::commands;
using base::UtcTimeText;

namespace {

using SteadyClock = std::chrono::steady_clock;

// Long enough for any use, short enough that no clock arithmetic can overflow.
constexpr double kMinIntervalSeconds = 0.1;
constexpr int kMaxIntervalSeconds = 24 * 3600;
// 366 days are 31,622,400 seconds, which fits an int, and about 3.2e16 nanoseconds, well within 64
// bits.
constexpr int kMaxTimeoutSeconds = 366 * 24 * 3600;

// Paired by position with kUntilConditions: a new name needs its condition at the same index,
// since ParseUntil uses the index of the one in the other.
constexpr std::string_view kUntilNames[] = {"ref", "video", "both", "lost"};
constexpr UntilCondition kUntilConditions[] = {UntilCondition::kRef, UntilCondition::kVideo,
                                               UntilCondition::kBoth, UntilCondition::kLost};

// The whole text must be the number, so "", "5x" and " 5" give nothing, and so does "-1" for an
// unsigned type. For double, from_chars also takes "inf" and "nan", which is why callers check the
// range.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// Being noreturn, it lets ParseUntil end in a refusal without a return value.
[[noreturn]] void Refuse(const std::string& option, const std::string& wanted,
                         const std::string& given) {
    throw CommandError(ExitCode::kUsage, option + " must be " + wanted + ", not \"" +
                                             base::DisplayText(given) + "\"");
}

// The cast cuts off below the clock's tick and has no defined result for values the clock cannot
// hold, so callers check the range first.
std::chrono::steady_clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

// "1.5", "500ms", "2s", "1m", "1h", as timeout(1) and systemd take them; plain is seconds.
std::optional<double> ParseDuration(const std::string& text) {
    constexpr std::pair<std::string_view, double> kUnits[] = {
        {"ms", 0.001}, {"s", 1}, {"m", 60}, {"h", 3600}};
    for (const auto& [suffix, seconds] : kUnits) {
        // At least one character must stand before the suffix. Plain "ms" therefore skips the
        // first entry, then matches "s" with "m" as its number and is refused.
        if (text.size() > suffix.size() && text.ends_with(suffix)) {
            // "ms" is tried before "m" and "s", so "500ms" is milliseconds.
            const std::string number = text.substr(0, text.size() - suffix.size());
            if (const std::optional<double> value = ParseNumber<double>(number)) {
                // "500ms" gives 500 * 0.001 = 0.5 seconds, and "1.5m" gives 90.
                return *value * seconds;
            }
            return std::nullopt;
        }
    }
    return ParseNumber<double>(text);
}

// Worded to follow "must be" in Refuse: "--interval must be a duration from 100ms to 24h: ...".
std::string DurationWords(const std::string& span) {
    return "a duration " + span + ": seconds, or a number with ms, s, m or h (500ms, 1m)";
}

// Without the option the interval is one second. "50ms" parses to 0.05 and is refused as below the
// minimum.
std::chrono::steady_clock::duration ParseInterval(const std::optional<std::string>& text) {
    if (!text) return std::chrono::seconds(1);
    const std::optional<double> seconds = ParseDuration(*text);
    // Written so that NaN fails too.
    if (!seconds || !(*seconds >= kMinIntervalSeconds && *seconds <= kMaxIntervalSeconds)) {
        Refuse("--interval", DurationWords("from 100ms to 24h"), *text);
    }
    return Seconds(*seconds);
}

// No value means no deadline at all. Zero is refused, and as with the interval, the negated test
// also turns NaN away.
std::optional<std::chrono::steady_clock::duration> ParseTimeout(
    const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::optional<double> seconds = ParseDuration(*text);
    if (!seconds || !(*seconds > 0 && *seconds <= kMaxTimeoutSeconds)) {
        Refuse("--timeout", DurationWords("above 0, at most 366 days"), *text);
    }
    return Seconds(*seconds);
}

// Zero is refused because the loop reads a round before it looks at the count. "1.5" fails as
// well, since the digits must reach the end of the text.
std::optional<std::uint64_t> ParseCount(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::optional<std::uint64_t> count = ParseNumber<std::uint64_t>(*text);
    if (!count || *count == 0) Refuse("--count", "a whole number of reads from 1", *text);
    return count;
}

UntilCondition ParseUntil(const std::optional<std::string>& given) {
    if (!given) return UntilCondition::kNone;
    const std::string& text = *given;
    std::string words;
    for (std::size_t i = 0; i < std::size(kUntilNames); ++i) {
        if (text == kUntilNames[i]) return kUntilConditions[i];
        // The list grows while names are tried and is complete only when none matched: "ref,
        // video, both or lost".
        words += (i == 0                            ? ""
                  : i + 1 == std::size(kUntilNames) ? " or "
                                                    : ", ") +
                 std::string(kUntilNames[i]);
    }
    Refuse("--until", words, text);
}

std::string OnOff(bool lit) {
    return lit ? "on" : "off";
}

// Thrown out of a retry's pause that a stop request or the deadline ended.
struct BackOffCut {};

// A pause before a retry is no read: a stop or --timeout ends it at once, while the units are
// listed as well as while they are watched.
BusyRetry StoppableRetry(int retries, std::optional<SteadyClock::time_point> deadline) {
    const auto pause_unless_ended = [deadline](std::chrono::milliseconds pause) {
        if (deadline) {
            const SteadyClock::duration left =
                std::max(SteadyClock::duration::zero(), *deadline - SteadyClock::now());
            pause = std::min(pause, std::chrono::ceil<std::chrono::milliseconds>(left));
        }
        if (base::WaitUnlessStopped(pause) || (deadline && SteadyClock::now() >= *deadline)) {
            throw BackOffCut{};
        }
    };
    return {retries, pause_unless_ended};
}

// The units under watch, what each said last, and where the changes go.
class Watch {
  public:
    Watch(const ModelLayout& model, std::vector<std::string> targets, const CommandOptions& options,
          BusyRetry retry, std::ostream& out)
        : model_(model),
          targets_(std::move(targets)),
          latest_(targets_.size()),
          retry_(std::move(retry)),
          json_(options.json),
          metrics_file_(options.prometheus_file.value_or("")),
          out_(out) {
        std::size_t width = 0;
        for (const std::string& target : targets_) {
            // The single attached unit, addressed without an ID, has none to show.
            shown_.push_back(target.empty() ? "-" : base::DisplayText(target));
            width = std::max(width, base::DisplayWidth(shown_.back()));
        }
        for (std::string& shown : shown_) shown.append(width - base::DisplayWidth(shown), ' ');
    }

    // Reads every unit once and prints what changed; false when a stop request cut it short.
    bool ReadRound() {
        bool whole = true;
        bool changed = false;
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            // A wait of zero only asks whether a stop was requested. Asking before each unit keeps
            // a stop from waiting for the rest of the round.
            if (base::WaitUnlessStopped(std::chrono::milliseconds(0))) {
                whole = false;
                break;
            }
            StatusReading reading;
            try {
                reading = ReadStatusOf(model_, targets_[i], retry_);
            } catch (const BackOffCut&) {
                // Thrown by BackOff through ReadStatusOf. The unit keeps its previous reading, as
                // this one was not finished.
                whole = false;
                break;
            }
            // Nothing is printed after a stop request.
            if (base::WaitUnlessStopped(std::chrono::milliseconds(0))) {
                whole = false;
                break;
            }
            // Wall-clock time is for the printed line only; the interval and the deadline use the
            // steady clock.
            const auto time = std::chrono::system_clock::now();
            // A unit's first reading is printed in any case, as there is nothing to compare it
            // with.
            if (!latest_[i] || !SameSignals(*latest_[i], reading)) {
                // Whole lines, each flushed, so a pipe sees every change at once.
                out_ << (json_ ? WatchJsonLine(time, model_.name, targets_[i], reading)
                               : WatchTextLine(time, shown_[i], reading))
                     << std::flush;
                changed = true;
            }
            // Stored even when nothing was printed, so the next comparison is with the previous
            // read. It moves `reading`, so it has to come after the last use.
            latest_[i] = std::move(reading);
        }
        // Also done after a round cut short, so changes already printed reach the file too.
        if (changed && !metrics_file_.empty()) WriteMetricsFile();
        return whole;
    }

    // Every entry must hold a reading, since each is dereferenced unchecked. RunWatch keeps to
    // this by calling only after ReadRound returned true, which means each unit was read.
    bool Holds(UntilCondition until) const {
        std::vector<StatusReading> latest;
        for (const std::optional<StatusReading>& reading : latest_) latest.push_back(*reading);
        return UntilHolds(until, latest);
    }

    // The stream stays failed once a write has failed, and each line is flushed, so one check
    // after a round is enough.
    bool OutputLost() const { return out_.fail(); }

  private:
    void WriteMetricsFile() const {
        std::vector<UnitMetrics> units;
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            // A first round cut short leaves some units unread; they are left out instead of being
            // shown as failed.
            if (latest_[i]) units.push_back({std::string(model_.name), targets_[i], *latest_[i]});
        }
        // A failed write throws a CommandError that neither ReadRound nor RunWatch catches, so it
        // ends the watch.
        WriteFileAtomically(metrics_file_, PrometheusText(units));
    }

    const ModelLayout& model_;
    const std::vector<std::string> targets_;
    std::vector<std::string> shown_;
    std::vector<std::optional<StatusReading>> latest_;
    const BusyRetry retry_;
    const bool json_;
    const std::string metrics_file_;
    std::ostream& out_;
};

// The watch ran its course; without --until that is success.
void EndWatch(const CommandOptions& options, const std::string& limit) {
    // Returns normally here, so callers must leave the loop themselves after the call. With
    // --until it throws instead, for example "--timeout 60 ended the watch before --until both
    // held".
    if (!options.until) return;
    throw CommandError(ExitCode::kWatchTimeout,
                       limit + " ended the watch before --until " + *options.until + " held");
}

void RunWatch(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    const WatchPlan plan = PlanWatch(options);
    // Several units where one was meant, or none at all, would only ever read as an error.
    if (!options.all) CheckReachable(model, options.target, BusyRetryOf(options));
    // From here on, also while --all looks for the units, a stop ends the watch with success.
    base::HoldStopRequests();
    // --timeout counts from here: a listing that waits for a busy unit is part of the watch.
    const SteadyClock::time_point start = SteadyClock::now();
    std::optional<SteadyClock::time_point> deadline;
    if (plan.timeout) deadline = start + *plan.timeout;
    const auto past_deadline = [&] { return deadline && SteadyClock::now() >= *deadline; };
    const BusyRetry retry = StoppableRetry(options.retry, deadline);
    UnitTargets targets;
    try {
        targets = AddressedTargets(model, options, retry);
    } catch (const BackOffCut&) {
        if (past_deadline()) EndWatch(options, "--timeout " + *options.timeout);
        return;
    }
    // Nothing is printed after a stop request, not even what the listing found wrong.
    if (base::WaitUnlessStopped(std::chrono::milliseconds(0))) return;
    // A watched unit is read by its ID; one whose ID is unknown could not be followed.
    if (!targets.unlisted.empty()) {
        throw CommandError(targets.unlisted.front().code,
                           "--all watches units by their target IDs; " +
                               UnitTargets::FailureText(targets.unlisted.front()));
    }
    Watch watch(model, targets.ids, options, retry, out);
    SteadyClock::time_point next = start;
    for (std::uint64_t rounds = 1;; ++rounds) {
        // A stop request ends the watch as asked, with success; lost output is told by the caller.
        if (!watch.ReadRound()) {
            if (past_deadline()) EndWatch(options, "--timeout " + *options.timeout);
            return;
        }
        if (watch.OutputLost()) return;
        if (plan.until != UntilCondition::kNone && watch.Holds(plan.until)) return;
        if (plan.count && rounds >= *plan.count) {
            EndWatch(options, "--count " + *options.count);
            return;
        }
        // A round slower than the interval starts the next one at once, without catching up.
        next = std::max(next + plan.interval, SteadyClock::now());
        const SteadyClock::time_point wake = deadline ? std::min(next, *deadline) : next;
        // In short steps, so a reader that went away (`| head -2`) ends the watch at once.
        while (SteadyClock::now() < wake) {
            if (base::StandardOutputClosed()) return;
            const auto step = std::min<SteadyClock::duration>(wake - SteadyClock::now(),
                                                              std::chrono::milliseconds(100));
            if (base::WaitUnlessStopped(std::chrono::ceil<std::chrono::milliseconds>(step))) {
                return;
            }
        }
        if (past_deadline()) {
            EndWatch(options, "--timeout " + *options.timeout);
            return;
        }
    }
}

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const std::string_view> UntilConditionNames() {
    return kUntilNames;
}

WatchPlan PlanWatch(const CommandOptions& options) {
    return {ParseInterval(options.interval), ParseUntil(options.until),
            ParseTimeout(options.timeout), ParseCount(options.count)};
}

// A failed read has no status: it keeps ref, video and both from holding, but does not count as
// lost. With one unit lit and another failing, neither "both" nor "lost" holds. For an empty list
// the three conditions on every unit hold and "lost" does not.
bool UntilHolds(UntilCondition until, const std::vector<StatusReading>& latest) {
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
    // Reached only by a value outside the enumerators, as each case above returns.
    return false;
}

// `shown_unit` is expected already padded and fit for display, as Watch prepares it; it is printed
// unchanged. A failed read puts its error text where the signals would stand.
std::string WatchTextLine(std::chrono::system_clock::time_point time, std::string_view shown_unit,
                          const StatusReading& reading) {
    const std::string news = reading.status ? "REF " + OnOff(reading.status->ref) + ", VIDEO " +
                                                  OnOff(reading.status->video)
                                            : reading.error;
    return UtcTimeText(time) + "  " + std::string(shown_unit) + "  " + news + "\n";
}

// Takes the raw target, so a unit addressed without an ID has "" here where the text line has "-".
// A line has either the signals or "error", so the key alone tells a failed read.
std::string WatchJsonLine(std::chrono::system_clock::time_point time, std::string_view model,
                          const std::string& target, const StatusReading& reading) {
    nlohmann::ordered_json line;
    line["time"] = UtcTimeText(time);
    line["model"] = model;
    line["target"] = target;
    if (reading.status) {
        line["ref"] = reading.status->ref;
        line["video"] = reading.status->video;
        line["status_word"] = Hex32(reading.status->status_word);
    } else {
        line["error"] = reading.error;
    }
    // An ID from a unit need not be UTF-8; one bad byte must not end the watch.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

CommandGrammar WatchCommand() {
    const std::string ended = ExitStatusNumber(ExitCode::kWatchTimeout);
    return {
        .name = "watch",
        .description =
            "print the unit's REF and VIDEO status at start and on every change, until "
            "stopped (Ctrl+C) or --until, --count or --timeout ends it",
        .options = {ModelOption(),
                    TargetOption(),
                    AllOption(),
                    RetryOption(),
                    {.names = "--json",
                     .field = &CommandOptions::json,
                     .help = "print each change as a JSON object on one line"},
                    {.names = "-i,--interval",
                     .field = &CommandOptions::interval,
                     .help = "time between reads, at least 100ms (default 1s); DURATION is "
                             "seconds, or a number with ms, s, m or h",
                     .value_name = "DURATION"},
                    {.names = "--until",
                     .field = &CommandOptions::until,
                     .help = "end with status 0 once CONDITION holds: ref, video or both (lit on "
                             "every unit), or lost (REF or VIDEO off on some unit)",
                     .value_name = "CONDITION"},
                    {.names = "--timeout",
                     .field = &CommandOptions::timeout,
                     .help = "end after DURATION (90, 1m, 500ms); with --until not yet held, "
                             "status " +
                             ended,
                     .value_name = "DURATION"},
                    {.names = "--count",
                     .field = &CommandOptions::count,
                     .help = "end after N reads of every unit; with --until not yet held, status " +
                             ended,
                     .value_name = "N"},
                    {.names = "--prometheus-file",
                     .field = &CommandOptions::prometheus_file,
                     .help = "also keep the metrics of status --prometheus in FILE, replaced "
                             "atomically on every change",
                     .value_name = "FILE"}},
        .footer =
            "A line: the time (UTC), the target ID ('-' for the single unit addressed without "
            "one), then REF on/off, VIDEO on/off, or the message of a failed read. A unit that "
            "goes away reads as that error until it is back.\n"
            "Ctrl+C or SIGTERM ends the watch with status 0. Without --until, --count and "
            "--timeout simply end it with status 0; without them, --until waits as long as it "
            "takes.\n"
            "Example: korvelctl watch --model tarn --all --until both --timeout 60",
        .run = RunWatch,
    };
}

}  // namespace korvel::cli
