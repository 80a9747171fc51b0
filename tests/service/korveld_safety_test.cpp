// korveld keeps others out, and ends without leaving anything half done.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/service/korveld_process.h"

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace korvel::test {
namespace {

const std::string kToken = "s3cret-token-of-some-length";

std::string WriteToken(const SimBench& bench) {
    bench.WriteFile("token", kToken + "\n");
    std::filesystem::permissions(bench.PathOf("token"), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
    return bench.PathOf("token");
}

TEST(KorveldSafetyTest, ATokenFileMakesEveryRequestShowTheToken) {
    SimBench bench;
    KorveldProcess korveld(bench, {"--token-file", WriteToken(bench)});
    ASSERT_TRUE(korveld.Serving());
    auto client = korveld.Client();

    const httplib::Result missing = client->Get("/api/v1/units");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 401);
    EXPECT_EQ(missing->get_header_value("WWW-Authenticate"), "Bearer");
    EXPECT_EQ(client->Get("/metrics", {{"Authorization", "Bearer wrong-token-0000000000"}})->status,
              401);
    client->set_bearer_token_auth(kToken);
    EXPECT_EQ(client->Get("/api/v1/units")->status, 200);

    const ProcessResult stopped = korveld.Stop();
    EXPECT_NE(stopped.err.find("401 127.0.0.1 GET /api/v1/units"), std::string::npos)
        << stopped.err;
    EXPECT_EQ(stopped.err.find(kToken), std::string::npos) << "the token was logged";
}

TEST(KorveldSafetyTest, AForeignHostOrOriginIsRefused) {
    SimBench bench;
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());
    auto client = korveld.Client();
    const std::string own = "http://127.0.0.1:" + std::to_string(korveld.Port());

    EXPECT_EQ(client->Get("/api/v1/units", {{"Host", "evil.example"}})->status, 403);
    EXPECT_EQ(client->Get("/api/v1/units", {{"Origin", "http://evil.example"}})->status, 403);
    EXPECT_EQ(client->Get("/api/v1/units", {{"Origin", own}})->status, 200);
}

// A browser loads the page before it can send a token; the page then sends it with every
// request. Host still counts, and the page may run nothing but its own files.
TEST(KorveldSafetyTest, ThePageLoadsWithoutTheTokenUnderAStrictPolicy) {
    SimBench bench;
    KorveldProcess korveld(bench, {"--token-file", WriteToken(bench)});
    ASSERT_TRUE(korveld.Serving());
    auto client = korveld.Client();

    for (const auto& [path, type] : {std::pair{"/", "text/html; charset=utf-8"},
                                     std::pair{"/rack.js", "text/javascript; charset=utf-8"},
                                     std::pair{"/rack.css", "text/css; charset=utf-8"}}) {
        const httplib::Result file = client->Get(path);
        ASSERT_TRUE(file) << path;
        EXPECT_EQ(file->status, 200) << path;
        EXPECT_EQ(file->get_header_value("Content-Type"), type) << path;
        EXPECT_EQ(file->get_header_value("Content-Security-Policy"),
                  "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
                  "connect-src 'self'; base-uri 'none'; form-action 'none'; "
                  "frame-ancestors 'none'");
        EXPECT_EQ(file->get_header_value("X-Content-Type-Options"), "nosniff");
        EXPECT_EQ(file->get_header_value("Referrer-Policy"), "no-referrer");
    }
    EXPECT_NE(client->Get("/")->body.find("<script src=\"rack.js\" defer></script>"),
              std::string::npos);
    EXPECT_EQ(client->Get("/", {{"Host", "evil.example"}})->status, 403);
    EXPECT_EQ(client->Get("/api/v1/models/rimo")->status, 401);
    EXPECT_EQ(client->Patch("/", "{}", "application/json")->status, 401);
}

struct RefusedStart {
    const char* name;
    std::vector<std::string> arguments;
    int exit_status;
    std::string message;
};

class KorveldStartTest : public testing::TestWithParam<RefusedStart> {};

TEST_P(KorveldStartTest, RefusesBeforeListening) {
    SimBench bench;
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        if (argument == "LOOSE_TOKEN") {
            bench.WriteFile("loose", kToken + "\n");
            argument = bench.PathOf("loose");
        }
    }
    const ProcessResult result = RunProcess(KORVELD_PATH, arguments);
    EXPECT_EQ(result.exit_status, GetParam().exit_status) << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KorveldStartTest,
    testing::Values(
        RefusedStart{"OtherMachinesWithoutToken",
                     {"--listen", "0.0.0.0:0"},
                     2,
                     "lets other machines in: give --token-file FILE"},
        RefusedStart{"MissingTokenFile", {"--token-file", "/nonexistent/token"}, 2, "token"},
#ifndef _WIN32
        RefusedStart{"TokenOthersMayRead", {"--token-file", "LOOSE_TOKEN"}, 2, "chmod 600"},
#endif
        RefusedStart{"EmptyTokenFile",
                     {"--listen", "0.0.0.0:0", "--token-file", ""},
                     2,
                     "--token-file: '' is no file name"},
        RefusedStart{"BadListen", {"--listen", "localhost"}, 2, "--listen"},
        RefusedStart{"BadPort", {"--listen", "127.0.0.1:99999"}, 2, "--listen"},
        RefusedStart{"UnknownOption", {"--lisen", "127.0.0.1:0"}, 2, "--lisen"}),
    [](const testing::TestParamInfo<RefusedStart>& info) { return info.param.name; });

