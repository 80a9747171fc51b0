/*
 * Reads a unit's status into a value that holds either the status or the error message, and
 * compares two such readings for a watcher.
 */
#include "commands/status_reading.h"

#include "commands/command_error.h"

namespace korvel::commands {

StatusReading ReadStatusOf(const ModelLayout& model, const std::string& target,
                           const BusyRetry& retry) {
    try {
        return StatusReading{ReadUnitStatus(model, target, retry), ""};
    } catch (const CommandError& e) {
        return StatusReading{std::nullopt, e.what()};
    }
}

bool SameSignals(const StatusReading& a, const StatusReading& b) {
    // After this test both readings have a status or both lack one, so the lines below may rely on
    // a alone.
    if (a.status.has_value() != b.status.has_value()) return false;
    if (!a.status) return a.error == b.error;
    // The raw status word is left out, so a change in its other bits is not a change of signals.
    return a.status->ref == b.status->ref && a.status->video == b.status->video;
}

}  // namespace korvel::commands
