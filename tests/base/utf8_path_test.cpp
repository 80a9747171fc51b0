#include "base/utf8_path.h"

#include <gtest/gtest.h>

#include <string>

#include "base/file_error.h"

namespace {

using korvel::base::PathFromUtf8;
using korvel::base::Utf8Of;

TEST(Utf8Path, NamesAreUtf8BothWays) {
    for (const std::string name : {"bench.json", "Jürgen/テスト/bench.json", "studio テ.json"}) {
        EXPECT_EQ(Utf8Of(PathFromUtf8(name)), name);
    }
}

// Windows names files in UTF-16: bytes that are not UTF-8 are a clear error there, not a
// garbled name or a failure nobody expected. A POSIX name is any bytes.
TEST(Utf8Path, BytesThatAreNotUtf8) {
    const std::string name = "out\x94.json";
#ifdef _WIN32
    try {
        PathFromUtf8(name);
        FAIL() << "no error";
    } catch (const korvel::base::FileError& e) {
        EXPECT_STREQ(e.what(), "cannot use out\\x94.json: the name is not valid UTF-8");
    }
#else
    EXPECT_EQ(PathFromUtf8(name).native(), name);
#endif
}

}  // namespace
