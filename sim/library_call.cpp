#include "sim/library_call.h"

#include <array>

#include "base/ascii_case.h"

namespace korvel::sim {

namespace {

constexpr std::array<std::string_view, 12> kCallNames = {
    "Korvel_Connect",        "Korvel_ConnectTargetID", "Korvel_ConnectIndex",
    "Korvel_GetDeviceCount", "Korvel_ReadTargetID",    "Korvel_WriteTargetID",
    "Korvel_ReadStatus",     "Korvel_ReadReleaseNo",   "Korvel_ReadSettingEx",
    "Korvel_WriteSettingEx", "Korvel_ReadPresetNo",    "Korvel_Apply",
};

constexpr std::string_view kPrefix = "korvel_";

}  // namespace

std::string_view CallName(LibraryCall call) {
    return kCallNames[static_cast<std::size_t>(call)];
}

std::optional<LibraryCall> CallFromName(std::string_view name) {
    for (std::size_t i = 0; i < kCallNames.size(); ++i) {
        std::string_view full = kCallNames[i];
        if (base::EqualsIgnoringCase(name, full) ||
            base::EqualsIgnoringCase(name, full.substr(kPrefix.size()))) {
            return static_cast<LibraryCall>(i);
        }
    }
    return std::nullopt;
}

bool TakesSettingIndex(LibraryCall call) {
    return call == LibraryCall::kReadSettingEx || call == LibraryCall::kWriteSettingEx;
}

bool AnswersResultCode(LibraryCall call) {
    return call != LibraryCall::kConnect && call != LibraryCall::kConnectTargetID &&
           call != LibraryCall::kConnectIndex;
}

}  // namespace korvel::sim
