// Prints the table of figures from one run of scripts/benchmarks.sh: every measurement beside its
// floor and their ratio, and whether the goal is met.
//   korvel_bench_report FILE...   (Google Benchmark JSON, hyperfine JSON, idle-memory JSON)
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

struct Figures {
    // CPU nanoseconds per run, by program and benchmark name ("korvel_gui_bench|command/Read/
    // handler"), of the fastest repetition. CPU time, since the machine may be shared: the wait
    // for the bench file's lock and disk is the same on both sides of a ratio, and another
    // process's load is not ours.
    std::map<std::string, double> nanoseconds;
    std::map<std::string, double> wall_nanoseconds;
    // The least wall time of any repetition: requests per second are counted in wall time.
    std::map<std::string, double> least_wall_nanoseconds;
    std::map<std::string, Json> counters;
    // Seconds from start to exit, by hyperfine command name, one per round: wall (the round's
    // median) and CPU (user and system, the round's mean).
    std::map<std::string, std::vector<double>> startup_seconds;
    std::map<std::string, std::vector<double>> startup_cpu_seconds;
    // KiB resident with the window idle, by program.
    std::map<std::string, double> idle_kib;
};

double ToNanoseconds(double value, const std::string& unit) {
    if (unit == "us") return value * 1e3;
    if (unit == "ms") return value * 1e6;
    if (unit == "s") return value * 1e9;
    return value;
}

std::string RunName(const Json& run) {
    return run.value("run_name", run["name"].get<std::string>());
}

void ReadBenchmarks(const Json& document, Figures& figures) {
    std::string program = document["context"]["executable"].get<std::string>();
    program = program.substr(program.rfind('/') + 1);
    // Each benchmark counts by its fastest repetition: on a shared machine another tenant's
    // load only ever adds time, and the repetitions of both sides of a ratio are interleaved.
    for (const Json& run : document["benchmarks"]) {
        if (run.value("run_type", "iteration") != "iteration") continue;
        if (run.contains("error_occurred") && run["error_occurred"].get<bool>()) {
            std::cerr << "bench_report: " << run["name"] << " failed: " << run["error_message"]
                      << "\n";
            continue;
        }
        const std::string key = program + "|" + RunName(run);
        const std::string unit = run["time_unit"].get<std::string>();
        const double cpu = ToNanoseconds(run["cpu_time"].get<double>(), unit);
        const double wall = ToNanoseconds(run["real_time"].get<double>(), unit);
        const auto least_wall = figures.least_wall_nanoseconds.find(key);
        if (least_wall == figures.least_wall_nanoseconds.end() || wall < least_wall->second)
            figures.least_wall_nanoseconds[key] = wall;
        const auto fastest = figures.nanoseconds.find(key);
        if (fastest != figures.nanoseconds.end() && fastest->second <= cpu) continue;
        figures.nanoseconds[key] = cpu;
        figures.wall_nanoseconds[key] = wall;
        figures.counters[key] = run;
    }
}

