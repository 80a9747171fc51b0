#include "service/korveld.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "base/file_error.h"
#include "base/file_name_value.h"
#include "base/help_formatter.h"
#include "base/help_width.h"
#include "base/platform.h"
#include "base/usage_message.h"
#include "base/utf8_path.h"
#include "device/library_loader.h"
#include "device/library_table.h"
#include "service/http_server.h"
#include "service/korveld_options.h"
#include "service/token_file.h"

namespace korvel::service {

namespace {

constexpr const char* kProgram = "korveld";

#ifdef _WIN32
// Windows files have an ACL instead of mode bits, and korveld does not read it.
constexpr const char* kTokenFileRule =
    "; on Windows neither its owner nor its ACL is checked: keep it in a folder only you can "
    "read, such as %LOCALAPPDATA%\\Korvel";
#else
constexpr const char* kTokenFileRule = " (FILE the caller's own, mode 0600)";
#endif

// Carries an exit status and its message out of any depth of the steps below. It does not derive
// from std::exception, so the handlers for library exceptions in between cannot swallow it;
// RunKorveld catches it by its own type.
struct Failure {
    KorveldExit exit;
    std::string message;
};

KorveldOptions ParseOptions(const std::vector<std::string>& arguments, std::ostream& out,
                            bool& stop_here) {
    KorveldOptions options;
    CLI::App app(
        "Serves the attached Korvel units over HTTP: a JSON API, live events and "
        "Prometheus metrics. One process owns the units; every device call is made by its "
        "one worker.",
        kProgram);
    std::string listen = options.listen.Text();
    double interval_seconds = 1.0;
    std::string token_file, audit_log, library;
    app.add_option("--listen", listen,
                   "where to listen, HOST:PORT (default 127.0.0.1:" + std::to_string(kDefaultPort) +
                       "; [::1]:PORT for IPv6; port 0 takes a free one). Any address but loopback "
                       "needs --token-file")
        ->type_name("ADDRESS");
    app.add_option("--interval", interval_seconds,
                   "seconds between two reads of every unit's status, 0.05 to 3600 (default 1)")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.05, 3600.0).description(""));
    app.add_option("--token-file", token_file,
                   std::string("require Authorization: Bearer <token>, the token being FILE's "
                               "first line") +
                       kTokenFileRule)
        ->type_name("FILE")
        ->check(base::FileNameValue());
    app.add_option("--audit-log", audit_log,
                   "append one JSON line per write here (default: " +
                       base::StateFileText("korveld-audit.log") + ")")
        ->type_name("FILE")
        ->check(base::FileNameValue());
    app.add_option("--library", library,
                   "load the device library from FILE (default: KORVEL_LIBRARY, else where the "
                   "package or the build keeps it)")
        ->type_name("FILE")
        ->check(base::FileNameValue());
    app.add_option("--allow-host", options.allowed_hosts,
                   "a name clients may reach this service by (the Host header), besides localhost "
                   "and the --listen address. May be repeated")
        ->type_name("NAME");
    app.add_option(
           "--retry", options.retry,
           "make a library call that answers busy up to N more times, N up to 20 (default 0)")
        ->type_name("N")
        ->check(CLI::Range(0, 20).description(""));
    app.add_option(
           "--queue", options.queue,
           "N requests, 1 to 10000, may wait for the units; more are answered 503 (default 64)")
        ->type_name("N")
        ->check(CLI::Range(1, 10000).description(""));
    app.set_version_flag("--version", std::string(kProgram) + " " KORVEL_VERSION,
                         "print the program's version and exit");
    app.footer(
        "Endpoints: GET /api/v1/units, GET /api/v1/units/MODEL/TARGET (TARGET - is a model's one "
        "unit without an ID; ?preset=1..3 on rimo), PATCH /api/v1/units/MODEL/TARGET/settings "
        "with {\"fields\": {\"NAME\": \"CHOICE\" or NUMBER}, \"preset\": N, \"dry_run\": "
        "true}, PUT /api/v1/units/MODEL/TARGET/target-id with {\"target_id\": \"NEW\"}, GET "
        "/api/v1/events (Server-Sent Events), GET /metrics (Prometheus), GET /healthz.\n\n"
        "Exit status: 0 stopped by Ctrl+C or SIGTERM; 1 could not listen or write the "
        "audit log; 2 bad command line or token file; 10 the device library is missing or "
        "cannot be used.");
    base::UseProjectHelp(app, base::HelpWidth());
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        stop_here = true;
        return options;
    } catch (const CLI::CallForVersion&) {
        out << kProgram << " " << KORVEL_VERSION << "\n";
        stop_here = true;
        return options;
    } catch (const CLI::ParseError& e) {
        throw Failure{KorveldExit::kUsage, base::UsageMessage(e, app)};
    }
    try {
        options.listen = ParseListenAddress(listen);
    } catch (const std::invalid_argument& e) {
        throw Failure{KorveldExit::kUsage, std::string("--listen: ") + e.what()};
    }
    options.interval =
        std::chrono::milliseconds(static_cast<long long>(interval_seconds * 1000.0 + 0.5));
    if (!token_file.empty()) options.token_file = token_file;
    if (!audit_log.empty()) options.audit_log = audit_log;
    if (!library.empty()) options.library_path = library;
    return options;
}

