#include "core/abuse_filter_manager.h"

#include "base/text.h"

namespace zqd::VRL {
namespace {

bool StandsAlone(std::u16string_view text, size_t start, size_t length) {
    const size_t end = start + length;
    return (start == 0 || text[start - 1] == u' ') && (end == text.size() || text[end] == u' ');
}

}  // namespace

void AbuseFilterManager::Add(std::string_view word) {
    if (Replace(word, " ", "").empty()) return;
    int node = kRoot;
    for (char16_t character : ToUtf16(Normalized(word))) {
        node = m_Nodes[node].m_Datas.try_emplace(character, m_Nodes.Count()).first->second;
        if (node == m_Nodes.Count()) m_Nodes.Add({});
    }
    m_Nodes[node].is_end = true;
}

std::string AbuseFilterManager::GetFilteredText(std::string_view text, std::string_view replacement,
                                                const List<WordCheckedInfo>& rules) const {
    const std::u16string original = ToUtf16(text);
    const std::u16string lowered = ToUtf16(ToLower(text));
    const std::u16string mask = ToUtf16(replacement);

    std::u16string result;
    for (size_t at = 0; at < original.size();) {
        const auto [length, flags] = MatchAtStart(std::u16string_view(lowered).substr(at), rules);
        if (HasFlag(flags, eCheckedMatchFlag::CheckChat) &&
            (HasFlag(flags, eCheckedMatchFlag::ChatPartial) || StandsAlone(original, at, length))) {
            for (const size_t end = at + length; at < end; ++at) result += mask;
        } else {
            result += original[at++];
        }
    }
    return ToUtf8(result);
}

bool AbuseFilterManager::IsMatcheName(std::string_view name, const List<WordCheckedInfo>& rules) const {
    const std::u16string lowered = ToUtf16(ToLower(Normalized(name)));
    for (size_t at = 0; at < lowered.size();) {
        const auto [length, flags] = MatchAtStart(std::u16string_view(lowered).substr(at), rules);
        if (!HasFlag(flags, eCheckedMatchFlag::CheckName)) {
            ++at;
            continue;
        }
        if (HasFlag(flags, eCheckedMatchFlag::NamePartial) || length == lowered.size()) return true;
        // The scan goes on one character past the piece, so a word right after it is not tried.
        at += length + 1;
    }
    return false;
}

std::string AbuseFilterManager::Normalized(std::string_view text) const {
    return use_whitespace ? ToLower(Replace(text, " ", "")) : std::string(text);
}

size_t AbuseFilterManager::ShortestWordLength(std::u16string_view lowered) const {
    const AbuseFilter* node = &m_Nodes[kRoot];
    for (size_t i = 0; i < lowered.size(); ++i) {
        const auto child = node->m_Datas.find(lowered[i]);
        if (child == node->m_Datas.end()) break;
        node = &m_Nodes[child->second];
        if (node->is_end) return i + 1;
    }
    return 0;
}

AbuseFilterManager::Match AbuseFilterManager::MatchAtStart(std::u16string_view lowered,
                                                           const List<WordCheckedInfo>& rules) const {
    const size_t length = ShortestWordLength(lowered);
    if (length == 0) return {};
    const std::string word = ToUtf8(lowered.substr(0, length));
    const int rule = rules.FindIndex([&word](const WordCheckedInfo& info) { return info.m_Text == word; });
    return rule < 0 ? Match() : Match{length, rules[rule].m_CheckedMatchFlags};
}

}  // namespace zqd::VRL
