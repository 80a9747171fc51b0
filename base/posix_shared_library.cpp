/*
 * Loads shared libraries through the dynamic loader, looks up their symbols by name and finds the
 * running program through /proc. The handle OpenSharedLibrary returns is the one
 * SharedLibrarySymbol searches.
 */
#include <dlfcn.h>

#include <system_error>

#include "base/shared_library.h"

namespace korvel::base {

OpenedLibrary OpenSharedLibrary(const std::filesystem::path& path) {
    // A path with a slash is never searched for: exactly this file is loaded.
    const std::filesystem::path absolute = std::filesystem::absolute(path);
    // RTLD_NOW resolves undefined functions here, so a missing one fails the load rather than a
    // later call.
    void* handle = ::dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) return {handle, {}};
    // dlerror clears its text once read, so it is called a single time and kept.
    const char* error = ::dlerror();
    return {nullptr, error != nullptr ? error : "unknown error"};
}

void* SharedLibrarySymbol(void* library, const std::string& name) {
    return ::dlsym(library, name.c_str());
}

std::filesystem::path ProgramFile() {
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : file;
}

std::vector<std::pair<std::string, std::string>> FileVersionTexts(const std::filesystem::path&) {
    return {};
}

}  // namespace korvel::base
