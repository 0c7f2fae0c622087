/*
 * Animates one card's experience and level from an earlier state to a result. Setup shows the
 * earlier state, UpdateExpAndLevel creates the counters and OnUpdate advances them and paints
 * their values. Without a level gained, one gauge runs from the old amount to the new; otherwise a
 * looping gauge and a level counter run side by side, and a last gauge follows from zero. Amounts
 * are fractions of a level, with 1 as a full bar.
 */
#include "ui/widgets/uipwdr_card_result.h"

#include <cmath>

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "qjlib/qjx_text.h"
#include "system/global_data.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {

namespace {

constexpr float kSecondsPerLevel = 0.2f;
constexpr float kLastLevelSeconds = 0.5f;

}  // namespace

ZQD_DESCRIBE(UIPWDR_CardResult) {
    ZQD_FIELDS(m_ExpPercentText);
    ZQD_OPTIONAL_FIELDS(m_ExpProgress, m_ExpCaption);
}

void UIPWDR_CardResult::Init() {
    if (m_ExpProgress) m_ExpProgress->SetValue(0);
    ShowText("0%", true);
    mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(&Object());
    if (mCardMiddle) mCardMiddle->AddWidgetsDepth(0, 30);
}

// Without a config no level counts as the highest.
bool UIPWDR_CardResult::IsMaxLevel(int level) const {
    const Shared<CS_CardConfig> config = PlayerCardData::Instance().CardConfig();
    return config && level >= config->card_level_max;
}

void UIPWDR_CardResult::ShowLevel(int level) {
    mShownLevel = level;
    if (mCardMiddle) mCardMiddle->UpdateLevel(level);
}

void UIPWDR_CardResult::ShowAmount(float amount) {
    if (m_ExpProgress) m_ExpProgress->SetValue(amount);
    ShowText(QJX_Text::PercentDetailString(amount, 2), true);
}

void UIPWDR_CardResult::ShowMaxLevel() {
    if (m_ExpProgress) m_ExpProgress->SetValue(1);
    ShowText(GlobalData::GetLocalizeText("POPUP_BattleResult_WorldDungeonSweep_MAXLevel"), false);
}

// The caption names a percent; a text that says why the card grows no more stands alone.
void UIPWDR_CardResult::ShowText(const std::string& text, bool is_percent) {
    m_ExpPercentText->SetText(text);
    if (m_ExpCaption) m_ExpCaption->Object().SetActive(is_percent);
}

// Where cards are held to the account's level, one that has reached it gains nothing until the account grows: a
// percent would read as progress that is not there.
bool UIPWDR_CardResult::IsHeldByAccount(int level) const {
    const PlayerCardData& cards = PlayerCardData::Instance();
    // With the account at 30, a card at 30 is held and one at 29 is not.
    return cards.HasCardLevelMaxAccountMax() && level >= PlayerData::Instance().AccountLevel();
}

// Replaces the percent only for a card that cannot grow, so it has to follow ShowAmount, which
// would write the percent back. The highest level is tested first and wins when both limits hold.
// It also fills the bar, while a card held by the account keeps its amount there.
void UIPWDR_CardResult::ShowLimit(int level) {
    if (IsMaxLevel(level)) return ShowMaxLevel();
    if (IsHeldByAccount(level)) {
        ShowText(GlobalData::GetLocalizeText("POPUP_BattleResult_CardHeldByAccount"), false);
    }
}

void UIPWDR_CardResult::Setup(int card_idn, int prev_level, float prev_exp_amount,
                              const Shared<CS_CardData>& card_data) {
    SetActive(true);
    mCardIDN = card_idn;
    // Both start out equal, so no gain is pending until UpdateExpAndLevel brings a result.
    mPrevLevel = mResultLevel = prev_level;
    mPrevExpAmount = prev_exp_amount;
    mCardData = card_data;
    ShowAmount(prev_exp_amount);
    ShowLimit(prev_level);
    if (mCardMiddle && card_data) mCardMiddle->Setup(Shared<CS_CardBaseData>(card_data), false);
    // Comes after the card widget's own Setup, so that the earlier level is the one left showing.
    ShowLevel(prev_level);
}

