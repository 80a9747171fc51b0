// What korveld keeps current without being asked: events, metrics, many clients at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/service/korveld_process.h"

namespace korvel::test {
namespace {

TEST(KorveldLiveTest, EventsStartWithASnapshotAndFollowChangesMadeWithKorvelSim) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());
    EventStream events(korveld);
    ASSERT_NE(events.WaitFor("event: snapshot\n").find("\"target\":\"DESK-A\""), std::string::npos);

    bench.Sim({"set", "DESK-A", "--status", "0x2"});
    bench.Sim({"add", "ulvo", "--id", "U2"});
    const std::string seen = events.WaitFor("event: unit-added\n");

    EXPECT_NE(
        seen.find("event: status\ndata: {\"model\":\"tarn\",\"index\":0,\"target\":\"DESK-A\","
                  "\"status\":{\"ref\":false,\"video\":true,\"status_word\":\"0x00000002\"}"),
        std::string::npos)
        << seen;
    EXPECT_NE(seen.find("\"target\":\"U2\""), std::string::npos) << seen;
}

TEST(KorveldLiveTest, AnApplyThroughTheServiceIsAnEvent) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());
    EventStream events(korveld);
    events.WaitFor("event: snapshot\n");

    korveld.Client()->Patch("/api/v1/units/tarn/DESK-A/settings",
                            R"({"fields": {"AudioChannel": 1}})", "application/json");

    EXPECT_NE(events.WaitFor("event: settings\n")
                  .find("data: {\"model\":\"tarn\",\"target\":\"DESK-A\",\"before\":\"0x0000ffff\","
                        "\"after\":\"0x0000feff\"}"),
              std::string::npos);
}

TEST(KorveldLiveTest, MetricsReportAUnitThatFailsAsDownAndTheScrapeSucceeds) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A", "--status", "0x1", "--firmware", "1.2.3"});
    bench.Sim({"add", "tarn", "--id", "DESK-B"});
    bench.Sim({"fault", "DESK-B", "ReadStatus=3"});
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());

    const httplib::Result result = korveld.Client()->Get("/metrics");

    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const std::string& text = result->body;
    for (const char* sample :
         {"korvel_ref_locked{model=\"tarn\",target=\"DESK-A\"} 1\n",
          "korvel_video_present{model=\"tarn\",target=\"DESK-A\"} 0\n",
          "korvel_unit_up{model=\"tarn\",target=\"DESK-A\"} 1\n",
          "korvel_unit_up{model=\"tarn\",target=\"DESK-B\"} 0\n",
          "korvel_unit_info{model=\"tarn\",target=\"DESK-A\",firmware=\"1.2.3\"} 1\n",
          "# TYPE korveld_poll_duration_seconds gauge\n",
          "# TYPE korveld_http_requests_total counter\n"}) {
        EXPECT_NE(text.find(sample), std::string::npos) << sample << "\nin\n" << text;
    }
    EXPECT_EQ(text.find("korvel_ref_locked{model=\"tarn\",target=\"DESK-B\"}"), std::string::npos);
}

TEST(KorveldLiveTest, ClientsAtOnceAreEachAnswered) {
    SimBench bench;
    bench.Sim({"set", "tarn:0", "--id", "DESK-A"});
    KorveldProcess korveld(bench);
    ASSERT_TRUE(korveld.Serving());
    // One follows the events the whole time, so a stream never holds up the rest.
    EventStream events(korveld);
    events.WaitFor("event: snapshot\n");

    std::vector<std::thread> clients;
    std::vector<int> failures(4, 0);
    for (std::size_t i = 0; i < failures.size(); ++i) {
        clients.emplace_back([&, i] {
            auto client = korveld.Client();
            for (int round = 0; round < 10; ++round) {
                const httplib::Result result =
                    i % 2 == 0 ? client->Get("/api/v1/units/tarn/DESK-A") : client->Get("/metrics");
                if (!result || result->status != 200) ++failures[i];
            }
        });
    }
    for (std::thread& client : clients) client.join();

    EXPECT_EQ(failures, std::vector<int>(4, 0));
    const httplib::Result health = korveld.Client()->Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(nlohmann::json::parse(health->body).at("status"), "ok");
}

}  // namespace
}  // namespace korvel::test
