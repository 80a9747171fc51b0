/*
 * Loads the fixture libraries into the test process and checks either the description of what was
 * installed or the diagnosis of what went wrong. A successful load fills a table that the
 * korvel::library functions call through; ExpectWorkingCalls drives that table, and the failure
 * tests check that an earlier table still answers. The table and the environment variables belong
 * to the whole process, so the fixture class clears the variables before and after each test.
 * Where calling conventions differ, the tests also cover the ways one is settled: decorated names,
 * KORVEL_LIBRARY_CALLS, or a first call.
 */
#include "device/library_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "base/shared_library.h"
#include "device/calling_convention_probe.h"
#include "device/library_calls.h"
#include "tests/loader/fixture_paths.h"
#include "tests/support/environment.h"
#include "tests/support/temp_folder.h"

namespace {

using korvel::CallingConvention;
using korvel::LibraryLoad;
using korvel::test::FixturePath;

// Loads a file as though --library had named it. The first member is the program name that a width
// mismatch quotes in its message.
LibraryLoad Load(const std::string& path) {
    return korvel::LoadDeviceLibrary({"korvel_loader_tests", path, {}});
}

// A write, an apply and a read back through the installed table: with the wrong convention the
// stack would drift by each call's arguments and the loop would not survive.
void ExpectWorkingCalls() {
    uint32_t count = 0;
    ASSERT_EQ(korvel::library::GetDeviceCount(0, &count), 0);
    EXPECT_EQ(count, 1u);
    // Model 2, whose ID in the fixture is FIX2, so the ID read below also proves that the model
    // number arrived intact.
    KorvelHandle unit = korvel::library::Connect(2);
    ASSERT_NE(unit, nullptr);
    char id[9] = {};
    ASSERT_EQ(korvel::library::ReadTargetID(unit, id), 0);
    EXPECT_STREQ(id, "FIX2");
    // The value changes on every round, from 3 up to 600, so a stale word left by the previous
    // round cannot pass. The fixture shows a written word to readers only after Apply, so all
    // three calls must work.
    for (uint32_t word = 1; word <= 200; ++word) {
        ASSERT_EQ(korvel::library::WriteSettingEx(unit, 0, word * 3), 0);
        ASSERT_EQ(korvel::library::Apply(unit), 0);
        uint32_t read = 0;
        ASSERT_EQ(korvel::library::ReadSettingEx(unit, 0, &read), 0);
        ASSERT_EQ(read, word * 3);
    }
}

// Gives every test a known start: neither variable that steers the loader is set, whatever the
// shell running the tests has exported.
class LibraryLoaderTest : public testing::Test {
  protected:
    void SetUp() override {
        korvel::test::UnsetEnv("KORVEL_LIBRARY");
        korvel::test::UnsetEnv("KORVEL_LIBRARY_CALLS");
    }
    // The same clearing runs afterwards, so a variable set by one test cannot steer the next.
    void TearDown() override { SetUp(); }
};

TEST_F(LibraryLoaderTest, WorkingLibraryIsInstalledAndDescribed) {
    const LibraryLoad load = Load(FixturePath("cdecl"));
    // The members below are reached through load.library, so the test must stop here if the load
    // failed; the diagnosis then says why.
    ASSERT_TRUE(load.library) << load.diagnosis;
    EXPECT_TRUE(std::filesystem::path(load.library->path).is_absolute());
    EXPECT_EQ(load.library->origin, "--library");
    EXPECT_EQ(load.library->bits, korvel::test::kProgramBits);
    EXPECT_EQ(load.library->convention, CallingConvention::kCdecl);
    // Plain exported names do not reveal the convention, so where two exist it is found by a trial
    // call. Elsewhere there is nothing to settle and no origin is given.
    EXPECT_EQ(load.library->convention_origin,
              korvel::CallingConventionsDiffer() ? "a first call of Korvel_GetDeviceCount" : "");
    // The cdecl fixture exports undecorated names, so each symbol found must equal the function's
    // own name.
    for (std::size_t i = 0; i < korvel::kLibraryFunctionCount; ++i) {
        EXPECT_EQ(load.library->symbols[i], korvel::kLibraryFunctionNames[i].name);
    }
    // The loader also remembers the library for the whole process, and it must be the one just
    // returned.
    EXPECT_EQ(korvel::LoadedDeviceLibrary()->path, load.library->path);
    ExpectWorkingCalls();
}

// The expected text may stand anywhere in the diagnosis, unlike a prefix, because some messages
// begin with a path that depends on the machine.
struct DiagnosisCase {
    const char* name;
    std::string path;
    std::string expected;
};

// Named in the test log by its case, not its bytes.
void PrintTo(const DiagnosisCase& c, std::ostream* out) {
    *out << c.name;
}

// Deriving from LibraryLoaderTest brings in the clearing of the environment; the second base
// supplies the case.
class LibraryDiagnosisTest : public LibraryLoaderTest,
                             public testing::WithParamInterface<DiagnosisCase> {};

// A library that cannot be used is named with what is wrong, and the table in use stays.
TEST_P(LibraryDiagnosisTest, SaysWhatIsWrongAndKeepsTheTableInUse) {
    // A working library goes in first, so that there is a table for the failed load to leave
    // alone.
    ASSERT_TRUE(Load(FixturePath("cdecl")).library);
    const LibraryLoad load = Load(GetParam().path);
    EXPECT_FALSE(load.library);
    EXPECT_NE(load.diagnosis.find(GetParam().expected), std::string::npos) << load.diagnosis;
    uint32_t count = 0;
    // The call goes through the table installed by the first load, and would fail if the second
    // load had cleared or half replaced it.
    EXPECT_EQ(korvel::library::GetDeviceCount(1, &count), 0);
}

const std::string kFile = KORVEL_FIXTURE_FILE;

// The list is built by a function because some cases exist only on certain platforms or in builds
// that have a library of the other width.
std::vector<DiagnosisCase> DiagnosisCases() {
    std::vector<DiagnosisCase> cases{
        {"FunctionMissing", FixturePath("without_apply"),
         kFile + " lacks 1 of the twelve device functions: Korvel_Apply ("},
        {"Text", FixturePath("text"),
         kFile + " is not a library: it is neither an ELF nor a PE file ("},
        {"Missing", FixturePath("none"), ") does not exist"},
        {"Folder", std::string(KORVEL_FIXTURES) + "/cdecl", "cdecl is a folder ("},
#ifndef _WIN32
        {"Device", "/dev/zero", "zero is not a regular file (/dev/zero)"},
#endif
    };
#ifdef KORVEL_OTHER_WIDTH_FIXTURE
#ifdef _WIN32
    // The advice differs by platform: on Windows it names the package to use, elsewhere it asks
    // for a library or program of matching width.
    const std::string advice = "use KorvelCtrl-" KORVEL_TEST_VERSION "-win32.zip (";
#else
    const std::string advice =
        "use a 64-bit build of the library, or a 32-bit korvel_loader_tests (";
#endif
    cases.push_back(
        {"OtherWidth", FixturePath("other_width"),
         kFile + " is a 32-bit library and this korvel_loader_tests is 64-bit: " + advice});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LibraryDiagnosisTest, testing::ValuesIn(DiagnosisCases()),
                         [](const testing::TestParamInfo<DiagnosisCase>& info) {
                             return info.param.name;
                         });

// The header is right but the rest is cut off, as a broken download leaves a file.
TEST_F(LibraryLoaderTest, TruncatedLibraryCannotBeLoaded) {
    korvel::test::TempFolder folder("korvel-loader");
    const auto damaged = folder.Path() / KORVEL_FIXTURE_FILE;
    std::filesystem::copy_file(FixturePath("cdecl"), damaged);
    // 700 bytes keep the header at the start of the file, so its format is still recognised and
    // the failure has to come from the missing rest.
    std::filesystem::resize_file(damaged, 700);
    const LibraryLoad load = Load(damaged.string());
    EXPECT_FALSE(load.library);
    // Read as cut short from its headers here; refused by the system's loader on Windows.
    EXPECT_NE(load.diagnosis.find(" damaged"), std::string::npos) << load.diagnosis;
}

TEST_F(LibraryLoaderTest, CommandLineBeatsVariableWhichReplacesTheDefaultPlaces) {
    // With no path given and the variable cleared by SetUp, only the default places remain.
    const auto defaults = korvel::LibraryPlaces({"p", std::nullopt, {}});
#ifdef _WIN32
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].origin, "the program's folder");
#else
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults[0].origin, "the package's folder");
    EXPECT_EQ(defaults[1].origin, "the build tree");
