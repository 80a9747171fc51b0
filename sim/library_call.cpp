/*
 * Maps library calls to their names and back through kLibraryFunctionNames, where a call's enum
 * value is its index, so the enum and the table must keep the same order.
 */
#include "sim/library_call.h"

#include <array>

#include "base/ascii_case.h"

namespace korvel::sim {

namespace {

constexpr std::string_view kPrefix = "korvel_";

}  // namespace

std::string_view CallName(LibraryCall call) {
    return kLibraryFunctionNames[static_cast<std::size_t>(call)].name;
}

std::optional<LibraryCall> CallFromName(std::string_view name) {
    for (std::size_t i = 0; i < kLibraryFunctionNames.size(); ++i) {
        const std::string_view full = kLibraryFunctionNames[i].name;
        // Only the length of kPrefix is used, 7 characters, to cut the table's name; substr would
        // throw on a shorter name.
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
