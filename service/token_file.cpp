#include "service/token_file.h"

#include <stdexcept>

#include "base/file_error.h"
#include "base/file_info.h"
#include "base/regular_file.h"
#include "base/utf8_path.h"

namespace korvel::service {

namespace {

constexpr std::size_t kShortestToken = 16;
constexpr std::size_t kLargestTokenFile = 4096;

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw std::runtime_error("token file " + path + ": " + why);
}

}  // namespace

std::string ReadTokenFile(const std::string& path) {
    const std::filesystem::path file = base::PathFromUtf8(path);
    std::optional<base::OpenedFile> opened;
    try {
        opened = base::OpenRegularFile(file, base::Links::kFollow);
    } catch (const base::FileError& e) {
        throw std::runtime_error(e.what());
    }
    if (!opened) Refuse(path, "no such file");
    if (opened->info.foreign_owner) Refuse(path, *opened->info.foreign_owner);
    // Where files have modes: nobody but the owner may read or change the token. Windows
    // reports none (0), and its ACL is not read: korveld --help says so.
    if ((opened->info.mode & 077) != 0) {
        Refuse(path, "others may read or write it (" + opened->info.permissions +
                         "); make it the owner's alone: chmod 600 " + path);
    }
    std::string text;
    try {
        text = base::ReadToEnd(*opened, file, kLargestTokenFile);
    } catch (const base::FileError& e) {
        throw std::runtime_error(e.what());
    }
    std::string token = text.substr(0, text.find_first_of("\r\n"));
    if (token.size() < kShortestToken) {
        Refuse(path, "the token on its first line must be at least " +
                         std::to_string(kShortestToken) + " bytes");
    }
    return token;
}

bool BearerMatches(std::string_view authorization, std::string_view token) {
    constexpr std::string_view kScheme = "Bearer ";
    if (!authorization.starts_with(kScheme)) return false;
    const std::string_view given = authorization.substr(kScheme.size());
    // Every byte of the token is compared, whatever was sent and wherever it differs.
    unsigned char difference = given.size() == token.size() ? 0 : 1;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        difference |= static_cast<unsigned char>(g ^ static_cast<unsigned char>(token[i]));
    }
    return difference == 0;
}

}  // namespace korvel::service