#endif
    // Once the variable is set, its path is the only place left: the defaults are not kept as a
    // fallback.
    korvel::test::SetEnv("KORVEL_LIBRARY", "/from/variable");
    const auto variable = korvel::LibraryPlaces({"p", std::nullopt, {}});
    ASSERT_EQ(variable.size(), 1u);
    EXPECT_EQ(variable[0].path, "/from/variable");
    EXPECT_EQ(variable[0].origin, "KORVEL_LIBRARY");
    // The variable is still set at this point, so the single --library entry proves that the
    // command line wins over it.
    const auto chosen = korvel::LibraryPlaces({"p", std::string("/chosen"), {}});
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].origin, "--library");
}

// No file where a test program sits: every default place is named, and how to choose another.
TEST_F(LibraryLoaderTest, NotFoundNamesEveryPlaceLookedAt) {
    // The third member is the wording for how to choose another file, which the message repeats at
    // its end.
    const LibraryLoad load = korvel::LoadDeviceLibrary({"p", std::nullopt, "KORVEL_LIBRARY=FILE"});
    ASSERT_FALSE(load.library);
    EXPECT_EQ(load.diagnosis.find("the device library was not found; looked for "), 0u)
        << load.diagnosis;
    // The places are asked for again instead of being written out, so the check holds on each
    // platform whatever its defaults are.
    for (const korvel::LibraryPlace& place : korvel::LibraryPlaces({"p", std::nullopt, {}})) {
        EXPECT_NE(load.diagnosis.find(place.path + " (" + place.origin + ")"), std::string::npos)
            << load.diagnosis;
    }
    EXPECT_NE(load.diagnosis.find("; name another file with KORVEL_LIBRARY=FILE"),
              std::string::npos);
}

