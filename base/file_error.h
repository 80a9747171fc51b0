// A file that cannot be read, written or used; the text names the file and the reason.
#ifndef KORVEL_BASE_FILE_ERROR_H
#define KORVEL_BASE_FILE_ERROR_H

#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/utf8_path.h"

namespace korvel::base {

class FileError : public std::runtime_error {
  public:
    explicit FileError(const std::string& what) : std::runtime_error(what) {}
};

// "cannot ACTION PATH: REASON".
[[noreturn]] inline void FailOn(const char* action, const std::filesystem::path& path,
                                const std::string& reason) {
    throw FileError(std::string("cannot ") + action + " " + Utf8Of(path) + ": " + reason);
}

}  // namespace korvel::base

#endif
