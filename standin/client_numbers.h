#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The numbers that a client's request brings (pages, rows, counts, indexes, amounts), which a hostile client chooses
// freely: each one that counts, indexes or multiplies goes through one of these, rather than into arithmetic of its
// own that could overflow or run away.
namespace zqd::standin {

// The first row of a page counted from 1, of `size` rows: a page before the first is the first, and one past the last
// begins past every row, so that it is empty.
int64_t FirstRowOfPage(int64_t page, int64_t size);

// Why the number lies outside [low, high], in a sentence that names it; none when it lies within.
std::optional<std::string> OutOfRange(int64_t number, int64_t low, int64_t high, std::string_view what);

// The number when it lies within [low, high]; else the request is its client's bad request, for that reason.
int InRange(int64_t number, int low, int high, std::string_view what);

// `each` times `count`, for a price or a reward of so many; none when that does not fit 32 bits, which no account
// holds or pays.
std::optional<int> Times(int64_t each, int64_t count);

}  // namespace zqd::standin