// Symbols looked up by name from a library already loaded, offered under other names.
struct Renamed {
    void* library;
    std::map<std::string, std::string> names;  // offered name -> the library's own
    // Lets the object be passed as the loader's symbol lookup. A name that is not in the map gives
    // null, just as a symbol absent from a real library would.
    void* operator()(const std::string& name) const {
        const auto found = names.find(name);
        return found == names.end() ? nullptr
                                    : korvel::base::SharedLibrarySymbol(library, found->second);
    }
};

void* OpenFixture(const std::string& variant) {
    const korvel::base::OpenedLibrary opened =
        korvel::base::OpenSharedLibrary(FixturePath(variant));
    // A failed open is recorded here but does not stop the test, so the caller checks the returned
    // handle for null before using it.
    EXPECT_NE(opened.handle, nullptr) << opened.error;
    return opened.handle;
}

// "_Korvel_Apply@4" is how Microsoft's tools export a stdcall function; an ELF file cannot hold
// that name, so the stdcall fixture's functions are offered under it.
Renamed Decorated(void* library, bool leading_underscore) {
    Renamed renamed{library, {}};
    for (const auto& function : korvel::kLibraryFunctionNames) {
        const std::string name(function.name);
        // Each decorated name maps back to the plain one. Korvel_Connect takes a single four-byte
        // argument, so it is offered as Korvel_Connect@4, or _Korvel_Connect@4 with the
        // underscore.
        renamed.names[(leading_underscore ? "_" : "") + name + "@" +
                      std::to_string(function.argument_bytes_x86)] = name;
    }
    return renamed;
}

