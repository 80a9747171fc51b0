#include "service/http_server.h"

#include <httplib.h>

#include <stdexcept>

#include "commands/command_error.h"
#include "commands/field_listing.h"
#include "commands/layout_lookup.h"
#include "service/json_text.h"
#include "service/metrics_text.h"
#include "service/unit_routes.h"
#include "service/web_files.h"

namespace korvel::service {

namespace {

constexpr int kThreads = 32;  // half of them may follow the events, the rest stay free
constexpr auto kKeepAliveComment = std::chrono::seconds(15);
// The rack page runs only its own files and talks only to this service; on every answer, so a
// JSON body opened in a browser can run nothing either.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

bool AsksForPage(const httplib::Request& req) {
    return (req.method == "GET" || req.method == "HEAD") && PageFile(req.path) != nullptr;
}

void Answer(httplib::Response& res, const HttpError& error) {
    res.status = error.status;
    if (error.status == 503) res.set_header("Retry-After", std::to_string(kRetryAfterSeconds));
    if (error.status == 401) res.set_header("WWW-Authenticate", "Bearer");
    res.set_content(ErrorBody(error), "application/json");
}

void AnswerJson(httplib::Response& res, const Json& body) {
    res.set_content(JsonText(body) + "\n", "application/json");
}

UnitRequest UnitRequestOf(const httplib::Request& req, UnitPath path) {
    UnitRequest request{std::move(path), req.method,   req.target,
                        req.remote_addr, std::nullopt, req.get_header_value("Content-Type"),
                        req.body};
    if (req.has_param("preset")) request.preset = req.get_param_value("preset");
    return request;
}

}  // namespace

struct HttpServer::Impl {
    ServiceState& state;
    GuardPolicy policy;
    GuardPolicy page_policy;  // the page's own files hold nothing secret: no token for them
    std::function<void(const std::string&)> log;
    httplib::Server server;

    void Routes();
    void Events(const httplib::Request& req, httplib::Response& res);
    void Unit(const httplib::Request& req, httplib::Response& res, const char* part,
              Json (*route)(ServiceState&, const UnitRequest&));
};

HttpServer::HttpServer(ServiceState& state, GuardPolicy policy,
                       std::function<void(const std::string&)> log)
    : impl_(new Impl{state, policy, policy, std::move(log), {}}) {
    // A browser loads the page before it can know the token; every request the page then
    // makes carries it. Host and Origin are checked for the page as for the API.
    impl_->page_policy.token.reset();
    httplib::Server& server = impl_->server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // One service a port. The library's default lets a second process listen on the same port
    // (SO_REUSEPORT), and on Windows (SO_REUSEADDR) lets any program take it over.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
#ifdef _WIN32
        const int option = SO_EXCLUSIVEADDRUSE;
#else
        const int option = SO_REUSEADDR;  // a restart binds while old connections wait out
#endif
        setsockopt(socket, SOL_SOCKET, option, reinterpret_cast<const char*>(&yes), sizeof(yes));
    });
    server.set_payload_max_length(kLargestBody);
    // A scraper or page on one connection is not made to reconnect every few requests.
    server.set_keep_alive_max_count(1000);
    server.set_read_timeout(kRequestTimeoutSeconds, 0);
    server.set_write_timeout(kRequestTimeoutSeconds, 0);
    server.set_keep_alive_timeout(kRequestTimeoutSeconds);
    // Without it, on a kept-alive connection each answer's last part waits for the client's
    // delayed ACK (Nagle's algorithm): some 25 ms a request, 40 requests a second.
    server.set_tcp_nodelay(true);
    server.set_default_headers({{"X-Content-Type-Options", "nosniff"},
                                {"Cache-Control", "no-store"},
                                {"Referrer-Policy", "no-referrer"},
                                {"Content-Security-Policy", kContentSecurityPolicy}});
    Impl* impl = impl_.get();
    server.set_pre_routing_handler([impl](const httplib::Request& req, httplib::Response& res) {
        const RequestCredentials credentials{req.get_header_value("Host"),
                                             req.get_header_value("Origin"),
                                             req.get_header_value("Authorization")};
        const std::optional<HttpError> refusal =
            RefusalOf(credentials, AsksForPage(req) ? impl->page_policy : impl->policy);
        if (!refusal) return httplib::Server::HandlerResponse::Unhandled;
        impl->log(std::to_string(refusal->status) + " " + req.remote_addr + " " + req.method + " " +
                  req.path + ": " + refusal->what());
        Answer(res, *refusal);
        return httplib::Server::HandlerResponse::Handled;
    });
    // What the library answers by itself (no route, a body too large, a request it cannot
    // read) gets a JSON body as well.
    server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        const std::string what = res.status == 404   ? "no such resource: " + req.path
                                 : res.status == 413 ? "the body is larger than " +
                                                           std::to_string(kLargestBody) + " bytes"
                                                     : "the request could not be read";
        Answer(res, HttpError(res.status, what));
    });
    server.set_exception_handler(
        [impl](const httplib::Request& req, httplib::Response& res, std::exception_ptr exception) {
            std::string what = "unknown failure";
            try {
                std::rethrow_exception(exception);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            impl->log("500 " + req.method + " " + req.path + ": " + what);
            Answer(res, HttpError(500, what));
        });
    server.set_logger([impl](const httplib::Request&, const httplib::Response& res) {
        impl->state.counts.Count(res.status);
    });
    impl_->Routes();
}

