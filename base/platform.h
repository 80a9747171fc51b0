// What the programs ask their platform beyond files (posix_platform.cpp or
// windows_platform.cpp, chosen by the build). Texts are UTF-8 whatever the platform.
#ifndef KORVEL_BASE_PLATFORM_H
#define KORVEL_BASE_PLATFORM_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::base {

// The command line, the program's name first. On Windows `argv` is in the ANSI code page and
// loses what it cannot hold, so the arguments come from the UTF-16 command line instead.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output to a file or a pipe is written when flushed, as the C library does on POSIX:
// Windows' writes through at once, so a full disk failed an earlier write and the flush before
// exit could no longer say why.
void BufferRedirectedOutput();

// Unset and empty are both nothing.
std::optional<std::string> EnvironmentVariable(const char* name);

std::uint64_t CurrentProcessId();

std::tm UtcTime(std::time_t time);

// Blocks the calling thread for at least `duration`.
void SleepFor(std::chrono::milliseconds duration);

// Where this project keeps a user's state: $XDG_STATE_HOME/korvel (when absolute), else
// ~/.local/state/korvel; %LOCALAPPDATA%\Korvel on Windows.
std::filesystem::path StateFolder();

// `name` in StateFolder(), as a help text says it: "$XDG_STATE_HOME/korvel/NAME, else ...".
std::string StateFileText(std::string_view name);

// Ctrl+C and a request to end (SIGINT and SIGTERM; Ctrl+C and Ctrl+Break on Windows) no longer
// end the program wherever it is: they are kept for WaitUnlessStopped, so a command that runs
// until stopped ends between two steps, never halfway through a line. Call once, before any
// thread starts. A request the parent chose to ignore (a background job's Ctrl+C) stays ignored.
void HoldStopRequests();

// Waits `duration` (zero: only looks), less when a stop is requested; true once one has been.
bool WaitUnlessStopped(std::chrono::milliseconds duration);

// True once nobody can read what is written to standard output any more (the reading end of
// its pipe was closed, as `| head -2` does), so a program that writes only now and then can end
// at once instead of at its next write.
bool StandardOutputClosed();

// Columns a line written to the terminal standard output goes to may fill, or nothing when
// standard output is no terminal (a file, a pipe).
std::optional<std::size_t> TerminalLineWidth();

}  // namespace korvel::base

#endif
