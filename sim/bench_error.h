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

}  // namespace korvel::sim

#endif
