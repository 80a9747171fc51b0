#include "sim/unit_handle.h"

namespace korvel::sim {

namespace {

// Low bits no aligned pointer has, so a stray pointer is not taken for a unit.
constexpr uintptr_t kTag = 0xB;
constexpr unsigned kTagBits = 4;

}  // namespace

KorvelHandle HandleForSerial(uint64_t serial) {
    return reinterpret_cast<KorvelHandle>(static_cast<uintptr_t>(serial) << kTagBits | kTag);
}

std::optional<uint64_t> SerialOfHandle(KorvelHandle handle) {
    auto value = reinterpret_cast<uintptr_t>(handle);
    if ((value & ((uintptr_t{1} << kTagBits) - 1)) != kTag) return std::nullopt;
    return static_cast<uint64_t>(value >> kTagBits);
}

}  // namespace korvel::sim
