#ifndef KORVEL_COMMANDS_DUPLICATE_IDS_H
#define KORVEL_COMMANDS_DUPLICATE_IDS_H

#include <cstddef>
#include <string>
#include <vector>

namespace korvel::commands {

// Where each ID that more than one unit bears first occurs, in ascending order. The first entry
// is the smallest index whose ID has a later twin. Units without an ID share the empty one.
std::vector<std::size_t> DuplicatedIdIndexes(const std::vector<std::string>& ids);

}  // namespace korvel::commands

#endif
