// The player's profile, and the rules for what players write.

#include "base/guards.h"
#include "base/pattern.h"
#include "base/text.h"
#include "engine/device/device_facts.h"
#include "net/packets/account_login.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_device.h"
#include "player/player_flows.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/global_data.h"
#include "system/url_data.h"
#include "tables/abuse_text_info.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"

namespace zqd {

namespace {

using ePlayerTextParseType = PlayerData::ePlayerTextParseType;

struct PlayerTextParseContainer {
    const char* m_Parse;
    ePlayerTextParseType m_Type;
};

constexpr PlayerTextParseContainer kPlayerTextParseList[] = {
    {"[#acc]", ePlayerTextParseType::AccountIdx}, {"[#nick]", ePlayerTextParseType::Nickname},
    {"[#dv]", ePlayerTextParseType::Device},      {"[#ost]", ePlayerTextParseType::OSType},
    {"[#osv]", ePlayerTextParseType::OSVer},      {"[#appv]", ePlayerTextParseType::GameVer},
};

// An empty pattern matches nothing, and so does one that does not compile.
bool MatchesServerPattern(const std::string& text, const std::string& pattern) {
    if (pattern.empty()) return false;
    const std::optional<Pattern> compiled = Pattern::TryCompile(pattern);
    if (!compiled) LogWarning("The server's text pattern is malformed: " + pattern);
    return compiled && compiled->IsMatch(text);
}

// The first character of the text that the code text `symbols_key` (and `also`) holds; none when there is none.
// Without the code text the lookup would answer with its key, and so forbid those letters.
std::optional<char16_t> ForbiddenSymbolIn(const std::string& text, const char* symbols_key,
                                          std::string_view also = {}) {
    const std::string symbols = GlobalData::FindLocalizeText(symbols_key).value_or("");
    const std::u16string units = ToUtf16(text);
    const size_t found = units.find_first_of(ToUtf16(std::string(also) + symbols));
    if (found == std::u16string::npos) return std::nullopt;
    return units[found];
}

bool HasForbiddenSymbol(const std::string& name) {
    return ForbiddenSymbolIn(name, "CODETEXT_CHECKSYMBOLS", " ").has_value();
}

bool Verdict(bool is_allowed, const std::string& alarm_message) {
    if (!is_allowed && !alarm_message.empty()) PlayerFlows::Current().Toast(alarm_message);
    return is_allowed;
}

}  // namespace

bool PlayerData::IsNameTextAllow(const std::string& input_name, const std::string& alarm_message) const {
    return Verdict(!HasForbiddenSymbol(input_name) &&
                       !MatchesServerPattern(input_name, mAppConfig->name_disallow_regex_pattern) &&
                       AbuseTextInfoManager::Instance().IsNameAllow(mAppConfig->abuse_filter_type, input_name),
                   alarm_message);
}

bool PlayerData::IsMessageTextAllow(const std::string& input_text, const std::string& alarm_message,
                                    bool abuse_check) const {
    return Verdict(!MatchesServerPattern(input_text, mAppConfig->input_disallow_regex_pattern) &&
                       (!abuse_check ||
                        AbuseTextInfoManager::Instance().IsMessageWordAllow(mAppConfig->abuse_filter_type, input_text)),
                   alarm_message);
}

bool PlayerData::IsRoomTitleTextAllow(const std::string& title) const {
    if (const std::optional<char16_t> symbol = ForbiddenSymbolIn(title, "CODETEXT_CHECKTITLESYMBOLS")) {
        PlayerFlows::Current().Toast("PAGE_RaidLobby_RoomTitleSymbolAlarm",
                                     PlayerText(ToUtf8(std::u16string(1, *symbol))));
        return false;
    }
    if (MatchesServerPattern(title, mAppConfig->input_disallow_regex_pattern) ||
        !AbuseTextInfoManager::Instance().IsMessageWordAllow(mAppConfig->abuse_filter_type, title)) {
        PlayerFlows::Current().Toast("PAGE_RaidLobby_RoomTitleWordAlarm");
        return false;
    }
    return true;
}

std::string PlayerData::FilteredReplaceMessage(const std::string& message) const {
    return AbuseTextInfoManager::Instance().FilteredReplaceMessage(mAppConfig->abuse_filter_type, message);
}

std::string PlayerData::TextOf(ePlayerTextParseType token) const {
    switch (token) {
        case ePlayerTextParseType::AccountIdx: return ToText(mAccountPlayerIdx);
        case ePlayerTextParseType::Nickname: return mAccountNickName;
        case ePlayerTextParseType::Device: return DeviceFacts::Model();
        case ePlayerTextParseType::OSType:
        case ePlayerTextParseType::OSVer: return DeviceFacts::OperatingSystem();
        case ePlayerTextParseType::GameVer: return GlobalData::VERSION_STRING();
    }
    return {};
}

std::string PlayerData::GetPlayerTextParse(const std::string& src_text) const {
    std::string text = src_text;
    for (const PlayerTextParseContainer& token : kPlayerTextParseList) {
        if (Contains(text, token.m_Parse)) text = Replace(text, token.m_Parse, TextOf(token.m_Type));
    }
    return text;
}

void PlayerData::SendPushTags() const {
    PlayerDevice::Current().SendPushTags({{"player_idx", ToText(mAccountPlayerIdx)},
                                          {"platform", EnumName(GlobalData::g_LoginPlatform)},
                                          {"platform_id", mAccountPlatformID},
                                          {"nickname", mAccountNickName}});
}

Shared<CS_LoginPlatformConnectedData> PlayerData::FindLoginPlatformConnected(LoginPlatform platform) const {
    return FirstWith(mLoginConnectedPlatformList, &CS_LoginPlatformConnectedData::login_connected_platform, platform);
}

void PlayerData::UpdateLoginPlatformConnected(const Shared<CS_LoginPlatformConnectedData>& data) {
    if (data) PutLast(mLoginConnectedPlatformList, &CS_LoginPlatformConnectedData::login_connected_platform, data);
}

void PlayerData::LoadPlayerProfileImage(QJUI_ImageLoader& imageloader, const std::string& profile_url, int key_card_idn,
                                        bool default_set) {
    if (default_set && imageloader.m_DefaultImageResourcePath.empty()) {
        imageloader.m_DefaultImageResourcePath = "Images/user_profile_default";
    }
    URLData::Image image;
    if (IsWebAddress(profile_url)) {
        image.tag = image.url = profile_url;
    } else if (const Shared<CardInfo> card = CardInfoManager::Instance().GetInfoByIntKey(key_card_idn)) {
        image = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
        if (imageloader.ImageTag() == image.tag) return;
    }
    imageloader.UnSet();
    imageloader.Setup(image.tag, image.url, image.file_path);
}

}  // namespace zqd
