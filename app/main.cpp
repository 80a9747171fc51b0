#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "app/device_library_startup.h"
#include "app/korvel_ctrl_app.h"
#include "app/program_options.h"
#include "ui/qt_message_box.h"

namespace {

// Without a display Qt aborts; say instead how to run the program. Windows always has one,
// and no DISPLAY variable.
bool HasDisplay([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    return true;
#else
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) return true;
    }
    return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<std::string> text = korvel::app::InformationAskedFor(argc, argv)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    if (!HasDisplay(argc, argv)) {
        std::fputs(
            "KorvelCtrl: no display (DISPLAY and WAYLAND_DISPLAY are unset); run it in a desktop "
            "session, or headless with: xvfb-run -a KorvelCtrl\n",
            stderr);
        return 1;
    }
    CKorvelCtrlApp app(argc, argv);
    korvel::ui::QtMessageBox message_box;
    if (!korvel::app::LoadDeviceLibraryOrExplain(message_box))
        return korvel::app::kLibraryUnusableExit;
    // The main window runs to its end inside InitInstance; no event loop follows it.
    app.InitInstance();
    return 0;
}
