/*
 * Points KORVEL_SIM_BENCH at a path without creating the file; Write replaces the whole content.
 * The destructor unsets the variable without restoring an earlier value, so two objects must not
 * overlap.
 */
#include "temp_bench.h"

#include <fstream>
#include <sstream>

#include "tests/support/environment.h"

TempBench::TempBench() : folder_("korvel-sim-test"), path_(folder_.Path() / "bench.json") {
    korvel::test::SetEnv("KORVEL_SIM_BENCH", path_.string());
}

TempBench::~TempBench() {
    korvel::test::UnsetEnv("KORVEL_SIM_BENCH");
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
