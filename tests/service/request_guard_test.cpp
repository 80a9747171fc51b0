// Who korveld answers: the Host it is reached by, the page a browser sends from, the token.
#include "service/request_guard.h"

#include <gtest/gtest.h>

#include "service/token_file.h"

namespace korvel::service {
namespace {

// Checks which requests are refused and with which status. Each case builds a policy from a listen
// address, one extra allowed host name and an optional token, then passes the Host, Origin and
// Authorization values to RefusalOf. A wrong Host or Origin gives 403, a missing or wrong token
// gives 401. BearerMatches is then tested alone on the header text.
struct GuardCase {
    const char* name;
    std::string listen;
    bool token;
    RequestCredentials request;
    int status;  // 0: let through
};

class RequestGuardTest : public testing::TestWithParam<GuardCase> {};

// Twenty characters long; the WrongToken case alters only the last one, so its length cannot give
// it away.
const std::string kToken = "0123456789abcdef0123";

TEST_P(RequestGuardTest, LetsThroughOrRefuses) {
    const GuardCase& c = GetParam();
    const GuardPolicy policy =
        MakeGuardPolicy(c.listen, {"rack.example"}, c.token ? std::optional(kToken) : std::nullopt);
    const std::optional<HttpError> refusal = RefusalOf(c.request, policy);
    // The refusal's own text is printed on a mismatch, so an unexpected 401 or 403 explains
    // itself.
    EXPECT_EQ(refusal ? refusal->status : 0, c.status) << (refusal ? refusal->what() : "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestGuardTest,
    testing::Values(
        GuardCase{"Loopback", "127.0.0.1", false, {"127.0.0.1:8737", "", ""}, 0},
        GuardCase{"LocalhostAnyCase", "127.0.0.1", false, {"LocalHost:8737", "", ""}, 0},
        GuardCase{"V6Loopback", "::1", false, {"[::1]:8737", "", ""}, 0},
        GuardCase{"AllowedName", "127.0.0.1", false, {"rack.example", "", ""}, 0},
        GuardCase{"RebindingName", "127.0.0.1", false, {"evil.example:8737", "", ""}, 403},
        GuardCase{"NoHost", "127.0.0.1", false, {"", "", ""}, 403},
        GuardCase{
            "OwnOrigin", "127.0.0.1", false, {"127.0.0.1:8737", "http://127.0.0.1:8737", ""}, 0},
        GuardCase{"ForeignOrigin",
                  "127.0.0.1",
                  false,
                  {"127.0.0.1:8737", "http://evil.example", ""},
                  403},
        GuardCase{"ListenAddress", "10.1.2.3", true, {"10.1.2.3:8737", "", "Bearer " + kToken}, 0},
        GuardCase{
            "AnyAddressAnyHost", "0.0.0.0", true, {"korvel-rack:8737", "", "Bearer " + kToken}, 0},
        GuardCase{"MissingToken", "0.0.0.0", true, {"korvel-rack", "", ""}, 401},
        GuardCase{
            "WrongToken", "0.0.0.0", true, {"korvel-rack", "", "Bearer 0123456789abcdef012X"}, 401},
        GuardCase{"ShorterToken", "0.0.0.0", true, {"korvel-rack", "", "Bearer 0123"}, 401},
        GuardCase{"OtherScheme", "0.0.0.0", true, {"korvel-rack", "", "Basic " + kToken}, 401}),
    [](const testing::TestParamInfo<GuardCase>& info) { return info.param.name; });

TEST(BearerTest, MatchesOnlyTheWholeToken) {
    EXPECT_TRUE(BearerMatches("Bearer " + kToken, kToken));
    // One character too many must fail: matching the start of the header is not enough.
    EXPECT_FALSE(BearerMatches("Bearer " + kToken + "x", kToken));
    // The scheme word is compared with its case, unlike the host name in LocalhostAnyCase.
    EXPECT_FALSE(BearerMatches("bearer " + kToken, kToken));
    EXPECT_FALSE(BearerMatches("Bearer ", kToken));
}

}  // namespace
}  // namespace korvel::service
