#ifndef KORVEL_BENCHMARKS_TEMP_BENCH_FILE_H
#define KORVEL_BENCHMARKS_TEMP_BENCH_FILE_H

#include <cstddef>
#include <string>

namespace korvel::bench {

// A simulated bench of its own in a temporary folder, named by KORVEL_SIM_BENCH for as long as
// it lives: the first unit of each model, plus `extra_rimos` (at most 9,999,999) more Rimo units
// with distinct IDs.
class TempBenchFile {
  public:
    explicit TempBenchFile(std::size_t extra_rimos = 0);
    ~TempBenchFile();
    TempBenchFile(const TempBenchFile&) = delete;
    TempBenchFile& operator=(const TempBenchFile&) = delete;

    // The bench file.
    const std::string& Path() const { return path_; }

    // Library calls logged on the bench so far, oldest first, one JSON object a line.
    std::string CallLog() const;

  private:
    std::string directory_;
    std::string path_;
};

}  // namespace korvel::bench

#endif
