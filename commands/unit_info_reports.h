#ifndef KORVEL_COMMANDS_UNIT_INFO_REPORTS_H
#define KORVEL_COMMANDS_UNIT_INFO_REPORTS_H

#include "commands/device_calls.h"
#include "commands/unit_report.h"

namespace korvel::commands {

// "REF on, VIDEO off (status word 0x...)"; ref, video, status_word.
UnitReport StatusReport(const UnitStatus& status);

// "1.2.3"; version, major, minor, build, release_word.
UnitReport VersionReport(const UnitVersion& version);

}  // namespace korvel::commands

#endif
