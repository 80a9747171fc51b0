// A bench and a profile in a folder whose name is no ASCII, as under C:\Users\Jürgen\ or a
// Japanese one: every file lands under that very name, whatever the system's code page.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/utf8_path.h"
#include "cli/text_file.h"
#include "scratch_folder.h"
#include "sim/bench_location.h"
#include "sim/bench_store.h"
#include "sim/call_log.h"

namespace {

// UTF-8, as every path is in the program.
constexpr const char* kFolderName = "J\xC3\xBCrgen/\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";

// Looks at the folder's direct entries and gives their names in UTF-8, so comparisons do not
// depend on the code page. A set, because directory_iterator returns entries in no fixed order.
std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(korvel::base::Utf8Of(entry.path().filename()));
    }
    return names;
}

TEST(UnicodeFolder, HoldsTheBenchItsLockAndItsCallLog) {
    ScratchFolder folder(kFolderName);
    const korvel::sim::BenchStore store(folder.Path() / "bench.json");
    store.Update([](korvel::sim::Bench& bench) {
        korvel::sim::BenchUnit unit = korvel::sim::BenchUnit::Fresh(korvel::sim::UnitModel::kSelk);
        // Six bytes, since the last letter takes two, and so within the limit of eight for a
        // target ID.
        unit.target_id = "CAM-\xC3\xBC";
        bench.Add(unit);
        return true;
    });
    const korvel::sim::CallLog log(korvel::sim::LogPathFor(store.Path()));
    log.Append({{"call", "Korvel_Apply"}});

    // Reaches the same file by a path rebuilt from UTF-8 text. If the conversion altered the name,
    // this store would not find the unit added above.
    const korvel::sim::BenchStore again(
        korvel::base::PathFromUtf8(korvel::base::Utf8Of(folder.Path()) + "/bench.json"));
    // The four default units and the one added.
    ASSERT_EQ(again.Read()->Units().size(), 5u);
    EXPECT_EQ(again.Read()->Units().back().target_id, "CAM-\xC3\xBC");
    ASSERT_EQ(log.Entries().size(), 1u);
    // The whole set is compared, so a file stored under a garbled name or left over fails the test
    // as well as a missing one.
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::set<std::string>{"bench.json", "bench.json.lock", "bench.json.log"}));
}

TEST(UnicodeFolder, HoldsAProfileNamedByItsUtf8Path) {
    ScratchFolder folder(kFolderName);
    const std::string profile = korvel::base::Utf8Of(folder.Path()) + "/studio \xE3\x83\x86.json";
    const std::string text = R"({"model": "rimo", "preset": 1, "fields": {}})";

    korvel::cli::WriteFileAtomically(profile, text);
    // The first call creates the file and this one has to replace it. The added newline tells the
    // two contents apart when the file is read back.
    korvel::cli::WriteFileAtomically(profile, text + "\n");

    EXPECT_EQ(korvel::cli::ReadTextFile(profile), text + "\n");
    // A temporary file left behind by either write would appear here as a second name.
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"studio \xE3\x83\x86.json"}));
}

}  // namespace
