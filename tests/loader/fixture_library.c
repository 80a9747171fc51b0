/* A stand-in for a maker's build of the device library: the twelve functions over one unit of
 * each model, with words kept in memory. Built in variants: stdcall instead of cdecl (32-bit x86),
 * or without Korvel_Apply. It declares its own prototypes, as a maker's header would. */
#include <stdint.h>
#include <string.h>

#if defined(__i386__) && defined(FIXTURE_STDCALL)
#define CALL __attribute__((stdcall))
#else
#define CALL
#endif

#ifdef _WIN32
#define EXPORT __declspec(dllexport)
#else
#define EXPORT __attribute__((visibility("default")))
#endif

#define MODELS 4
#define WORDS 6

/* Reads return words, while Korvel_WriteSettingEx stores into pending; a value crosses over only
   when Korvel_Apply copies the model's row. Both arrays start at zero. */
static uint32_t words[MODELS][WORDS];
static uint32_t pending[MODELS][WORDS];
/* Nine bytes hold an ID of up to eight characters and its terminator. */
static char target_ids[MODELS][9] = {"FIX0", "FIX1", "FIX2", "FIX3"};

/* A handle is the model number plus one, so model 0 still gets a non-null handle. Handle 3 gives
   row 2, while null, 5 or another value outside 1 to 4 gives -1, which the callers turn into
   status 1. */
static int32_t Model(void* handle) {
    const intptr_t value = (intptr_t)handle;
    return value >= 1 && value <= MODELS ? (int32_t)(value - 1) : -1;
}

EXPORT void* CALL Korvel_Connect(int32_t model_type) {
    return model_type >= 0 && model_type < MODELS ? (void*)(intptr_t)(model_type + 1) : 0;
}

EXPORT void* CALL Korvel_ConnectTargetID(int32_t model_type, const char* target_id) {
    if (model_type < 0 || model_type >= MODELS) return 0;
    return strcmp(target_ids[model_type], target_id) == 0 ? (void*)(intptr_t)(model_type + 1) : 0;
}

EXPORT void* CALL Korvel_ConnectIndex(int32_t model_type, uint32_t device_index) {
    /* A model has a single unit here, so index 0 is the only one that connects. */
    return device_index == 0 ? Korvel_Connect(model_type) : 0;
}

EXPORT int32_t CALL Korvel_GetDeviceCount(int32_t model_type, uint32_t* count) {
    *count = model_type >= 0 && model_type < MODELS ? 1 : 0;
    /* An unknown model counts zero units and still reports success. */
    return 0;
}

EXPORT int32_t CALL Korvel_ReadTargetID(void* handle, char* target_id) {
    if (Model(handle) < 0) return 1;
    /* All nine bytes are copied however short the ID is, so the caller's buffer must hold nine. */
    memcpy(target_id, target_ids[Model(handle)], 9);
    return 0;
}

EXPORT int32_t CALL Korvel_WriteTargetID(void* handle, const char* target_id) {
    if (Model(handle) < 0) return 1;
    /* Eight characters and the terminator just fill the row; a ninth would make strcpy write past
       it. */
    if (strlen(target_id) > 8) return 4;
    strcpy(target_ids[Model(handle)], target_id);
    return 0;
}

EXPORT int32_t CALL Korvel_ReadStatus(void* handle, uint32_t* status_word) {
    if (Model(handle) < 0) return 1;
    *status_word = 0x3;
    return 0;
}

EXPORT int32_t CALL Korvel_ReadReleaseNo(void* handle, uint32_t* release_word) {
    if (Model(handle) < 0) return 1;
    *release_word = 0x01020003;
    return 0;
}

EXPORT int32_t CALL Korvel_ReadSettingEx(void* handle, uint8_t setting_index, uint32_t* word) {
    if (Model(handle) < 0) return 1;
    if (setting_index >= WORDS) return 4;
    *word = words[Model(handle)][setting_index];
    return 0;
}

EXPORT int32_t CALL Korvel_WriteSettingEx(void* handle, uint8_t setting_index, uint32_t word) {
    if (Model(handle) < 0) return 1;
    if (setting_index >= WORDS) return 4;
    pending[Model(handle)][setting_index] = word;
    return 0;
}

EXPORT int32_t CALL Korvel_ReadPresetNo(void* handle, int32_t* preset_no) {
    if (Model(handle) < 0) return 1;
    *preset_no = 1;
    return 0;
}

#ifndef FIXTURE_WITHOUT_APPLY
EXPORT int32_t CALL Korvel_Apply(void* handle) {
    if (Model(handle) < 0) return 1;
    /* The whole row is copied, six words of four bytes, so several writes take effect together,
       and a setting not yet written takes its pending value of zero. */
    memcpy(words[Model(handle)], pending[Model(handle)], sizeof words[0]);
    return 0;
}
#endif
