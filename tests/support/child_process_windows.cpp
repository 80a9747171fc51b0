/*
 * Starts a child with CreateProcessW, its standard streams on pipes, and gathers what it prints.
 * The constructor makes the pipes, hands the child its three ends and gives each of the others to
 * a thread that owns and closes it. Those threads move the data while Wait waits for the process
 * up to the deadline, kills it if need be, joins them and only then reads the collected text. A
 * process handle that is not null means a child Wait has not yet finished with; Started, Kill and
 * the destructor go by it.
 */
#include <windows.h>

#include <cwctype>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/command_line.h"
#include "tests/support/wide_text.h"

namespace korvel::test {

namespace {

// Windows treats variable names without regard to case.
struct NameLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        return ::_wcsicmp(a.c_str(), b.c_str()) < 0;
    }
};

// This process's environment with `changes` applied, as CreateProcessW takes it.
std::wstring EnvironmentBlock(const std::map<std::string, std::string>& changes) {
    // Keyed without regard to case, so a change to "PATH" replaces the value of an existing
    // "Path", which keeps its spelling.
    std::map<std::wstring, std::wstring, NameLess> entries;
    wchar_t* block = ::GetEnvironmentStringsW();
    // The block is a run of NUL-terminated strings, ended by an empty one.
    for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        const std::wstring text = entry;
        // Names such as "=C:" start with '='.
        const std::size_t equals = text.find(L'=', 1);
        // For "=C:=C:\dir" the search from 1 finds the second '=' at 3, giving the name "=C:" and
        // the value "C:\dir".
        entries[text.substr(0, equals)] = text.substr(equals + 1);
    }
    ::FreeEnvironmentStringsW(block);
    for (const auto& [name, value] : changes) entries[Widen(name)] = Widen(value);
    std::wstring joined;
    for (const auto& [name, value] : entries) joined += name + L"=" + value + L'\0';
    // The extra NUL is the empty string that ends the block.
    return joined + L'\0';
}

// Drops a '\r' only directly before '\n': "a\r\r\nb" becomes "a\r\nb", and one at the very end
// stays.
std::string WithoutCarriageReturns(const std::string& text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lines.push_back(text[i]);
    }
    return lines;
}

// Sets the handle to null, so a second call does nothing; INVALID_HANDLE_VALUE is what CreateFileW
// answers on failure and is not a handle to close.
void CloseHandleOnce(HANDLE& handle) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    handle = nullptr;
}

}  // namespace

struct ChildProcess::State {
    HANDLE process = nullptr;
    bool killed = false;
    std::chrono::steady_clock::time_point deadline;
    // The reader threads append to these, so they may be read only after both are joined.
    std::string out;
    std::string err;
    // Each stream has a thread of its own, since Windows cannot wait on several pipes at once.
    std::thread in_writer;
    std::thread out_reader;
    std::thread err_reader;
};

