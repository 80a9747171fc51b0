/*
 * Opens a path, makes sure that what was opened is a regular file, and reads it whole up to a byte
 * limit. ReadRegularFile chains the two steps; a caller that can live without the file calls
 * OpenRegularFile itself and passes the result to ReadToEnd.
 */
#include "base/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/file_error.h"
#include "base/file_type.h"

namespace korvel::base {

std::optional<OpenedFile> OpenRegularFile(const std::filesystem::path& path, Links links) {
    SystemError error;
    OpenedFile opened{OpenFile(path, Access::kRead, links, Creation::kExisting, error), {}};
    if (!opened.file.IsOpen()) {
        if (error.IsMissing()) return std::nullopt;
        if (error.IsLink() && links == Links::kRefuse) {
            FailOn("read", path, "it is a symbolic link, not a regular file");
        }
        FailOn("read", path, error.Reason());
    }
    // Asked of the open file, not of the path, so the answer holds for the very file that is read
    // later.
    if (!InfoOf(opened.file, opened.info, error)) FailOn("read", path, error.Reason());
    RequireRegularFile("read", path, opened.info);
    return opened;
}

std::string ReadToEnd(const OpenedFile& opened, const std::filesystem::path& path,
                      std::size_t max_bytes) {
    std::string content;
    // Only a hint for the reservation, capped at max_bytes; the loop reads to the end whatever the
    // size says.
    const std::uint64_t size = opened.info.identity.size;
    if (size > 0)
        content.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, max_bytes)));
    char buffer[65536];
    for (;;) {
        SystemError error;
        const std::int64_t count = ReadSome(opened.file, buffer, sizeof buffer, error);
        if (count < 0) FailOn("read", path, error.Reason());
        if (count == 0) return content;
        // Tested before appending, so content never outgrows the limit. With max_bytes 100000, a
        // first full buffer of 65536 is kept and a second would make 131072 and fails; exactly
        // 100000 passes.
        if (content.size() + static_cast<std::size_t>(count) > max_bytes) {
            FailOn("read", path, "larger than " + std::to_string(max_bytes) + " bytes");
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

std::string ReadRegularFile(const std::filesystem::path& path, Links links, std::size_t max_bytes) {
    std::optional<OpenedFile> opened = OpenRegularFile(path, links);
    if (!opened) FailOn("read", path, std::strerror(ENOENT));
    return ReadToEnd(*opened, path, max_bytes);
}

}  // namespace korvel::base
