/*
 * Checks where an icon is drawn in a minimized window's client area.
 */
#include "app/minimized_icon.h"

#include <gtest/gtest.h>

namespace {

struct IconCase {
    QSize client;
    QSize icon;
    QPoint origin;
};

class MinimizedIconTest : public ::testing::TestWithParam<IconCase> {};

// The expected origins fit (client - icon + 1) / 2. Width 20 with a 32-wide icon gives -11 / 2,
// which truncates to -5; rounding down would give -6.
TEST_P(MinimizedIconTest, CentresTheIconTruncatingTowardZero) {
    const IconCase& c = GetParam();
    EXPECT_EQ(korvel::app::MinimizedIconOrigin(c.client, c.icon), c.origin);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MinimizedIconTest,
                         ::testing::Values(IconCase{{36, 36}, {32, 32}, {2, 2}},
                                           IconCase{{20, 36}, {32, 32}, {-5, 2}},
                                           IconCase{{37, 33}, {32, 32}, {3, 1}},
                                           IconCase{{32, 31}, {32, 32}, {0, 0}}));

}  // namespace