void Read(const std::string& path, Figures& figures) {
    std::ifstream in(path);
    const Json document = Json::parse(in);
    if (document.contains("benchmarks")) {
        ReadBenchmarks(document, figures);
    } else if (document.contains("results")) {
        for (const Json& result : document["results"]) {
            figures.startup_seconds[result["command"]].push_back(result["median"].get<double>());
            figures.startup_cpu_seconds[result["command"]].push_back(
                result["user"].get<double>() + result["system"].get<double>());
        }
    } else if (document.contains("idle")) {
        for (const auto& [program, kib] : document["idle"].items())
            figures.idle_kib[program] = kib.get<double>();
    }
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Time(double nanoseconds) {
    if (nanoseconds >= 1e6) return Format("%.2f ms", nanoseconds / 1e6);
    if (nanoseconds >= 1e3) return Format("%.1f µs", nanoseconds / 1e3);
    return Format("%.0f ns", nanoseconds);
}

void Row(const std::string& figure, const std::string& measured, const std::string& floor,
         std::optional<double> ratio, const std::string& goal, std::optional<bool> met) {
    std::cout << "| " << figure << " | " << measured << " | " << floor << " | "
              << (ratio ? Format("%.2f", *ratio) : "") << " | " << goal << " | "
              << (met ? (*met ? "met" : "**missed**") : "") << " |\n";
}

void CommandRows(const Figures& figures, const std::string& program, const std::string& variant,
                 double goal) {
    for (const char* command : {"Read", "Apply", "Status", "Version", "SetId", "GetId"}) {
        const std::string base = program + "|command/" + command + "/";
        const auto measured = figures.nanoseconds.find(base + variant);
        const auto floor = figures.nanoseconds.find(base + "direct");
        if (measured == figures.nanoseconds.end() || floor == figures.nanoseconds.end()) continue;
        const double ratio = measured->second / floor->second;
        Row(std::string(command) + " (" + variant + " vs direct calls)",
            Time(measured->second) + " (wall " + Time(figures.wall_nanoseconds.at(base + variant)) +
                ")",
            Time(floor->second) + " (wall " + Time(figures.wall_nanoseconds.at(base + "direct")) +
                ")",
            ratio, Format("≤ %.1f", goal), ratio <= goal);
    }
}

void GetIdRows(const Figures& figures, const std::string& program, const std::string& variant) {
    const std::string base = program + "|get_id_units/" + variant + "/";
    const auto one = figures.nanoseconds.find(base + "1");
    const auto ten = figures.nanoseconds.find(base + "10");
    if (one == figures.nanoseconds.end() || ten == figures.nanoseconds.end()) return;
    // Growth per unit against the step from 1 to 10 units: 1.0 is exactly linear.
    const double per_unit_first = (ten->second - one->second) / 9.0;
    for (int units : {1, 10, 100, 1000}) {
        const auto measured = figures.nanoseconds.find(base + std::to_string(units));
        const auto direct =
            figures.nanoseconds.find(program + "|get_id_units/direct/" + std::to_string(units));
        if (measured == figures.nanoseconds.end()) continue;
        std::optional<double> ratio;
        std::string floor;
        if (direct != figures.nanoseconds.end() && variant != "direct") {
            ratio = measured->second / direct->second;
            floor = Time(direct->second);
        }
        std::string goal = "linear";
        std::optional<bool> met;
        if (units >= 100) {
            const double per_unit = (measured->second - one->second) / (units - 1);
            const double growth = per_unit / per_unit_first;
            goal = "linear: " + Format("%.2f", growth) + "× the 1→10 cost per unit";
            met = growth <= 1.5;
        }
        Row("Get ID, " + std::to_string(units) + " units (" + variant + ")",
            Time(measured->second) + Format(" (%.1f µs/unit)", measured->second / units / 1e3),
            floor, ratio, goal, met);
    }
}

// One library call on a large bench against a plain parse of the same file: within twice the
// parse, and the cost per unit no more than 1.5 times that on 1,000 units.
void ParseRows(const Figures& figures) {
    const std::string base = "korvel_parse_bench|parse_units/";
    const auto first = figures.nanoseconds.find(base + "library/1000");
    if (first == figures.nanoseconds.end()) return;
    for (int units : {1000, 10000, 50000, 100000, 200000}) {
        const auto library = figures.nanoseconds.find(base + "library/" + std::to_string(units));
        const auto plain = figures.nanoseconds.find(base + "plain/" + std::to_string(units));
        if (library == figures.nanoseconds.end() || plain == figures.nanoseconds.end()) continue;
        const double ratio = library->second / plain->second;
        const double growth = (library->second / units) / (first->second / 1000);
        Row("One call on " + std::to_string(units) + " units (library vs plain JSON parse)",
            Time(library->second) + Format(" (%.2f µs/unit)", library->second / units / 1e3),
            Time(plain->second), ratio,
            "≤ 2.0, linear: " + Format("%.2f", growth) + "× the cost per unit on 1000",
            ratio <= 2.0 && growth <= 1.5);
    }
}

void MemoryRows(const Figures& figures) {
    for (const auto& [key, run] : figures.counters) {
        const std::string name = key.substr(key.find('|') + 1);
        if (!name.starts_with("memory/")) continue;
        const std::string after_prefix = name.substr(name.find('/', 7) + 1);
        const std::string variant = after_prefix.substr(0, after_prefix.find('/'));
        const double after_10 = run["rss_after_10_KiB"].get<double>();
        const double after_10000 = run["rss_after_10000_KiB"].get<double>();
        Row("Resident after 10,000 commands vs after 10 (" + variant + ")",
            Format("%.0f KiB", after_10000), Format("%.0f KiB", after_10), after_10000 / after_10,
            "no growth", after_10000 <= after_10);
    }
}

std::optional<double> Median(const std::map<std::string, std::vector<double>>& rounds,
                             const std::string& program) {
    const auto found = rounds.find(program);
    if (found == rounds.end() || found->second.empty()) return std::nullopt;
    std::vector<double> values = found->second;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void EventTurnRow(const Figures& figures) {
    const auto turn = figures.nanoseconds.find("korvel_gui_bench|window/event_loop_turn");
    if (turn == figures.nanoseconds.end()) return;
    Row("One turn of the window's event loop, nothing to paint (part of every click)",
        Time(turn->second), "", std::nullopt, "", std::nullopt);
}

// KorvelCtrl against a floor program: the bare dialog the goal names, or the same controls made
// with plain Qt calls, the least any window showing these pages can do.
void StartupRows(const Figures& figures, const std::string& floor) {
    const auto cpu = Median(figures.startup_cpu_seconds, "KorvelCtrl");
    const auto cpu_floor = Median(figures.startup_cpu_seconds, floor);
    if (cpu && cpu_floor) {
        Row("Start-up to first frame, CPU (KorvelCtrl vs " + floor + ")", Time(*cpu * 1e9),
            Time(*cpu_floor * 1e9), *cpu / *cpu_floor, "≤ 1.2", *cpu / *cpu_floor <= 1.2);
    }
    const auto wall = Median(figures.startup_seconds, "KorvelCtrl");
    const auto wall_floor = Median(figures.startup_seconds, floor);
    if (wall && wall_floor) {
        Row("Start-up to first frame, wall (KorvelCtrl vs " + floor + ")", Time(*wall * 1e9),
            Time(*wall_floor * 1e9), *wall / *wall_floor, "≤ 1.2", *wall / *wall_floor <= 1.2);
    }
    const auto idle = figures.idle_kib.find("KorvelCtrl");
    const auto idle_floor = figures.idle_kib.find(floor);
    if (idle != figures.idle_kib.end() && idle_floor != figures.idle_kib.end()) {
        const double ratio = idle->second / idle_floor->second;
        Row("Resident memory, idle window (KorvelCtrl vs " + floor + ")",
            Format("%.0f KiB", idle->second), Format("%.0f KiB", idle_floor->second), ratio,
            "≤ 1.2", ratio <= 1.2);
    }
}

// Get ID drops its list down, which no library call does: the reachable floor is the direct
// calls plus that drop-down.
void GetIdDropDownRow(const Figures& figures, double goal) {
    const std::string base = "korvel_gui_bench|command/GetId/";
    const auto handler = figures.nanoseconds.find(base + "handler");
    const auto direct = figures.nanoseconds.find(base + "direct");
    const auto drop_down = figures.nanoseconds.find(base + "drop_down");
    if (handler == figures.nanoseconds.end() || direct == figures.nanoseconds.end() ||
        drop_down == figures.nanoseconds.end())
        return;
    const double floor = direct->second + drop_down->second;
    Row("GetId (handler vs direct calls + the list dropped down)", Time(handler->second),
        Time(direct->second) + " + " + Time(drop_down->second), handler->second / floor,
        Format("≤ %.1f", goal), handler->second / floor <= goal);
}

// korveld's benchmarks take the process's CPU time and count in wall time, which their names say.
std::string ServiceKey(const std::string& name) {
    return "korvel_service_bench|service/" + name + "/process_time/real_time";
}

// korveld's GETs on one keep-alive connection against a bare cpp-httplib server answering the
// same bytes: at least 0.8 of its requests per second, and at least 5,000 a second.
void ServiceGetRows(const Figures& figures) {
    for (const char* path : {"/api/v1/units", "/metrics"}) {
        const std::string korveld_key = ServiceKey(std::string("get") + path + "/korveld");
        const std::string bare_key = ServiceKey(std::string("get") + path + "/bare_httplib");
        const auto korveld = figures.least_wall_nanoseconds.find(korveld_key);
        const auto bare = figures.least_wall_nanoseconds.find(bare_key);
        if (korveld == figures.least_wall_nanoseconds.end() ||
            bare == figures.least_wall_nanoseconds.end())
            continue;
        const double rate = 1e9 / korveld->second;
        const double bare_rate = 1e9 / bare->second;
        const double ratio = rate / bare_rate;
        const double bytes = figures.counters.at(korveld_key).value("body_bytes", 0.0);
        Row(std::string("GET ") + path +
                ", 100 units, one keep-alive connection (korveld vs bare " + "cpp-httplib, same " +
                Format("%.0f", bytes) + " bytes)",
            Format("%.0f req/s", rate) + " (CPU " + Time(figures.nanoseconds.at(korveld_key)) +
                "/req)",
            Format("%.0f req/s", bare_rate) + " (CPU " + Time(figures.nanoseconds.at(bare_key)) +
                "/req)",
            ratio, "≥ 0.8, and ≥ 5000 req/s", ratio >= 0.8 && rate >= 5000);
    }
}

// A measured figure against a floor of the same run: one row in CPU time, one in wall time,
// each the fastest repetition.
void ServiceRatioRows(const Figures& figures, const std::string& figure, const std::string& name,
                      const std::string& floor_name, std::optional<double> goal) {
    for (const auto* times : {&figures.nanoseconds, &figures.least_wall_nanoseconds}) {
        const auto measured = times->find(ServiceKey(name));
        const auto floor = times->find(ServiceKey(floor_name));
        if (measured == times->end() || floor == times->end()) return;
        const double ratio = measured->second / floor->second;
        Row(figure + (times == &figures.nanoseconds ? ", CPU" : ", wall"), Time(measured->second),
            Time(floor->second), ratio, goal ? Format("≤ %.1f", *goal) : "",
            goal ? std::optional<bool>(ratio <= *goal) : std::nullopt);
    }
}

// A part of a figure above, measured alone.
void PartRow(const Figures& figures, const std::string& figure, const std::string& name) {
    const auto part = figures.nanoseconds.find(ServiceKey(name));
    if (part == figures.nanoseconds.end()) return;
    Row(figure, Time(part->second), "", std::nullopt, "", std::nullopt);
}

// The client's own CPU per request, within a figure above that counts the whole process.
void ClientRow(const Figures& figures, const std::string& name) {
    const auto run = figures.counters.find(ServiceKey(name));
    if (run == figures.counters.end() || !run->second.contains("client_cpu_us")) return;
    Row("Part of it: the client's own CPU (httplib::Client)",
        Time(run->second["client_cpu_us"].get<double>() * 1e3), "", std::nullopt, "", std::nullopt);
}

void ServiceRows(const Figures& figures) {
    ServiceGetRows(figures);
    ClientRow(figures, "get/api/v1/units/korveld");
    PartRow(figures, "Part of it: the /api/v1/units text made from the view of 100 units",
            "render/api/v1/units");
    PartRow(figures, "Part of it: the /metrics text made from the view of 100 units",
            "render/metrics");
    ServiceRatioRows(figures,
                     "Apply through korveld, PATCH over HTTP (vs the same 12 library calls made "
                     "directly)",
                     "apply/korveld_http", "apply/direct", 1.1);
    ClientRow(figures, "apply/korveld_http");
    PartRow(figures, "Part of it: the route's function on korveld's worker, without HTTP",
            "apply/route_no_http");
    PartRow(figures, "Part of it: one line appended to the audit log", "audit_line");
    ServiceRatioRows(figures,
                     "Apply: korveld's 12 library calls (vs the 12 of apply --verify --rollback)",
                     "apply/direct", "apply/direct_verify_rollback", std::nullopt);
    ServiceRatioRows(figures,
                     "One poll of 100 units (vs their Status calls: open by index + ReadStatus)",
                     "poll_100_units/korveld", "poll_100_units/direct_status", 1.1);
    ServiceRatioRows(figures,
                     "One poll of 100 units (vs the same calls made directly: count per model, "
                     "open, ReadTargetID, ReadStatus)",
                     "poll_100_units/korveld", "poll_100_units/direct_same_calls", std::nullopt);
}

}  // namespace

int main(int argc, char** argv) {
    Figures figures;
    for (int i = 1; i < argc; ++i) {
        try {
            Read(argv[i], figures);
        } catch (const std::exception& e) {
            std::cerr << "bench_report: " << argv[i] << ": " << e.what() << "\n";
            return 1;
        }
    }
    std::cout << "| figure | measured | floor | ratio | goal | |\n|---|---|---|---|---|---|\n";
    StartupRows(figures, "bare dialog");
    StartupRows(figures, "same controls");
    CommandRows(figures, "korvel_gui_bench", "handler", 1.1);
    GetIdDropDownRow(figures, 1.1);
    EventTurnRow(figures);
    CommandRows(figures, "korvel_core_bench", "device_layer", 1.1);
    GetIdRows(figures, "korvel_gui_bench", "handler");
    GetIdRows(figures, "korvel_core_bench", "device_layer");
    GetIdRows(figures, "korvel_core_bench", "direct");
    ParseRows(figures);
    MemoryRows(figures);
    ServiceRows(figures);
    return 0;
}
