/*
 * Names the numbers that tie a dialog's controls to the code that exchanges and handles them. An
 * id is unique only within its own namespace: 1012 is the Read button in the main window but a
 * settings combo box on the Selk page. Code must therefore take ids from the namespace of the
 * dialog it works on, as the pages do through their ids alias.
 */
#ifndef KORVEL_RES_CONTROL_IDS_H
#define KORVEL_RES_CONTROL_IDS_H

// Control ids of the dialog templates, by dialog.
namespace korvel::res {

namespace main_ids {
inline constexpr int kTabCtrl = 1002;
inline constexpr int kRead = 1012;
inline constexpr int kApply = 1015;
inline constexpr int kStatus = 1014;
inline constexpr int kVersion = 1013;
inline constexpr int kExit = 2;  // the dialog's cancel command
inline constexpr int kSetId = 1016;
inline constexpr int kGetId = 1017;
}  // namespace main_ids

namespace rimo_ids {
inline constexpr int kVideoInputMode = 1007;
inline constexpr int kAudioInputMode = 1008;
// This box and the next change their items with the video input mode; their captions are the
// statics 1049 and 1050.
inline constexpr int kSetupOrPeak = 1009;
inline constexpr int kComponentOrRetiming = 1010;
inline constexpr int kReference = 1011;
inline constexpr int kAudioInputLevel = 1012;
inline constexpr int kUpConvertMode = 1013;
inline constexpr int kDisplayMode = 1014;
inline constexpr int kImageEnhance = 1015;
inline constexpr int kStreamClean = 1016;
inline constexpr int kSdi3GMapping = 1017;
inline constexpr int kRgbRangeAdjust = 1018;
inline constexpr int kRetimingEnable = 1019;
inline constexpr int kRefIndicator = 1028;
inline constexpr int kVideoIndicator = 1029;
inline constexpr int kAudioIndicator = 1030;
inline constexpr int kPllIndicator = 1031;
// Data exchange names only this first button and works with an index into the group, so the three
// must stay together in order: 1043 is index 1 and 1044 is index 2.
inline constexpr int kPreset1 = 1042;
inline constexpr int kPreset2 = 1043;
inline constexpr int kPreset3 = 1044;
inline constexpr int kHPositionEdit = 1046;
inline constexpr int kHPositionSpin = 1047;
inline constexpr int kSetupCaption = 1049;
inline constexpr int kComponentCaption = 1050;
inline constexpr int kPresetBox = 1051;
// The target id box has a different number on each of the four pages, 1056 to 1059, so each page
// hands its own to the base class.
inline constexpr int kTargetIdBox = 1056;
}  // namespace rimo_ids

namespace selk_ids {
inline constexpr int kReference = 1011;
inline constexpr int kInput = 1012;
inline constexpr int kSdi3GMapping = 1013;
inline constexpr int kAnalogVideoSd = 1014;
inline constexpr int kSdSetupLevel = 1015;
inline constexpr int kComponentLevel = 1016;
inline constexpr int kAudioChannel = 1017;
inline constexpr int kAudioOutputLevel = 1018;
inline constexpr int kOperationModeAspect = 1019;
// The order of the indicators varies by page: AUDIO comes before VIDEO here but after it on the
// Rimo page. Pass them by name rather than counting up from the first.
inline constexpr int kRefIndicator = 1030;
inline constexpr int kAudioIndicator = 1031;
inline constexpr int kVideoIndicator = 1032;
inline constexpr int kPllIndicator = 1033;
inline constexpr int kTargetIdBox = 1057;
}  // namespace selk_ids

namespace tarn_ids {
inline constexpr int kStructure3D = 1013;
inline constexpr int kFlagDisable3D = 1014;
inline constexpr int kWideScreenFlagSd = 1015;
inline constexpr int kProgressiveFlagSd = 1016;
inline constexpr int kAudioChannel = 1017;
inline constexpr int kChannelSelect = 1018;
inline constexpr int kRefIndicator = 1034;
inline constexpr int kVideoIndicator = 1035;
inline constexpr int kAudioIndicator = 1036;
inline constexpr int kPllIndicator = 1037;
inline constexpr int kCh1VerticalFlip = 1048;
inline constexpr int kCh1HorizontalFlip = 1049;
inline constexpr int kCh2VerticalFlip = 1050;
inline constexpr int kCh2HorizontalFlip = 1051;
inline constexpr int kTargetIdBox = 1058;
}  // namespace tarn_ids

namespace ulvo_ids {
inline constexpr int kHdFormat = 1012;
inline constexpr int kTestPattern = 1013;
inline constexpr int kSdSetupLevel = 1014;
inline constexpr int kLineA = 1015;
inline constexpr int kLineB = 1016;
inline constexpr int kLineC = 1017;
// 1018 here, but 1011 on the Rimo and Selk pages.
inline constexpr int kReference = 1018;
inline constexpr int kOutputFormat = 1021;
inline constexpr int kTestPatternEdit = 1022;
// The page binds this control and reads the number from it, not from the edit 1022.
inline constexpr int kTestPatternSpin = 1023;
inline constexpr int kRefIndicator = 1038;
inline constexpr int kVideoIndicator = 1039;
inline constexpr int kAudioIndicator = 1040;
inline constexpr int kPllIndicator = 1041;
inline constexpr int kTargetIdBox = 1059;
}  // namespace ulvo_ids

}  // namespace korvel::res

#endif
