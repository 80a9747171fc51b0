// The device library's twelve functions by name, in one order: for the table the program calls
// through, and for the simulated library's faults and call log.
#ifndef KORVEL_DEVICE_LIBRARY_FUNCTIONS_H
#define KORVEL_DEVICE_LIBRARY_FUNCTIONS_H

#include <array>
#include <cstddef>
#include <string_view>

namespace korvel {

enum class LibraryFunction : std::size_t {
    kConnect,
    kConnectTargetID,
    kConnectIndex,
    kGetDeviceCount,
    kReadTargetID,
    kWriteTargetID,
    kReadStatus,
    kReadReleaseNo,
    kReadSettingEx,
    kWriteSettingEx,
    kReadPresetNo,
    kApply,
};
inline constexpr std::size_t kLibraryFunctionCount = 12;

struct LibraryFunctionName {
    std::string_view name;  // as exported undecorated, e.g. "Korvel_Connect"
    // What the arguments take on a 32-bit stack, the N of a stdcall name "_Korvel_Connect@N".
    unsigned argument_bytes_x86;
};

inline constexpr std::array<LibraryFunctionName, kLibraryFunctionCount> kLibraryFunctionNames{{
    {"Korvel_Connect", 4},
    {"Korvel_ConnectTargetID", 8},
    {"Korvel_ConnectIndex", 8},
    {"Korvel_GetDeviceCount", 8},
    {"Korvel_ReadTargetID", 8},
    {"Korvel_WriteTargetID", 8},
    {"Korvel_ReadStatus", 8},
    {"Korvel_ReadReleaseNo", 8},
    {"Korvel_ReadSettingEx", 12},
    {"Korvel_WriteSettingEx", 12},
    {"Korvel_ReadPresetNo", 8},
    {"Korvel_Apply", 4},
}};

}  // namespace korvel

#endif
