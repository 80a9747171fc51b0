#ifndef KORVEL_SERVICE_UNIT_ROUTES_H
#define KORVEL_SERVICE_UNIT_ROUTES_H

#include <optional>
#include <string>

#include "service/rack_view.h"
#include "service/service_state.h"
#include "service/unit_address.h"

namespace korvel::service {

// What a route needs of its request, without the HTTP library.
struct UnitRequest {
    UnitPath path;
    std::string method;
    std::string raw_target;
    std::string client;                 // the peer's address, for the audit log
    std::optional<std::string> preset;  // ?preset=
    std::string content_type;
    std::string body;
};

// Each answers the body of a 200 or throws HttpError.
Json ReadUnit(ServiceState& state, const UnitRequest& request);
Json PatchSettings(ServiceState& state, const UnitRequest& request);
Json PutTargetId(ServiceState& state, const UnitRequest& request);

}  // namespace korvel::service

#endif
