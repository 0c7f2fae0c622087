/*
 * Opens the face-down cards of one pack, first entry first. Init lays out the stack; a tap or
 * OpenAllCards then runs OpenCardReward on the first remaining reward. That routine turns the top
 * icon over, plays the popup's effect, takes the reward off the list and puts the same icon back
 * to stand for the next card. Both ways in share mAnimating, which must be set before the routine
 * starts and is cleared at its end.
 */
#include "ui/widgets/ui_popup_reward_pack_card.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/tween.h"
#include "net/packets/arena_lab.h"
#include "net/packets/reward.h"
#include "tables/card_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/anim/widget_tween_shortcuts.h"
#include "ui/framework/popup_reward_pack.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

constexpr float kSideStep = 100;
constexpr float kTurnSeconds = 0.2f;

}  // namespace

ZQD_DESCRIBE(UIPopupRewardPackCard) {
    ZQD_FIELDS(m_CardIcon, m_CheckBlock, m_RewardCountText);
    ZQD_HANDLERS(OnCllickedCard);
}

void UIPopupRewardPackCard::Init(const Ref<POPUP_RewardPack>& popup, const Shared<CS_RewardPackCardData>& pack,
                                 int index, int total) {
    mPopupRewardPack = popup;
    mPackCardData = pack;
    mRewardList = pack->card_reward_list;
    mUIIndex = index;
    mUITotal = total;
    // Icons beyond the number of cards are hidden: with 5 icons and 3 cards, entries 3 and 4 go.
    // Cards beyond the number of icons show only in the count.
    for (int i = 0; i < m_CardIcon.Count(); ++i) {
        if (i < mRewardList.Count()) {
            m_CardIcon[i]->SetupGachaShopCardIcon(pack->card_reward_frame_idx);
        } else {
            m_CardIcon[i]->SetAlpha(0);
        }
    }
    ShowCount();
    m_CheckBlock->SetAlpha(0);
}

void UIPopupRewardPackCard::UnInit() {
    mPopupRewardPack = nullptr;
    mPackCardData = nullptr;
}

std::optional<List<Shared<CS_RewardData>>> UIPopupRewardPackCard::GetRewardCardList() const {
    if (!mPackCardData) return std::nullopt;
    return mPackCardData->card_reward_list;
}

void UIPopupRewardPackCard::ShowCount() {
    m_RewardCountText->SetText("x" + std::to_string(mRewardList.Count()));
}

void UIPopupRewardPackCard::OnCllickedCard() {
    // The reward leaves the list only partway through its opening, so a second tap before that
    // would start on the same card again.
    if (mRewardList.IsEmpty() || mAnimating) return;
    SoundManager::Instance().PlayOneShot(POPUP_RewardPack::eSound::UI_Gacha);
    mAnimating = true;
    StartRoutine(OpenCardReward(mRewardList.First()));
}

// One opening at a time, so that no card is revealed twice: a tapped one is let finish first.
Routine UIPopupRewardPackCard::OpenAllCards() {
    while (mAnimating) co_await NextFrame();
    while (!mRewardList.IsEmpty()) {
        // OpenCardReward clears the flag when it ends, so it is set again for the next card. The
        // list shrinks by one each round, which ends the loop.
        mAnimating = true;
        const Routine opening = OpenCardReward(mRewardList.First());
        while (opening.Step()) co_await NextFrame();
    }
    mAnimating = false;
}

// With 3 packs the middle is 2, so pack 1 moves 100 to the left, pack 2 stays and pack 3 moves 100
// to the right. With 4 packs there is no middle: 1 and 2 go left, 3 and 4 go right.
float UIPopupRewardPackCard::SidePosition(float x, int index, int total) {
    if (total % 2 == 1) {
        // Half the count rounded to the nearest whole number, a half to the even one: 1 gives 0, 3 and 5 give 2.
        const int lower = total / 2;
        const int middle = lower % 2 == 0 ? lower : lower + 1;
        if (index < middle) return x - kSideStep;
        return index == middle ? x : x + kSideStep;
    }
    return index * 2 > total ? x + kSideStep : x - kSideStep;
}