TEST_F(LibraryLoaderTest, DecoratedNamesMeanStdcallOn32BitX86Only) {
    // The stdcall fixture is needed only where the conventions differ; elsewhere the cdecl one
    // serves, since its functions are not reached under these names.
    const std::string variant = korvel::CallingConventionsDiffer() ? "stdcall" : "cdecl";
    void* library = OpenFixture(variant);
    ASSERT_NE(library, nullptr);
    // Both spellings, with and without the leading underscore, must be understood.
    for (const bool underscore : {true, false}) {
        // Enters the loader after the file has been found and opened, with the lookup above in
        // place of the library's own symbol table.
        const LibraryLoad load = korvel::InstallResolvedLibrary(
            {"decorated", "test"}, korvel::test::kProgramBits, Decorated(library, underscore));
        if (!korvel::CallingConventionsDiffer()) {
            // Elsewhere there is one convention, and names are never decorated.
            EXPECT_FALSE(load.library);
            // All twelve are reported, since the lookup knows only decorated names and the loader
            // asks for plain ones here.
            EXPECT_NE(load.diagnosis.find("lacks 12 of the twelve"), std::string::npos);
            continue;
        }
        ASSERT_TRUE(load.library) << load.diagnosis;
        EXPECT_EQ(load.library->convention, CallingConvention::kStdcall);
        EXPECT_EQ(load.library->convention_origin, "its decorated names");
        EXPECT_EQ(load.library->symbols[0], underscore ? "_Korvel_Connect@4" : "Korvel_Connect@4");
        ExpectWorkingCalls();
    }
}

// One way of settling the convention: the fixture to load, the user's setting if there is one, and
// the convention and origin that must be reported.
struct ConventionCase {
    const char* name;
    const char* variant;
    const char* setting;  // KORVEL_LIBRARY_CALLS, or null
    CallingConvention expected;
    const char* origin;
};

// Named in the test log by its case, not its bytes.
void PrintTo(const ConventionCase& c, std::ostream* out) {
    *out << c.name;
}

class CallingConventionTest : public LibraryLoaderTest,
                              public testing::WithParamInterface<ConventionCase> {};

// Plain names: the first harmless call tells the conventions apart, unless the user says.
TEST_P(CallingConventionTest, SettledAndUsedForEveryCall) {
    // With a single convention there is nothing to tell apart, so the test is skipped and not
    // counted as passed.
    if (!korvel::CallingConventionsDiffer()) GTEST_SKIP() << "one calling convention here";
    const ConventionCase& c = GetParam();
    // Must come before Load, which settles the convention; TearDown clears the setting again.
    if (c.setting != nullptr) korvel::test::SetEnv("KORVEL_LIBRARY_CALLS", c.setting);
    const LibraryLoad load = Load(FixturePath(c.variant));
    ASSERT_TRUE(load.library) << load.diagnosis;
    EXPECT_EQ(load.library->convention, c.expected);
    EXPECT_EQ(load.library->convention_origin, c.origin);
    // The reported convention could be right while the calls use the other one, so the calls are
    // made as well.
    ExpectWorkingCalls();
}

// Both fixtures appear with and without a setting. The convention is the same either way, and the
// origin shows whether it came from the trial call or from the variable.
INSTANTIATE_TEST_SUITE_P(
    PlainNames, CallingConventionTest,
    testing::Values(ConventionCase{"ProbedCdecl", "cdecl", nullptr, CallingConvention::kCdecl,
                                   "a first call of Korvel_GetDeviceCount"},
                    ConventionCase{"ProbedStdcall", "stdcall", nullptr, CallingConvention::kStdcall,
                                   "a first call of Korvel_GetDeviceCount"},
                    ConventionCase{"SetStdcall", "stdcall", "stdcall", CallingConvention::kStdcall,
                                   "KORVEL_LIBRARY_CALLS"},
                    ConventionCase{"SetCdecl", "cdecl", "cdecl", CallingConvention::kCdecl,
                                   "KORVEL_LIBRARY_CALLS"}),
    [](const testing::TestParamInfo<ConventionCase>& info) { return info.param.name; });

TEST_F(LibraryLoaderTest, UnknownConventionSettingIsRefused) {
    if (!korvel::CallingConventionsDiffer()) GTEST_SKIP() << "one calling convention here";
    korvel::test::SetEnv("KORVEL_LIBRARY_CALLS", "pascal");
    // This fixture loads without a setting, so the refusal can come only from the unknown value.
    const LibraryLoad load = Load(FixturePath("cdecl"));
    EXPECT_FALSE(load.library);
    EXPECT_NE(load.diagnosis.find("KORVEL_LIBRARY_CALLS must be cdecl or stdcall"),
              std::string::npos)
        << load.diagnosis;
}

}  // namespace
