// apply --rollback on a unit that stops answering reads once the new words took effect: neither
// the read-back nor the rollback's own can show the old words. That is the loudest line and the
// exit status, above another unit's plain failure. In process, on the scripted fake, so the
// failure lands between exactly the calls it should.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/korvelctl.h"
#include "device/korvel_contract.h"
#include "tests/fake/fake_library.h"

namespace korvel::cli {
namespace {

using fake::FakeLibrary;
using fake::FakeUnit;

FakeUnit Selk(const char* target_id) {
    FakeUnit unit;
    unit.model_type = kSelkModel;
    unit.target_id = target_id;
    unit.words[0] = 0xFFFF;
    return unit;
}

TEST(RollbackFailedTest, IsTheLoudestLineAndExitStatus) {
    FakeLibrary& library = FakeLibrary::Instance();
    library.Reset();
    library.units = {Selk("DESK-A"), Selk("DESK-B")};
    // Settings reads in order: DESK-A's first (busy), then DESK-B's first (answered), its
    // read-back and the read after the rollback (both failing).
    library.results = {{"ReadSettingEx", std::nullopt, kBusy, 0, 1},
                       {"ReadSettingEx", std::nullopt, kInternalError, 2}};
    std::ostringstream out;
    std::ostringstream err;

    const int status =
        RunKorvelctl({"apply", "-m", "selk", "--all", "--rollback", "Reference=1"}, out, err);

    EXPECT_EQ(status, 9) << err.str();
    const std::string failed =
        "ROLLBACK FAILED: the read-back failed: Internal error.; then the old words 0x0000ffff "
        "could not be restored: reading the unit again failed: Internal error.";
    // A unit that failed before anything was written prints only its part of the error line.
    EXPECT_EQ(out.str(), "DESK-B  " + failed + "\n");
    EXPECT_EQ(
        err.str(),
        "korvelctl: 2 of 2 units failed: DESK-A: Target device is busy.; DESK-B: " + failed + "\n");
    // The old words went back and were applied on DESK-B; DESK-A was never written.
    const std::vector<std::string> writes{"WriteSettingEx(#1,0,0xfffe)", "Apply(#1)",
                                          "WriteSettingEx(#1,0,0xffff)", "Apply(#1)"};
    std::vector<std::string> seen;
    for (const std::string& call : library.calls) {
        if (call.starts_with("WriteSettingEx") || call.starts_with("Apply")) seen.push_back(call);
    }
    EXPECT_EQ(seen, writes);
}

}  // namespace
}  // namespace korvel::cli
