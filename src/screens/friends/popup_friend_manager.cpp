/*
 * Asks the player to confirm an action on another player. Both OpenPopup forms end in one request,
 * Init fills the whole popup from it, and the buttons close it with kYes or kNo. The action itself
 * is not done here; the opener acts on the answer.
 */
#include "screens/friends/popup_friend_manager.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/social.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/card_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_FriendManager) {
    ZQD_FIELDS(m_UserName, m_Face, m_LastConnect, m_Description);
    ZQD_HANDLERS(OnYesClicked, OnNoClicked);
}

// Unpacks the friend record for the other form, which serves callers that have only the separate
// values.
void POPUP_FriendManager::OpenPopup(const CS_FriendBase& player, std::string description_key,
                                    delegatePopupCallback callback) {
    OpenPopup(player.nickname, player.account_level, player.key_card_idn, player.last_connected_time,
              std::move(description_key), std::move(callback), player.is_online);
}

// Callers that leave out is_online get the offline look with the last connection time.
void POPUP_FriendManager::OpenPopup(std::string nickname, int account_level, int card_idn, DateTime last_connected_time,
                                    std::string description_key, delegatePopupCallback callback, bool is_online) {
    const auto request = MakeShared<POPUPFriendManagerProperty>();
    request->m_NickName = std::move(nickname);
    request->m_AccountLevel = account_level;
    request->m_CardIDN = card_idn;
    request->m_IsOnline = is_online;
    request->m_LastConnectedTime = last_connected_time;
    request->m_Description_Key = std::move(description_key);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_FriendManager::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // Yes and No play their own sound, so the default closing sound is turned off to avoid hearing
    // two.
    SetDefaultPlaySoundWhenClosed(false);
    // The level is the first value for the text and the name the second; the localized string
    // depends on this order.
    m_UserName->SetText("COMMON_UserName", {mProp->m_AccountLevel, PlayerText(mProp->m_NickName)});
    // A card that isn't in the table leaves the face untouched, while the rest of the popup is
    // still filled in. For a known card, UnSet clears the previous image before the new one is set
    // up.
    if (const auto card = CardInfoManager::Instance().GetInfoByIntKey(mProp->m_CardIDN)) {
        const URLData::Image image = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
        m_Face->UnSet();
        m_Face->Setup(image.tag, image.url, image.file_path);
    }
    // For an online player the last connection time is ignored. Each branch sets both text and
    // colour, so neither is left over from an earlier use.
    if (mProp->m_IsOnline) {
        m_LastConnect->SetText("COMMON_UserOnline");
        m_LastConnect->Label()->ApplyColorPreset("Green");
    } else {
        m_LastConnect->SetText("COMMON_LastConnectTime", {HalvTime::ParserAgo(mProp->m_LastConnectedTime)});
        m_LastConnect->Label()->ApplyColorPreset("BeigeWeak");
    }
    m_Description->SetText(mProp->m_Description_Key);
}

void POPUP_FriendManager::UnInit() {
    PopupBase::UnInit();
    m_Face->UnSet();
}

// Closes with the bare answer and no further data, unlike a popup that returns a picked player.
void POPUP_FriendManager::OnYesClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    CloseWith(kYes);
}

void POPUP_FriendManager::OnNoClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    CloseWith(kNo);
}

}  // namespace zqd
