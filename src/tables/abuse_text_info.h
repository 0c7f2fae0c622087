#pragma once

#include <string>
#include <string_view>

#include "core/abuse_filter_manager.h"
#include "tables/info_manager.h"

namespace zqd {

// A named list of forbidden words, which are the "Data" elements of its row.
class AbuseTextInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;

    // The game's fonts keep symbols in the private-use range, so players may not write them.
    static bool IsPrivateCode(char32_t character) { return character >= 0xE001 && character <= 0xF8FE; }
    static bool IsUsePrivateCode(std::string_view text);

    bool HasWords() const { return !mWordList.IsEmpty(); }
    bool IsAllow(std::string_view name) const;
    // Masked, and without private-use characters.
    std::string GetFilteredText(std::string_view text) const;
    // Whether it is none of the words, whatever their flags.
    bool IsAllowWord(std::string_view word) const;

    std::string ReplaceText = "*";

private:
    VRL::AbuseFilterManager m_Filter{true};
    List<VRL::AbuseFilterManager::WordCheckedInfo> mWordList;
};

// An unknown filter falls back to "Nickname" or "Chat"; without those, everything is allowed.
class AbuseTextInfoManager : public VRL::InfoManager<AbuseTextInfo, AbuseTextInfoManager> {
public:
    std::string DATA_ID() const override { return "TBD_AbuseText"; }

    // A filter without words counts as missing.
    Shared<AbuseTextInfo> GetFilter(const std::string& filter) const;
    bool IsNameAllow(const std::string& filter, std::string_view name) const;
    std::string FilteredReplaceMessage(const std::string& filter, std::string_view message) const;
    // A known filter judges the message as a name; "Chat", standing in, judges it word by word.
    bool IsMessageWordAllow(const std::string& filter, std::string_view message) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
    Shared<AbuseTextInfo> GetFilterOr(const std::string& filter, const std::string& fallback) const;

    int uniqueIdn = 0;
};

}  // namespace zqd
