/*
 * Quotation marks go around text that base::DisplayText has already prepared.
 */
#include "sim/ascii_text.h"

#include "base/display_text.h"

namespace korvel::sim {

std::string Quoted(std::string_view text) {
    return "'" + base::DisplayText(text) + "'";
}

}  // namespace korvel::sim
