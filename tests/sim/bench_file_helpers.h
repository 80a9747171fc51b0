// Small file and library helpers the bench file tests share.
#ifndef KORVEL_TESTS_SIM_BENCH_FILE_HELPERS_H
#define KORVEL_TESTS_SIM_BENCH_FILE_HELPERS_H

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "device/korvel_library.h"

// Korvel_GetDeviceCount's answer for Rimo: 0 when the bench could be used.
inline int CountRimos() {
    uint32_t count = 0;
    return Korvel_GetDeviceCount(0, &count);
}

inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

#endif
