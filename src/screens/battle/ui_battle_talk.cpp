/*
 * Plays a queue of texts as a small state machine. AddTalk queues a text, and CheckTalk starts it
 * unless one is in its Show step; OnLateUpdate then moves the alpha with the frame time. HideTalk
 * switches to the Hide step or, when forced, ends the bubble and calls CheckTalk again, which
 * takes the next text or, with none left, runs the waiting callbacks. Init must come before the
 * first talk, since nothing is shown until it has run.
 */
#include "screens/battle/ui_battle_talk.h"

#include "base/guards.h"
#include "battle/battle_types.h"
#include "battle/card.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/battle/ui_battle_card.h"
#include "system/localize_text.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_Talk) {
    ZQD_FIELDS(m_Root, m_DynamicFrame, m_TalkText, m_ShowFadeTime, m_IdleTime, m_HideFadeTime);
}

void UIBattle_Talk::Init(Ref<UIBattle_Card> card) {
    mBattleCard = std::move(card);
    mTrans = &Object();
    mTalkTextQueue.Clear();
    mShowEnable = true;
    m_Root->SetAlpha(0);
}

void UIBattle_Talk::UnInit() {
    // The card is cleared before the callbacks run, so a talk added by one of them is dropped by
    // _Show instead of opening the bubble again.
    mBattleCard = nullptr;
    mTalkTextQueue.Clear();
    mCurrStep = eTalkStep::None;
    m_Root->SetAlpha(0);
    // Nobody is left waiting on a bubble that goes.
    RunCallbacks();
}

float UIBattle_Talk::Alpha() const {
    return m_Root->Alpha();
}

void UIBattle_Talk::AddTalk(const std::string& text_or_key, Action callback) {
    if (callback) mOnAllTalkFinishedCallback.Add(std::move(callback));
    mTalkTextQueue.Add(text_or_key);
    CheckTalk();
}

void UIBattle_Talk::AddChat(const std::string& message, Action callback) {
    AddTalk(PlayerText(message).ToString(), std::move(callback));
}

void UIBattle_Talk::CheckTalk() {
    // A text that is fading out does not block the next one, which cuts that fade short and starts
    // from zero.
    if (!mShowEnable || mCurrStep == eTalkStep::Show) return;
    // Texts that _Show turns down are used up here, so without a card the queue empties at once
    // and the callbacks still run.
    while (!mTalkTextQueue.IsEmpty()) {
        if (_Show(mTalkTextQueue.TakeFirst())) return;
    }
    RunCallbacks();
}

void UIBattle_Talk::RunCallbacks() {
    // Taken first: a callback may add the next talk.
    const List<Action> callbacks = std::exchange(mOnAllTalkFinishedCallback, {});
    for (const Action& callback : callbacks) callback();
}

void UIBattle_Talk::HideTalk(bool forced) {
    if (!forced) {
        mCurrStep = eTalkStep::Hide;
        mBalloonProgress = 0;
        return;
    }
    mCurrStep = eTalkStep::None;
    m_Root->SetAlpha(0);
    CheckTalk();
}

bool UIBattle_Talk::_Show(const std::string& text_or_key) {
    if (!mBattleCard) return false;
    mCurrStep = eTalkStep::Show;
    mBalloonProgress = 0;
    m_TalkText->SetText(text_or_key);

    const Ref<UILabel> label = m_TalkText->Label();
    const Shared<Card>& card = mBattleCard->GetCard();
    const eBATTLE_CARD_TYPE type = card ? card->m_BattleCardType : eBATTLE_CARD_TYPE::ServerSide;
    switch (type) {
        case eBATTLE_CARD_TYPE::Self:
        case eBATTLE_CARD_TYPE::RaidFriend:
        case eBATTLE_CARD_TYPE::RaidSupporter: {
            // A label 40 high gives a frame of 152 and puts the label's y at 152 * 0.5 + 10 = 86.
            const int height = label->Height() + 112;
            m_DynamicFrame->SetHeight(height);
            const Vector3 at = label->Object().LocalPosition();
            label->Object().SetLocalPosition({at.x, static_cast<float>(height) * 0.5f + 10, at.z});
            break;
        }
        case eBATTLE_CARD_TYPE::RaidBoss: {
            m_DynamicFrame->SetWidth(label->Width() + 170);
            const SceneObject& view = mBattleCard->Object();
            mTrans->SetPosition(view.TransformPoint(view.LocalPosition() + Vector3{0, 130, 0}));
            break;
        }
        default: break;
    }
    return true;
}

void UIBattle_Talk::OnLateUpdate() {
    if (mCurrStep == eTalkStep::None) {
        m_Root->SetAlpha(0);
        return;
    }
    mBalloonProgress += Time::Delta();
    if (mCurrStep == eTalkStep::Show) {
        // With the default times, 0.1 s gives alpha 0.5 and the bubble is full from 0.2 to 1.2 s;
        // the fade out then counts from zero again for 0.2 s. A fade time of zero skips the
        // division.
        if (mBalloonProgress <= m_ShowFadeTime) {
            m_Root->SetAlpha(m_ShowFadeTime > 0 ? Clamp01(mBalloonProgress / m_ShowFadeTime) : 1);
        } else if (mBalloonProgress <= m_ShowFadeTime + m_IdleTime) {
            m_Root->SetAlpha(1);
        } else {
            HideTalk(false);
        }
        return;
    }
    if (mBalloonProgress <= m_HideFadeTime) {
        m_Root->SetAlpha(m_HideFadeTime > 0 ? 1 - Clamp01(mBalloonProgress / m_HideFadeTime) : 0);
    } else {
        HideTalk(true);
    }
}

}  // namespace zqd
