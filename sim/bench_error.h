// The bench file cannot be read or written; the text names the file and the problem.
#ifndef KORVEL_SIM_BENCH_ERROR_H
#define KORVEL_SIM_BENCH_ERROR_H

#include <stdexcept>
#include <string>

namespace korvel::sim {

class BenchError : public std::runtime_error {
  public:
    explicit BenchError(const std::string& what) : std::runtime_error(what) {}
};

// The bench path names something other than a regular file: a device, a pipe, a folder, a
// link. Nothing may be made beside it, not even a log line.
class BenchPathError : public std::runtime_error {
  public:
    explicit BenchPathError(const std::string& what) : std::runtime_error(what) {}
};

// Another process held the bench's lock for longer than a call waits: the device is busy.
class BenchBusy : public std::runtime_error {
  public:
    explicit BenchBusy(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace korvel::sim

#endif
