/*
 * Keeps one process-wide table and a flag beside it; until the first install readers get null
 * entries marked cdecl, and a later install replaces the table whole.
 */
#include "device/library_table.h"

namespace korvel {

namespace {

LibraryTable installed_table;
bool table_installed = false;

}  // namespace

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
