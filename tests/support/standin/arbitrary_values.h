#pragma once

#include <cstdint>
#include <functional>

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

private:
    int Below(int limit) { return static_cast<int>(next_() % static_cast<uint32_t>(limit)); }
    int64_t Number();
    float Fraction();
    void Fill(const VRL::ValueType& type, void* value, int depth);

    std::function<uint32_t()> next_;
    Extremes extremes_;
};

}  // namespace zqd