// No token is needed on a loopback address, and nullopt says so. On any other address a missing
// token file is a usage error, so the service never listens there without one. A token file that
// is given is read on loopback too.
std::optional<std::string> TokenFor(const KorveldOptions& options) {
    if (!options.token_file) {
        if (options.listen.IsLoopback()) return std::nullopt;
        throw Failure{KorveldExit::kUsage,
                      "listening on " + options.listen.Text() +
                          " lets other machines in: give --token-file FILE (a token of 16 bytes or "
                          "more, in a file only you can read), or listen on 127.0.0.1"};
    }
    try {
        return ReadTokenFile(*options.token_file);
    } catch (const std::runtime_error& e) {
        throw Failure{KorveldExit::kUsage, e.what()};
    }
}

// A library table that is already installed is kept, unless --library names a file: an explicit
// path is always loaded.
void LoadLibrary(const KorveldOptions& options) {
    if (LibraryTableInstalled() && !options.library_path) return;
    const LibraryLoad load = LoadDeviceLibrary(
        {kProgram, options.library_path, "--library FILE or KORVEL_LIBRARY=FILE"});
    if (!load.library) throw Failure{KorveldExit::kLibrary, load.diagnosis};
}

int Serve(const KorveldOptions& options, std::optional<std::string> token, std::ostream& out,
          std::ostream& err) {
    std::mutex log_mutex;
    // The server calls this from its request threads, so the mutex keeps lines from mixing. It
    // captures by reference, and the mutex and `err` must outlive the server.
    auto log = [&](const std::string& line) {
        std::lock_guard lock(log_mutex);
        err << kProgram << ": " << line << std::endl;
    };
    const std::filesystem::path audit_path =
        options.audit_log ? base::PathFromUtf8(*options.audit_log) : DefaultAuditLogPath();
    // Declared before the server, which keeps a reference to it, so that it is destroyed after the
    // server.
    ServiceState state(options.queue, options.interval, BusyRetry{options.retry, base::SleepFor},
                       audit_path);
    try {
        // Opened before the port is bound and the worker started, so an audit log that cannot be
        // written ends the start with kFailed before any unit is touched.
        state.audit.Open();
    } catch (const base::FileError& e) {
        throw Failure{KorveldExit::kFailed, std::string("audit log: ") + e.what()};
    }
    HttpServer server(state, MakeGuardPolicy(options.listen.host, options.allowed_hosts, token),
                      log);
    int port = 0;
    try {
        port = server.Bind(options.listen.host, options.listen.port);
    } catch (const std::runtime_error& e) {
        throw Failure{KorveldExit::kFailed, e.what()};
    }
    // The first round fills the view before the first request is answered.
    state.worker.Start();
    // The last round's duration has no value until one round is complete, so it serves as the
    // ready signal, looked at every 20 ms. A stop request during the wait ends the program
    // normally, with only the worker to stop.
    while (!state.view.LastRoundSeconds()) {
        if (base::WaitUnlessStopped(std::chrono::milliseconds(20))) {
            state.worker.Stop();
            return static_cast<int>(KorveldExit::kStopped);
        }
    }
    {
        std::lock_guard lock(log_mutex);
        ListenAddress bound = options.listen;
        bound.port = port;
        out << kProgram << ": serving " << state.view.Units().size() << " units on http://"
            << bound.Text() << "/" << (token ? " (token required)" : "") << std::endl;
    }

    // Lets the stopper thread end when Serve() returns without a stop request; it notices within
    // about 100 ms.
    std::atomic<bool> served{false};
    std::thread stopper([&] {
        while (!served && !base::WaitUnlessStopped(std::chrono::milliseconds(100))) {
        }
        // Streams end, waiting requests are answered 503, the call in progress finishes.
        state.hub.Close();
        // The order matters: server.Stop() lets requests in progress finish, so event streams and
        // requests waiting for the worker have to be released first, or Serve() could wait on
        // them.
        state.worker.Stop();
        server.Stop();
    });
    const bool listened = server.Serve();
    served = true;
    // Joined before the throw below: destroying a joinable std::thread would terminate the
    // program, and the thread uses locals of this function.
    stopper.join();
    if (!listened) throw Failure{KorveldExit::kFailed, "the server stopped unexpectedly"};
    log("stopped");
    return static_cast<int>(KorveldExit::kStopped);
}

}  // namespace

int RunKorveld(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        bool stop_here = false;
        const KorveldOptions options = ParseOptions(arguments, out, stop_here);
        if (stop_here) return 0;
        // Settled before the library is loaded, so a bad token file gives exit status 2 even where
        // the library is missing too.
        std::optional<std::string> token = TokenFor(options);
        LoadLibrary(options);
        return Serve(options, std::move(token), out, err);
    } catch (const Failure& failure) {
        err << kProgram << ": " << failure.message << std::endl;
        return static_cast<int>(failure.exit);
    }
}

}  // namespace korvel::service
