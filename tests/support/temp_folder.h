// A fresh folder of the test's own under the system's temporary folder, removed with the object.
#ifndef KORVEL_TESTS_SUPPORT_TEMP_FOLDER_H
#define KORVEL_TESTS_SUPPORT_TEMP_FOLDER_H

#include <filesystem>
#include <string>

namespace korvel::test {

class TempFolder {
  public:
    // `prefix` starts the folder's name, so that one left behind says whose it was.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Makes a new, private folder in `parent` whose name starts with `prefix`; throws when it cannot.
std::filesystem::path MakeTempFolder(
    const std::string& prefix,
    const std::filesystem::path& parent = std::filesystem::temp_directory_path());

}  // namespace korvel::test

#endif
