// The twelve functions of the device library, called through the installed table. The rest of
// the program names these, never the library's own symbols.
#ifndef KORVEL_DEVICE_LIBRARY_CALLS_H
#define KORVEL_DEVICE_LIBRARY_CALLS_H

#include <cstdint>

#include "device/korvel_library.h"

namespace korvel::library {

KorvelHandle Connect(int32_t model_type);
KorvelHandle ConnectTargetID(int32_t model_type, const char* target_id);
KorvelHandle ConnectIndex(int32_t model_type, uint32_t device_index);
int32_t GetDeviceCount(int32_t model_type, uint32_t* count);
int32_t ReadTargetID(KorvelHandle handle, char* target_id);
int32_t WriteTargetID(KorvelHandle handle, const char* target_id);
int32_t ReadStatus(KorvelHandle handle, uint32_t* status_word);
int32_t ReadReleaseNo(KorvelHandle handle, uint32_t* release_word);
int32_t ReadSettingEx(KorvelHandle handle, uint8_t setting_index, uint32_t* word);
int32_t WriteSettingEx(KorvelHandle handle, uint8_t setting_index, uint32_t word);
int32_t ReadPresetNo(KorvelHandle handle, int32_t* preset_no);
int32_t Apply(KorvelHandle handle);

}  // namespace korvel::library

#endif
