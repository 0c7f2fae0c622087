#pragma once

#include <string>

#include "base/shared.h"
#include "engine/scene/component.h"
#include "screens/cards/card_exp_item_choice.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UIRewardListItem;
struct CS_CardData;

// An EXP item of a list that feeds a card: its icon with the count held, its EXP, and the count chosen, changed by
// taps, by holding a button or by a number. The list behind it takes the steps.
class UICardExpItemRow : public Component {
    ZQD_COMPONENT(UICardExpItemRow, Component);

public:
    void UnInit();
    void Setup(int item_idn, int have_count, int applied_count);

    void OnIncreaseClicked();
    void OnDecaseClicked();
    void OnIncreasePress() { mHold.Press(true); }
    void OnDecreasePress() { mHold.Press(false); }
    void OnReleasePress() { mHold.Release(); }
    // Opens the number input, up to what the card can still take.
    void OnNumberClicked();

    int GameItemIDN() const { return mGameItemIDN; }
    int AppliedCount() const { return mAppliedCount; }

    Ref<UIRewardListItem> m_UIRewardListItem;
    Ref<LocalizeText> m_ExpText;
    Ref<UILabel> m_AppliedCount;

protected:
    void InitRow();
    // One step of the count, taken by the list; false when it was refused or the choice went past the card's cap.
    virtual bool StepCount(int /*delta*/) { return false; }
    virtual void ChangeCount(int /*item_idn*/, int /*count*/) {}
    virtual Shared<CS_CardData> ChosenCard() const { return nullptr; }
    // The EXP of all the items chosen for the card.
    virtual int AddedEXP() const { return 0; }
    virtual void OnNoCard() {}
    // The text of one item's EXP, with {0}.
    virtual std::string ExpTextKey() const { return {}; }

    int mGameItemIDN = 0;
    int mHaveCount = 0;
    int mAppliedCount = 0;
    float mOptionValue = 0;

private:
    void OnLateUpdate() override;

    HoldRepeat mHold;
};

}  // namespace zqd
