// The device library's C interface. Any build of the library (the simulated one in sim/ or a
// vendor's) exports exactly these twelve functions.
#ifndef KORVEL_DEVICE_KORVEL_LIBRARY_H
#define KORVEL_DEVICE_KORVEL_LIBRARY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* KorvelHandle; /* 0: no device opened */

KorvelHandle Korvel_Connect(int32_t model_type);
KorvelHandle Korvel_ConnectTargetID(int32_t model_type, const char* target_id);
KorvelHandle Korvel_ConnectIndex(int32_t model_type, uint32_t device_index);
int32_t Korvel_GetDeviceCount(int32_t model_type, uint32_t* count);
int32_t Korvel_ReadTargetID(KorvelHandle handle, char* target_id /* 9 bytes */);
int32_t Korvel_WriteTargetID(KorvelHandle handle, const char* target_id);
int32_t Korvel_ReadStatus(KorvelHandle handle, uint32_t* status_word);
int32_t Korvel_ReadReleaseNo(KorvelHandle handle, uint32_t* release_word);
int32_t Korvel_ReadSettingEx(KorvelHandle handle, uint8_t setting_index, uint32_t* word);
int32_t Korvel_WriteSettingEx(KorvelHandle handle, uint8_t setting_index, uint32_t word);
int32_t Korvel_ReadPresetNo(KorvelHandle handle, int32_t* preset_no);
int32_t Korvel_Apply(KorvelHandle handle);

#ifdef __cplusplus
}
#endif

#endif
