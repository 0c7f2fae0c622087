/*
 * Searches, replaces and splits text with PCRE2 under a fixed budget of work. Every operation goes
 * through Compiled::Search, which returns copied matches in text order; Replace and Split then
 * walk that list, keeping in `from` the end of the last match. A search that runs out of budget
 * returns an empty list, so Replace gives the text back unchanged and Split gives it as one piece.
 */
#include "base/pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"

namespace zqd {
namespace {

// The library's own step limit starts afresh at every position of the text, so the steps of a whole
// search are counted here.
constexpr int kMostSteps = 2'000'000;
// Limits each pcre2_match call, unlike the steps, which add up over all calls of one search.
constexpr uint32_t kMostHeapKibibytes = 16 * 1024;

template <auto kFree>
struct Release {
    void operator()(auto* object) const { kFree(object); }
};
template <class T, auto kFree>
using Owned = std::unique_ptr<T, Release<kFree>>;

// Runs at each callout that PCRE2_AUTO_CALLOUT puts into the pattern. Zero lets the match go on; a
// negative code ends it, and pcre2_match returns that code.
int SpendStep(pcre2_callout_block*, void* steps_left) {
    return --*static_cast<int*>(steps_left) > 0 ? 0 : PCRE2_ERROR_MATCHLIMIT;
}

std::string Describe(int error) {
    PCRE2_UCHAR text[256] = {};
    pcre2_get_error_message(error, text, sizeof text);
    return reinterpret_cast<const char*>(text);
}

// An empty view may hold a null pointer, which PCRE2 can refuse even with a length of zero.
PCRE2_SPTR Characters(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

// Unset groups are added too, so that indexes keep to the group numbers: "(a)|(b)" on "b" gives
// "b", "" and "b".
PatternMatch ReadMatch(std::string_view text, pcre2_match_data* data) {
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data);
    PatternMatch match{bounds[0], bounds[1] - bounds[0]};
    for (uint32_t group = 0; group < pcre2_get_ovector_count(data); ++group, bounds += 2) {
        match.groups.Add(bounds[0] == PCRE2_UNSET ? "" : std::string(text.substr(bounds[0], bounds[1] - bounds[0])));
    }
    return match;
}

// Only one digit is read, so "$12" is group 1 and then "2". A "$" before a group that does not
// exist, or at the end, stays as it is, and "$$1" gives "$1".
std::string Expand(std::string_view replacement, const PatternMatch& match) {
    std::string text;
    while (!replacement.empty()) {
        const char next = replacement.size() >= 2 && replacement[0] == '$' ? replacement[1] : '\0';
        if (next >= '0' && next <= '9' && match.groups.HasIndex(next - '0')) {
            text += match.groups[next - '0'];
            replacement.remove_prefix(2);
        } else {
            text += replacement[0];
            replacement.remove_prefix(next == '$' ? 2 : 1);
        }
    }
    return text;
}

}  // namespace

class Pattern::Compiled {
public:
    Compiled(std::string_view pattern, PatternOptions options) : pattern_(pattern) {
        // PCRE2_MATCH_INVALID_UTF lets broken UTF-8 be searched instead of failing.
        // PCRE2_NEVER_BACKSLASH_C refuses "\C", which could split a character. Without
        // PCRE2_AUTO_CALLOUT, SpendStep would not run and no steps would be counted.
        uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX | PCRE2_NEVER_BACKSLASH_C |
                         PCRE2_AUTO_CALLOUT;
        if (options.ignore_case) flags |= PCRE2_CASELESS;
        if (options.multiline) flags |= PCRE2_MULTILINE;
        if (options.dot_matches_newline) flags |= PCRE2_DOTALL;

        // A pattern written for 16-bit text may name surrogates. They match nothing, but the rest still works.
        const Owned<pcre2_compile_context, pcre2_compile_context_free> context(pcre2_compile_context_create(nullptr));
        pcre2_set_compile_extra_options(context.get(), PCRE2_EXTRA_ALLOW_SURROGATE_ESCAPES);

        int error = 0;
        PCRE2_SIZE offset = 0;
        code_.reset(pcre2_compile(Characters(pattern), pattern.size(), flags, &error, &offset, context.get()));
        if (!code_)
            throw Error(Format("The pattern \"{0}\" is malformed at {1}: {2}", pattern, offset, Describe(error)));
    }

