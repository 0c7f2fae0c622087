#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "base/enum.h"
#include "base/list.h"

namespace zqd::VRL {

// Finds forbidden words in chat and in names. It holds only the words; what a match means is looked
// up in the rules that the caller passes. Of two words that start at one place the shorter is found.
class AbuseFilterManager {
public:
    // The two "Partial" flags extend a check to words inside longer ones.
    ZQD_NESTED_FLAGS(eCheckedMatchFlag, int32_t, None = 0, CheckName = 1, NamePartial = 2, CheckChat = 16,
                     ChatPartial = 32);

    struct WordCheckedInfo {
        WordCheckedInfo(eCheckedMatchFlag flags, std::string text)
            : m_CheckedMatchFlags(flags), m_Text(std::move(text)) {}

        bool IsCheck(eCheckedMatchFlag flag) const { return HasAnyFlag(m_CheckedMatchFlags, flag); }

        eCheckedMatchFlag m_CheckedMatchFlags;
        // In lower case.
        std::string m_Text;
    };

    // With `use_whitespace`, words and names lose their spaces and capitals before use.
    explicit AbuseFilterManager(bool use_whitespace) : use_whitespace(use_whitespace) {}

    // An empty word is ignored.
    void Add(std::string_view word);

    // Puts `replacement` in place of each 16-bit character of a forbidden word.
    std::string GetFilteredText(std::string_view text, std::string_view replacement,
                                const List<WordCheckedInfo>& rules) const;
    // Whether the name is forbidden.
    bool IsMatcheName(std::string_view name, const List<WordCheckedInfo>& rules) const;

private:
    // A node of the tree of words; its children are indexes into `m_Nodes`.
    struct AbuseFilter {
        bool is_end = false;
        std::map<char16_t, int> m_Datas;
    };
    struct Match {
        size_t length = 0;
        eCheckedMatchFlag flags = eCheckedMatchFlag::None;
    };

    static constexpr int kRoot = 0;

    std::string Normalized(std::string_view text) const;
    size_t ShortestWordLength(std::u16string_view lowered) const;
    Match MatchAtStart(std::u16string_view lowered, const List<WordCheckedInfo>& rules) const;

    List<AbuseFilter> m_Nodes = {AbuseFilter()};
    bool use_whitespace;
};

using eCheckedMatchFlag = AbuseFilterManager::eCheckedMatchFlag;

}  // namespace zqd::VRL
