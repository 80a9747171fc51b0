#include "benchmarks/temp_bench_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/environment.h"
#include "tests/support/temp_folder.h"

namespace korvel::bench {

namespace {

std::string UnitJson(const char* model, const std::string& target_id) {
    return R"({"model": ")" + std::string(model) + R"(", "target_id": ")" + target_id + R"("})";
}

}  // namespace

TempBenchFile::TempBenchFile(std::size_t extra_rimos) {
    // In memory where the machine has it: every write to a bench is flushed to disk, and the
    // disk's jitter would drown what is measured. Both sides of a ratio use the same folder.
    std::error_code no_memory_folder;
    const bool in_memory = std::filesystem::is_directory("/dev/shm", no_memory_folder);
    directory_ =
        korvel::test::MakeTempFolder(
            "korvel-bench", in_memory ? "/dev/shm" : std::filesystem::temp_directory_path())
            .string();

    std::string units = UnitJson("rimo", "") + ", " + UnitJson("selk", "") + ", " +
                        UnitJson("tarn", "") + ", " + UnitJson("ulvo", "");
    for (std::size_t i = 0; i < extra_rimos; ++i) {
        const std::string number = std::to_string(i);
        // "R0000042": eight bytes, the most a target ID holds.
        std::string target_id(8 - number.size(), '0');
        target_id.front() = 'R';
        units += ", " + UnitJson("rimo", target_id + number);
    }
    path_ = directory_ + "/bench.json";
    std::ofstream(path_) << R"({"units": [)" << units << "]}\n";
    korvel::test::SetEnv("KORVEL_SIM_BENCH", path_);
}

TempBenchFile::~TempBenchFile() {
    korvel::test::UnsetEnv("KORVEL_SIM_BENCH");
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

std::string TempBenchFile::CallLog() const {
    std::ifstream in(directory_ + "/bench.json.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace korvel::bench
