/*
 * Ties a folder's lifetime to an object; removal errors are swallowed so that the destructor does
 * not throw.
 */
#include "tests/support/temp_folder.h"

namespace korvel::test {

TempFolder::TempFolder(const std::string& prefix) : path_(MakeTempFolder(prefix)) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace korvel::test
