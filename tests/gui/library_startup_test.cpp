/*
 * Checks what the user is told when the device library cannot be used at start-up. Each case
 * points KORVEL_LIBRARY at one fixture, runs the loader with a recording message box, and compares
 * the beginning of the one critical message. The environment belongs to the whole process, so the
 * variable is set before the load and removed after each case.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/device_library_startup.h"
#include "tests/gui/recording_message_box.h"
#include "tests/loader/fixture_paths.h"
#include "tests/support/environment.h"

namespace {

struct StartupCase {
    const char* name;
    // The fixture to load, as FixturePath takes it.
    std::string variant;
    // How the message goes on after its fixed first sentence. It is a beginning only; what follows
    // it is not compared.
    std::string expected;
};

// Named in the test log by its case, not its bytes.
void PrintTo(const StartupCase& c, std::ostream* out) {
    *out << c.name;
}

class LibraryStartupTest : public testing::TestWithParam<StartupCase> {
  protected:
    // Runs even when an assertion ended the test early, so the path never leaks into a later test.
    void TearDown() override { korvel::test::UnsetEnv("KORVEL_LIBRARY"); }
};

// The window never opens: one message box says what is wrong with the library.
TEST_P(LibraryStartupTest, UnusableLibraryIsExplainedInAMessageBox) {
    korvel::test::SetEnv("KORVEL_LIBRARY", korvel::test::FixturePath(GetParam().variant));
    korvel::ui::RecordingMessageBox box;
    EXPECT_FALSE(korvel::app::LoadDeviceLibraryOrExplain(box));
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].caption.toStdString(), "KorvelCtrl");
    EXPECT_EQ(box.Shown()[0].icon, korvel::ui::MessageIcon::kCritical);
    const std::string text = box.Shown()[0].text.toStdString();
    // rfind with position 0 can only match at the very start, so a result of 0 means that the text
    // begins with this prefix.
    EXPECT_EQ(text.rfind("KorvelCtrl cannot use the device library.\n\n" + GetParam().expected, 0),
              0u)
        << text;
}

// A std::string rather than the bare literal, so that + can join it to the texts below.
const std::string kFile = KORVEL_FIXTURE_FILE;

std::vector<StartupCase> StartupCases() {
    std::vector<StartupCase> cases{
        {"FunctionMissing", "without_apply",
         kFile + " lacks 1 of the twelve device functions: Korvel_Apply ("},
        {"NotALibrary", "text", kFile + " is not a library"},
        {"Missing", "none", "The device library named by KORVEL_LIBRARY ("},
    };
#ifdef KORVEL_OTHER_WIDTH_FIXTURE
#ifdef _WIN32
    // Literals join only with literals, so KORVEL_TEST_VERSION has to be a quoted string.
    const std::string advice = "use KorvelCtrl-" KORVEL_TEST_VERSION "-win32.zip (";
#else
    const std::string advice = "use a 64-bit build of the library, or a 32-bit KorvelCtrl (";
#endif
    // Added only where the build provides such a fixture. The expected text takes the test program
    // itself to be 64-bit.
    cases.push_back({"OtherWidth", "other_width",
                     kFile + " is a 32-bit library and this KorvelCtrl is 64-bit: " + advice});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LibraryStartupTest, testing::ValuesIn(StartupCases()),
                         [](const testing::TestParamInfo<StartupCase>& info) {
                             return info.param.name;
                         });

}  // namespace
