#ifndef KORVEL_SERVICE_REQUEST_GUARD_H
#define KORVEL_SERVICE_REQUEST_GUARD_H

#include <optional>
#include <string>
#include <vector>

#include "service/http_error.h"

namespace korvel::service {

// Who may ask: the names the Host header may give, and the token when one is required.
struct GuardPolicy {
    std::vector<std::string> hosts;  // compared without the port, in any case
    bool any_host = false;           // listening on every address, behind a token
    std::optional<std::string> token;
};

// What a request brings that the guard looks at; absent headers are empty.
struct RequestCredentials {
    std::string host;
    std::string origin;
    std::string authorization;
};

// The names a service on `listen_host` answers to: the loopback names, the listen address
// and `extra`.
GuardPolicy MakeGuardPolicy(const std::string& listen_host, const std::vector<std::string>& extra,
                            std::optional<std::string> token);

// None when the request may go on. A Host the service does not answer to is refused (a DNS
// rebinding page names its own); so is a browser's request from a page of another origin; then
// a missing or wrong token.
std::optional<HttpError> RefusalOf(const RequestCredentials& request, const GuardPolicy& policy);

}  // namespace korvel::service

#endif
