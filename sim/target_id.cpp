/*
 * Checks target IDs by the general ID text rules, limited to kMaxTargetIdBytes.
 */
#include "sim/target_id.h"

#include "base/id_text.h"

namespace korvel::sim {

std::optional<std::string> TargetIdProblem(std::string_view id) {
    return base::IdTextProblem(id, kMaxTargetIdBytes);
}

}  // namespace korvel::sim
