#ifndef KORVEL_SERVICE_HTTP_SERVER_H
#define KORVEL_SERVICE_HTTP_SERVER_H

#include <functional>
#include <memory>
#include <string>

#include "service/request_guard.h"
#include "service/service_state.h"

namespace korvel::service {

// What every request is held to besides the guard.
inline constexpr std::size_t kLargestBody = 64 * 1024;
inline constexpr int kRequestTimeoutSeconds = 5;

// The HTTP front of korveld over its state: routes, guard, limits and error bodies.
class HttpServer {
  public:
    // `log` gets one line per refused or failed request, never a token.
    HttpServer(ServiceState& state, GuardPolicy policy,
               std::function<void(const std::string&)> log);
    ~HttpServer();

    // The port bound (the one asked for, or a free one for 0). Throws std::runtime_error.
    int Bind(const std::string& host, int port);
    // Answers requests until Stop(); false when it could not.
    bool Serve();
    // Ends Serve(): lets the requests in progress finish.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace korvel::service

#endif
