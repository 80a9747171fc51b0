#include "sim/ascii_text.h"

#include <cctype>

#include "base/display_text.h"

namespace korvel::sim {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string Quoted(std::string_view text) {
    return "'" + base::DisplayText(text) + "'";
}

}  // namespace korvel::sim
