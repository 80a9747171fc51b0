// korvelctl's whole argument handling in process, on any arguments and a scripted set of units:
// it never throws and never fails unexpectedly (exit 1), every status is one of its own, success
// writes nothing to stderr and failure exactly one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/korvelctl.h"
#include "commands/exit_code.h"
#include "device/korvel_contract.h"
#include "tests/fake/fake_library.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/temp_folder.h"

namespace {

using korvel::commands::ExitCode;
using korvel::fake::FakeLibrary;
using korvel::fake::FakeUnit;
using korvel::fuzz::FuzzInput;

constexpr std::size_t kMaxArguments = 12;
constexpr std::string_view kPathMarks =
    std::filesystem::path::preferred_separator == '/' ? "/" : "/\\:";

// Profiles that --from can name, and a folder of its own for what --save writes, laid anew for
// every input so each input runs on the same files.
class Workspace {
  public:
    Workspace() : path_(korvel::test::MakeTempFolder("korvelctl-fuzz")) {
        std::filesystem::current_path(path_);
    }
    ~Workspace() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    void Reset() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            std::filesystem::remove_all(entry.path());
        Write("rimo.json",
              R"({"model": "rimo", "preset": 2, "fields": {"VideoInputMode": "S-Video",)"
              R"( "SdSetupLevelOrPeakCorrection": "0IRE", "HorizontalPosition": -5}})");
        Write("selk.json", R"({"model": "selk", "fields": {"OperationModeAspect": 7}})");
        Write("damaged.json", R"({"model": "ulvo", "fields": {"OutputFormat": )");
    }

  private:
    void Write(const char* name, std::string_view text) const {
        std::ofstream(path_ / name) << text;
    }

    std::filesystem::path path_;
};

// One or two units of each model with words from the input, optionally named, optionally
// failing one call. True when that call answers "busy".
bool ShapeUnits(FuzzInput& input) {
    FakeLibrary& library = FakeLibrary::Instance();
    library.Reset();
    const uint8_t shape = input.TakeByte();
    const int per_model = shape % 3;  // none, one, or two that need IDs to tell apart
    for (int32_t model = 0; model < 4; ++model) {
        for (int i = 0; i < per_model; ++i) {
            FakeUnit unit;
            unit.model_type = model;
            if (shape & 0x4) unit.target_id = std::string(1, static_cast<char>('A' + i));
            for (uint8_t index = 0; index < (model == 0 ? 6 : 1); ++index)
                unit.words[index] = input.TakeWord();
            unit.status_word = input.TakeWord();
            unit.release_word = input.TakeWord();
            unit.preset_no = static_cast<int8_t>(input.TakeByte());
            library.units.push_back(unit);
        }
    }
    if (shape & 0x8) {
        static constexpr const char* kCalls[] = {
            "Connect",       "ConnectTargetID", "ConnectIndex", "GetDeviceCount",
            "ReadTargetID",  "WriteTargetID",   "ReadStatus",   "ReadReleaseNo",
            "ReadSettingEx", "WriteSettingEx",  "ReadPresetNo", "Apply"};
        const uint8_t pick = input.TakeByte();
        const auto result = static_cast<int8_t>(input.TakeByte());
        library.results.push_back({kCalls[pick % std::size(kCalls)], std::nullopt, result});
        return result == korvel::kBusy;
    }
    return false;
}

// Arguments that would make one input run for seconds or without end: watch reads until it is
// stopped, and --retry waits between the tries of a call that stays busy.
bool TakesTooLong(std::string_view argument, bool busy) {
    return argument == "watch" || (busy && argument.starts_with("--retry"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Workspace workspace;
    FuzzInput input(data, size);
    const bool busy = ShapeUnits(input);

    std::vector<std::string> arguments;
    while (!input.AtEnd() && arguments.size() < kMaxArguments) {
        const std::string_view argument = input.TakeText();
        // Files stay in the workspace: no folder, and on Windows no drive either.
        if (argument.find_first_of(kPathMarks) != std::string_view::npos) return 0;
        if (TakesTooLong(argument, busy)) return 0;
        arguments.emplace_back(argument);
    }
    workspace.Reset();

    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    try {
        status = korvel::cli::RunKorvelctl(arguments, out, err);
    } catch (...) {
        KORVEL_REQUIRE(false, "korvelctl throws nothing");
    }
    KORVEL_REQUIRE(status >= static_cast<int>(ExitCode::kOk) &&
                       status <= static_cast<int>(ExitCode::kRollbackFailed),
                   "the exit status is one of korvelctl's");
    KORVEL_REQUIRE(status != static_cast<int>(ExitCode::kInternal),
                   "no failure that the tool did not expect");
    const std::string error = err.str();
    if (status == static_cast<int>(ExitCode::kOk)) {
        KORVEL_REQUIRE(error.empty(), "success writes nothing to stderr");
    } else {
        KORVEL_REQUIRE(error.size() > 1 && error.find('\n') == error.size() - 1,
                       "a failure is one line on stderr");
    }
    return 0;
}
