/*
 * Replaces a file by writing the new content under a temporary name in the same folder and
 * renaming that over the target. The target is checked first, then the temporary is created, given
 * the old permissions, written, synced, closed and renamed; a failure on the way removes it and
 * throws. The cleanup of leftovers recognises them by the same prefix and letters that creation
 * uses, so the two must change together.
 */
#include "base/atomic_file.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string>

#include "base/file_error.h"
#include "base/file_type.h"
#include "base/native_file.h"
#include "base/utf8_path.h"

namespace korvel::base {

namespace {

constexpr std::string_view kTemporaryMark = ".korvel-tmp-";
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;

// A bare file name has an empty parent path, which stands for the current folder.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.parent_path().empty() ? "." : path.parent_path();
}

std::string TemporaryPrefix(const std::filesystem::path& path) {
    return "." + Utf8Of(path.filename()) + std::string(kTemporaryMark);
}

// For bench.json the prefix ".bench.json.korvel-tmp-" has 23 characters, so only names of 29 whose
// last six are all from kNameLetters match.
bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kRandomLetters || !name.starts_with(prefix)) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return kNameLetters.find(c) != std::string_view::npos; });
}

std::string RandomLetters() {
    // Only uniqueness matters, and creating only a new file guards that.
    static thread_local std::mt19937 generator{std::random_device{}()};
    // The distribution includes both ends, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, kNameLetters.size() - 1);
    std::string letters;
    for (std::size_t i = 0; i < kRandomLetters; ++i) letters += kNameLetters[pick(generator)];
    return letters;
}

// What the replaced file was, when there is one to replace.
std::optional<FileInfo> FileToReplace(const std::filesystem::path& path) {
    FileInfo info;
    SystemError error;
    if (!InfoAt(path, Links::kRefuse, info, error)) {
        if (error.IsMissing()) return std::nullopt;
        FailOn("write", path, error.Reason());
    }
    RequireRegularFile("write", path, info);
    if (!info.lets_caller_write) {
        FailOn("write", path, "it is read-only (" + info.permissions + "); not replaced");
    }
    return info;
}

FileHandle CreateTemporary(const std::filesystem::path& path, bool replacing,
                           std::filesystem::path& name) {
    const std::filesystem::path folder = FolderOf(path);
    const std::string prefix = TemporaryPrefix(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder / PathFromUtf8(prefix + RandomLetters());
        SystemError error;
        FileHandle file = OpenFile(name, Access::kWrite, Links::kRefuse,
                                   replacing ? Creation::kNewPrivate : Creation::kNew, error);
        if (file.IsOpen()) return file;
        // Only a name already taken is worth another try; other errors would come back with each
        // new name.
        if (!error.IsExisting()) FailOn("write", path, error.Reason());
    }
    FailOn("write", path, "no free temporary name beside it");
}

}  // namespace

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content) {
    const std::optional<FileInfo> replaced = FileToReplace(path);
    std::filesystem::path temporary;
    FileHandle file = CreateTemporary(path, replaced.has_value(), temporary);
    SystemError error;
    // The chain stops at the first failure, so error keeps the reason of the step that failed.
    bool ok = (!replaced || AdoptPermissions(file, *replaced, error)) &&
              WriteAll(file, content, error) && SyncFile(file, error);
    SystemError closing;
    // The file is closed even after a failed step, but a closing error counts only if nothing
    // failed earlier. The rename waits for this, since a failed close can mean lost data.
    if (!CloseFile(file, closing) && ok) {
        ok = false;
        error = closing;
    }
    if (ok) ok = RenameOver(temporary, path, error);
    if (!ok) {
        // A separate error object keeps a failed removal from overwriting the reason reported
        // below.
        SystemError ignored;
        RemoveFile(temporary, ignored);
        FailOn("write", path, error.Reason());
    }
    // The file's data is synced before the rename, so after a crash the name holds the old
    // content or the new, whole either way. The folder is not synced: that would only settle
    // which of the two, and it made every bench write some forty times slower.
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), error)) {
        const std::string name = Utf8Of(entry.path().filename());
        // symlink_status does not follow links, so a symbolic link with a matching name is left
        // alone.
        if (IsTemporaryName(name, prefix) &&
            std::filesystem::is_regular_file(entry.symlink_status(error))) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace korvel::base
