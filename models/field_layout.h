#ifndef KORVEL_MODELS_FIELD_LAYOUT_H
#define KORVEL_MODELS_FIELD_LAYOUT_H

#include <cstdint>
#include <span>
#include <string_view>

namespace korvel {

enum class FieldKind : uint8_t {
    kChoice,      // index of a choice; out-of-range values and unnamed patterns mean choice 0
    kFlag,        // check box: any non-zero value sets the bit
    kNumber,      // 1-based number stored minus one; the all-ones pattern reads as 1
    kSignedByte,  // two's-complement number
};

enum class FieldWord : uint8_t { kSettings, kExtra };

// Where one field lives in a model's words and what its values mean.
struct FieldLayout {
    std::string_view name;  // accessor name without Get/Set
    FieldKind kind;
    FieldWord word;
    uint8_t low_bit;
    uint8_t width;
    bool inverted;  // stored as the complement within the field's width
    std::span<const std::string_view> choices;

    constexpr uint32_t FieldMax() const { return (1u << width) - 1u; }
    constexpr uint32_t Mask() const { return FieldMax() << low_bit; }
};

// The value range a caller may set; every value in it is stored unchanged.
struct ValueRange {
    int32_t min;
    int32_t max;
};

int32_t DecodeField(const FieldLayout& field, uint32_t word);
uint32_t EncodeField(const FieldLayout& field, uint32_t word, int32_t value);
ValueRange RangeOf(const FieldLayout& field);

inline constexpr std::string_view kOffOnTexts[] = {"off", "on"};

}  // namespace korvel

#endif