void UIPWDR_CardResult::UpdateExpAndLevel(float update_exp_amount, int result_level, float counting_time,
                                          const std::string& level_up_effect_id) {
    mLevelUpEffectID = level_up_effect_id;
    mUpdateExpAmount = update_exp_amount;
    mResultLevel = result_level;
    if (result_level > mPrevLevel) {
        // From level 5 to 8 this is 3: the gauge fills once from the old amount and loops twice
        // from 0 to 1, at 0.2 seconds each, and the level counter takes the same 0.6 seconds.
        const int levels = result_level - mPrevLevel;
        mExpGaugeLevelupNum.emplace(mPrevExpAmount, 1.0f, kSecondsPerLevel);
        mExpGaugeLevelupNum->SetLoopCount(levels - 1, 0.0f, 1.0f);
        mLevelNum.emplace(mPrevLevel, result_level, static_cast<float>(levels) * kSecondsPerLevel);
        return;
    }
    // The caller's counting time is used only here; a gain in levels runs on the fixed times
    // above.
    mExpGaugeNum.emplace(mPrevExpAmount, update_exp_amount, counting_time);
}

std::string UIPWDR_CardResult::EffectName() const {
    // Card 7 gives "Act_7". Playing and halting both use this name, which is how Reset finds the
    // effect again.
    return Format("{0}_{1}", "Act", mCardIDN);
}

void UIPWDR_CardResult::OnUpdate() {
    if (mLevelNum) {
        const bool ended = mLevelNum->Update();
        // The value is painted before an ended counter is dropped, so the final level is shown
        // too.
        ShowLevel(mLevelNum->Value());
        if (ended) mLevelNum.reset();
    }
    if (mExpGaugeNum) {
        const bool ended = mExpGaugeNum->Update();
        const float value = mExpGaugeNum->Value();
        ShowAmount(value);
        // An amount above 1 reads as the highest level whatever mResultLevel says; exactly 1 still
        // goes through the usual limits.
        value > 1.0f ? ShowMaxLevel() : ShowLimit(mResultLevel);
        if (ended) mExpGaugeNum.reset();
    }
    if (mExpGaugeLevelupNum) {
        const bool ended = mExpGaugeLevelupNum->Update();
        const float value = mExpGaugeLevelupNum->Value();
        ShowAmount(value);
        // Judged by the starting level while the bar still loops. With the result level, a card
        // that ends at the maximum would say so from the first update.
        ShowLimit(mPrevLevel);
        // Holds on the updates where the gauge stands exactly at its end, which is where a level
        // has just been filled.
        if (value == mExpGaugeLevelupNum->ValueEnd() && !mLevelUpEffectID.empty()) {
            FxParticleCamera::Instance().PlayEffectEmitterStaticName(mLevelUpEffectID, "Act", EffectName(), 0.4f, false,
                                                                     &Object(), false);
        }
        if (ended) {
            mExpGaugeLevelupNum.reset();
            // Its block above has already been passed in this call, so the last run begins with
            // the next update.
            mExpGaugeNum.emplace(0.0f, mUpdateExpAmount, kLastLevelSeconds);
        }
    }
}

// Puts the earlier state back and drops all counters, so nothing moves until UpdateExpAndLevel is
// called again.
void UIPWDR_CardResult::Reset() {
    if (!mLevelUpEffectID.empty()) FxParticleCamera::Instance().HaltEffect(mLevelUpEffectID, EffectName());
    ShowLevel(mPrevLevel);
    ShowAmount(mPrevExpAmount);
    ShowLimit(mPrevLevel);
    mLevelNum.reset();
    mExpGaugeNum.reset();
    mExpGaugeLevelupNum.reset();
}

void UIPWDR_CardResult::SetActive(bool active) {
    mIsActive = active;
    Object().SetActive(active);
}

// Keeps the card widget for another Setup, whereas UnInit gives it back and a new Init has to take
// one.
void UIPWDR_CardResult::UnSet() {
    mCardIDN = 0;
    if (mCardMiddle) mCardMiddle->UnSet();
}

void UIPWDR_CardResult::UnInit() {
    mCardMiddle.Reset();
    mCardData = nullptr;
}

}  // namespace zqd
