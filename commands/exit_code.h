#ifndef KORVEL_COMMANDS_EXIT_CODE_H
#define KORVEL_COMMANDS_EXIT_CODE_H

#include <string>

namespace korvel::commands {

// One exit status per kind of failure, so scripts can tell them apart.
enum class ExitCode : int {
    kOk = 0,
    kInternal = 1,  // something the tool did not expect
    kUsage = 2,     // bad command line: unknown model, field or choice, value out of range, long ID
    kDevice = 3,    // the device library answered with a failure, or no unit could be reached
    kMismatch = 4,  // apply --verify read back other words, diff found differences, or apply
                    // --dry-run would change something
    // A profile cannot be read or written, is damaged, or is for another model; or watch's
    // --prometheus-file cannot be written.
    kProfile = 5,
    kUnits = 6,   // the attached units cannot be told apart (several, missing or duplicated IDs)
    kOutput = 7,  // standard output could not be written (a full disk, a closed descriptor)
    kWatchTimeout = 8,    // watch ended (--timeout, --count) before its --until condition held
    kRollbackFailed = 9,  // apply --rollback could not give a unit back the words it had
    kLibrary = 10,        // the device library is missing, of another width, lacks functions or
                          // is no library
};

// Which of two units' failures the whole command ends with: the lowest code, except that a
// failed rollback, which may have left a unit in neither state, outranks every other.
ExitCode MoreUrgent(ExitCode a, ExitCode b);

// The table printed under --help.
std::string ExitStatusHelp();

}  // namespace korvel::commands

#endif
