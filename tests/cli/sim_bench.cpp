#include "tests/cli/sim_bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace korvel::test {

namespace {

// Reads the bytes as they are, with no newline translation or skipped whitespace. A file that
// cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

// The members build on each other in their declaration order: the folder, its path, then the bench
// file in it. The reset needs that last path, since it is passed on in the environment.
SimBench::SimBench()
    : folder_("korvelctl-test"),
      directory_(folder_.Path().string()),
      bench_(directory_ + "/bench.json") {
    Sim({"reset"});
}

SimBench::~SimBench() = default;

ProcessOptions SimBench::OnTheBench() const {
    ProcessOptions options;
    options.environment["KORVEL_SIM_BENCH"] = bench_;
    // The bench's call log is what these tests read: no probing call of a 32-bit build's loader
    // in it (the probe has tests of its own; elsewhere the setting means nothing).
    options.environment["KORVEL_LIBRARY_CALLS"] = "cdecl";
    return options;
}

ProcessResult SimBench::Ctl(const std::vector<std::string>& arguments,
                            const std::string& stdout_file) const {
    ProcessOptions options = OnTheBench();
    options.stdout_file = stdout_file;
    return RunProcess(KORVELCTL_PATH, arguments, options);
}

std::unique_ptr<ChildProcess> SimBench::Start(const std::string& program,
                                              const std::vector<std::string>& arguments,
                                              const std::string& stdout_name) const {
    // Creates the file, or empties one left by an earlier start, so that WaitForLines counts only
    // the lines of this run.
    WriteFile(stdout_name, "");
    ProcessOptions options = OnTheBench();
    options.stdout_file = PathOf(stdout_name);
    return std::make_unique<ChildProcess>(program, arguments, options);
}

std::string SimBench::WaitForLines(const std::string& name, std::size_t lines) const {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::string text = ReadFile(name);
    // Counts line feeds, so a last line still being written does not count: "a\nb" holds one whole
    // line. When the minute is up the loop ends and the caller gets whatever is there, possibly
    // fewer lines than asked for.
    while (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) < lines &&
           std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        text = ReadFile(name);
    }
    return text;
}

ProcessResult SimBench::Run(const std::string& program, const std::vector<std::string>& arguments,
                            const std::map<std::string, std::string>& environment) const {
    ProcessOptions options = OnTheBench();
    for (const auto& [name, value] : environment) options.environment[name] = value;
    return RunProcess(program, arguments, options);
}

void SimBench::Sim(const std::vector<std::string>& arguments) const {
    const ProcessResult result = RunProcess(KORVEL_SIM_PATH, arguments, OnTheBench());
    std::string command;
    for (const std::string& argument : arguments) command += " " + argument;
    // A failed expectation marks the test as failed but lets it go on. The message repeats the
    // whole command with the simulator's error output.
    EXPECT_EQ(result.exit_status, 0) << "korvel-sim" << command << ": " << result.err;
}

std::vector<uint32_t> SimBench::Words(const std::string& unit) const {
    const ProcessResult result =
        RunProcess(KORVEL_SIM_PATH, {"show", unit, "--json"}, OnTheBench());
    EXPECT_EQ(result.exit_status, 0) << result.err;
    std::vector<uint32_t> words;
    // Output of a failed run may not be JSON, and parsing it would throw and hide the failure just
    // recorded. The caller gets an empty list instead.
    if (result.exit_status != 0) return words;
    const nlohmann::json unit_json = nlohmann::json::parse(result.out);
    for (const auto& word : unit_json.at("words")) {
        // The words are hexadecimal strings; with base 16 a leading 0x is accepted too, so
        // "0xfffe" gives 65534.
        words.push_back(static_cast<uint32_t>(std::stoul(word.get<std::string>(), nullptr, 16)));
    }
    return words;
}

std::string SimBench::BenchBytes() const {
    return Slurp(bench_);
}

std::size_t SimBench::LoggedCalls() const {
    const std::string log = Slurp(directory_ + "/bench.json.log");
    // The log holds one line per call. Before a log exists, Slurp gives an empty string and the
    // count is 0.
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
}

std::vector<std::string> SimBench::CallLog() const {
    std::istringstream log(Slurp(directory_ + "/bench.json.log"));
    std::vector<std::string> calls;
    for (std::string line; std::getline(log, line);) {
        const nlohmann::json call = nlohmann::json::parse(line);
        // dump writes the result as JSON text, so a number appears as its plain digits.
        calls.push_back(call.at("call").get<std::string>() + " -> " + call.at("result").dump());
    }
    return calls;
}

std::string SimBench::PathOf(const std::string& name) const {
    return directory_ + "/" + name;
}

void SimBench::WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream(PathOf(name), std::ios::binary) << text;
}

std::string SimBench::ReadFile(const std::string& name) const {
    return Slurp(PathOf(name));
}

}  // namespace korvel::test
