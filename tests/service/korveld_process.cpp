#include "tests/service/korveld_process.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#ifndef _WIN32
#include <signal.h>
#endif

namespace korvel::test {

KorveldProcess::KorveldProcess(const SimBench& bench, std::vector<std::string> arguments)
    : bench_(bench) {
    std::vector<std::string> command = {KORVELD_PATH,
                                        "--listen",
                                        "127.0.0.1:0",
                                        "--interval",
                                        "0.1",
                                        "--audit-log",
                                        bench.PathOf("audit.log")};
    command.insert(command.end(), arguments.begin(), arguments.end());
#ifdef _WIN32
    const std::string program = command.front();
    command.erase(command.begin());
#else
    // The shell writes its process number, then becomes korveld, so the test can signal it.
    command.insert(command.begin(), {"-c", "echo $$ > \"$0\"; exec \"$@\"", bench.PathOf("pid")});
    const std::string program = "/bin/sh";
#endif
    child_ = bench.Start(program, command, "korveld.out");
    const std::string out = bench.WaitForLines("korveld.out", 1);
    // std::regex trips GCC 12's maybe-uninitialized warning under the sanitizer build.
    const std::string prefix = "http://127.0.0.1:";
    if (const auto at = out.find(prefix); at != std::string::npos) {
        const auto digits = at + prefix.size();
        if (digits < out.size() && std::isdigit(static_cast<unsigned char>(out[digits]))) {
            port_ = std::stoi(out.substr(digits));
        }
    }
}

KorveldProcess::~KorveldProcess() {
    if (!stopped_) Kill();
}

std::unique_ptr<httplib::Client> KorveldProcess::Client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client->set_connection_timeout(std::chrono::seconds(10));
    client->set_read_timeout(std::chrono::seconds(30));
    return client;
}

ProcessResult KorveldProcess::Stop() {
    stopped_ = true;
#ifndef _WIN32
    const std::string pid = bench_.ReadFile("pid");
    if (!pid.empty()) ::kill(std::stoi(pid), SIGTERM);
#else
    child_->Kill();
#endif
    return child_->Wait();
}

void KorveldProcess::Kill() {
    stopped_ = true;
    child_->Kill();
    child_->Wait();
}

std::string KorveldProcess::AuditLog() const {
    return bench_.ReadFile("audit.log");
}

struct EventStream::State {
    std::mutex mutex;
    std::condition_variable grew;
    std::string text;
    bool stop = false;
    std::unique_ptr<httplib::Client> client;
    std::thread reader;
};

EventStream::EventStream(const KorveldProcess& korveld) : state_(std::make_shared<State>()) {
    state_->client = korveld.Client();
    state_->reader = std::thread([state = state_] {
        state->client->Get("/api/v1/events", [state](const char* data, std::size_t size) {
            std::lock_guard lock(state->mutex);
            state->text.append(data, size);
            state->grew.notify_all();
            return !state->stop;
        });
    });
}

EventStream::~EventStream() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stop = true;
    }
    // The reader notices at the next chunk; closing the socket ends a wait for one.
    state_->client->stop();
    state_->reader.join();
}

std::string EventStream::WaitFor(const std::string& text) {
    std::unique_lock lock(state_->mutex);
    state_->grew.wait_for(lock, std::chrono::seconds(10),
                          [&] { return state_->text.find(text) != std::string::npos; });
    return state_->text;
}

}  // namespace korvel::test
