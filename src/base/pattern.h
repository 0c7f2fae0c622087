#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/list.h"

namespace zqd {

struct PatternMatch {
    // The place of the match in the text, in bytes.
    size_t position = 0;
    size_t length = 0;
    // The whole match, then each group; a group that took no part is empty.
    List<std::string> groups;
};

struct PatternOptions {
    bool ignore_case = false;
    bool multiline = false;  // "^" and "$" also match at line breaks
    bool dot_matches_newline = false;
};

// A compiled regular expression that works on the characters of UTF-8 text and knows "\uXXXX".
// Patterns come from servers and texts from players, so the work of a search is limited: one that
// passes the limit logs a warning and counts as no match.
class Pattern {
public:
    // Throws for a malformed pattern.
    explicit Pattern(std::string_view pattern, PatternOptions options = {});
    static std::optional<Pattern> TryCompile(std::string_view pattern, PatternOptions options = {});

    // A pattern that matches exactly this text.
    static std::string Escape(std::string_view text);

    bool IsMatch(std::string_view text) const;
    std::optional<PatternMatch> Match(std::string_view text) const;
    List<PatternMatch> Matches(std::string_view text) const;

    // Replaces every match. In `replacement`, "$1" is a group and "$$" a dollar sign.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text,
                        const std::function<std::string(const PatternMatch&)>& replacement) const;
    // The pieces between the matches.
    List<std::string> Split(std::string_view text) const;

private:
    class Compiled;
    std::shared_ptr<const Compiled> compiled_;
};

}  // namespace zqd
