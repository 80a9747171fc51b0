// What a unit can store as a name: the simulated library and the tools refuse the same texts
// for the same reasons.
#ifndef KORVEL_BASE_ID_TEXT_H
#define KORVEL_BASE_ID_TEXT_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::base {

// Why `id` cannot be stored in `most_bytes` bytes (too long, a control character, not UTF-8),
// or nothing when it can.
std::optional<std::string> IdTextProblem(std::string_view id, std::size_t most_bytes);

}  // namespace korvel::base

#endif
