#ifndef KORVEL_DEVICE_COMMAND_TEXTS_H
#define KORVEL_DEVICE_COMMAND_TEXTS_H

#include <cstdint>
#include <optional>
#include <string>

#include "device/korvel_contract.h"

// Texts the device commands show, shared by the desktop program and korvelctl.
namespace korvel {

// The message for a device result code (ResultCode); none for success. A code the library does
// not document still gets a message, so no failure can pass for success.
std::optional<std::string> ResultMessageText(int32_t code);

inline constexpr const char* kMultipleDevicesText = "Multiple devices are connected.";
inline constexpr const char* kTargetIdEmptyText = "Target ID is empty.";
inline constexpr const char* kConfirmCaption = "Korvel";

std::string ChangeIdQuestion(const std::string& current_id, const std::string& new_id);
std::string DuplicatedIdText(const std::string& id);
std::string VersionText(int major, int minor, int build);
std::string PresetNumberText(int32_t preset_no);

}  // namespace korvel

#endif
