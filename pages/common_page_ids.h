#ifndef KORVEL_PAGES_COMMON_PAGE_IDS_H
#define KORVEL_PAGES_COMMON_PAGE_IDS_H

#include <cstdint>

namespace korvel::pages {

// What differs between the pages in the controls every page has: their ids and which
// indicators the model shows (IndicatorBits).
struct CommonPageIds {
    int target_id_box;
    int ref_indicator;
    int video_indicator;
    int pll_indicator;
    int audio_indicator;
    uint8_t shown_indicators;
};

}  // namespace korvel::pages

#endif
