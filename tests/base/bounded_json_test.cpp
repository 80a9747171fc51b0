// The bounded parser builds what nlohmann's own parser builds, refuses only what nests too deep,
// and fails on damaged text as the parser does.
#include "base/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel::base {
namespace {

using Json = nlohmann::ordered_json;

// Nested(2) is "[[1]]". The arrays are what counts towards the limit; the number inside adds no
// level.
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + "1" +
           std::string(static_cast<std::size_t>(levels), ']');
}

class SameDocumentTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SameDocumentTest, BuildsWhatThePlainParseBuilds) {
    const BoundedJson parsed = ParseBoundedJson(GetParam(), 16);
    EXPECT_EQ(parsed.value, Json::parse(GetParam()));
    EXPECT_EQ(parsed.value.dump(), Json::parse(GetParam()).dump());  // member order too
    EXPECT_FALSE(parsed.duplicated_key);
}

// Nested(16) sits exactly on the limit the test passes. 18446744073709551615 is the largest
// uint64_t, which would lose digits if it went through a double.
INSTANTIATE_TEST_SUITE_P(
    Documents, SameDocumentTest,
    ::testing::Values("1", "\"text\"", "null", "[]", "{}", "-3.5e2",
                      R"({"units": [{"model": "rimo", "words": [0, "0x10"]}, {"z": 1, "a": 2}]})",
                      R"([[], {}, [{}], {"a": [true, false, null]}, 18446744073709551615])",
                      Nested(16)));

TEST(BoundedJson, RefusesNestingPastTheLimitWherePlainParsingWouldAccept) {
    EXPECT_NO_THROW(ParseBoundedJson(Nested(16), 16));
    EXPECT_THROW(ParseBoundedJson(Nested(17), 16), JsonTooDeep);
    // Objects count as levels like arrays: two of each make 4, one past the limit of 3.
    EXPECT_THROW(ParseBoundedJson(R"({"a": {"b": [[]]}})", 3), JsonTooDeep);
    // The brackets are never closed, so reading on to the end would give a parse error.
    // JsonTooDeep shows that the limit stopped the parse first.
    EXPECT_THROW(ParseBoundedJson(std::string(100000, '['), 16), JsonTooDeep);
}

TEST(BoundedJson, NotesTheFirstKeyGivenTwiceAndKeepsTheLastValue) {
    const BoundedJson parsed =
        ParseBoundedJson(R"([{"a": 1, "b": 2, "a": 3}, {"b": 0, "b": 1}])", 16);
    // Both objects repeat a key, and the earlier repeat is the one reported. The "b" found in each
    // object is no duplicate across them, as keys only clash within one object.
    EXPECT_EQ(parsed.duplicated_key, "a");
    EXPECT_EQ(parsed.value, Json::parse(R"([{"a": 3, "b": 2}, {"b": 1}])"));
}

TEST(BoundedJson, DamagedTextFailsAsThePlainParseFails) {
    for (const char* text : {"", "{", R"({"a": 1,})", "[1] 2", "\"\xFF\""}) {
        std::string plain;
        try {
            // The plain parse has to fail first, as its message is what the bounded one is
            // compared with.
            const Json document = Json::parse(text);
            ADD_FAILURE() << "the plain parse accepted " << document;
        } catch (const Json::parse_error& e) {
            plain = e.what();
        }
        try {
            ParseBoundedJson(text, 16);
            ADD_FAILURE() << "accepted " << text;
        } catch (const Json::parse_error& e) {
            // The library's message includes the position of the error, so equal texts also mean
            // that both parsers stopped at the same place.
            EXPECT_EQ(e.what(), plain);
        }
    }
    // 1e400 is well-formed JSON but too large for a double, hence out_of_range and not
    // parse_error.
    EXPECT_THROW(ParseBoundedJson("[1e400]", 16), Json::out_of_range);
}

}  // namespace
}  // namespace korvel::base
