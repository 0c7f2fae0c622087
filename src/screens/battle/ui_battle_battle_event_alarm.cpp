/*
 * Shows a battle event offer and reports the player's answer once through a callback. Open fills
 * in the text and starts the countdown if the event has a timeout; OnLateUpdate runs it down. The
 * OK button and the timeout both end in Close, which plays the opening animation backwards, hides
 * the root when that finishes, and answers kYes or kNo without waiting for it.
 */
#include "screens/battle/ui_battle_battle_event_alarm.h"

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/event_dungeon.h"
#include "screens/battle/page_battle.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/requests/popup_property.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_BattleEventAlarm) {
    ZQD_FIELDS(m_Root, m_Description, m_ProgressBar);
    ZQD_OPTIONAL_FIELDS(m_IconParent, m_OpenAnim);
    ZQD_HANDLERS(OnClickedOk);
}

void UIBattle_BattleEventAlarm::Init(Ref<PAGE_Battle> page) {
    mPageBattle = std::move(page);
    m_Root->SetAlpha(0);
}

// The root's alpha is the only record of being shown. mRunTimeCheck cannot stand in for it, since
// an offer without a timeout is open with that flag off.
bool UIBattle_BattleEventAlarm::IsShown() const {
    return m_Root && m_Root->Alpha() > 0;
}

void UIBattle_BattleEventAlarm::Open(const CS_BattleEventData& battle_event, Delegate<void(int)> callback) {
    mCallback = std::move(callback);
    mCurrentTime = 0;
    mTimeOver = 0;
    m_Root->SetAlpha(1);
    if (mPageBattle) mPageBattle->PlaySound(PAGE_Battle::eSound::UI_RewardGet);
    if (m_OpenAnim) {
        // An earlier Close may have left its hide handler waiting; without this, the new opening
        // would end by hiding the alarm.
        m_OpenAnim->on_finished_once.Clear();
        m_OpenAnim->Play(true);
        m_OpenAnim->ResetToBeginning();
        m_OpenAnim->Play(true);
    }
    if (battle_event.active_message.empty()) {
        m_Description->SetText("COMMON_BattleEventAlarm");
    } else {
        m_Description->SetText(battle_event.active_message);
    }
    // Without a timeout of at least 1 the bar stays full and the offer waits for an answer.
    if (battle_event.active_timeout < 1) {
        m_ProgressBar->SetValue(1);
        mRunTimeCheck = false;
    } else {
        m_ProgressBar->SetValue(0);
        mTimeOver = static_cast<float>(battle_event.active_timeout);
        mRunTimeCheck = true;
    }
}

// The countdown runs on real time, so that the battle's speed does not shorten the offer.
void UIBattle_BattleEventAlarm::OnLateUpdate() {
    if (!mRunTimeCheck) return;
    mCurrentTime += Time::UnscaledDelta();
    if (mCurrentTime < mTimeOver) {
        // The bar shows the share of time left: 4 seconds into a timeout of 10 it stands at 0.6.
        m_ProgressBar->SetValue((mTimeOver - mCurrentTime) / mTimeOver);
        return;
    }
    m_ProgressBar->SetValue(1);
    mRunTimeCheck = false;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_D);
    Close(false);
}

void UIBattle_BattleEventAlarm::OnClickedOk() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Stops the countdown, so that a timeout cannot follow the accepted offer.
    mRunTimeCheck = false;
    Close(true);
}

void UIBattle_BattleEventAlarm::Close(bool is_accept) {
    if (m_OpenAnim) {
        m_OpenAnim->on_finished_once.Clear();
        m_OpenAnim->on_finished_once += Bind(this, &UIBattle_BattleEventAlarm::OnCloseFinished);
        m_OpenAnim->Play(false);
    } else {
        // With no animation to wait for, the root is hidden at once, before the callback runs.
        OnCloseFinished();
    }
    mRunTimeCheck = false;
    // Forgotten first, so that a second close does not answer again.
    const Delegate<void(int)> callback = std::move(mCallback);
    mCallback = {};
    // Called last, with mCallback already cleared, so a callback that opens a new offer keeps the
    // one it passes in.
    if (callback) callback(is_accept ? kYes : kNo);
}

void UIBattle_BattleEventAlarm::OnCloseFinished() {
    m_Root->SetAlpha(0);
}

}  // namespace zqd
