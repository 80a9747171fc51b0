#ifndef KORVEL_SERVICE_KORVELD_OPTIONS_H
#define KORVEL_SERVICE_KORVELD_OPTIONS_H

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvel::service {

// The port korveld listens on unless --listen names another.
inline constexpr int kDefaultPort = 8737;

struct ListenAddress {
    std::string host;  // as typed, without brackets around an IPv6 address
    int port = kDefaultPort;
    // 127.0.0.0/8, ::1 or localhost: only this machine can connect.
    bool IsLoopback() const;
    std::string Text() const;  // "127.0.0.1:8737", "[::1]:8737"
};

struct KorveldOptions {
    ListenAddress listen{"127.0.0.1", kDefaultPort};
    std::chrono::milliseconds interval{1000};
    std::optional<std::string> token_file;
    std::optional<std::string> audit_log;
    std::optional<std::string> library_path;
    std::vector<std::string> allowed_hosts;  // --allow-host: more names the Host header may give
    int retry = 0;
    std::size_t queue = 64;
};

// "HOST:PORT", "[V6]:PORT" or ":PORT" (loopback); throws std::invalid_argument with the reason.
ListenAddress ParseListenAddress(const std::string& text);

}  // namespace korvel::service

#endif
