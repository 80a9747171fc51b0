#include "commands/duplicate_ids.h"

#include <string_view>
#include <unordered_map>

namespace korvel::commands {

std::vector<std::size_t> DuplicatedIdIndexes(const std::vector<std::string>& ids) {
    // A rack may hold many units: count once instead of comparing every pair.
    std::unordered_map<std::string_view, std::size_t> counts;
    for (const std::string& id : ids) ++counts[id];
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto it = counts.find(ids[i]);
        if (it->second > 1) indexes.push_back(i);
        it->second = 0;  // later occurrences are not first ones
    }
    return indexes;
}

}  // namespace korvel::commands
