#ifndef KORVEL_COMMANDS_EXIT_CODE_H
#define KORVEL_COMMANDS_EXIT_CODE_H

#include <string>
#include <string_view>

namespace korvel::commands {

// One exit status per kind of failure, so scripts can tell them apart; what each means is
// kExitCodeMeanings below.
enum class ExitCode : int {
    kOk = 0,
    kInternal = 1,
    kUsage = 2,
    kDevice = 3,
    kMismatch = 4,
    kProfile = 5,
    kUnits = 6,
    kOutput = 7,
    kWatchTimeout = 8,
    kRollbackFailed = 9,
    kLibrary = 10,
};

struct ExitCodeMeaning {
    ExitCode code;
    // As --help prints it, wrapped to the terminal there; a line break is a space.
    std::string_view meaning;
};

// Every exit status once, in order: --help and the man page print this table, and a test holds
// the documentation's table to it.
inline constexpr ExitCodeMeaning kExitCodeMeanings[] = {
    {ExitCode::kOk, "success"},
    {ExitCode::kInternal, "unexpected internal error"},
    {ExitCode::kUsage,
     "bad command line: unknown command, option, model, field or choice, value out of\n"
     "range, a target ID a unit cannot store"},
    {ExitCode::kDevice, "device error: the library's result message (e.g. \"Device not found.\")"},
    {ExitCode::kMismatch,
     "mismatch: apply --verify read back other words, diff found differences, or apply --dry-run "
     "would change something"},
    {ExitCode::kProfile,
     "profile cannot be read or written, is damaged, or is for another model; or\n"
     "watch's --prometheus-file cannot be written"},
    {ExitCode::kUnits,
     "units cannot be told apart: several attached where one was meant, or IDs missing\n"
     "or duplicated"},
    {ExitCode::kOutput,
     "standard output could not be written (e.g. a full disk); the command itself ran"},
    {ExitCode::kWatchTimeout,
     "watch ended (--timeout or --count) before its --until condition held"},
    {ExitCode::kRollbackFailed,
     "ROLLBACK FAILED: apply --rollback could not give some unit back its old words"},
    {ExitCode::kLibrary,
     "the device library cannot be used: not found, of another width, functions\n"
     "missing, or not a library (korvelctl library shows the one in use)"},
};

// Which of two units' failures the whole command ends with: the lowest code, except that a
// failed rollback, which may have left a unit in neither state, outranks every other.
ExitCode MoreUrgent(ExitCode a, ExitCode b);

// The table printed under --help.
std::string ExitStatusHelp();

// "4", for help texts that name a status.
inline std::string ExitStatusNumber(ExitCode code) {
    return std::to_string(static_cast<int>(code));
}

}  // namespace korvel::commands

#endif
