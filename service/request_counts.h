/*
 * Counts answers per HTTP status under a mutex; Snapshot returns a copy, so a reader can walk the
 * totals while counting goes on, and a status not yet counted has no entry.
 */
#ifndef KORVEL_SERVICE_REQUEST_COUNTS_H
#define KORVEL_SERVICE_REQUEST_COUNTS_H

#include <map>
#include <mutex>
#include <string>

namespace korvel::service {

// Answers by HTTP status since the start, for korveld_http_requests_total.
class RequestCounts {
  public:
    void Count(int status) {
        std::lock_guard lock(mutex_);
        ++counts_[status];
    }
    std::map<int, unsigned long long> Snapshot() const {
        std::lock_guard lock(mutex_);
        return counts_;
    }

  private:
    mutable std::mutex mutex_;
    std::map<int, unsigned long long> counts_;
};

}  // namespace korvel::service

#endif
