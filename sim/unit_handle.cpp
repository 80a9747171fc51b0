#include "sim/unit_handle.h"

#include <random>

#include "base/platform.h"

namespace korvel::sim {

namespace {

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
uint64_t Keyed(uint64_t x) {
    const ProcessSecret& secret = Secret();
    return Mix(Mix(x ^ secret.first) + (secret.second ^ base::CurrentProcessId()));
}

// 64-bit pointers: the serial in the high half, a keyed check of it in the low half.
constexpr uint64_t kLowHalf = 0xFFFFFFFF;

uint64_t SerialWithCheck(uint64_t serial) {
    return serial << 32 | Keyed(serial) >> 32;
}

std::optional<uint64_t> CheckedSerial(uint64_t value) {
    const uint64_t serial = value >> 32;
    if (serial == 0 || (value & kLowHalf) != Keyed(serial) >> 32) return std::nullopt;
    return serial;
}

// 32-bit pointers have no room for a check: serials use all of 1..UINT32_MAX and are never
// reused. The handle is the serial under a permutation keyed like the check (four Feistel
// rounds over 16-bit halves), so a foreign or made-up value names an unforeseeable serial and
// opens a unit only if that one is on the bench: the bench's units in 2^32, not 1 in 2^32.
uint32_t Round(uint32_t round, uint32_t half) {
    return static_cast<uint32_t>(Keyed(uint64_t{round} << 16 | half) >> 48);
}

uint32_t Permute(uint32_t x) {
    uint32_t left = x >> 16;
    uint32_t right = x & 0xFFFF;
    for (uint32_t round = 0; round < 4; ++round) {
        const uint32_t next = left ^ Round(round, right);
        left = right;
        right = next;
    }
    return left << 16 | right;
}

uint32_t Unpermute(uint32_t x) {
    uint32_t left = x >> 16;
    uint32_t right = x & 0xFFFF;
    for (uint32_t round = 4; round-- > 0;) {
        const uint32_t previous = right ^ Round(round, left);
        right = left;
        left = previous;
    }
    return left << 16 | right;
}

// 0 is the null handle and no serial: a step past it keeps both maps within 1..UINT32_MAX.
uint64_t PermutedSerial(uint64_t serial) {
    uint32_t value = Permute(static_cast<uint32_t>(serial));
    while (value == 0) value = Permute(value);
    return value;
}

std::optional<uint64_t> UnpermutedSerial(uint64_t value) {
    if (value == 0) return std::nullopt;
    uint32_t serial = Unpermute(static_cast<uint32_t>(value));
    while (serial == 0) serial = Unpermute(serial);
    return serial;
}

constexpr bool kWidePointers = sizeof(uintptr_t) >= sizeof(uint64_t);

}  // namespace

KorvelHandle HandleForSerial(uint64_t serial) {
    const uint64_t value = kWidePointers ? SerialWithCheck(serial) : PermutedSerial(serial);
    return reinterpret_cast<KorvelHandle>(static_cast<uintptr_t>(value));
}

std::optional<uint64_t> SerialOfHandle(KorvelHandle handle) {
    const uint64_t value = reinterpret_cast<uintptr_t>(handle);
    return kWidePointers ? CheckedSerial(value) : UnpermutedSerial(value);
}

}  // namespace korvel::sim
