#ifndef KORVEL_SERVICE_METRICS_TEXT_H
#define KORVEL_SERVICE_METRICS_TEXT_H

#include <string>

#include "service/rack_view.h"
#include "service/request_counts.h"

namespace korvel::service {

// /metrics from the view: korvelctl status --prometheus's families for every unit, its
// firmware as korvel_unit_info, and korveld's own (the last round's time, answers by status).
std::string MetricsText(const RackView& view, const RequestCounts& counts);

}  // namespace korvel::service

#endif
