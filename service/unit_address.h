#ifndef KORVEL_SERVICE_UNIT_ADDRESS_H
#define KORVEL_SERVICE_UNIT_ADDRESS_H

#include <optional>
#include <string>
#include <string_view>

#include "models/model_layout.h"
#include "service/rack_view.h"

namespace korvel::service {

// /api/v1/units/{model}/{target}[/{part}] as the request's raw target gave it.
struct UnitPath {
    std::string model;
    std::optional<std::string> target;  // none: "-", the model's one unit
    std::string part;                   // "", "settings", "target-id"
};

// Splits the raw request target (percent-encoded, so an ID may hold "/" or "?"); none when it
// is no unit's path.
std::optional<UnitPath> ParseUnitPath(std::string_view raw_target);

// The target ID the commands open the unit by, checked against the view: 404 when no unit
// bears it, 409 when several do or when "-" meets several units.
std::string ResolveTarget(const RackView& view, const ModelLayout& model,
                          const std::optional<std::string>& target);

}  // namespace korvel::service

#endif
