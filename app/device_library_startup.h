#ifndef KORVEL_APP_DEVICE_LIBRARY_STARTUP_H
#define KORVEL_APP_DEVICE_LIBRARY_STARTUP_H

#include "ui/message_box.h"

namespace korvel::app {

// Loads the device library before the window opens. A library that cannot be used is
// explained in a message box (and on standard error) instead, and no window opens.
bool LoadDeviceLibraryOrExplain(ui::MessageBox& message_box);

// KorvelCtrl's exit status when it could not use the device library.
inline constexpr int kLibraryUnusableExit = 2;

}  // namespace korvel::app

#endif
