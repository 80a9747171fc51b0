/*
 * Checks that two live folders with one prefix differ, and that one starts empty and vanishes,
 * contents included, with its object.
 */
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, EachIsNewAndGoesWithEverythingInIt) {
    fs::path first_path;
    {
        TempFolder first("korvel-support-test");
        TempFolder second("korvel-support-test");
        // Copied out, since the object is gone when the path is checked after the block.
        first_path = first.Path();
        EXPECT_NE(first.Path(), second.Path());
        EXPECT_TRUE(fs::is_directory(first.Path()));
        EXPECT_TRUE(fs::is_empty(first.Path()));
        // The temporary folder's name may end in a separator, which parent_path() drops.
        EXPECT_EQ(first.Path().parent_path(), (fs::temp_directory_path() / "x").parent_path());
        fs::create_directory(first.Path() / "inner");
        // The unnamed stream closes at the end of this statement, before the folder is removed.
        std::ofstream(first.Path() / "inner" / "file") << "x";
    }
    EXPECT_FALSE(fs::exists(first_path));
}

}  // namespace
}  // namespace korvel::test
