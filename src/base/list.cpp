#include "base/list.h"

#include <numeric>

namespace zqd {

// The standard sorts run out of bounds on a comparison that is no strict order, and comparisons
// over server data can be just that. A plain merge never does.
std::vector<int> StableOrder(int count, const std::function<bool(int, int)>& less) {
    const size_t size = count;
    std::vector<int> order(size);
    std::vector<int> merged(size);
    std::iota(order.begin(), order.end(), 0);
    for (size_t width = 1; width < size; width *= 2) {
        for (size_t start = 0; start < size; start += 2 * width) {
            const size_t middle = std::min(start + width, size);
            const size_t stop = std::min(middle + width, size);
            size_t left = start;
            size_t right = middle;
            for (size_t out = start; out < stop; ++out) {
                const bool take_right = left == middle || (right < stop && less(order[right], order[left]));
                merged[out] = order[take_right ? right++ : left++];
            }
        }
        order.swap(merged);
    }
    return order;
}

}  // namespace zqd
