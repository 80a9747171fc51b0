/*
 * Turns failures into HTTP error answers: one function picks a status for a command's failure and
 * keeps its message and result code, the other writes an error as one line of JSON.
 */
#include "service/http_error.h"

#include "device/korvel_contract.h"
#include "service/json_text.h"

namespace korvel::service {

HttpError HttpErrorOf(const commands::CommandError& error) {
    using commands::ExitCode;
    int status = 500;
    switch (error.code()) {
        case ExitCode::kUsage:
            status = 400;
            break;
        case ExitCode::kUnits:
            status = 409;
            break;
        case ExitCode::kDevice:
            status = error.result_code() == kBusy ? 503 : 502;
            break;
        case ExitCode::kMismatch:
        case ExitCode::kRollbackFailed:
            status = 502;
            break;
        default:
            break;
    }
    return HttpError(status, error.what(), error.result_code());
}

std::string ErrorBody(const HttpError& error) {
    nlohmann::ordered_json body;
    body["error"] = error.what();
    body["result"] = error.result ? nlohmann::ordered_json(*error.result) : nullptr;
    // Written last, so a detail keyed "error" or "result" replaces the value set above.
    for (const auto& [key, value] : error.details.items()) body[key] = value;
    return JsonText(body) + "\n";
}

}  // namespace korvel::service
