// The player's profile, and the rules for what players write.

#include "base/guards.h"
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
#include "tables/player_text_rules.h"

namespace zqd {

namespace {

using ePlayerTextParseType = PlayerData::ePlayerTextParseType;

// Ties a token that may stand in a text to the kind of value that replaces it.
struct PlayerTextParseContainer {
    const char* m_Parse;
    ePlayerTextParseType m_Type;
};

// GetPlayerTextParse tries the tokens in this order. A new token needs a line here and a case in
// TextOf, which otherwise gives empty text for it.
constexpr PlayerTextParseContainer kPlayerTextParseList[] = {
    {"[#acc]", ePlayerTextParseType::AccountIdx}, {"[#nick]", ePlayerTextParseType::Nickname},
    {"[#dv]", ePlayerTextParseType::Device},      {"[#ost]", ePlayerTextParseType::OSType},
    {"[#osv]", ePlayerTextParseType::OSVer},      {"[#appv]", ePlayerTextParseType::GameVer},
};

// The forbidden symbols that the code text `key` holds. Without the code text the lookup would answer with its key, and
// so forbid those letters.
std::string SymbolsOf(const char* key) {
    return GlobalData::FindLocalizeText(key).value_or("");
}

// Passes the result through and shows the message only on a refusal. An empty message makes the
// check silent, for callers that give their own notice.
bool Verdict(bool is_allowed, const std::string& alarm_message) {
    if (!is_allowed && !alarm_message.empty()) PlayerFlows::Current().Toast(alarm_message);
    return is_allowed;
}

}  // namespace

bool PlayerData::IsNameTextAllow(const std::string& input_name, const std::string& alarm_message) const {
    return Verdict(IsNameAllowed(input_name, SymbolsOf("CODETEXT_CHECKSYMBOLS"), *mAppConfig), alarm_message);
}

bool PlayerData::IsMessageTextAllow(const std::string& input_text, const std::string& alarm_message,
                                    bool abuse_check) const {
    return Verdict(IsMessageAllowed(input_text, *mAppConfig, abuse_check), alarm_message);
}

// Unlike the name and message checks, this one brings its own notices, and a title that fails both
// tests is reported for its symbol only.
bool PlayerData::IsRoomTitleTextAllow(const std::string& title) const {
    // The result is the offending symbol itself, so that the notice can show the player which one
    // to take out.
    if (const std::optional<char16_t> symbol = ForbiddenSymbolIn(title, SymbolsOf("CODETEXT_CHECKTITLESYMBOLS"))) {
        PlayerFlows::Current().Toast("PAGE_RaidLobby_RoomTitleSymbolAlarm",
                                     PlayerText(ToUtf8(std::u16string(1, *symbol))));
        return false;
    }
    // The abuse check is always on for titles, while IsMessageTextAllow leaves that choice to its
    // caller.
    if (!IsMessageAllowed(title, *mAppConfig, true)) {
        PlayerFlows::Current().Toast("PAGE_RaidLobby_RoomTitleWordAlarm");
        return false;
    }
    return true;
}

// Answers with a changed text instead of a refusal, so it suits messages that are to be shown in
// any case. The app config chooses the kind of filter.
std::string PlayerData::FilteredReplaceMessage(const std::string& message) const {
    return AbuseTextInfoManager::Instance().FilteredReplaceMessage(mAppConfig->abuse_filter_type, message);
}

std::string PlayerData::TextOf(ePlayerTextParseType token) const {
    switch (token) {
        case ePlayerTextParseType::AccountIdx: return ToText(mAccountPlayerIdx);
        case ePlayerTextParseType::Nickname: return mAccountNickName;
        case ePlayerTextParseType::Device: return DeviceFacts::Model();
        case ePlayerTextParseType::OSType:
        // Both tokens give the same text, as the system's name and version are not told apart
        // here. A text that uses both shows it twice.
        case ePlayerTextParseType::OSVer: return DeviceFacts::OperatingSystem();
        case ePlayerTextParseType::GameVer: return GlobalData::VERSION_STRING();
    }
    // Reached only by a value outside the cases above, whose token then simply vanishes from the
    // text.
    return {};
}

// Works on a copy: with the nickname Mina, "Hello [#nick]" becomes "Hello Mina", and a bracketed
// word that is not in the list stays as written.
std::string PlayerData::GetPlayerTextParse(const std::string& src_text) const {
    std::string text = src_text;
    for (const PlayerTextParseContainer& token : kPlayerTextParseList) {
        // The value is worked out only for a token that occurs, so most texts never ask for the
        // device facts.
        if (Contains(text, token.m_Parse)) text = Replace(text, token.m_Parse, TextOf(token.m_Type));
    }
    return text;
}

// Sends the account fields as they are at this moment. They must be filled in before the call, and
// a later change of nickname reaches the tags only through another one.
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
    // A null record is ignored, so an answer without platform data leaves the list as it was.
    if (data) PutLast(mLoginConnectedPlatformList, &CS_LoginPlatformConnectedData::login_connected_platform, data);
}

// A web address comes first, then the picture of the given card. If there is neither, the loader
// is still cleared and set up with an Image that nothing has filled in.
void PlayerData::LoadPlayerProfileImage(QJUI_ImageLoader& imageloader, const std::string& profile_url, int key_card_idn,
                                        bool default_set) {
    // A default picture that the loader already has is kept. The path is set before any loading
    // starts, and also when the early return below is taken.
    if (default_set && imageloader.m_DefaultImageResourcePath.empty()) {
        imageloader.m_DefaultImageResourcePath = "Images/user_profile_default";
    }
    URLData::Image image;
    if (IsWebAddress(profile_url)) {
        // The address serves as the tag too, so each web picture has a tag of its own.
        image.tag = image.url = profile_url;
    } else if (const Shared<CardInfo> card = CardInfoManager::Instance().GetInfoByIntKey(key_card_idn)) {
        image = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
        // The card is already on show, so leaving here spares the loader from dropping the picture
        // and fetching it again.
        if (imageloader.ImageTag() == image.tag) return;
    }
    // The old picture is let go before the new one is set, so it cannot stay on show under the new
    // tag.
    imageloader.UnSet();
    imageloader.Setup(image.tag, image.url, image.file_path);
}

}  // namespace zqd
