#include "screens/friends/ui_friend_recommend_friend_content.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "net/packets/social.h"
#include "player/player_friend_data.h"
#include "shell/user_manager.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

ZQD_DESCRIBE(UIFriendRecommendFriendContent) {
    ZQD_FIELDS(m_RequestBtnDisabler, m_RequestBtn, m_RequestBtnText);
    ZQD_HANDLERS(OnClickedRequest, OnClickedVisit);
}

void UIFriendRecommendFriendContent::Setup(const Shared<CS_FriendRecommend>& player, bool searched) {
    SetupUser(player);
    mIsSearched = searched;
    mBefriended = false;
    // A row drawn again after its player was asked, or became a friend, offers no request, though its record, a
    // search's, still says that one may be sent.
    const PlayerFriendData& friends = PlayerFriendData::Instance();
    SetRequestEnabled(player->enable_request && !friends.IsExistFriend(player->friend_idx) &&
                      !friends.IsExistRequestFriend(player->friend_idx));
}

void UIFriendRecommendFriendContent::SetRequestEnabled(bool enable) {
    mEnableRequest = enable;
    m_RequestBtnDisabler->SetDisable(!enable);
    m_RequestBtn->pressed_scale = enable ? 0.95f : 1.0f;
    const bool is_friend =
        mBefriended || (mFriendBaseData && PlayerFriendData::Instance().IsExistFriend(mFriendBaseData->friend_idx));
    m_RequestBtnText->SetText(enable      ? "PAGE_Friend_Request"
                              : is_friend ? "PAGE_Friend_Friends"
                                          : "PAGE_Friend_Requested");
}

void UIFriendRecommendFriendContent::ShowFriendship() {
    const bool is_friend = mFriendBaseData && PlayerFriendData::Instance().IsExistFriend(mFriendBaseData->friend_idx);
    SetRequestEnabled(mEnableRequest && !is_friend);
}

// Any answer of the server ends the row's offer; a request that stopped before it was sent changes nothing.
void UIFriendRecommendFriendContent::OnClickedRequest() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mEnableRequest || !mFriendBaseData) return;
    if (PlayerFriendData::Instance().IsInGameFriendsFull())
        return AlarmManager::Instance().Show("PAGE_Friend_InGameListFull");
    const auto type = mIsSearched ? eFriendRequestType::Searched : eFriendRequestType::Recommend;
    UserManager::Instance().RequestFriend(mFriendBaseData, type, Bind(this, [this](const VRL::Packet* reply) {
                                              if (!reply) return;
                                              // The answer may say that the two are friends, before the list does.
                                              const auto* answer = dynamic_cast<const G2C_FriendRequestAck*>(reply);
                                              mBefriended = answer && PlayerFriendData::SaysFriends(answer->error_code);
                                              SetRequestEnabled(false);
                                          }));
}

void UIFriendRecommendFriendContent::OnClickedVisit() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

}  // namespace zqd
