#ifndef KORVEL_BASE_UTC_TIME_TEXT_H
#define KORVEL_BASE_UTC_TIME_TEXT_H

#include <chrono>
#include <string>

namespace korvel::base {

// ISO 8601 in UTC with milliseconds: 2026-12-15T03:00:53.412Z.
std::string UtcTimeText(std::chrono::system_clock::time_point time);

}  // namespace korvel::base

#endif