HttpServer::~HttpServer() = default;

void HttpServer::Impl::Routes() {
    // Each field with its kind, range and choice texts: what the page builds a unit's form from.
    server.Get(
        R"(/api/v1/models/([^/]+))", [](const httplib::Request& req, httplib::Response& res) {
            try {
                res.set_content(
                    commands::FieldListingJson(commands::ModelByName(std::string(req.matches[1]))),
                    "application/json");
            } catch (const commands::CommandError& e) {
                Answer(res, HttpError(404, e.what()));
            }
        });
    server.Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
        AnswerJson(res, {{"status", "ok"},
                         {"units", state.view.Units().size()},
                         {"last_round_seconds", state.view.LastRoundSeconds().value_or(0)}});
    });
    server.Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(MetricsText(state.view, state.counts), "text/plain; version=0.0.4");
    });
    server.Get("/api/v1/units", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(state.view.UnitsText() + "\n", "application/json");
    });
    server.Get("/api/v1/events",
               [this](const httplib::Request& req, httplib::Response& res) { Events(req, res); });
    server.Get(R"(/api/v1/units/.+)", [this](const httplib::Request& req, httplib::Response& res) {
        Unit(req, res, "", ReadUnit);
    });
    server.Patch(R"(/api/v1/units/.+)",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     Unit(req, res, "settings", PatchSettings);
                 });
    server.Put(R"(/api/v1/units/.+)", [this](const httplib::Request& req, httplib::Response& res) {
        Unit(req, res, "target-id", PutTargetId);
    });
    // Last, so the service's own paths are matched first.
    server.Get(R"(/|/[A-Za-z0-9_.-]+)", [](const httplib::Request& req, httplib::Response& res) {
        const EmbeddedFile* file = PageFile(req.path);
        if (!file) {
            Answer(res, HttpError(404, "no such resource: " + req.path));
            return;
        }
        res.set_content(file->bytes.data(), file->bytes.size(),
                        std::string(WebFileType(file->path)));
    });
}

void HttpServer::Impl::Unit(const httplib::Request& req, httplib::Response& res, const char* part,
                            Json (*route)(ServiceState&, const UnitRequest&)) {
    std::optional<UnitPath> path = ParseUnitPath(req.target);
    if (!path || path->part != part) {
        Answer(res, HttpError(404, "no such resource: " + req.path));
        return;
    }
    try {
        AnswerJson(res, route(state, UnitRequestOf(req, std::move(*path))));
    } catch (const HttpError& e) {
        if (e.status >= 500)
            log(std::to_string(e.status) + " " + req.method + " " + req.path + ": " + e.what());
        Answer(res, e);
    }
}

void HttpServer::Impl::Events(const httplib::Request&, httplib::Response& res) {
    std::shared_ptr<EventHub::Subscription> subscription = state.hub.Subscribe();
    if (!subscription) {
        // A page reconnecting while the service stops says why it has to wait.
        Answer(res, HttpError(503, state.hub.Closed() ? "the service is stopping"
                                                      : "too many clients follow the events"));
        return;
    }
    // Subscribed first: a change between the two is in both, never in neither.
    std::string snapshot = EventMessage("snapshot", state.view.UnitsText());
    res.set_chunked_content_provider(
        "text/event-stream", [subscription, snapshot = std::move(snapshot)](
                                 std::size_t, httplib::DataSink& sink) mutable {
            if (!snapshot.empty()) {
                const bool written = sink.write(snapshot.data(), snapshot.size());
                snapshot.clear();
                return written;
            }
            const std::optional<std::vector<std::string>> batch = subscription->Next(
                std::chrono::duration_cast<std::chrono::milliseconds>(kKeepAliveComment));
            if (!batch) {
                sink.done();
                return true;
            }
            if (batch->empty()) {
                static const std::string kComment = ": keep-alive\n\n";
                return sink.write(kComment.data(), kComment.size());
            }
            for (const std::string& message : *batch) {
                if (!sink.write(message.data(), message.size())) return false;
            }
            return true;
        });
}

int HttpServer::Bind(const std::string& host, int port) {
    if (port == 0) {
        const int bound = impl_->server.bind_to_any_port(host);
        if (bound <= 0) throw std::runtime_error("cannot listen on " + host + ": no free port");
        return bound;
    }
    if (!impl_->server.bind_to_port(host, port)) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) +
                                 " (in use, or not an address of this machine)");
    }
    return port;
}

bool HttpServer::Serve() {
    return impl_->server.listen_after_bind();
}

void HttpServer::Stop() {
    impl_->server.stop();
}

}  // namespace korvel::service
