#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/anim/frame_numeric.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class UILabel;
class UIProgressBar;
class UI_CardMiddle;

// One card of a deck after a battle: a middle card with an experience bar that rolls from the card's level and
// experience before the battle to the new ones, sweeping once for each level gained with a level-up effect.
class UIPWDR_CardResult : public Component {
    ZQD_COMPONENT(UIPWDR_CardResult, Component);

public:
    void Init();
    void Setup(int card_idn, int prev_level, float prev_exp_amount, const Shared<CS_CardData>& card_data);
    void SetActive(bool active);
    void UnSet();
    void UnInit();
    // Back to the state before the battle, with the effect halted.
    void Reset();
    void UpdateExpAndLevel(float update_exp_amount, int result_level, float counting_time,
                           const std::string& level_up_effect_id);
    void PlayLevelUP() {}

    int CardIDN() const { return mCardIDN; }
    bool IsActive() const { return mIsActive; }
    int ShownLevel() const { return mShownLevel; }
    // Whether a counter still runs.
    bool IsAnimating() const { return mLevelNum || mExpGaugeNum || mExpGaugeLevelupNum; }

    Ref<UILabel> m_ExpPercentText;
    Ref<UIProgressBar> m_ExpProgress;
    // Names the percent, and is hidden while a text stands in its place.
    Ref<UILabel> m_ExpCaption;

private:
    void OnUpdate() override;
    bool IsMaxLevel(int level) const;
    bool IsHeldByAccount(int level) const;
    // The maximum-level text, or the text of a card held at the account's level, where the level calls for one.
    void ShowLimit(int level);
    void ShowText(const std::string& text, bool is_percent);
    void ShowLevel(int level);
    void ShowAmount(float amount);
    void ShowMaxLevel();
    std::string EffectName() const;

    PooledUI<UI_CardMiddle> mCardMiddle;
    bool mIsActive = false;
    int mCardIDN = 0;
    float mPrevExpAmount = 0;
    int mPrevLevel = 0;
    int mResultLevel = 0;
    int mShownLevel = 0;
    Shared<CS_CardData> mCardData;
    float mUpdateExpAmount = 0;
    std::string mLevelUpEffectID;
    std::optional<FrameNumeric> mLevelNum;
    std::optional<FrameNumericFloat> mExpGaugeNum;
    std::optional<FrameNumericFloat> mExpGaugeLevelupNum;
};

}  // namespace zqd
