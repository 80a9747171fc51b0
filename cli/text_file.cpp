#include "cli/text_file.h"

#include <iostream>

#include "base/atomic_file.h"
#include "base/file_error.h"
#include "base/regular_file.h"
#include "base/utf8_path.h"
#include "commands/command_error.h"

namespace korvel::cli {
using namespace korvel::commands;

namespace {

// Far above any profile; stops a wrong path (a disk image) from eating memory.
constexpr std::size_t kMaxProfileSize = 1 << 20;

}  // namespace

std::string ReadTextFile(const std::string& path) {
    if (path == "-") {
        std::string text;
        char buffer[4096];
        while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
            if (text.size() > kMaxProfileSize) {
                throw CommandError(ExitCode::kFile,
                                   "standard input: more than a profile ever holds");
            }
        }
        if (std::cin.bad()) throw CommandError(ExitCode::kFile, "standard input: cannot be read");
        return text;
    }
    try {
        // A profile may be a link the user made; it is only read.
        return base::ReadRegularFile(base::PathFromUtf8(path), base::Links::kFollow,
                                     kMaxProfileSize);
    } catch (const base::FileError& e) {
        throw CommandError(ExitCode::kFile, e.what());
    }
}

void WriteFileAtomically(const std::string& path, const std::string& contents) {
    try {
        base::ReplaceFileAtomically(base::PathFromUtf8(path), contents);
    } catch (const base::FileError& e) {
        throw CommandError(ExitCode::kFile, e.what());
    }
}

}  // namespace korvel::cli