namespace {

// The thread takes over the pipe handle, and `sink` must outlive it; State does, since the
// destructor waits for the threads.
std::thread Reader(HANDLE pipe, std::string& sink) {
    return std::thread([pipe, &sink] {
        char buffer[4096];
        DWORD n = 0;
        // ReadFile fails once the last write end is closed, which is the normal way out.
        while (::ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0)
            sink.append(buffer, n);
        ::CloseHandle(pipe);
    });
}

// Takes the text by value because the caller's options may be gone while the thread still writes.
// Closing the pipe gives the child its end of input, at once for an empty text; a child that has
// ended makes WriteFile fail and stops the loop.
std::thread Writer(HANDLE pipe, std::string text) {
    return std::thread([pipe, text = std::move(text)] {
        std::size_t written = 0;
        DWORD n = 0;
        while (written < text.size() &&
               ::WriteFile(pipe, text.data() + written, static_cast<DWORD>(text.size() - written),
                           &n, nullptr)) {
            written += n;
        }
        ::CloseHandle(pipe);
    });
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const ProcessOptions& options)
    : state_(std::make_unique<State>()) {
    state_->deadline = std::chrono::steady_clock::now() + options.time_limit;
    // Makes both ends of every pipe inheritable; this process's ends lose that again below, since
    // a child holding in_write would keep its own input from ending.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE in_read = nullptr, in_write = nullptr, out_read = nullptr, out_write = nullptr,
           err_read = nullptr, err_write = nullptr;
    if (!::CreatePipe(&in_read, &in_write, &inheritable, 0) ||
        !::CreatePipe(&out_read, &out_write, &inheritable, 0) ||
        !::CreatePipe(&err_read, &err_write, &inheritable, 0)) {
        for (HANDLE* h : {&in_read, &in_write, &out_read, &out_write, &err_read, &err_write}) {
            CloseHandleOnce(*h);
        }
        return;
    }
    for (HANDLE ours : {in_write, out_read, err_read}) {
        ::SetHandleInformation(ours, HANDLE_FLAG_INHERIT, 0);
    }
    if (!options.stdout_file.empty()) {
        // With no write end left, the reader of standard output meets its end at once and the
        // captured text stays empty.
        CloseHandleOnce(out_write);
        out_write = ::CreateFileW(Widen(options.stdout_file).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    // Only these three are inherited, so that children started side by side do not hold each
    // other's pipes open.
    HANDLE inherited[3] = {in_read, out_write, err_write};
    // The first call only reports the size needed; the second fills the buffer, which must live
    // until the list is deleted.
    SIZE_T attributes_size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &attributes_size);
    std::vector<char> attributes(attributes_size);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = in_read;
    startup.StartupInfo.hStdOutput = out_write;
    startup.StartupInfo.hStdError = err_write;
    startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    ::InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &attributes_size);
    ::UpdateProcThreadAttribute(startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                inherited, sizeof inherited, nullptr, nullptr);

    const std::wstring application = Widen(program);
    // The program's name goes first, as the child's argument 0. CreateProcessW may write into this
    // text, so it cannot be constant.
    std::wstring command_line = QuoteArgument(application);
    for (const std::string& argument : arguments)
        command_line += L" " + QuoteArgument(Widen(argument));
    std::wstring environment = EnvironmentBlock(options.environment);
    PROCESS_INFORMATION started{};
    const bool ok =
        out_write != INVALID_HANDLE_VALUE &&
        ::CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                         EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT,
                         environment.data(), nullptr, &startup.StartupInfo, &started);
    ::DeleteProcThreadAttributeList(startup.lpAttributeList);
    // The child has its own copies now; keeping these write ends open would leave the readers
    // waiting after it has ended.
    CloseHandleOnce(in_read);
    CloseHandleOnce(out_write);
    CloseHandleOnce(err_write);
    if (!ok) {
        for (HANDLE* h : {&in_write, &out_read, &err_read}) CloseHandleOnce(*h);
        return;
    }
    ::CloseHandle(started.hThread);
    // Set only on success, so after any earlier return Started answers false.
    state_->process = started.hProcess;
    state_->in_writer = Writer(in_write, options.input);
    state_->out_reader = Reader(out_read, state_->out);
    state_->err_reader = Reader(err_read, state_->err);
}

ChildProcess::~ChildProcess() {
    if (state_->process != nullptr) {
        Kill();
        Wait();
    }
}

bool ChildProcess::Started() const {
    return state_->process != nullptr;
}

// The exit code 1 given here is not reported: `killed` makes Wait answer -1.
void ChildProcess::Kill() {
    if (state_->process == nullptr || state_->killed) return;
    ::TerminateProcess(state_->process, 1);
    state_->killed = true;
}

ProcessResult ChildProcess::Wait() {
    ProcessResult result;
    State& s = *state_;
    if (s.process == nullptr) return result;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        s.deadline - std::chrono::steady_clock::now());
    // Waiting for the process first cannot block a chatty child, as the threads keep emptying its
    // pipes. A passed deadline counts as 0, because a negative number would turn into a very long
    // wait as a DWORD.
    if (::WaitForSingleObject(
            s.process, static_cast<DWORD>(std::max<long long>(0, left.count()))) != WAIT_OBJECT_0) {
        Kill();
        ::WaitForSingleObject(s.process, INFINITE);
    }
    // The pipes end when the child and everything that inherited them have ended.
    for (std::thread* t : {&s.in_writer, &s.out_reader, &s.err_reader}) {
        if (t->joinable()) t->join();
    }
    DWORD code = 0;
    if (!s.killed && ::GetExitCodeProcess(s.process, &code)) {
        // Codes above the int range come out negative: 0xC0000005 becomes -1073741819.
        result.exit_status = static_cast<int>(code);
    }
    // The null handle makes a second Wait answer -1 and leaves the destructor nothing to do.
    CloseHandleOnce(s.process);
    // Windows programs end console lines with "\r\n"; the tests compare lines.
    result.out = WithoutCarriageReturns(s.out);
    result.err = WithoutCarriageReturns(s.err);
    return result;
}

}  // namespace korvel::test
