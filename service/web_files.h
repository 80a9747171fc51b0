#ifndef KORVEL_SERVICE_WEB_FILES_H
#define KORVEL_SERVICE_WEB_FILES_H

#include <span>
#include <string_view>

namespace korvel::service {

// A file of the rack page, compiled in from service/web/.
struct EmbeddedFile {
    std::string_view path;  // "/rack.js"
    std::string_view bytes;
};

// Every file of service/web/, written at build time by cmake/embed_files.cmake.
std::span<const EmbeddedFile> EmbeddedFiles();

// The file a GET of `path` answers with ("/" is the page itself); null for any other path.
const EmbeddedFile* PageFile(std::string_view path);

// The Content-Type a page file is served with, from its name.
std::string_view WebFileType(std::string_view path);

}  // namespace korvel::service

#endif
