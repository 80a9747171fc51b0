#ifndef KORVEL_CLI_COMMAND_OPTIONS_H
#define KORVEL_CLI_COMMAND_OPTIONS_H

#include <optional>
#include <string>
#include <vector>

namespace korvel::cli {

// What the command line asked for: the grammar's rows (command_grammar.h) bind their values here,
// and each command reads the options it offers.
struct CommandOptions {
    std::optional<std::string> library_path;  // --library: the device library to load
    std::string model;
    std::string target;  // empty: the single attached unit
    int preset = 0;      // 0: not given
    bool all = false;
    bool json = false;
    std::string save_path;
    std::string from_path;
    bool defaults = false;
    bool verify = false;
    std::vector<std::string> assignments;
    std::string new_id;
    bool names_only = false;
    std::string choices_of;  // a field whose choice texts to list
    int retry = 0;           // times a busy library call is made again
    bool dry_run = false;
    bool rollback = false;

    // status and watch: metrics for a Prometheus scrape.
    bool prometheus = false;
    // Unset is not the same as given empty: an unset shell variable must not turn a bounded
    // watch into an endless one.
    std::optional<std::string> prometheus_file;
    // watch, as typed; checked by the command so each mistake gets its own message.
    std::optional<std::string> interval;  // unset: 1 second
    std::optional<std::string> until;
    std::optional<std::string> timeout;
    std::optional<std::string> count;

    // __complete: which words the completion script asks for.
    std::string completing;
};

}  // namespace korvel::cli

#endif
