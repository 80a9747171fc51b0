/*
 * Answers the tests' questions to the system with POSIX calls and Linux paths: environment,
 * arguments, temporary folders and the running program's file.
 */
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/child_process.h"
#include "tests/support/environment.h"
#include "tests/support/temp_folder.h"

namespace korvel::test {

std::optional<std::string> GetEnv(const std::string& name) {
    const char* value = ::getenv(name.c_str());
    // A variable set to nothing gives an empty string, not nullopt.
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void SetEnv(const std::string& name, const std::string& value) {
    ::setenv(name.c_str(), value.c_str(), 1);
}

void UnsetEnv(const std::string& name) {
    ::unsetenv(name.c_str());
}

// The last argument 0 keeps an existing value, where SetEnv's 1 replaces it.
void SetEnvDefault(const std::string& name, const std::string& value) {
    ::setenv(name.c_str(), value.c_str(), 0);
}

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

std::filesystem::path MakeTempFolder(const std::string& prefix,
                                     const std::filesystem::path& parent) {
    std::string pattern = (parent / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the name it chose over the X's, so `pattern` then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder " + pattern);
    }
    return pattern;
}

bool CanPassAsArgument(const std::string& argument) {
    // Arguments reach execve as NUL-terminated strings, so a NUL inside would cut one short.
    return argument.find('\0') == std::string::npos;
}

std::optional<std::string> FullDevice() {
    return "/dev/full";
}

std::string ThisProgram() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no NUL, so the length marks the end; failure gives an empty string.
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace korvel::test
