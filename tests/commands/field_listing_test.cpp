// fields --model: bits and choices come from the layouts, including both meanings of Rimo's
// bits 0 and 1.
#include "commands/field_listing.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace korvel::commands {
namespace {

// The searched texts span line ends and column blanks, so order, spacing and adjacency of the
// lines count, not only the words. On a mismatch the whole listing is printed.
TEST(FieldListingTest, ShowsBitsStorageAndChoices) {
    const std::string selk = FieldListingText(*FindModelLayout("selk"));
    EXPECT_NE(selk.find("selk: settings word at setting index 0; neutral word 0x0000ffff\n"),
              std::string::npos)
        << selk;
    EXPECT_NE(selk.find("OperationModeAspect     settings word bits 12-15, stored inverted\n"
                        "  0  Through\n  1  Downconvert/Letter Box 16:9\n"),
              std::string::npos)
        << selk;

    const std::string ulvo = FieldListingText(*FindModelLayout("ulvo"));
    // The number shown is one above what is stored: 1 is kept as 0 and 255 as 254.
    EXPECT_NE(ulvo.find("TestPatternNumber  settings word bits 16-23; number 1..255, stored minus "
                        "one\n"),
              std::string::npos)
        << ulvo;
}

TEST(FieldListingTest, RimoBitsShowBothMeaningsWithTheirInputs) {
    const std::string rimo = FieldListingText(*FindModelLayout("rimo"));
    // One expected text covers both groups, so HD must come directly before SD. The same stored 0
    // reads as OFF under an HD input and as 7.5IRE under an SD input.
    EXPECT_NE(rimo.find("SdSetupLevelOrPeakCorrection  settings word bit 0; its meaning follows "
                        "VideoInputMode\n"
                        "  HD inputs (0, 4, 5, 6): Peak correction\n    0  OFF\n    1  ON\n"
                        "  SD inputs (1, 2, 3): SD Setup Level\n    0  7.5IRE\n    1  0IRE\n"),
              std::string::npos)
        << rimo;
    EXPECT_NE(rimo.find("HorizontalPosition            extra word bits 0-7; number -128..127"),
              std::string::npos)
        << rimo;
}

TEST(FieldListingTest, JsonListsEveryFieldOfTheLayout) {
    for (const ModelLayout& model : AllModelLayouts()) {
        const auto listing = nlohmann::json::parse(FieldListingJson(model));
        // ASSERT rather than EXPECT, because the loop below indexes the parsed array by the
        // layout's size and must not run past its end.
        ASSERT_EQ(listing["fields"].size(), model.fields.size());
        for (std::size_t i = 0; i < model.fields.size(); ++i) {
            const auto& field = listing["fields"][i];
            EXPECT_EQ(field["name"], model.fields[i].name);
            EXPECT_EQ(field["low_bit"], model.fields[i].low_bit);
            // The high bit is inclusive: low bit 12 with width 4 gives 15.
            EXPECT_EQ(field["high_bit"], model.fields[i].low_bit + model.fields[i].width - 1);
        }
    }
}

}  // namespace
}  // namespace korvel::commands
