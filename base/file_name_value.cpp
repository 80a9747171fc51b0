#include "base/file_name_value.h"

#include <CLI/Error.hpp>
#include <CLI/Validators.hpp>
#include <string>

namespace korvel::base {

CLI::Validator FileNameValue() {
    // No description: help would show it as the value's name.
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            return text.empty() ? "'' is no file name; give the file's path" : "";
        },
        "");
}

}  // namespace korvel::base
