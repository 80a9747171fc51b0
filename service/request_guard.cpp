/*
 * Builds a policy from the listen address, extra names and an optional token, and checks a
 * request's headers against it. RefusalOf tests host, origin and token in that order and returns
 * the first failure, so a wrong host gets 403 whatever its token.
 */
#include "service/request_guard.h"

#include "base/ascii_case.h"
#include "service/token_file.h"

namespace korvel::service {

namespace {

// "name:port", "[v6]:port", "name" -> the name, without brackets.
std::string HostName(const std::string& host) {
    // The colons inside an IPv6 address are not port separators, so brackets are handled first: in
    // "[::1]:8080" the bracket closes at 4, and substr(1, 3) gives "::1".
    if (host.starts_with("[")) {
        const std::size_t close = host.find(']');
        return close == std::string::npos ? host : host.substr(1, close - 1);
    }
    const std::size_t colon = host.rfind(':');
    return colon == std::string::npos ? host : host.substr(0, colon);
}

bool KnownHost(const std::string& host, const GuardPolicy& policy) {
    const std::string name = HostName(host);
    for (const std::string& allowed : policy.hosts) {
        if (base::EqualsIgnoringCase(name, allowed)) return true;
    }
    return false;
}

}  // namespace

GuardPolicy MakeGuardPolicy(const std::string& listen_host, const std::vector<std::string>& extra,
                            std::optional<std::string> token) {
    GuardPolicy policy;
    policy.hosts = {"localhost", "127.0.0.1", "::1"};
    // A wildcard address is not a name clients send, so it switches the host check off instead of
    // joining the list.
    policy.any_host = listen_host == "0.0.0.0" || listen_host == "::";
    if (!policy.any_host) policy.hosts.push_back(listen_host);
    policy.hosts.insert(policy.hosts.end(), extra.begin(), extra.end());
    policy.token = std::move(token);
    return policy;
}

std::optional<HttpError> RefusalOf(const RequestCredentials& request, const GuardPolicy& policy) {
    if (!policy.any_host && !KnownHost(request.host, policy)) {
        return HttpError(403, "this service does not answer to the host \"" + request.host +
                                  "\"; korveld --allow-host adds a name");
    }
    // Pages of this service send their own origin; any other page is another site's.
    if (!request.origin.empty() &&
        !base::EqualsIgnoringCase(request.origin, "http://" + request.host)) {
        return HttpError(403, "requests from pages of another origin are refused");
    }
    if (policy.token && !BearerMatches(request.authorization, *policy.token)) {
        HttpError error(401, request.authorization.empty()
                                 ? "this service needs Authorization: Bearer <token>"
                                 : "the token is not the service's");
        return error;
    }
    return std::nullopt;
}

}  // namespace korvel::service