// A client that sends half a request and waits must not keep anyone else waiting.
TEST(KorveldSafetyTest, ASlowClientHoldsUpNobody) {
    SimBench bench;
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());
    const socket_t slow = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(korveld.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(slow, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string half = "GET /api/v1/units HTTP/1.1\r\nHost: 127.0";
    ASSERT_EQ(::send(slow, half.data(), static_cast<int>(half.size()), 0),
              static_cast<int>(half.size()));

    const auto start = std::chrono::steady_clock::now();
    const httplib::Result other = korveld.Client()->Get("/api/v1/units");
    EXPECT_TRUE(other && other->status == 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
#ifdef _WIN32
    ::closesocket(slow);
#else
    ::close(slow);
#endif
}

// One service a port: a second korveld is refused it, never served beside or over the first.
TEST(KorveldSafetyTest, ASecondServiceOnItsPortIsRefused) {
    SimBench bench;
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());
    const std::string address = "127.0.0.1:" + std::to_string(korveld.Port());

    const ProcessResult second =
        bench
            .Start(KORVELD_PATH, {"--listen", address, "--audit-log", bench.PathOf("second.log")},
                   "second.out")
            ->Wait();

    EXPECT_EQ(second.exit_status, 1) << second.err;
    EXPECT_NE(second.err.find("cannot listen on " + address), std::string::npos) << second.err;
    const httplib::Result first = korveld.Client()->Get("/healthz");
    EXPECT_TRUE(first && first->status == 200);
}

// Windows' request to end is Ctrl+C or Ctrl+Break from the console korveld runs in; a test
// under Wine has no console to send it from (the win64 zip's check sends it instead).
#ifndef _WIN32
// SIGTERM: the apply in progress finishes and is answered, the service exits 0.
TEST(KorveldSafetyTest, ARequestToEndLetsTheApplyInProgressFinish) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    bench.Sim({"latency", "DESK-A", "200"});
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());

    int applied = 0;
    std::thread apply([&] {
        const httplib::Result result =
            korveld.Client()->Patch("/api/v1/units/tarn/DESK-A/settings",
                                    R"({"fields": {"AudioChannel": 3}})", "application/json");
        applied = result ? result->status : -1;
    });
    // Stopped once the apply is on the unit: its first settings read (the polls make none).
    auto apply_began = [&] {
        for (const std::string& call : bench.CallLog()) {
            if (call.starts_with("Korvel_ReadSettingEx")) return true;
        }
        return false;
    };
    while (!apply_began()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const ProcessResult stopped = korveld.Stop();
    apply.join();

    EXPECT_EQ(stopped.exit_status, 0) << stopped.err;
    EXPECT_NE(stopped.err.find("korveld: stopped"), std::string::npos) << stopped.err;
    EXPECT_EQ(applied, 200);
}
#endif

// A crash in the middle of an apply leaves the bench whole: old words or new, never half.
TEST(KorveldSafetyTest, AKillDuringAnApplyLeavesAWholeBench) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    bench.Sim({"latency", "DESK-A", "100"});
    const std::vector<uint32_t> before = bench.Words("DESK-A");
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());

    std::thread apply([&] {
        korveld.Client()->Patch("/api/v1/units/tarn/DESK-A/settings",
                                R"({"fields": {"AudioChannel": 3}})", "application/json");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    korveld.Kill();
    apply.join();

    const ProcessResult read = bench.Ctl({"read", "-m", "tarn", "-t", "DESK-A", "--json"});
    ASSERT_EQ(read.exit_status, 0) << read.err;
    // The words the apply writes, from the same apply on a bench of its own.
    SimBench reference;
    reference.Sim({"set", "tarn:0", "--id", "DESK-A"});
    ASSERT_EQ(reference.Ctl({"apply", "-m", "tarn", "AudioChannel=3"}).exit_status, 0);
    const std::vector<uint32_t> after = bench.Words("DESK-A");
    EXPECT_TRUE(after == before || after == reference.Words("DESK-A")) << std::hex << after[0];
}

}  // namespace
}  // namespace korvel::test
