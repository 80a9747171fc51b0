#ifndef KORVEL_TESTS_GUI_MODEL_PAGE_CASES_H
#define KORVEL_TESTS_GUI_MODEL_PAGE_CASES_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "models/field_layout.h"
#include "pages/dlg_tab_base.h"

// The Selk, Tarn and Ulvo pages as data, so one test runs over all three.

struct PageSetting {
    int id;
    const korvel::FieldLayout* field;
};

struct ModelPageCase {
    const char* name;
    const char* sim_model;  // as korvel-sim names it
    int tab;
    std::vector<PageSetting> settings;
    bool ref_shown;
    bool video_shown;
    // The page's settings members, in exchange order.
    std::vector<int> (*members)(const CDlgTabBase& page);
};

const std::vector<ModelPageCase>& ModelPageCases();
void PrintTo(const ModelPageCase& model, std::ostream* os);

struct ModelPageCaseName {
    std::string operator()(const ::testing::TestParamInfo<ModelPageCase>& info) const {
        return info.param.name;
    }
};

enum class Choice { kFirst, kLast };

// What a user does: picks the first or last item of every settings box and clears or ticks
// every check box, with no data exchange.
void ChooseEverywhere(const CDlgTabBase& page, const ModelPageCase& model, Choice choice);
// Selected index of every settings box, check state of every check box, in exchange order.
std::vector<int> ControlValues(const CDlgTabBase& page, const ModelPageCase& model);

#endif
