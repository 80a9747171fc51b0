/*
 * Checks the texts shown to the user: one message for each result code, and the strings built from
 * IDs and numbers. Code 0 is the one code in the table without a message; codes outside -1 to 5
 * get a text that names the number.
 */
#include "device/command_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultMessageTest, TextForEveryCode) {
    struct Case {
        int32_t code;
        const char* text;  // nullptr: no message
    };
    const Case cases[] = {
        {0, nullptr},
        {-1, "Device not found."},
        {1, "Connection error."},
        {2, "Operation mode is wrong."},
        {3, "Target device is busy."},
        {4, "Invalid argument."},
        {5, "Internal error."},
        // Undocumented codes must not pass for success.
        {6, "Unknown error (code 6)."},
        {-2, "Unknown error (code -2)."},
    };
    for (const Case& c : cases) {
        const auto text = korvel::ResultMessageText(c.code);
        if (c.text == nullptr) {
            EXPECT_FALSE(text.has_value()) << c.code;
        } else {
            // value_or turns a missing text into an empty one, so the comparison fails with the
            // code shown instead of reading an empty optional.
            EXPECT_EQ(text.value_or(""), c.text) << c.code;
        }
    }
}

TEST(ResultMessageTest, FormattedTexts) {
    EXPECT_EQ(korvel::ChangeIdQuestion("X", "Y"), "Do you want to change\n X to Y");
    // An empty ID still leaves the prefix with its trailing blank.
    EXPECT_EQ(korvel::DuplicatedIdText(""), "Duplicated ");
    EXPECT_EQ(korvel::VersionText(255, 2, 3), "255.2.3");
    EXPECT_EQ(korvel::PresetNumberText(3), "Current Preset 3");
}

}  // namespace
