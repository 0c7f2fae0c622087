#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zqd {

namespace VRL {
struct RecordType;
struct ValueType;
}  // namespace VRL

// Fills a described record with values that are well-formed and otherwise arbitrary: mostly small numbers, so that ids
// and enumerations often mean something, with the odd extreme, empty or awkward text, far dates and short lists.
class ArbitraryValues {
public:
    // How far the odd number goes: to the ends of 32 bits, or, for what a hostile client sends, to those of 64 bits,
    // with numbers that are no numbers among the fractions.
    enum class Extremes { Narrow, Wide };

    // `next` makes the choices: a random generator, or the bytes of a fuzzer's input.
    explicit ArbitraryValues(std::function<uint32_t()> next, Extremes extremes = Extremes::Narrow)
        : next_(std::move(next)), extremes_(extremes) {}

    void Fill(const VRL::RecordType& type, void* record, int depth = 0);
    // Numbers that mean something where the values go, such as the ids of what an account holds: one number in four
    // is one of them.
    void Know(const std::vector<int64_t>* known) { known_ = known; }

private:
    int Below(int limit) { return static_cast<int>(next_() % static_cast<uint32_t>(limit)); }
    int64_t Number();
    float Fraction();
    void Fill(const VRL::ValueType& type, void* value, int depth);

    std::function<uint32_t()> next_;
    Extremes extremes_;
    const std::vector<int64_t>* known_ = nullptr;
};

// A fuzzer's input as the choices of ArbitraryValues: a byte at a time, and zeros once it is used up.
class InputBytes {
public:
    InputBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint32_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    uint32_t Next16() { return Next() << 8 | Next(); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace zqd
