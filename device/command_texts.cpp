#include "device/command_texts.h"

#include <array>

namespace korvel {

std::optional<std::string> ResultMessageText(int32_t code) {
    static constexpr std::array<const char*, 6> kTexts = {
        nullptr,
        "Connection error.",
        "Operation mode is wrong.",
        "Target device is busy.",
        "Invalid argument.",
        "Internal error.",
    };
    if (code == kSuccess) return std::nullopt;
    if (code == kDeviceNotFound) return std::string("Device not found.");
    if (code >= kConnectionError && code <= kInternalError)
        return std::string(kTexts[static_cast<std::size_t>(code)]);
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
