#ifndef KORVEL_TESTS_FAKE_FAKE_LIBRARY_H
#define KORVEL_TESTS_FAKE_FAKE_LIBRARY_H

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvel::fake {

// One attached unit. A target ID of nine or more characters fills the whole 9-byte buffer,
// as a careless library might.
struct FakeUnit {
    int32_t model_type = 0;
    std::string target_id;
    bool openable = true;
    std::map<uint8_t, uint32_t> words;
    uint32_t status_word = 0;
    uint32_t release_word = 0;
    int32_t preset_no = 1;
};

// A scripted result: the first rule whose function (and argument, if given) matches a call
// decides that call's result instead of the unit. A rule can let its first `skip` matching calls
// through and decide only `times` of them, so a unit can fail partway through a command.
struct ScriptedResult {
    std::string function;             // without the "Korvel_" prefix, e.g. "ReadSettingEx"
    std::optional<int64_t> argument;  // setting index, device index or model type
    int32_t result;
    int skip = 0;
    std::optional<int> times = std::nullopt;  // every matching call from then on when empty
    int matched = 0;                          // matching calls so far, kept by the fake
};

// The fake's whole state; tests set it up and read the calls back.
struct FakeLibrary {
    std::vector<FakeUnit> units;
    std::vector<ScriptedResult> results;
    // Every call in order, e.g. "Connect(0)", "ReadSettingEx(#0,2)", "WriteSettingEx(#0,3,0xff)";
    // #n is the unit's place in `units`.
    std::vector<std::string> calls;
    // Runs at each call, after it is recorded, to look at the caller at that moment.
    std::function<void(const std::string& call)> on_call;

    void Reset() { *this = FakeLibrary{}; }
    static FakeLibrary& Instance();
};

}  // namespace korvel::fake

#endif
