// korveld against its floors on the simulated bench, in process: GET /api/v1/units and /metrics
// on 100 units against a bare cpp-httplib server answering the same bytes, one keep-alive
// connection each; an apply through PATCH .../settings against the same library calls made
// directly; one poll of 100 units against their Status calls.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "benchmarks/benchmark_main.h"
#include "benchmarks/direct_service_calls.h"
#include "benchmarks/temp_bench_file.h"
#include "device/busy_retry.h"
#include "service/audit_log.h"
#include "service/http_server.h"
#include "service/json_text.h"
#include "service/metrics_text.h"
#include "service/request_guard.h"
#include "service/service_state.h"
#include "service/unit_routes.h"

namespace {

using korvel::bench::TempBenchFile;
using korvel::service::ServiceState;

constexpr const char* kLoopback = "127.0.0.1";
// With one unit of each model: 100 units.
constexpr std::size_t kExtraRimos = 96;
constexpr std::size_t kQueue = 64;
// The view stays as the first round left it: no poll runs while a request is measured.
constexpr std::chrono::hours kNoPollWhileMeasured{24};
constexpr const char* kRimoSettings = "/api/v1/units/rimo/-/settings";

std::filesystem::path AuditLogBeside(const TempBenchFile& bench) {
    return std::filesystem::path(bench.Path()).parent_path() / "korveld-audit.log";
}

// Waits until a server answers on `port`, so that stopping it cannot come before it runs.
bool Answers(int port) {
    httplib::Client client(kLoopback, port);
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (client.Get("/healthz")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// korveld as RunKorveld sets it up, on the bench named by KORVEL_SIM_BENCH: its state, the view
// filled by a first round, its HTTP server on a free loopback port.
class Korveld {
  public:
    explicit Korveld(const std::filesystem::path& audit_log)
        : state_(kQueue, kNoPollWhileMeasured, korvel::BusyRetry{}, audit_log),
          server_(state_, korvel::service::MakeGuardPolicy(kLoopback, {}, std::nullopt),
                  [](const std::string&) {}) {
        state_.audit.Open();
        port_ = server_.Bind(kLoopback, 0);
        state_.worker.Start();
        while (!state_.view.LastRoundSeconds())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        serving_ = std::thread([this] { server_.Serve(); });
        ready_ = Answers(port_);
    }
    ~Korveld() {
        server_.Stop();
        serving_.join();
        state_.hub.Close();
        state_.worker.Stop();
    }
    Korveld(const Korveld&) = delete;
    Korveld& operator=(const Korveld&) = delete;

    bool Ready() const { return ready_; }
    int Port() const { return port_; }
    std::size_t Units() const { return state_.view.Units().size(); }

  private:
    ServiceState state_;
    korvel::service::HttpServer server_;
    int port_ = 0;
    bool ready_ = false;
    std::thread serving_;
};

// A plain cpp-httplib server on a free loopback port answering fixed bytes at one path: no
// guard, no view, no logger, the library's defaults.
class BareServer {
  public:
    BareServer(const std::string& path, std::string body, std::string content_type)
        : body_(std::move(body)), content_type_(std::move(content_type)) {
        server_.set_tcp_nodelay(true);
        server_.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(body_, content_type_);
        });
        port_ = server_.bind_to_any_port(kLoopback);
        serving_ = std::thread([this] { server_.listen_after_bind(); });
        ready_ = port_ > 0 && Answers(port_);
    }
    ~BareServer() {
        server_.stop();
        serving_.join();
    }
    BareServer(const BareServer&) = delete;
    BareServer& operator=(const BareServer&) = delete;

    bool Ready() const { return ready_; }
    int Port() const { return port_; }

  private:
    const std::string body_;
    const std::string content_type_;
    httplib::Server server_;
    int port_ = 0;
    bool ready_ = false;
    std::thread serving_;
};

// CPU seconds of the calling thread: the client's share of the process's time.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void CountClientCpu(benchmark::State& state, double seconds) {
    state.counters["client_cpu_us"] =
        benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
}

