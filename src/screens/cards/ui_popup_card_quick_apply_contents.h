#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "screens/cards/ui_card_exp_item_row.h"

namespace zqd {

class POPUP_CardQuickApply;
class UILabel;
class UISprite;
class UI_CardSmall;
struct CS_CardData;

// A card of the quick-apply popup's list: the card, its EXP bar, a mark while chosen and "Max" at its cap.
class UIPopupCardQuickApplyCardContent : public Component {
    ZQD_COMPONENT(UIPopupCardQuickApplyCardContent, Component);

public:
    void Init(Ref<POPUP_CardQuickApply> popup);
    void UnInit() { mCardIDN = 0; }
    void Setup(const Shared<CS_CardData>& card, bool can_gain_exp, bool is_selected);
    void OnCardClicked();
    int CardIDN() const { return mCardIDN; }

    Ref<SceneObject> m_CardParent;
    Ref<UISprite> m_Selected;
    Ref<UISprite> m_EXPBar;
    Ref<UILabel> m_MaxLabel;

private:
    Ref<UI_CardSmall> mCardSmall;
    Ref<POPUP_CardQuickApply> mPOPUP_CardQuickApply;
    int mCardIDN = 0;
};

// An EXP item of the quick-apply popup.
class UIPopupCardQuickApplyItemContent : public UICardExpItemRow {
    ZQD_COMPONENT(UIPopupCardQuickApplyItemContent, UICardExpItemRow);

public:
    void Init(Ref<POPUP_CardQuickApply> popup);
    void OnNumberInputChangeCallback(int count) { ChangeCount(mGameItemIDN, count); }

private:
    bool StepCount(int delta) override;
    void ChangeCount(int item_idn, int count) override;
    Shared<CS_CardData> ChosenCard() const override;
    int AddedEXP() const override;
    void OnNoCard() override;
    std::string ExpTextKey() const override { return "POPUP_CardQuickApply_PotionExp"; }

    Ref<POPUP_CardQuickApply> mPOPUP_CardQuickApply;
};

}  // namespace zqd
