/*
 * Describes the Selk, Tarn and Ulvo pages as table rows and offers helpers that set and read a
 * page's controls from such a row. A row ties each control id to its field layout, and the field's
 * kind decides whether the control is handled as a check box or a combo box. The settings list
 * fixes the order of the values that ControlValues returns, so expected lists in the tests have to
 * follow it.
 */
#include "tests/gui/model_page_cases.h"

#include <QCheckBox>
#include <QComboBox>

#include "models/selk_layout.h"
#include "models/tarn_layout.h"
#include "models/ulvo_layout.h"
#include "pages/dlg_tab_selk.h"
#include "pages/dlg_tab_tarn.h"
#include "pages/dlg_tab_ulvo.h"
#include "res/control_ids.h"

namespace {

namespace selk = korvel::selk;
namespace tarn = korvel::tarn;
namespace ulvo = korvel::ulvo;

// Which control shows which field, written out here rather than read from the pages' own
// tables, so that a page pairing a control with the wrong field fails.
std::vector<PageSetting> SelkSettings() {
    namespace ids = korvel::res::selk_ids;
    // The rows point at the field layouts instead of copying them, so the tests see the same kinds
    // and choices as the layout headers define. The order has to match SelkMembers.
    return {{ids::kReference, &selk::kReference},
            {ids::kInput, &selk::kInput},
            {ids::kSdi3GMapping, &selk::kSdi3GMapping},
            {ids::kAnalogVideoSd, &selk::kAnalogVideoSd},
            {ids::kSdSetupLevel, &selk::kSdSetupLevel},
            {ids::kComponentLevel, &selk::kComponentLevel},
            {ids::kAudioChannel, &selk::kAudioChannel},
            {ids::kAudioOutputLevel, &selk::kAnalogAudioOutputLevel},
            {ids::kOperationModeAspect, &selk::kOperationModeAspect}};
}

// The first six fields are lists and the four flips are flags, so this table uses both branches of
// the helpers below.
std::vector<PageSetting> TarnSettings() {
    namespace ids = korvel::res::tarn_ids;
    return {{ids::kStructure3D, &tarn::kStructure3D},
            {ids::kFlagDisable3D, &tarn::kFlagDisable3D},
            {ids::kWideScreenFlagSd, &tarn::kWideScreenFlagSd},
            {ids::kProgressiveFlagSd, &tarn::kProgressiveFlagSd},
            {ids::kAudioChannel, &tarn::kAudioChannel},
            {ids::kChannelSelect, &tarn::kChannelSelect},
            {ids::kCh1VerticalFlip, &tarn::kCh1VerticalFlip},
            {ids::kCh1HorizontalFlip, &tarn::kCh1HorizontalFlip},
            {ids::kCh2VerticalFlip, &tarn::kCh2VerticalFlip},
            {ids::kCh2HorizontalFlip, &tarn::kCh2HorizontalFlip}};
}

// The test-pattern number is not listed, since it sits in a spin box that the helpers cannot
// handle. Tests set and check it separately.
std::vector<PageSetting> UlvoSettings() {
    namespace ids = korvel::res::ulvo_ids;
    return {{ids::kReference, &ulvo::kReference},
            {ids::kHdFormat, &ulvo::kHdFormat},
            {ids::kTestPattern, &ulvo::kTestPattern},
            {ids::kSdSetupLevel, &ulvo::kSdSetupLevel},
            {ids::kLineA, &ulvo::kLineA},
            {ids::kLineB, &ulvo::kLineB},
            {ids::kLineC, &ulvo::kLineC},
            {ids::kOutputFormat, &ulvo::kOutputFormat}};
}

// The cast is unchecked, so this may only be given the page of its own row; the same holds for the
// two functions after it. The result has one entry per row of SelkSettings, nine in all.
std::vector<int> SelkMembers(const CDlgTabBase& base) {
    const auto& page = static_cast<const CDlgTabSelk&>(base);
    return {page.reference,      page.input,           page.sdi_3g_mapping, page.analog_video_sd,
            page.sd_setup_level, page.component_level, page.audio_channel,  page.audio_output_level,
            page.operation_mode};
}

std::vector<int> TarnMembers(const CDlgTabBase& base) {
    const auto& page = static_cast<const CDlgTabTarn&>(base);
    return {page.structure_3d,        page.flag_disable_3d,     page.wide_screen_flag_sd,
            page.progressive_flag_sd, page.audio_channel,       page.channel_select,
            page.ch1_vertical_flip,   page.ch1_horizontal_flip, page.ch2_vertical_flip,
            page.ch2_horizontal_flip};
}

std::vector<int> UlvoMembers(const CDlgTabBase& base) {
    const auto& page = static_cast<const CDlgTabUlvo&>(base);
    return {page.reference, page.hd_format, page.test_pattern, page.sd_setup_level,
            page.line_a,    page.line_b,    page.line_c,       page.output_format};
}

// Decides which widget type to look up. The lookups below are used without a null check, so a
// control of another type than its field's kind implies would crash the test.
bool IsCheckBox(const PageSetting& setting) {
    return setting.field->kind == korvel::FieldKind::kFlag;
}

}  // namespace

const std::vector<ModelPageCase>& ModelPageCases() {
    // Built on the first call, so test files can use it whatever order their own globals are set
    // up in. Row order matters: tests find a page's row as tab - 1, so Selk on tab 1 must stay at
    // index 0. The name is also used to form the page's class name and the test name.
    static const std::vector<ModelPageCase> cases = {
        {"Selk", "selk", 1, SelkSettings(), true, true, &SelkMembers},
        {"Tarn", "tarn", 2, TarnSettings(), false, true, &TarnMembers},
        {"Ulvo", "ulvo", 3, UlvoSettings(), true, false, &UlvoMembers},
    };
    return cases;
}

// Keeps the test log readable, since googletest would otherwise print the struct's bytes. It has
// to stay in the struct's own namespace to be found.
void PrintTo(const ModelPageCase& model, std::ostream* os) {
    *os << model.name;
}

void ChooseEverywhere(const CDlgTabBase& page, const ModelPageCase& model, Choice choice) {
    for (const PageSetting& setting : model.settings) {
        if (IsCheckBox(setting)) {
            page.Controls().Find<QCheckBox>(setting.id)->setChecked(choice == Choice::kLast);
        } else {
            auto* box = page.Controls().Find<QComboBox>(setting.id);
            // An empty box would get -1 here, which Qt takes as no selection.
            box->setCurrentIndex(choice == Choice::kLast ? box->count() - 1 : 0);
        }
    }
}

std::vector<int> ControlValues(const CDlgTabBase& page, const ModelPageCase& model) {
    std::vector<int> values;
    for (const PageSetting& setting : model.settings) {
        if (IsCheckBox(setting)) {
            // A ticked box counts as 1 and a clear one as 0, so flags compare like a two-item
            // list.
            values.push_back(page.Controls().Find<QCheckBox>(setting.id)->isChecked() ? 1 : 0);
        } else {
            values.push_back(page.Controls().Find<QComboBox>(setting.id)->currentIndex());
        }
    }
    return values;
}
