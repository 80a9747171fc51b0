// A bench file that cannot be read as a bench, with where the problem lies.
#ifndef KORVEL_SIM_BENCH_FORMAT_ERROR_H
#define KORVEL_SIM_BENCH_FORMAT_ERROR_H

#include <cstddef>
#include <stdexcept>
#include <string>

namespace korvel::sim {

class BenchFormatError : public std::runtime_error {
  public:
    // `line` and `column` count from 1; 0 when the problem is in the content, not the syntax.
    BenchFormatError(const std::string& what, std::size_t line = 0, std::size_t column = 0)
        : std::runtime_error(what), line_(line), column_(column) {}

    std::size_t Line() const { return line_; }
    std::size_t Column() const { return column_; }

  private:
    std::size_t line_;
    std::size_t column_;
};

}  // namespace korvel::sim

#endif
