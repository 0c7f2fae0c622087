/*
 * Bounds a client's numbers before they are used: what does not fit is capped, refused or answered
 * with none.
 */
#include "standin/client_numbers.h"

#include <limits>
#include <utility>

#include "base/format.h"
#include "standin/routes.h"

namespace zqd::standin {

int64_t FirstRowOfPage(int64_t page, int64_t size) {
    if (page <= 1 || size <= 0) return 0;
    // Dividing first shows whether the product below fits, without computing it.
    if (page - 1 > std::numeric_limits<int64_t>::max() / size) return std::numeric_limits<int64_t>::max();
    return (page - 1) * size;
}

std::optional<std::string> OutOfRange(int64_t number, int64_t low, int64_t high, std::string_view what) {
    if (number >= low && number <= high) return std::nullopt;
    return Format("{0} is {1}, out of the range from {2} to {3}.", what, number, low, high);
}

int InRange(int64_t number, int low, int high, std::string_view what) {
    if (const std::optional<std::string> why = OutOfRange(number, low, high, what)) throw BadRequest(*why);
    // Lossless, since both bounds are ints.
    return static_cast<int>(number);
}

std::optional<int> Times(int64_t each, int64_t count) {
    int64_t product = 0;
    // Two checks: 50000 times 50000 fits 64 bits but not an int, so it gives none.
    if (__builtin_mul_overflow(each, count, &product) || !std::in_range<int>(product)) return std::nullopt;
    return static_cast<int>(product);
}

}  // namespace zqd::standin
