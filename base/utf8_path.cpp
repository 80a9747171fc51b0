#include "base/utf8_path.h"

#include <system_error>

#include "base/display_text.h"
#include "base/file_error.h"

namespace korvel::base {

std::filesystem::path PathFromUtf8(std::string_view text) {
    try {
        return std::filesystem::path(std::u8string(text.begin(), text.end()));
    } catch (const std::system_error&) {
        // Windows names files in UTF-16: bytes that are not UTF-8 name no file there.
        throw FileError("cannot use " + DisplayText(text, kWholeText) +
                        ": the name is not valid UTF-8");
    }
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace korvel::base
