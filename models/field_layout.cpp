/*
 * Converts between a field's bits in a word and the value callers see, as its FieldLayout directs.
 * Decoding extracts the pattern and reads it by kind; encoding replaces only the field's own bits,
 * so a word can be built up field by field.
 */
#include "models/field_layout.h"

namespace korvel {

namespace {

uint32_t PatternOf(const FieldLayout& field, uint32_t word) {
    return (word >> field.low_bit) & field.FieldMax();
}

// The pattern is cut to the field's width, so a value that is too large cannot spill into
// neighbouring fields.
uint32_t StorePattern(const FieldLayout& field, uint32_t word, uint32_t pattern) {
    return (word & ~field.Mask()) | ((pattern & field.FieldMax()) << field.low_bit);
}

int32_t ChoiceCount(const FieldLayout& field) {
    return static_cast<int32_t>(field.choices.size());
}

}  // namespace

int32_t DecodeField(const FieldLayout& field, uint32_t word) {
    const uint32_t pattern = PatternOf(field, word);
    switch (field.kind) {
        case FieldKind::kChoice: {
            // In an inverted field 2 bits wide, pattern 3 is choice 0 and pattern 1 is choice 2.
            const uint32_t value = field.inverted ? field.FieldMax() - pattern : pattern;
            return value < field.choices.size() ? static_cast<int32_t>(value) : 0;
        }
        case FieldKind::kFlag:
            return pattern != 0 ? 1 : 0;
        case FieldKind::kNumber:
            // With 8 bits, pattern 0 reads as 1 and 254 as 255, while 255 reads as 1.
            return pattern == field.FieldMax() ? 1 : static_cast<int32_t>(pattern) + 1;
        case FieldKind::kSignedByte: {
            // Flipping the sign bit and subtracting it extends the sign: 8-bit 0xFF becomes 127,
            // then 127 - 128 = -1.
            const uint32_t sign = 1u << (field.width - 1);
            return static_cast<int32_t>(pattern ^ sign) - static_cast<int32_t>(sign);
        }
    }
    return 0;
}

uint32_t EncodeField(const FieldLayout& field, uint32_t word, int32_t value) {
    switch (field.kind) {
        case FieldKind::kChoice: {
            const uint32_t index =
                (value >= 0 && value < ChoiceCount(field)) ? static_cast<uint32_t>(value) : 0u;
            return StorePattern(field, word, field.inverted ? field.FieldMax() - index : index);
        }
        case FieldKind::kFlag:
            return StorePattern(field, word, value != 0 ? 1u : 0u);
        case FieldKind::kNumber:
            // Wraps like the 8-bit number the device keeps: 0 stores the all-ones pattern.
            return StorePattern(field, word, static_cast<uint32_t>(value) - 1u);
        case FieldKind::kSignedByte:
            return StorePattern(field, word, static_cast<uint32_t>(value));
    }
    return word;
}

ValueRange RangeOf(const FieldLayout& field) {
    switch (field.kind) {
        case FieldKind::kChoice:
            return {0, ChoiceCount(field) - 1};
        case FieldKind::kFlag:
            return {0, 1};
        case FieldKind::kNumber:
            // Zero is left out because it would read back as 1.
            return {1, static_cast<int32_t>(field.FieldMax())};
        case FieldKind::kSignedByte: {
            const int32_t half = 1 << (field.width - 1);
            return {-half, half - 1};
        }
    }
    return {0, 0};
}

}  // namespace korvel
