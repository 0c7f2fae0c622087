// The player's profile, and the rules for what players write.

#include "app/alarm_manager.h"
#include "app/url_data.h"
#include "base/guards.h"
#include "base/pattern.h"
#include "base/text.h"
#include "engine/device/device_facts.h"
#include "net/packets/account_login.h"
#include "platform/zqd_native.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "tables/abuse_text_info.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/card.h"
#include "ui/services/card_picker_roles.h"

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

bool HasForbiddenSymbol(const std::string& name) {
    // Without the text the lookup would answer with its key, and so forbid those letters.
    constexpr const char* kSymbolsKey = "CODETEXT_CHECKSYMBOLS";
    const std::string symbols =
        GlobalData::LocalizeTextContain(kSymbolsKey) ? GlobalData::GetLocalizeText(kSymbolsKey) : "";
    return ToUtf16(name).find_first_of(ToUtf16(" " + symbols)) != std::u16string::npos;
}

bool Verdict(bool is_allowed, const std::string& alarm_message) {
    if (!is_allowed && !alarm_message.empty()) AlarmManager::Instance().Show(alarm_message);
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
    ZQDNative::Instance().SendPushTags({{"player_idx", ToText(mAccountPlayerIdx)},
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

void PlayerData::OpenPopupChangeKeyCard(delegatePopupCallback popup_callback) {
    const auto request = MakeShared<PopupQuickSelectionProperty>();
    request->m_CardPairList = PlayerCardData::Instance().CreatePairData(false, false);
    request->m_CardPairList.Sort([](const Shared<CardPairDataInfo>& a, const Shared<CardPairDataInfo>& b) {
        return std::tie(a->m_Info->Grade, a->m_Card->level, a->m_Info->IDN) >
               std::tie(b->m_Info->Grade, b->m_Card->level, b->m_Info->IDN);
    });
    request->m_SelectionType = PopupQuickSelectionProperty::eSelectionType::CardSmall;
    request->m_ShowTabButtonType = PopupQuickSelectionProperty::eShowTabButtonType::ALLGrade;
    request->m_Title = "Main_KeyCardSetSelectionTitle";
    request->m_BottomMessage = "Main_KeyCardSetSelectionMessage";
    request->m_SelectedSmallCallback = Bind(this, &PlayerData::OnSelectedKeyCard);
    request->m_CheckedSmallCallback = Bind(this, &PlayerData::OnCheckedKeyCard);
    request->m_Callback = std::move(popup_callback);
    PopupManager::Instance().OpenPopup(request);
}

void PlayerData::OnSelectedKeyCard(Ref<PopupBase> popup, SmallCardPickerRowRole& item) {
    const auto request = MakeShared<PopupKeyCardSetProperty>();
    request->m_CurrKeyCard = PlayerCardData::Instance().GetCard(mAccountKeyCardIDN);
    request->m_SelectedKeyCard = PlayerCardData::Instance().GetCard(item.CardIDN());
    if (item.CardIDN() == mAccountKeyCardIDN || !request->m_CurrKeyCard || !request->m_SelectedKeyCard) return;

    request->m_Callback = Bind(this, [popup](int button) {
        if (button == kYes && popup) popup->CloseWith(kYes);
    });
    PopupManager::Instance().OpenPopup(request);
}

void PlayerData::OnCheckedKeyCard(SmallCardPickerRowRole& item) {
    item.SetSelected(item.CardIDN() == mAccountKeyCardIDN);
}

}  // namespace zqd
