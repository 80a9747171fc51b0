// One call log entry as a line of text.
#ifndef KORVEL_SIM_LOG_REPORT_H
#define KORVEL_SIM_LOG_REPORT_H

#include <nlohmann/json.hpp>
#include <string>

namespace korvel::sim {

// "2026-01-02T10:00:00.000000Z pid 42 Korvel_ReadStatus(handle=serial 3) -> 0
// status_word=0x00000003"
std::string LogLine(const nlohmann::ordered_json& entry);

}  // namespace korvel::sim

#endif
