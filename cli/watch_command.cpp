#include <algorithm>
#include <chrono>
#include <optional>

#include "base/display_text.h"
#include "base/platform.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/status_metrics.h"
#include "cli/text_file.h"
#include "cli/watch_lines.h"
#include "cli/watch_plan.h"
#include "commands/command_error.h"
#include "commands/prometheus_text.h"
#include "commands/status_reading.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

using SteadyClock = std::chrono::steady_clock;

// The units under watch, what each said last, and where the changes go.
class Watch {
  public:
    Watch(const ModelLayout& model, std::vector<std::string> targets, const CommandOptions& options,
          std::ostream& out)
        : model_(model),
          targets_(std::move(targets)),
          latest_(targets_.size()),
          retry_(BusyRetryOf(options)),
          json_(options.json),
          metrics_file_(options.prometheus_file),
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
            if (base::WaitUnlessStopped(std::chrono::milliseconds(0))) {
                whole = false;
                break;
            }
            StatusReading reading = ReadStatusOf(model_, targets_[i], retry_);
            const auto time = std::chrono::system_clock::now();
            if (!latest_[i] || !SameSignals(*latest_[i], reading)) {
                // Whole lines, each flushed, so a pipe sees every change at once.
                out_ << (json_ ? WatchJsonLine(time, model_.name, targets_[i], reading)
                               : WatchTextLine(time, shown_[i], reading))
                     << std::flush;
                changed = true;
            }
            latest_[i] = std::move(reading);
        }
        if (changed && !metrics_file_.empty()) WriteMetricsFile();
        return whole;
    }

    bool Holds(UntilCondition until) const {
        std::vector<StatusReading> latest;
        for (const std::optional<StatusReading>& reading : latest_) latest.push_back(*reading);
        return UntilHolds(until, latest);
    }

    bool OutputLost() const { return out_.fail(); }

  private:
    void WriteMetricsFile() const {
        std::vector<UnitMetrics> units;
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            if (latest_[i]) units.push_back({std::string(model_.name), targets_[i], *latest_[i]});
        }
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
    if (options.until.empty()) return;
    throw CommandError(ExitCode::kWatchTimeout,
                       limit + " ended the watch before --until " + options.until + " held");
}

}  // namespace

void RunWatch(const CommandOptions& options, std::ostream& out) {
    const ModelLayout& model = UnitCommandModel(options);
    const WatchPlan plan = PlanWatch(options);
    // From here on, also while --all looks for the units, a stop ends the watch with success.
    base::HoldStopRequests();
    Watch watch(model, AddressedTargets(model, options), options, out);
    const SteadyClock::time_point start = SteadyClock::now();
    std::optional<SteadyClock::time_point> deadline;
    if (plan.timeout) deadline = start + *plan.timeout;
    SteadyClock::time_point next = start;
    for (std::uint64_t rounds = 1;; ++rounds) {
        // A stop request ends the watch as asked, with success; lost output is told by the caller.
        if (!watch.ReadRound() || watch.OutputLost()) return;
        if (plan.until != UntilCondition::kNone && watch.Holds(plan.until)) return;
        if (plan.count && rounds >= *plan.count) {
            EndWatch(options, "--count " + options.count);
            return;
        }
        // A round slower than the interval starts the next one at once, without catching up.
        next = std::max(next + plan.interval, SteadyClock::now());
        const SteadyClock::time_point wake = deadline ? std::min(next, *deadline) : next;
        if (base::WaitUnlessStopped(
                std::chrono::ceil<std::chrono::milliseconds>(wake - SteadyClock::now()))) {
            return;
        }
        if (deadline && SteadyClock::now() >= *deadline) {
            EndWatch(options, "--timeout " + options.timeout);
            return;
        }
    }
}

}  // namespace korvel::cli
