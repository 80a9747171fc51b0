#ifndef KORVEL_SERVICE_HTTP_ERROR_H
#define KORVEL_SERVICE_HTTP_ERROR_H

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "commands/command_error.h"

namespace korvel::service {

// A request that ends in an error answer: {"error": message, "result": code or null, ...}.
class HttpError : public std::runtime_error {
  public:
    HttpError(int status, const std::string& message, std::optional<int32_t> result = std::nullopt)
        : std::runtime_error(message), status(status), result(result) {}

    int status;
    std::optional<int32_t> result;
    nlohmann::ordered_json details = nlohmann::ordered_json::object();  // more keys of the body
};

// The status that fits a command's failure: 400 bad input, 409 units that cannot be told
// apart, 503 busy, 502 any other answer of the device.
HttpError HttpErrorOf(const commands::CommandError& error);

// The body of an error answer.
std::string ErrorBody(const HttpError& error);

}  // namespace korvel::service

#endif
