/*
 * Lets the player choose how many of one EXP item to use on the chosen card, by single clicks, by
 * holding a button or by typing a number. Clicks and holds go through StepCount and typed numbers
 * through ChangeCount, and the row checks its bounds of 0 and the count held before each step.
 * Setup supplies the item, both counts and the EXP of one item, on which the limit for typed
 * numbers rests.
 */
#include "screens/cards/ui_card_exp_item_row.h"

#include <algorithm>
#include <cmath>

#include "base/checked.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card_data.h"
#include "net/packets/reward_enums.h"
#include "player/player_card_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/game_item_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_number_input.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UICardExpItemRow) {
    ZQD_FIELDS(m_UIRewardListItem, m_ExpText, m_AppliedCount);
    ZQD_HANDLERS(OnIncreaseClicked, OnDecaseClicked, OnIncreasePress, OnDecreasePress, OnReleasePress, OnNumberClicked);
}

void UICardExpItemRow::InitRow() {
    m_UIRewardListItem->Init(
        nullptr, {eREWARD_TYPE::CardIDN, eREWARD_TYPE::CardPieceIDN, eREWARD_TYPE::EquipmentIDN, eREWARD_TYPE::UseItem},
        true);
    m_AppliedCount->SetText("0");
}

void UICardExpItemRow::UnInit() {
    m_UIRewardListItem->UnInit();
    // Ends a hold still in progress, so that it does not go on stepping after the row is released.
    OnReleasePress();
}

void UICardExpItemRow::Setup(int item_idn, int have_count, int applied_count) {
    const Shared<GameItemInfo> info = GameItemInfoManager::Instance().GetInfoByIntKey(item_idn);
    if (!info) {
        // An unknown item leaves a row that does nothing: with both counts 0 neither button can
        // step, and the option value 0 stops OnNumberClicked before its division.
        mGameItemIDN = mHaveCount = mAppliedCount = 0;
        mOptionValue = 0;
        m_ExpText->SetText("0");
        m_AppliedCount->SetText("0");
        return;
    }
    mGameItemIDN = item_idn;
    mHaveCount = have_count;
    mAppliedCount = applied_count;
    mOptionValue = info->OptionValue;
    m_UIRewardListItem->Setup(eREWARD_TYPE::GameItem, item_idn, have_count);
    m_ExpText->SetText(ExpTextKey(), {mOptionValue});
    m_AppliedCount->SetText(ToText(mAppliedCount));
}

void UICardExpItemRow::OnIncreaseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mAppliedCount < mHaveCount) StepCount(1);
}

void UICardExpItemRow::OnDecaseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mAppliedCount > 0) StepCount(-1);
}

void UICardExpItemRow::OnLateUpdate() {
    // Uses unscaled time, so the pace of a hold does not follow the game's time scale.
    if (!mHold.Tick(Time::UnscaledDelta())) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    bool go_on = false;
    if (mHold.Increases() && mAppliedCount < mHaveCount) {
        // Upwards the hold goes on only while StepCount reports success; downwards it goes on
        // until the count is 0. At either bound go_on stays false and the hold ends.
        go_on = StepCount(1);
    } else if (!mHold.Increases() && mAppliedCount > 0) {
        StepCount(-1);
        go_on = true;
    }
    if (!go_on) OnReleasePress();
}

// The row's own share is counted at the base EXP of one item, truncated.
void UICardExpItemRow::OnNumberClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const Shared<CS_CardData> card = ChosenCard();
    if (!card) {
        OnNoCard();
        return;
    }
    if (mOptionValue <= 0) return;
    const int own = ToInt(mOptionValue * static_cast<float>(mAppliedCount));
    const int grade = CardInfoManager::Instance().GetCardGrade(card->card_idn);
    // The row's own share is taken out because the popup asks for the row's whole count, not for
    // an addition. With card EXP 1000, 500 added in all and 3 items of 100 here, the room left is
    // measured from 1200.
    const int left = PlayerCardData::Instance().LeftCardMaxExp(card->card_idn, card->exp + AddedEXP() - own, grade);
    // With items already applied the popup opens even when there is no room, so that the count can
    // still be lowered.
    if (left <= 0 && mAppliedCount < 1) {
        AlarmManager::Instance().Show("POPUP_CardQuickApply_ErrMaxLevel");
        return;
    }
    // Rounds up so that the last item may overshoot: 250 left at 100 each needs 3. With 2 held,
    // the limit passed below is 2. A negative rest becomes 0.
    const int needed = std::max(0, ToInt(std::ceil(static_cast<float>(left) / mOptionValue)));
    // Copied for the callbacks, so the result goes to the item the popup was opened for even if
    // the row shows another by then.
    const int item_idn = mGameItemIDN;
    POPUP_NumberInput::OpenPopup(mAppliedCount, 0, std::min(needed, mHaveCount),
                                 Bind(this, [this, item_idn](int count) { ChangeCount(item_idn, count); }),
                                 // Whatever the button, the first result is the count to keep.
                                 Bind(this, [this, item_idn](int, const ValueList& params) {
                                     if (!params.IsEmpty() && params[0].Is<int>())
                                         ChangeCount(item_idn, params[0].Get<int>());
                                 }));
}

}  // namespace zqd
