#ifndef KORVEL_UI_CONTROL_STYLE_H
#define KORVEL_UI_CONTROL_STYLE_H

#include <cstdint>

namespace korvel::ui {

enum class ControlKind : uint8_t {
    kStatic,
    kPushButton,
    kComboBox,
    kEdit,
    kRadioButton,
    kCheckBox,
    kGroupBox,
    kUpDown,
    kTabControl,
};

// Control style bits, as a template states them.
enum Style : uint32_t {
    kVisible = 1u << 0,
    kTabStop = 1u << 1,
    kGroup = 1u << 2,  // starts a group: radio buttons up to the next one belong together
    kBorder = 1u << 3,
    kVScroll = 1u << 4,
    kDropDownList = 1u << 5,  // combo box without edit field
    kDropDown = 1u << 6,      // combo box with edit field
    kSort = 1u << 7,
    kReadOnly = 1u << 8,
    kCenter = 1u << 9,
    kAutoHScroll = 1u << 10,
    kNumber = 1u << 11,  // digits only
    kStaticEdge = 1u << 12,
    kAutoRadioButton = 1u << 13,
    kAutoCheckBox = 1u << 14,
    kDefPushButton = 1u << 15,
    kLeft = 1u << 16,
    kHorz = 1u << 17,  // up-down control with left and right arrows
    kArrowKeys = 1u << 18,
    kAutoBuddy = 1u << 19,  // takes the control before it as its buddy
    kAlignRight = 1u << 20,
    kSetBuddyInt = 1u << 21,  // writes its position into the buddy as a number
};
using Styles = uint32_t;

// Window style bits of a dialog template.
enum DialogStyle : uint32_t {
    kPopup = 1u << 0,
    kChild = 1u << 1,
    kDialogVisible = 1u << 2,
    kCaption = 1u << 3,
    kModalFrame = 1u << 4,
    kSetFont = 1u << 5,
    kFixedSys = 1u << 6,
    kSysMenu = 1u << 7,
    kMinimizeBox = 1u << 8,
    kMaximizeBox = 1u << 9,
    kAppWindow = 1u << 10,  // extended style: has a taskbar button
    kControlParent = 1u << 11,
};
using DialogStyles = uint32_t;

}  // namespace korvel::ui

#endif
