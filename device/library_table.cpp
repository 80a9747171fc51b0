#include "device/library_table.h"

namespace korvel {

namespace {

LibraryTable installed_table;
bool table_installed = false;

}  // namespace

const std::array<LibraryFunctionName, kLibraryFunctionCount>& LibraryFunctionNames() {
    static constexpr std::array<LibraryFunctionName, kLibraryFunctionCount> kNames{{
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
    return kNames;
}

std::string_view CallingConventionName(CallingConvention convention) {
    return convention == CallingConvention::kStdcall ? "stdcall" : "cdecl";
}

void InstallLibraryTable(const LibraryTable& table) {
    installed_table = table;
    table_installed = true;
}

const LibraryTable& InstalledLibraryTable() {
    return installed_table;
}

bool LibraryTableInstalled() {
    return table_installed;
}

}  // namespace korvel
