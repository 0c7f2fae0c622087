#pragma once

#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"

namespace zqd {

class CardInfo;
class UILabel;
class LocalizeText;
class UIRadioButton;
class UIRadioButtonManager;
class UI_CardSmall;

// Raises an owned card by several levels at once for gold. The player picks a step of 1, 5 or 10, moves the count by
// it or jumps between one and the most the card may gain, and sees the price of the count chosen.
class POPUP_CardLevelUp : public PopupOf<PopupCardLevelUpProperty> {
    ZQD_COMPONENT(POPUP_CardLevelUp, PopupBase);

public:
    ZQD_NESTED_ENUM(eButtonType, int32_t, Max, Min);
    ZQD_NESTED_ENUM(eCLOSE_TYPE, int32_t, None = -1, Levelup = 0);

    // Lives as long as the application.
    struct CPopupCardLevelUpMemeory {
        // The step button selected at the last closing; -1 for none.
        int LastPickCountKey = 0;
    };
    static CPopupCardLevelUpMemeory& PopupCardLevelUpMemory();

    static void OpenPopup(int card_idn, delegatePopupCallback closed_callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void Close() override;
    void UnInit() override;

    void OnClickIncrease();
    void OnClickDecrease();
    void OnClickMax();
    void OnClickLevelUp();

    int CurrentPickCount() const;
    void ValueUpdate(int count);
    void UpdateButtonType(eButtonType type);
    void SendDialogueCustomEvent(const std::string& event);

    int HowManyLevelUp() const { return mHowManyLevelUp; }
    int AbleLevelUp() const { return mAbleLevelUp; }
    int TotalPrice() const { return mTotalPrice; }
    eButtonType CurrentButtonType() const { return mCurrentButtonType; }

    Ref<SceneObject> m_CardParent;
    Ref<UILabel> m_CardGrade;
    Ref<UILabel> m_CardName;
    Ref<UILabel> m_CardLevel;
    Ref<UILabel> m_AbleLevelUpCount;
    Ref<UILabel> m_HowManyLevelUp;
    Ref<UILabel> m_TotalPrice;
    Ref<LocalizeText> m_MaxMinButton;
    Ref<UIRadioButtonManager> m_RadioButtonManager;
    Ref<SceneObject> m_Guide_LevelUP;

private:
    void OnSetupRadioButtonSetupCallback(const List<Ref<UIRadioButton>>& buttons);
    void OnEnoughCheckCallback(int button);
    void G2C_CardLevelUpPointAckHandler(const G2C_CardLevelUpPointAck& reply);

    static constexpr int mItemPickCounts[3] = {1, 5, 10};
    Shared<CS_CardData> mCarddata;
    Shared<CardInfo> mCardInfo;
    int mAbleLevelUp = 0;
    int mHowManyLevelUp = 1;
    int mTotalPrice = 0;
    eButtonType mCurrentButtonType = eButtonType::Max;
    PooledUI<UI_CardSmall> mCardIcon;
};

}  // namespace zqd
