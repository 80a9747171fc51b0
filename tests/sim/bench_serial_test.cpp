// Whatever is written loads back equal, up to the last serial: a bench is never written in a
// form the loader refuses.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "device/korvel_library.h"
#include "read_target_id.h"
#include "sim/bench.h"
#include "sim/bench_json.h"
#include "sim/unit_fault.h"
#include "sim/unit_model.h"
#include "temp_bench.h"
#include "tool_run.h"

namespace {

using korvel::sim::Bench;
using korvel::sim::BenchUnit;
using korvel::sim::UnitModel;

// Checks that a bench stays loadable after it is written, first at the end of the serial range and
// then over random content. The LastSerial tests go through the bench file with the library and
// the tool. RoundTrip stays in memory: RandomBench makes a bench, BenchToJson turns it into text,
// and BenchFromJson has to give the same units and next serial back. Each seed gets its own
// generator, so a seed named in a failure can be run alone.
constexpr const char* kLastSerialBench =
    R"({"units": [{"model": "rimo", "serial": 4294967295}, {"model": "selk"}]})";

TEST(LastSerial, ABenchThatUsedItStaysReadableAfterEveryWrite) {
    TempBench bench;
    bench.Write(R"({"units": [{"model": "rimo", "serial": 4294967295}]})");
    KorvelHandle rimo = Korvel_Connect(0);
    ASSERT_NE(rimo, nullptr);
    ASSERT_EQ(Korvel_WriteTargetID(rimo, "FIRST"), 0);
    // The first write saved a bench with no serial left, so this one answers 0 only if that saved
    // form loads again.
    EXPECT_EQ(Korvel_WriteTargetID(rimo, "SECOND"), 0);
    EXPECT_EQ(ReadTargetId(Korvel_Connect(0)), "SECOND");
    ToolRun list = RunTool({"list"});
    EXPECT_EQ(list.exit_code, 0) << list.err;
}

TEST(LastSerial, ANewUnitIsRefusedAndTheBenchKept) {
    TempBench bench;
    bench.Write(kLastSerialBench);
    // The loader gives the unit without a serial the next one; none is left.
    ToolRun refused = RunTool({"list"});
    EXPECT_EQ(refused.exit_code, 5);
    EXPECT_NE(refused.err.find("serial"), std::string::npos) << refused.err;

    bench.Write(R"({"units": [{"model": "rimo", "serial": 4294967295}]})");
    ASSERT_EQ(RunTool({"list"}).exit_code, 0);
    const std::string before = bench.Bytes();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"add", "selk"}, std::vector<std::string>{"reset"}}) {
        ToolRun run = RunTool(args);
        EXPECT_EQ(run.exit_code, 5) << args[0];
        EXPECT_NE(run.err.find("no serial is left for a new unit"), std::string::npos) << run.err;
        EXPECT_EQ(bench.Bytes(), before) << args[0];
    }
}

// --- round trip over random benches -------------------------------------------------------------

const std::vector<std::string> kIds = {
    "", "CAM1", "7", "Zo\xC3\xAB", "\xE6\x97\xA5\xE6\x9C\xAC", "ABCDEFGH"};
// One entry for each form a fault can take: without a count, with the smallest and largest 32-bit
// counts, a code for a function, a code at one index, and codes at both ends of the int32_t range.
const std::vector<std::string> kFaults = {"busy",
                                          "busy:1",
                                          "busy:4294967295",
                                          "wrong-mode",
                                          "unopenable",
                                          "drop-writes",
                                          "Apply=5",
                                          "ReadStatus=-7",
                                          "WriteSettingEx:3=3",
                                          "ReadSettingEx:0=2147483647",
                                          "GetDeviceCount=-2147483648"};

class RandomBench {
  public:
    explicit RandomBench(uint32_t seed) : random_(seed) {}

    Bench Make() {
        const std::size_t count = Pick(0, 12);
        // Distinct serials, the last one of the range now and then.
        std::set<uint64_t> serials;
        // The set drops duplicates, so the loop runs until enough different serials are drawn, not
        // a fixed number of times. One draw in four is among the top three serials; the others
        // cover the whole range, which keeps the loop from getting stuck once those three are
        // taken.
        while (serials.size() < count) {
            serials.insert(Pick(0, 3) == 0 ? Bench::kLastSerial - Pick(0, 2)
                                           : Pick(1, Bench::kLastSerial));
        }
        Bench::UnitList units;
        for (uint64_t serial : serials) units.push_back(Unit(serial));
        // The set yields its serials in rising order; shuffling makes the round trip prove that
        // unit order does not depend on them.
        std::shuffle(units.begin(), units.end(), random_);
        const uint64_t highest = serials.empty() ? 0 : *serials.rbegin();
        // The next serial must lie above every used one. Without units it starts at 1; if the
        // highest is kLastSerial, both bounds are kLastSerial + 1, which means none is left.
        return Bench(std::move(units), Pick(highest + 1, Bench::kLastSerial + 1));
    }

  private:
    // Both ends are included, and low must not exceed high.
    uint64_t Pick(uint64_t low, uint64_t high) {
        return std::uniform_int_distribution<uint64_t>(low, high)(random_);
    }
    uint32_t Word() { return static_cast<uint32_t>(Pick(0, UINT32_MAX)); }

    BenchUnit Unit(uint64_t serial) {
        BenchUnit unit = BenchUnit::Fresh(static_cast<UnitModel>(Pick(0, 3)));
        unit.serial = serial;
        unit.target_id = kIds[Pick(0, kIds.size() - 1)];
        for (uint32_t& word : unit.words) word = Word();
        for (uint8_t index = 0; index < unit.words.size(); ++index) {
            if (Pick(0, 1) == 1) unit.pending[index] = Word();
        }
        // Only a model with presets can hold another preset number than its 1.
        if (korvel::sim::HasPreset(unit.model)) unit.preset_no = static_cast<int32_t>(Word());
        unit.status_word = Word();
        unit.release_word = Word();
        // The draws can repeat or replace each other, as busy and busy:1 do, so what is compared
        // is the list AddFault settles on.
        for (std::size_t n = Pick(0, 3); n > 0; --n) {
            unit.AddFault(korvel::sim::ParseUnitFault(kFaults[Pick(0, kFaults.size() - 1)]));
        }
        unit.latency_ms = static_cast<uint32_t>(Pick(0, 60000));
        return unit;
    }

    std::mt19937_64 random_;
};

TEST(RoundTrip, WhateverIsWrittenLoadsBackEqual) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        const Bench written = RandomBench(seed).Make();
        const std::string text = korvel::sim::BenchToJson(written);
        Bench loaded;
        try {
            loaded = korvel::sim::BenchFromJson(text);
        } catch (const std::exception& e) {
            FAIL() << "seed " << seed << ": " << e.what() << "\n" << text;
        }
        ASSERT_EQ(loaded.Units(), written.Units()) << "seed " << seed << "\n" << text;
        ASSERT_EQ(loaded.NextSerial(), written.NextSerial()) << "seed " << seed;
    }
}

}  // namespace
