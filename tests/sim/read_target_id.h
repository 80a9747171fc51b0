// Reads a unit's target ID through the library, expecting success.
#ifndef KORVEL_TESTS_SIM_READ_TARGET_ID_H
#define KORVEL_TESTS_SIM_READ_TARGET_ID_H

#include <gtest/gtest.h>

#include <string>

#include "device/korvel_library.h"

inline std::string ReadTargetId(KorvelHandle handle) {
    char id[9] = {};
    EXPECT_EQ(Korvel_ReadTargetID(handle, id), 0);
    return id;
}

#endif
