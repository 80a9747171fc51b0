#include "app/device_library_startup.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "device/library_loader.h"
#include "ui/utf8_text.h"

namespace korvel::app {

bool LoadDeviceLibraryOrExplain(ui::MessageBox& message_box) {
    const korvel::LibraryLoad load = korvel::LoadDeviceLibrary(
        {"KorvelCtrl", std::nullopt, "KORVEL_LIBRARY=FILE in the environment"});
    if (load.library) return true;
    std::fprintf(stderr, "KorvelCtrl: %s\n", load.diagnosis.c_str());
    // A sentence of its own in the box: "the device library ..." starts with a capital, a file
    // name as it is spelt.
    std::string text = load.diagnosis;
    if (text.starts_with("the ")) text[0] = 'T';
    ui::MessageBoxRequest request;
    request.caption = QStringLiteral("KorvelCtrl");
    request.icon = ui::MessageIcon::kCritical;
    request.text = QStringLiteral("KorvelCtrl cannot use the device library.\n\n") +
                   ui::FromUtf8(text) + QStringLiteral(".");
    message_box.Show(request);
    return false;
}

}  // namespace korvel::app