// One connection, kept alive between requests, as a scraper or a script's session keeps it.
httplib::Client KeepAliveClient(int port) {
    httplib::Client client(kLoopback, port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    return client;
}

// GETs `path` once per iteration; requests per second come from wall time.
void RunGets(benchmark::State& state, int port, const char* path) {
    httplib::Client client = KeepAliveClient(port);
    std::size_t body_bytes = 0;
    const double cpu_before = ThreadCpuSeconds();
    for (auto _ : state) {
        const httplib::Result result = client.Get(path);
        if (!result || result->status != 200) {
            state.SkipWithError("a GET was not answered 200");
            return;
        }
        body_bytes = result->body.size();
    }
    CountClientCpu(state, ThreadCpuSeconds() - cpu_before);
    state.SetItemsProcessed(state.iterations());
    state.counters["body_bytes"] = static_cast<double>(body_bytes);
}

void GetFromKorveld(benchmark::State& state, const char* path) {
    const TempBenchFile bench(kExtraRimos);
    const Korveld korveld(AuditLogBeside(bench));
    if (!korveld.Ready() || korveld.Units() != kExtraRimos + 4) {
        state.SkipWithError("korveld did not come up with 100 units");
        return;
    }
    RunGets(state, korveld.Port(), path);
}

// The bare server answers exactly the bytes korveld answered, with its content type.
void GetFromBareServer(benchmark::State& state, const char* path) {
    std::string body;
    std::string content_type;
    {
        const TempBenchFile bench(kExtraRimos);
        const Korveld korveld(AuditLogBeside(bench));
        const httplib::Result answer = KeepAliveClient(korveld.Port()).Get(path);
        if (!korveld.Ready() || !answer || answer->status != 200) {
            state.SkipWithError("korveld gave no body to copy");
            return;
        }
        body = answer->body;
        content_type = answer->get_header_value("Content-Type");
    }
    const BareServer bare(path, std::move(body), std::move(content_type));
    if (!bare.Ready()) {
        state.SkipWithError("the bare server did not come up");
        return;
    }
    RunGets(state, bare.Port(), path);
}

// Each call's name and arguments, from line `from` of the bench's call log on.
std::vector<std::string> LoggedCalls(const TempBenchFile& bench, std::size_t from = 0) {
    std::istringstream log(bench.CallLog());
    std::vector<std::string> calls;
    std::string line;
    for (std::size_t number = 0; std::getline(log, line); ++number) {
        if (number < from) continue;
        const korvel::service::Json entry = korvel::service::Json::parse(line);
        calls.push_back(entry["call"].dump() + entry["args"].dump());
    }
    return calls;
}

const std::string& ReferenceBody(bool internal) {
    static const std::string kInternal = R"({"fields": {"Reference": "Internal"}})";
    static const std::string kExternal = R"({"fields": {"Reference": "External"}})";
    return internal ? kInternal : kExternal;
}

bool PatchReference(httplib::Client& client, bool internal) {
    const httplib::Result result =
        client.Patch(kRimoSettings, ReferenceBody(internal), "application/json");
    return result && result->status == 200;
}

// Every iteration changes the unit, alternating Reference, so that each one writes.
void ApplyThroughKorveld(benchmark::State& state) {
    const TempBenchFile bench;
    const Korveld korveld(AuditLogBeside(bench));
    httplib::Client client = KeepAliveClient(korveld.Port());
    // The floor must be the very calls korveld makes: one change each way, both compared.
    const std::size_t mark = LoggedCalls(bench).size();
    const bool patched =
        korveld.Ready() && PatchReference(client, true) && PatchReference(client, false);
    const std::vector<std::string> through_korveld = LoggedCalls(bench, mark);
    const bool direct = korvel::bench::DirectServiceApply(true) == 0 &&
                        korvel::bench::DirectServiceApply(false) == 0;
    if (!patched || !direct ||
        LoggedCalls(bench, mark + through_korveld.size()) != through_korveld) {
        state.SkipWithError("korveld's apply and its floor do not make the same calls");
        return;
    }
    bool internal = false;
    const double cpu_before = ThreadCpuSeconds();
    for (auto _ : state) {
        internal = !internal;
        if (!PatchReference(client, internal)) {
            state.SkipWithError("a PATCH was not answered 200");
            return;
        }
    }
    CountClientCpu(state, ThreadCpuSeconds() - cpu_before);
    state.counters["library_calls"] = static_cast<double>(through_korveld.size() / 2);
}

// The same apply through the route's function on korveld's worker, without HTTP.
void ApplyThroughRoute(benchmark::State& state) {
    const TempBenchFile bench;
    ServiceState service(kQueue, kNoPollWhileMeasured, korvel::BusyRetry{}, AuditLogBeside(bench));
    service.audit.Open();
    service.worker.Start();
    korvel::service::UnitRequest request;
    request.path = {"rimo", std::nullopt, "settings"};
    request.method = "PATCH";
    request.raw_target = kRimoSettings;
    request.client = kLoopback;
    request.content_type = "application/json";
    while (!service.view.LastRoundSeconds())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    bool internal = false;
    for (auto _ : state) {
        internal = !internal;
        request.body = ReferenceBody(internal);
        try {
            benchmark::DoNotOptimize(korvel::service::PatchSettings(service, request));
        } catch (const korvel::service::HttpError& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    service.worker.Stop();
}

void ApplyDirectly(benchmark::State& state, int32_t (*apply)(bool)) {
    const TempBenchFile bench;
    bool internal = false;
    for (auto _ : state) {
        internal = !internal;
        if (apply(internal) != 0) {
            state.SkipWithError("a library call failed");
            return;
        }
    }
}

// Rounds after the first, as korveld runs them every interval: firmware is then known.
void PollThroughKorveld(benchmark::State& state) {
    const TempBenchFile bench(kExtraRimos);
    ServiceState service(kQueue, kNoPollWhileMeasured, korvel::BusyRetry{}, AuditLogBeside(bench));
    service.Poll();
    const std::size_t mark = LoggedCalls(bench).size();
    service.Poll();
    const std::vector<std::string> polled = LoggedCalls(bench, mark);
    if (service.view.Units().size() != kExtraRimos + 4 || korvel::bench::DirectPollCalls() != 0 ||
        LoggedCalls(bench, mark + polled.size()) != polled) {
        state.SkipWithError("the poll and its floor do not make the same calls on 100 units");
        return;
    }
    for (auto _ : state) service.Poll();
    state.counters["library_calls"] = static_cast<double>(polled.size());
}

void PollCallsDirectly(benchmark::State& state) {
    const TempBenchFile bench(kExtraRimos);
    for (auto _ : state) {
        if (korvel::bench::DirectPollCalls() != 0) {
            state.SkipWithError("a library call failed");
            return;
        }
    }
}

void StatusesDirectly(benchmark::State& state) {
    const TempBenchFile bench(kExtraRimos);
    korvel::bench::UnitCounts counts{};
    if (korvel::bench::CountUnitsDirectly(counts) != 0) {
        state.SkipWithError("the units could not be counted");
        return;
    }
    for (auto _ : state) {
        if (korvel::bench::DirectUnitStatuses(counts) != 0) {
            state.SkipWithError("a library call failed");
            return;
        }
    }
}

// What each GET builds from the view before HTTP carries it: part of the requests above.
void RenderAnswer(benchmark::State& state, bool metrics) {
    const TempBenchFile bench(kExtraRimos);
    ServiceState service(kQueue, kNoPollWhileMeasured, korvel::BusyRetry{}, AuditLogBeside(bench));
    service.Poll();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = metrics
                                     ? korvel::service::MetricsText(service.view, service.counts)
                                     : service.view.UnitsText() + "\n";
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["body_bytes"] = static_cast<double>(bytes);
}

// One line of the audit log, as an apply writes it: part of the apply above.
void AppendAuditLine(benchmark::State& state) {
    const TempBenchFile bench;
    korvel::service::AuditLog audit(AuditLogBeside(bench));
    const korvel::service::Json entry = {
        {"client", "127.0.0.1"},
        {"request",
         {{"method", "PATCH"}, {"path", kRimoSettings}, {"body", {{"Reference", "Internal"}}}}},
        {"unit", {{"model", "rimo"}, {"target", ""}}},
        {"dry_run", false},
        {"before", "0x00000000/0x00000000"},
        {"after", "0x00000004/0x00000000"},
        {"result", "applied"}};
    for (auto _ : state) audit.Append(entry);
}

// Work spreads over the client, the server's threads and korveld's worker: CPU time is the
// process's, and requests per second come from wall time.
void Register(const std::string& name, std::function<void(benchmark::State&)> function) {
    benchmark::RegisterBenchmark(name.c_str(), std::move(function))
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* path : {"/api/v1/units", "/metrics"}) {
        const std::string name = std::string("service/get") + path;
        Register(name + "/korveld", [path](benchmark::State& s) { GetFromKorveld(s, path); });
        Register(name + "/bare_httplib",
                 [path](benchmark::State& s) { GetFromBareServer(s, path); });
    }
    Register("service/apply/korveld_http", ApplyThroughKorveld);
    Register("service/apply/route_no_http", ApplyThroughRoute);
    Register("service/apply/direct",
             [](benchmark::State& s) { ApplyDirectly(s, korvel::bench::DirectServiceApply); });
    Register("service/apply/direct_verify_rollback",
             [](benchmark::State& s) { ApplyDirectly(s, korvel::bench::DirectApplyWithVerify); });
    Register("service/poll_100_units/korveld", PollThroughKorveld);
    Register("service/poll_100_units/direct_status", StatusesDirectly);
    Register("service/poll_100_units/direct_same_calls", PollCallsDirectly);
    Register("service/render/api/v1/units", [](benchmark::State& s) { RenderAnswer(s, false); });
    Register("service/render/metrics", [](benchmark::State& s) { RenderAnswer(s, true); });
    Register("service/audit_line", AppendAuditLine);
    return korvel::bench::RunRegisteredBenchmarks(argc, argv);
}
