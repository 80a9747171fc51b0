#ifndef KORVEL_TESTS_FUZZ_FUZZ_INPUT_H
#define KORVEL_TESTS_FUZZ_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvel::fuzz {

// Hands out one fuzz input's bytes as typed values. Past the end every value is 0, so a short
// input is still a whole case and the fuzzer need not learn a length.
class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return position_ >= size_; }

    uint8_t TakeByte() { return position_ < size_ ? data_[position_++] : 0; }

    // Little-endian, so a seed file reads the way it is written.
    uint32_t TakeWord() {
        uint32_t word = 0;
        for (int shift = 0; shift < 32; shift += 8) word |= uint32_t{TakeByte()} << shift;
        return word;
    }

    int32_t TakeInt() { return static_cast<int32_t>(TakeWord()); }

    // Everything up to the next zero byte (which is consumed) or the end.
    std::string_view TakeText() {
        const std::size_t start = position_;
        while (position_ < size_ && data_[position_] != 0) ++position_;
        const std::string_view text(reinterpret_cast<const char*>(data_ + start),
                                    position_ - start);
        if (position_ < size_) ++position_;
        return text;
    }

    std::string_view TakeRest() {
        const std::size_t start = position_ < size_ ? position_ : size_;
        position_ = size_;
        return {reinterpret_cast<const char*>(data_ + start), size_ - start};
    }

  private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace korvel::fuzz

#endif