    List<PatternMatch> Search(std::string_view text, int most_matches) const {
        const Owned<pcre2_match_data, pcre2_match_data_free> data(
            pcre2_match_data_create_from_pattern(code_.get(), nullptr));
        const Owned<pcre2_match_context, pcre2_match_context_free> context(pcre2_match_context_create(nullptr));
        int steps_left = kMostSteps;
        pcre2_set_callout(context.get(), SpendStep, &steps_left);
        pcre2_set_heap_limit(context.get(), kMostHeapKibibytes);

        List<PatternMatch> matches;
        for (size_t from = 0; matches.Count() < most_matches;) {
            // Passes the whole text with an offset, not a shortened text, so that "^" and
            // lookbehinds still see what comes before.
            const int result =
                pcre2_match(code_.get(), Characters(text), text.size(), from, 0, data.get(), context.get());
            if (result == PCRE2_ERROR_NOMATCH) break;
            // Drops the matches already found as well: callers get all of them or none.
            if (result < 0) {
                LogWarning(Format("The pattern \"{0}\" was given up: {1}", pattern_, Describe(result)));
                return {};
            }
            const PatternMatch& match = matches.Add(ReadMatch(text, data.get()));
            from = match.position + match.length;
            // After an empty match `from` has not moved, and searching there again would find it
            // forever. So "x*" on "ab" matches at 0, 1 and 2, then stops at the end.
            if (match.length > 0) continue;
            if (from == text.size()) break;
            NextCharacter(text, from);
        }
        return matches;
    }

private:
    std::string pattern_;
    Owned<pcre2_code, pcre2_code_free> code_;
};

Pattern::Pattern(std::string_view pattern, PatternOptions options)
    : compiled_(std::make_shared<Compiled>(pattern, options)) {}

std::optional<Pattern> Pattern::TryCompile(std::string_view pattern, PatternOptions options) {
    try {
        return Pattern(pattern, options);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::string Pattern::Escape(std::string_view text) {
    std::string pattern;
    for (char c : text) {
        if (Contains("\\^$.|?*+-()[]{}", {&c, 1})) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// A match anywhere in the text counts; the pattern needs anchors to cover the whole.
bool Pattern::IsMatch(std::string_view text) const {
    return Match(text).has_value();
}

std::optional<PatternMatch> Pattern::Match(std::string_view text) const {
    List<PatternMatch> matches = compiled_->Search(text, 1);
    if (matches.IsEmpty()) return std::nullopt;
    return matches.TakeFirst();
}

List<PatternMatch> Pattern::Matches(std::string_view text) const {
    return compiled_->Search(text, INT32_MAX);
}

std::string Pattern::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [replacement](const PatternMatch& match) { return Expand(replacement, match); });
}

// What the callback returns goes in literally; "$" has a meaning only in the overload above.
// Replacing "x*" by "-" in "ab" gives "-a-b-".
std::string Pattern::Replace(std::string_view text,
                             const std::function<std::string(const PatternMatch&)>& replacement) const {
    std::string result;
    size_t from = 0;
    for (const PatternMatch& match : Matches(text)) {
        result.append(text.substr(from, match.position - from)).append(replacement(match));
        from = match.position + match.length;
    }
    return result.append(text.substr(from));
}

// There is one piece more than there are matches, empty ones included: "," splits "a,,b" into "a",
// "" and "b".
List<std::string> Pattern::Split(std::string_view text) const {
    List<std::string> pieces;
    size_t from = 0;
    for (const PatternMatch& match : Matches(text)) {
        pieces.Add(std::string(text.substr(from, match.position - from)));
        from = match.position + match.length;
    }
    pieces.Add(std::string(text.substr(from)));
    return pieces;
}

}  // namespace zqd
