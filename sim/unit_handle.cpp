#include "sim/unit_handle.h"

#include <random>

#include "base/platform.h"

namespace korvel::sim {

namespace {

static_assert(sizeof(uintptr_t) == 8, "a handle holds a 32-bit serial and a 32-bit check");

constexpr unsigned kSerialShift = 32;
constexpr uintptr_t kCheckMask = 0xFFFFFFFF;

struct ProcessSecret {
    uint64_t first = 0;
    uint64_t second = 0;
};

const ProcessSecret& Secret() {
    static const ProcessSecret secret = [] {
        std::random_device random;
        auto draw = [&] { return uint64_t{random()} << 32 | random(); };
        return ProcessSecret{draw(), draw()};
    }();
    return secret;
}

uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9;
    x ^= x >> 27;
    x *= 0x94D049BB133111EB;
    return x ^ (x >> 31);
}

// The process id goes in too: a forked child shares the secret but not its parent's handles.
uintptr_t Check(uint64_t serial) {
    const ProcessSecret& secret = Secret();
    const uint64_t pid = base::CurrentProcessId();
    return static_cast<uintptr_t>(Mix(Mix(serial ^ secret.first) + (secret.second ^ pid)) >>
                                  kSerialShift);
}

}  // namespace

KorvelHandle HandleForSerial(uint64_t serial) {
    const auto value = static_cast<uintptr_t>(serial) << kSerialShift | Check(serial);
    return reinterpret_cast<KorvelHandle>(value);
}

std::optional<uint64_t> SerialOfHandle(KorvelHandle handle) {
    const auto value = reinterpret_cast<uintptr_t>(handle);
    const uint64_t serial = value >> kSerialShift;
    if (serial == 0 || (value & kCheckMask) != Check(serial)) return std::nullopt;
    return serial;
}

}  // namespace korvel::sim
