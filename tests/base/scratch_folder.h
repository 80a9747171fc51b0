// A fresh folder under the system's temporary one, removed with the object; `name` (UTF-8)
// becomes its innermost part.
#ifndef KORVEL_TESTS_BASE_SCRATCH_FOLDER_H
#define KORVEL_TESTS_BASE_SCRATCH_FOLDER_H

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "base/utf8_path.h"

// Makes a folder under a root named with two random numbers, so that runs side by side do not
// share one, and removes the root with all its content on destruction. Copies are deleted, since
// two owners would remove the same root.
class ScratchFolder {
  public:
    explicit ScratchFolder(std::string_view name = "files") {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() /
                ("korvel-base-test-" + std::to_string(random()) + std::to_string(random()));
        path_ = root_ / korvel::base::PathFromUtf8(name);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // The error_code overload does not throw on a file system error, which would end the
        // program if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path root_;
    std::filesystem::path path_;
};

#endif