// The reward is taken by value: the routine outlives the call and removes the list entry midway,
// yet still needs the reward at its end.
Routine UIPopupRewardPackCard::OpenCardReward(Shared<CS_RewardData> card_reward) {
    const Ref<UIIcon> top = m_CardIcon.First();
    const Ref<SceneObject> card = &top->Object();
    // The top icon itself flies to the middle, so its place is kept for putting it back.
    const Vector3 home = card->LocalPosition();
    const int card_idn = card_reward->reward_value;
    int pieces = 0;
    const Shared<CS_RewardApplyData>& applied = mPopupRewardPack->Prop()->m_ApplyData;
    // Pieces stays 0 for a reward that remains a card. Otherwise it takes the number from the
    // card's row, and the effect and the reward handed over at the end both go by it.
    if (applied && applied->IsCardToPiece(card_idn)) {
        if (const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(card_idn)) pieces = info->CPMake;
    }
    mPopupRewardPack->m_CardMake.PrePlay(card_idn, pieces);

    m_RewardCountText->SetText("");
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // The two turns take 0.2 s each, 0.4 s together, so a wait of 0.3 s lets the effect start
    // halfway through the second turn.
    wait->AddWaitTime(0.3f);
    Tween::Sequence(this)
        .Append(Tween::LocalRotate(card, {0, 180, 0}, kTurnSeconds))
        .Join(Tween::LocalMoveX(card, SidePosition(home.x, mUIIndex, mUITotal), kTurnSeconds))
        .Join(Tween::Scale(card, 1.5f, kTurnSeconds))
        .Append(Tween::LocalRotate(card, {0, 360, 0}, kTurnSeconds))
        .Join(Tween::Move(card, {0, 0, 0}, kTurnSeconds))
        .Join(Tween::Scale(card, 2.0f, kTurnSeconds))
        .Join(WidgetTweenShortcuts::TweenFadeTo(top->IconSprite(), 0, kTurnSeconds));
    while (wait->IsWaitting()) co_await NextFrame();

    mRewardList.RemoveAt(0);
    ShowCount();
    // The same wait object now covers the effect: its callback is handed over, and both the
    // routine and the wait must finish before the object is released.
    const Routine effect = mPopupRewardPack->m_CardMake.Play(card_idn, pieces, wait->GetCallback());
    while (effect.Step()) co_await NextFrame();
    while (wait->IsWaitting()) co_await NextFrame();
    WaitEventDelegate::Release(wait);

    // The tweens are stopped first, since one still running would overwrite the position, scale
    // and angles restored below.
    Tween::KillOf(this);
    card->SetLocalPosition(home);
    card->SetLocalScale({1, 1, 1});
    card->SetLocalEulerAngles({0, 0, 0});
    top->SetAlpha(1);
    // The turn faded this sprite to 0 separately from the icon, so its alpha is restored too.
    top->IconSprite()->SetAlpha(1);
    // Starts at 1 because the top icon now stands for the next card. With 2 cards left of 3, entry
    // 2 is hidden and entry 1 stays.
    for (int i = 1; i < m_CardIcon.Count(); ++i) {
        if (i >= mRewardList.Count()) m_CardIcon[i]->SetAlpha(0);
    }
    mPopupRewardPack->UpdateCloseButtonText();
    if (mRewardList.IsEmpty()) m_CheckBlock->SetAlpha(1);
    mPopupRewardPack->AddNormalCard(pieces > 0 ? MakeShared<CS_RewardData>(eREWARD_TYPE::CardPieceIDN, card_idn, pieces)
                                               : card_reward);
    mAnimating = false;
}

}  // namespace zqd
