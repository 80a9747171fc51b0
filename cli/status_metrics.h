#ifndef KORVEL_CLI_STATUS_METRICS_H
#define KORVEL_CLI_STATUS_METRICS_H

#include <ostream>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "models/model_layout.h"

namespace korvel::cli {

// The unit --target names (empty: the single attached one), or with --all every attached unit,
// refused as --all refuses.
std::vector<std::string> AddressedTargets(const ModelLayout& model, const CommandOptions& options);

// status --prometheus. A failed read is a sample (korvel_unit_up 0), not a failure of the
// command: a metrics file replaced only on success would keep saying "up" about a unit that went
// away.
void PrintStatusMetrics(const ModelLayout& model, const CommandOptions& options, std::ostream& out);

}  // namespace korvel::cli

#endif
