// The exit statuses of korvelctl and korvel-sim: one number per kind of failure, the same number
// for the same failure in both tools, so scripts can tell failures apart.
#ifndef KORVEL_BASE_EXIT_CODE_H
#define KORVEL_BASE_EXIT_CODE_H

#include <span>
#include <string>
#include <string_view>

namespace korvel::base {

// What each means is kExitCodeMeanings below.
enum class ExitCode : int {
    kOk = 0,
    kInternal = 1,
    kUsage = 2,
    kDevice = 3,
    kMismatch = 4,
    kFile = 5,
    kUnits = 6,
    kOutput = 7,
    kWatchTimeout = 8,
    kRollbackFailed = 9,
    kLibrary = 10,
};

struct ExitCodeMeaning {
    ExitCode code;
    // One line; --help wraps it to the terminal.
    std::string_view meaning;
};

// Every exit status once, in order: both tools' --help and man pages print this table, and a
// test holds the documentation's table to it.
inline constexpr ExitCodeMeaning kExitCodeMeanings[] = {
    {ExitCode::kOk, "success"},
    {ExitCode::kInternal, "unexpected internal error"},
    {ExitCode::kUsage,
     "bad command line: unknown command, option, model, field or choice, value out of "
     "range, a target ID a unit cannot store; korvel-sim: a unit not on the bench, set "
     "with nothing to change"},
    {ExitCode::kDevice, "device error: the library's result message (e.g. \"Device not found.\")"},
    {ExitCode::kMismatch,
     "mismatch: apply --verify read back other words, diff found differences, or apply --dry-run "
     "would change something"},
    {ExitCode::kFile,
     "a file cannot be read or written, or is damaged: a profile (or one for another "
     "model), watch's --prometheus-file, korvel-sim's bench, its lock or call log (or a "
     "bench another process holds, or one without a serial left)"},
    {ExitCode::kUnits,
     "units cannot be told apart: several attached where one was meant, or IDs missing "
     "or duplicated"},
    {ExitCode::kOutput,
     "standard output could not be written (e.g. a full disk); the command itself ran"},
    {ExitCode::kWatchTimeout,
     "watch ended (--timeout or --count) before its --until condition held"},
    {ExitCode::kRollbackFailed,
     "ROLLBACK FAILED: apply --rollback could not give some unit back its old words"},
    {ExitCode::kLibrary,
     "the device library cannot be used: not found, of another width, functions "
     "missing, or not a library (korvelctl library shows the one in use)"},
};

// The table printed under --help: the rows of `only`, the statuses a tool can return, or every
// row when it is empty.
std::string ExitStatusHelp(std::span<const ExitCode> only = {});

// "4", for help texts that name a status.
inline std::string ExitStatusNumber(ExitCode code) {
    return std::to_string(static_cast<int>(code));
}

}  // namespace korvel::base

#endif
