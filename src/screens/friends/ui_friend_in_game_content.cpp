/*
 * Draws one friend's row and runs its actions. Setup fills the shared part through SetupUser, then
 * the friendship sprites, the gift button and the buttons that need the friend online. The gift
 * button is either ready or waiting with a countdown, which UpdateTime rewrites at each tick of
 * the base class until UpdateSendBPButton finds the wait over. The reply to a gift updates this
 * row alone, while the reply to a deletion goes on to the owning list.
 */
#include "screens/friends/ui_friend_in_game_content.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_card.h"
#include "net/packets/config.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_friend_data.h"
#include "screens/friends/ui_friend_in_game.h"
#include "shell/chatting_manager.h"
#include "shell/user_manager.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIFriendInGameContent) {
    ZQD_FIELDS(m_FriendNameTable, m_FriendGrade, m_BtnGrid, m_FriendShip, m_SendBPBtnDisabler, m_SendBPBtn,
               m_RemainTimeSendBP, m_PvPBtnDisabler, m_PvPBtn, m_WhisperDisabler, m_WhisperBtn);
    ZQD_HANDLERS(OnClickedDelete, OnClickedGiftBP, OnClickedVisit, OnPvPBattleClicked, OnWhisperClicked);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

TimeSpan GiftWait() {
    return TimeSpan::FromMinutes(PlayerFriendData::Instance().FriendConfig()->send_bp_timeout_minutes);
}

}  // namespace

// A disabled button also stops shrinking when pressed. The click handlers of these buttons test
// the state again themselves.
void UIFriendInGameContent::Enable(const Ref<UIDisable>& disabler, const Ref<UIButton>& button, bool enable) {
    disabler->SetDisable(!enable);
    button->pressed_scale = enable ? 0.95f : 1.0f;
}

void UIFriendInGameContent::Setup(const Shared<CS_Friend>& friend_) {
    SetupUser(friend_);
    const bool good = friend_->friendship_type == eFRIEND_FRIENDSHIP_TYPE::Good;
    const bool best = friend_->friendship_type == eFRIEND_FRIENDSHIP_TYPE::Best;
    m_FriendGrade->Object().SetActive(good || best);
    // This sprite has no picture for other types, so Good is 0 and Best is 1. m_FriendShip keeps 0
    // for the other types, so its indexes in UpdateFriendshipType are one higher.
    if (good || best) m_FriendGrade->SetActiveIndex(best ? 1 : 0);

    // Must be stored before UpdateSendBPButton, which works out the wait from it; otherwise a
    // reused row would show the gift state of its previous friend.
    mLastSendBPTime = friend_->last_send_bp_time;
    UpdateFriendshipType(friend_->friendship_type);
    UpdateSendBPButton();
    // From here on the ticks of the base class may run the countdown; before the first Setup there
    // is no gift time to count from.
    mIsTimeUpdate = true;
    UpdateTime();

    m_PvPBtn->Object().SetActive(!PlayerData::Instance().GameConfig()->HasFlag(eGameConfigFlag::DisablePvPBattle));
    Enable(m_PvPBtnDisabler, m_PvPBtn, friend_->is_online);
    Enable(m_WhisperDisabler, m_WhisperBtn, friend_->is_online);
}

void UIFriendInGameContent::UpdateFriendshipType(eFRIEND_FRIENDSHIP_TYPE type) {
    switch (type) {
        case eFRIEND_FRIENDSHIP_TYPE::Good: m_FriendShip->SetActiveIndex(1); break;
        case eFRIEND_FRIENDSHIP_TYPE::Best: m_FriendShip->SetActiveIndex(2); break;
        default: m_FriendShip->SetActiveIndex(0); break;
    }
}

void UIFriendInGameContent::UpdateSendBPButton() {
    // Strictly less: after a gift at 10:00 with a wait of 60 minutes, the button is still off at
    // 11:00:00 and can go on just after it.
    mSendBPEnabled = mLastSendBPTime + GiftWait() < HalvTime::REAL_TIME();
    if (mSendBPEnabled) {
        m_RemainTimeSendBP->Object().SetActive(false);
        Enable(m_SendBPBtnDisabler, m_SendBPBtn, true);
        return;
    }
    // Set only in the waiting state; UpdateTime returns before reading it when the gift is ready.
    mSendBPWaitFinishTime = mLastSendBPTime + GiftWait();
    m_RemainTimeSendBP->Object().SetActive(true);
    m_RemainTimeSendBP->SetText("");
    Enable(m_SendBPBtnDisabler, m_SendBPBtn, false);
    UpdateTime();
}

// At the very instant that the wait ends the gift may not go yet: the button waits for the next tick, so that this
// and the button's own test agree.
void UIFriendInGameContent::UpdateTime() {
    if (mSendBPEnabled || !mIsTimeUpdate) return;
    const DateTime now = HalvTime::REAL_TIME();
    if (mSendBPWaitFinishTime < now) return UpdateSendBPButton();
    m_RemainTimeSendBP->SetText(HalvTime::ParserShort(mSendBPWaitFinishTime - now, false));
}

void UIFriendInGameContent::OnClickedDelete() {
    Sound(eSoundPreload::UI_Button_A);
    if (!mFriendBaseData) return;
    UserManager::Instance().DeleteFriend(mFriendBaseData, Bind(this, [this](const VRL::Packet* reply) {
                                             const auto* deleted = dynamic_cast<const G2C_FriendDeleteAck*>(reply);
                                             // A null reply or one of another type makes the cast
                                             // null, and the row stays as it is.
                                             if (!deleted || !mUIFriendInGame) return;
                                             // Without the limit error the whole list is redrawn.
                                             // With it nothing was removed from view, so a warning
                                             // and a new counter are enough.
                                             if (!deleted->is_error_by_max) return mUIFriendInGame->RefreshList();
                                             AlarmManager::Instance().Show(
                                                 "PAGE_Friend_Help_FriendDelete",
                                                 PlayerFriendData::Instance().FriendConfig()->daily_delete_max);
                                             mUIFriendInGame->UpdateInGameFriendCount();
                                         }));
}

void UIFriendInGameContent::OnClickedGiftBP() {
    Sound(eSoundPreload::UI_Button_A);
    if (!mSendBPEnabled) return;
    UserManager::Instance().SendBP(mFriendBaseData, Bind(this, [this](const VRL::Packet* reply) {
                                       const auto* sent = dynamic_cast<const G2C_FriendSendBPAck*>(reply);
                                       if (!sent || !sent->friendship_data) return;
                                       // Counting from the time in the reply puts the button back
                                       // to waiting. The list is not sorted again, so the row
                                       // keeps its place until the next RefreshList.
                                       mLastSendBPTime = sent->friendship_data->last_send_time;
                                       UpdateFriendshipType(sent->friendship_data->friendship_type);
                                       UpdateSendBPButton();
                                   }));
}

void UIFriendInGameContent::OnClickedVisit() {
    Sound(eSoundPreload::UI_Button_B);
}

void UIFriendInGameContent::OnPvPBattleClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The state is the one held in the friend data, not asked for at the click; for an offline
    // friend only the sound plays.
    if (mFriendBaseData && mFriendBaseData->is_online) UserManager::Instance().DoPvP(mFriendBaseData->nickname);
}

void UIFriendInGameContent::OnWhisperClicked() {
    Sound(eSoundPreload::UI_Button_A);
    if (mFriendBaseData && mFriendBaseData->is_online)
        ChattingManager::Instance().StartToWisper(mFriendBaseData->nickname);
}

}  // namespace zqd
