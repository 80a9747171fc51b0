#include "sim/tool_exit_status.h"

#include "base/file_error.h"
#include "sim/bench.h"
#include "sim/bench_error.h"
#include "sim/tool_error.h"

namespace korvel::sim {

namespace {

template <typename Error>
bool Is(const std::exception& error) {
    return dynamic_cast<const Error*>(&error) != nullptr;
}

}  // namespace

base::ExitCode ExitCodeOf(const std::exception& error) {
    if (const auto* refusal = dynamic_cast<const ToolError*>(&error)) return refusal->Code();
    if (Is<BenchError>(error) || Is<BenchPathError>(error) || Is<BenchBusy>(error) ||
        Is<SerialsUsedUp>(error) || Is<base::FileError>(error)) {
        return base::ExitCode::kFile;
    }
    return base::ExitCode::kInternal;
}

}  // namespace korvel::sim
