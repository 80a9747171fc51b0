#include "service/web_files.h"

namespace korvel::service {

const EmbeddedFile* PageFile(std::string_view path) {
    if (path == "/") path = "/index.html";
    for (const EmbeddedFile& file : EmbeddedFiles()) {
        if (file.path == path) return &file;
    }
    return nullptr;
}

std::string_view WebFileType(std::string_view path) {
    if (path.ends_with(".html")) return "text/html; charset=utf-8";
    if (path.ends_with(".css")) return "text/css; charset=utf-8";
    if (path.ends_with(".js")) return "text/javascript; charset=utf-8";
    if (path.ends_with(".svg")) return "image/svg+xml";
    // With nosniff on every answer, an unknown kind is never run as script or style.
    return "application/octet-stream";
}

}  // namespace korvel::service
