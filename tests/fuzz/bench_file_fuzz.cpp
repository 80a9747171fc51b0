// The bench-file loader on any text: it gives a bench or a BenchFormatError and nothing else
// (any other exception ends the run), and a bench it gives is written and read back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sim/bench.h"
#include "sim/bench_format_error.h"
#include "sim/bench_json.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using korvel::sim::Bench;
using korvel::sim::UnitModel;

void CheckError(const korvel::sim::BenchFormatError& error, std::string_view text) {
    KORVEL_REQUIRE(std::string_view(error.what()).size() > 0, "an error says what is wrong");
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    KORVEL_REQUIRE(error.Line() <= lines, "an error's line lies in the text");
    KORVEL_REQUIRE((error.Line() == 0) == (error.Column() == 0),
                   "an error has both line and column or neither");
}

// What the library's connects rely on: serials unique and below the next one, and every unit
// found by serial and listed under its model at its index.
void CheckIndexes(const Bench& bench) {
    std::size_t listed = 0;
    for (int32_t type = 0; type < korvel::kModelCount; ++type) {
        const auto& positions = bench.UnitsOf(static_cast<UnitModel>(type));
        listed += positions.size();
        for (std::size_t index = 0; index < positions.size(); ++index) {
            KORVEL_REQUIRE(bench.Units().at(positions[index]).model == static_cast<UnitModel>(type),
                           "a model's list holds only its units");
            KORVEL_REQUIRE(bench.IndexInModel(positions[index]) == index,
                           "a unit's index is its place in its model's list");
        }
    }
    KORVEL_REQUIRE(listed == bench.Units().size(), "every unit is listed under its model");
    for (std::size_t position = 0; position < bench.Units().size(); ++position) {
        const uint64_t serial = bench.Units()[position].serial;
        KORVEL_REQUIRE(serial != 0 && serial < bench.NextSerial(), "serials lie below the next");
        KORVEL_REQUIRE(bench.FindSerial(serial) == position, "a serial finds its unit");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Bench> bench;
    try {
        bench = korvel::sim::BenchFromJson(text);
    } catch (const korvel::sim::BenchFormatError& error) {
        CheckError(error, text);
        return 0;
    }
    CheckIndexes(*bench);

    const std::string written = korvel::sim::BenchToJson(*bench);
    const Bench again = korvel::sim::BenchFromJson(written);
    KORVEL_REQUIRE(again.Units() == bench->Units(), "a written bench reads back the same units");
    KORVEL_REQUIRE(again.NextSerial() == bench->NextSerial(),
                   "a written bench keeps its next serial");
    KORVEL_REQUIRE(korvel::sim::BenchToJson(again) == written, "writing a bench is stable");
    return 0;
}
