/*
 * Builds the message strings from plain values: result codes are looked up in a fixed table, the
 * rest are joined from their arguments.
 */
#include "device/command_texts.h"

#include <utility>

namespace korvel {

std::optional<std::string> ResultMessageText(int32_t code) {
    static constexpr std::pair<ResultCode, const char*> kTexts[] = {
        {kConnectionError, "Connection error."}, {kWrongOperationMode, "Operation mode is wrong."},
        {kBusy, "Target device is busy."},       {kInvalidArgument, "Invalid argument."},
        {kInternalError, "Internal error."},     {kDeviceNotFound, "Device not found."},
    };
    // Success must leave before the search, because it has no table entry and would otherwise come
    // out as an unknown error.
    if (code == kSuccess) return std::nullopt;
    for (const auto& [known, text] : kTexts) {
        if (code == known) return std::string(text);
    }
    // The number is kept in the text so an undocumented code can still be identified: 9 gives
    // "Unknown error (code 9).".
    return "Unknown error (code " + std::to_string(code) + ").";
}

std::string ChangeIdQuestion(const std::string& current_id, const std::string& new_id) {
    return "Do you want to change\n " + current_id + " to " + new_id;
}

std::string DuplicatedIdText(const std::string& id) {
    return "Duplicated " + id;
}

std::string VersionText(int major, int minor, int build) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build);
}

std::string PresetNumberText(int32_t preset_no) {
    return "Current Preset " + std::to_string(preset_no);
}

}  // namespace korvel
