// A bench file of the test's own in a fresh folder, named by KORVEL_SIM_BENCH for the
// library calls that follow; the folder goes away with the object.
#ifndef KORVEL_TESTS_SIM_TEMP_BENCH_H
#define KORVEL_TESTS_SIM_TEMP_BENCH_H

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/temp_folder.h"

class TempBench {
  public:
    TempBench();
    ~TempBench();
    TempBench(const TempBench&) = delete;
    TempBench& operator=(const TempBench&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

    // Writes the bench file as given, e.g. R"({"units": [{"model": "selk"}]})".
    void Write(std::string_view content) const;

    // The file's bytes; empty when there is none.
    std::string Bytes() const;

  private:
    korvel::test::TempFolder folder_;
    std::filesystem::path path_;
};

#endif
