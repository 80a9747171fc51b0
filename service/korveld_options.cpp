/*
 * Reads and writes the address the service listens on. Parsing strips the brackets of an IPv6 host
 * and Text() puts them back, so the stored host is always bare.
 */
#include "service/korveld_options.h"

#include <charconv>
#include <stdexcept>

#include "base/ascii_case.h"

namespace korvel::service {

bool ListenAddress::IsLoopback() const {
    return host == "::1" || host.starts_with("127.") || base::EqualsIgnoringCase(host, "localhost");
}

std::string ListenAddress::Text() const {
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

ListenAddress ParseListenAddress(const std::string& text) {
    // The last colon splits off the port: "[::1]:8737" gives "[::1]" and "8737". A bare "::1"
    // gives the host ":", which still holds a colon and is refused below.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        throw std::invalid_argument("\"" + text + "\" is no ADDRESS:PORT");
    }
    std::string host = text.substr(0, colon);
    const std::string port_text = text.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string::npos) {
        throw std::invalid_argument("an IPv6 address goes in brackets: [" + host +
                                    "]:" + port_text);
    }
    if (host.empty()) host = "127.0.0.1";
    int port = 0;
    const auto [end, error] =
        std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    // The number must use up the whole text, so "80x" is refused though 80 was read; a number too
    // large for int sets `error`.
    if (port_text.empty() || error != std::errc() || end != port_text.data() + port_text.size() ||
        port < 0 || port > 65535) {
        throw std::invalid_argument("port \"" + port_text +
                                    "\" is not a number from 0 (any free port) to 65535");
    }
    return ListenAddress{host, port};
}

}  // namespace korvel::service
