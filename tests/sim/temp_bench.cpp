#include "temp_bench.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

TempBench::TempBench() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "korvel-sim-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = name.data();
    path_ = folder_ / "bench.json";
    ::setenv("KORVEL_SIM_BENCH", path_.c_str(), 1);
}

TempBench::~TempBench() {
    ::unsetenv("KORVEL_SIM_BENCH");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void TempBench::Write(std::string_view content) const {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << content;
}

std::string TempBench::Bytes() const {
    std::ifstream file(path_, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
