#include "tables/abuse_text_info.h"

#include <algorithm>

#include "base/text.h"
#include "tables/columns.h"

namespace zqd {
namespace {

constexpr const char* kNameFilter = "Nickname";
constexpr const char* kChatFilter = "Chat";

VRL::eCheckedMatchFlag FlagsOf(const XmlNode& word) {
    using enum VRL::AbuseFilterManager::eCheckedMatchFlag;
    const auto flag_of = [&](std::string_view attribute, VRL::eCheckedMatchFlag flag) {
        return VRL::XMLUtil::ParseAttribute(word, attribute, true) ? flag : None;
    };
    return flag_of("Check_Name", CheckName) | flag_of("Name_Partial", NamePartial) | flag_of("Check_Chat", CheckChat) |
           flag_of("Chat_Partial", ChatPartial);
}

}  // namespace

void AbuseTextInfo::Load(const VRL::XmlSelector& row) {
    const bool use_whitespace = Column(row, "UseWhitespace", true);
    ReadColumn(row, "ReplaceText", ReplaceText);
    m_Filter = VRL::AbuseFilterManager(use_whitespace);

    const XmlNode element = !row.m_XmlNode && row.m_XmlReader ? row.m_XmlReader->Node() : row.m_XmlNode;
    if (!element) return;
    for (const XmlNode& data : element.Children("Data")) {
        // The filter finds a word's flags by its text, so the list holds it just as the filter does.
        std::string word = ToLower(data.InnerText());
        if (use_whitespace) word = Replace(word, " ", "");
        if (word.empty()) continue;
        m_Filter.Add(word);
        mWordList.Add({FlagsOf(data), word});
    }
}

bool AbuseTextInfo::IsUsePrivateCode(std::string_view text) {
    return std::ranges::any_of(ToUtf16(text), IsPrivateCode);
}

bool AbuseTextInfo::IsAllow(std::string_view name) const {
    return !IsUsePrivateCode(name) && !m_Filter.IsMatcheName(name, mWordList);
}

std::string AbuseTextInfo::GetFilteredText(std::string_view text) const {
    std::u16string characters = ToUtf16(text);
    std::erase_if(characters, IsPrivateCode);
    return m_Filter.GetFilteredText(ToUtf8(characters), ReplaceText, mWordList);
}

bool AbuseTextInfo::IsAllowWord(std::string_view word) const {
    const std::string lowered = ToLower(word);
    return !mWordList.Exists([&](const auto& entry) { return entry.m_Text == lowered; });
}

void AbuseTextInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const auto name = Column<std::string>(row, "Filter");
    if (!name.empty() && !ContainsStrKey(name)) AddRow(row, ++uniqueIdn, name);
}

Shared<AbuseTextInfo> AbuseTextInfoManager::GetFilter(const std::string& filter) const {
    const auto info = GetInfoByStrKey(filter);
    return info && info->HasWords() ? info : nullptr;
}

Shared<AbuseTextInfo> AbuseTextInfoManager::GetFilterOr(const std::string& filter, const std::string& fallback) const {
    const auto info = GetFilter(filter);
    return info ? info : GetFilter(fallback);
}

bool AbuseTextInfoManager::IsNameAllow(const std::string& filter, std::string_view name) const {
    const auto info = GetFilterOr(filter, kNameFilter);
    return !info || info->IsAllow(name);
}

std::string AbuseTextInfoManager::FilteredReplaceMessage(const std::string& filter, std::string_view message) const {
    const auto info = GetFilterOr(filter, kChatFilter);
    return info ? info->GetFilteredText(message) : std::string(message);
}

bool AbuseTextInfoManager::IsMessageWordAllow(const std::string& filter, std::string_view message) const {
    if (GetFilter(filter)) return IsNameAllow(filter, message);
    const auto chat = GetFilter(kChatFilter);
    return !chat || !Split(message, ' ').Exists([&](const std::string& word) { return !chat->IsAllowWord(word); });
}

}  // namespace zqd
