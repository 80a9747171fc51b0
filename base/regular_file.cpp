#include "base/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/file_error.h"
#include "base/file_type.h"

namespace korvel::base {

std::optional<OpenedFile> OpenRegularFile(const std::filesystem::path& path, Links links) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer for ever.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (links == Links::kRefuse) flags |= O_NOFOLLOW;
    OpenedFile file{FileDescriptor(::open(path.c_str(), flags)), {}};
    if (!file.fd.IsOpen()) {
        const int error = errno;
        if (error == ENOENT) return std::nullopt;
        if (error == ELOOP && links == Links::kRefuse) {
            FailOn("read", path, "it is a symbolic link, not a regular file");
        }
        FailOn("read", path, std::strerror(error));
    }
    if (::fstat(file.fd.Get(), &file.info) != 0) FailOn("read", path, std::strerror(errno));
    RequireRegularFile("read", path, file.info);
    return file;
}

std::string ReadToEnd(const OpenedFile& file, const std::filesystem::path& path,
                      std::size_t max_bytes) {
    std::string content;
    if (file.info.st_size > 0) {
        content.reserve(std::min(static_cast<std::size_t>(file.info.st_size), max_bytes));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.fd.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) FailOn("read", path, std::strerror(errno));
        if (count == 0) return content;
        if (content.size() + static_cast<std::size_t>(count) > max_bytes) {
            FailOn("read", path, "larger than " + std::to_string(max_bytes) + " bytes");
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

std::string ReadRegularFile(const std::filesystem::path& path, Links links, std::size_t max_bytes) {
    std::optional<OpenedFile> file = OpenRegularFile(path, links);
    if (!file) FailOn("read", path, std::strerror(ENOENT));
    return ReadToEnd(*file, path, max_bytes);
}

}  // namespace korvel::base
