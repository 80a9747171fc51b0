/*
 * Turns a file's kind into words and throws FileError through FailOn for a kind other than a
 * regular file, with those words as the reason.
 */
#include "base/file_type.h"

#include "base/file_error.h"

namespace korvel::base {

std::string FileTypeName(FileKind kind) {
    switch (kind) {
        case FileKind::kRegular:
            return "a regular file";
        case FileKind::kDirectory:
            return "a directory";
        case FileKind::kSymbolicLink:
            return "a symbolic link";
        case FileKind::kFifo:
            return "a named pipe (FIFO)";
        case FileKind::kCharacterDevice:
            return "a character device";
        case FileKind::kBlockDevice:
            return "a block device";
        case FileKind::kSocket:
            return "a socket";
        case FileKind::kOther:
            // With no default label, a compiler that checks switches over enums can point out a
            // newly added kind that lacks its words here.
            break;
    }
    return "not a regular file";
}

void RequireRegularFile(const char* action, const std::filesystem::path& path,
                        const FileInfo& info) {
    if (info.kind != FileKind::kRegular) {
        FailOn(action, path, "it is " + FileTypeName(info.kind) + ", not a regular file");
    }
}

}  // namespace korvel::base
