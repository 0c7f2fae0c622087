#pragma once

#include <cstdint>

#include "base/routine.h"
#include "net/packets/fwd.h"
#include "tables/game_item_info.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/equipment.h"

namespace zqd {

class LocalizeText;
class SmallCardPickerRowRole;
class UIHaveItemInfo;
class UIIcon;
class UILabel;
class UIRadioButton;
class UIRadioButtonManager;
class UIRect;

// Sells, uses or opens a number of one item: its count taken by steps, the highest or lowest toggle or the number
// pad, within the stock, the free room of a stacked boost or the experience left to the cap, with what one unit is
// worth and, for a sale, the total. One request, and the popup closes on its reply.
class POPUP_ItemSell : public PopupOf<PopupItemSell_Property> {
    ZQD_COMPONENT(POPUP_ItemSell, PopupBase);

public:
    ZQD_NESTED_ENUM(eCLOSE_TYPE, int32_t, None = -1, Saled = 0, Used = 1, Opened = 2);
    ZQD_NESTED_ENUM(eButtonType, int32_t, Max, Min);

    // The step that a sell popup last closed on, for the run.
    struct CPopupItemSellMemeory {
        int LastPickCountKey = 0;
    };
    static CPopupItemSellMemeory& PopupItemSellMemory();

    static void OpenPopup(eSELLABLE_POPUP_TYPE mode, eSELLABLE_ITEM_TYPE kind, int item_idn, int expand_idn,
                          delegatePopupCallback closed_callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Close() override;

    void OnClickedIncrease();
    void OnClickedDecrease();
    void OnClickedMax();
    void OnNumberClicked();
    void OnClickedSell();
    void OnClickedTwoBtn_1();
    void OnClickedTwoBtn_2() { OnClickedSell(); }

    void ValueUpdate(int count);
    // The highest count that the buttons reach, from the owned count.
    int GetEnableMaxCount(int have_count) const;
    int NumToSell() const { return mNumToSell; }
    int HaveCount() const { return mHaveCount; }
    int64_t TotalPrice() const { return int64_t{mNumToSell} * mUnitItemPrice; }
    eButtonType CurrentButtonType() const { return mCurrentButtonType; }
    bool IsEnableSell() const { return mIsEnalbeSell; }

    Ref<UIHaveItemInfo> m_UseItemInfo;
    Ref<UIRect> m_UnitPriceParent;
    Ref<LocalizeText> m_UnitPriceTitle;
    Ref<UILabel> m_UnitPrice;
    Ref<UIIcon> m_UnitPriceIcon;
    Ref<LocalizeText> m_UnitPriceFullText;
    Ref<LocalizeText> m_SellCountTitle;
    Ref<UILabel> m_SellCount;
    Ref<UIRect> m_TotalPriceRoot;
    Ref<UILabel> m_TotalPrice;
    Ref<UIIcon> m_TotalPriceIcon;
    Ref<UILabel> m_TotalDescription;
    Ref<LocalizeText> m_MaxMinButton;
    Ref<UIRadioButtonManager> m_RadioButtonManager;
    Ref<UIRect> m_OneButton;
    Ref<LocalizeText> m_ButtonTitle;
    Ref<UIRect> m_TwoButton;
    Ref<LocalizeText> m_TwoBtn1Title;
    Ref<LocalizeText> m_TwoBtn2Title;

private:
    void SetupItem();
    void UpdateButtonType(eButtonType type);
    int CurrentPickCount() const;
    void OnSetupRadioButtonSetupCallback(const List<Ref<UIRadioButton>>& buttons);
    void OnExpCardSelected(Ref<PopupBase> popup, SmallCardPickerRowRole& row);
    void OnChangeCountCallback(int count) { ValueUpdate(count); }
    eGameItem_FunctionType Function() const;
    std::string ItemName() const;
    void Finish(eCLOSE_TYPE result);
    void OnSold();
    void G2C_CardPieceSellAckHandler(const G2C_CardPieceSellAck& packet);
    void G2C_EquipmentSellAckHandler(const G2C_EquipmentSellAck& packet);
    void G2C_UseItemSellAckHandler(const G2C_UseItemSellAck& packet);
    void G2C_GameItemSellAckHandler(const G2C_GameItemSellAck& packet);
    void G2C_GameItemUsedAckHandler(const G2C_GameItemUsedAck& packet);
    void G2C_GameItemOpenAckHandler(const G2C_GameItemOpenAck& packet);
    Routine AppearGameItemOpen(SharedList<Shared<CS_RewardData>> rewards, Shared<CS_RewardApplyData> applied);

    static constexpr int mItemPickCounts[3] = {1, 10, 100};
    int mHaveCount = 0;
    int mNumToSell = 1;
    int mUnitItemPrice = 0;
    bool mIsEnalbeSell = true;
    float mUnitUseValue = 0;
    Shared<GameItemInfo> mGameItemInfo;
    bool mHasRow = false;
    eButtonType mCurrentButtonType = eButtonType::Max;
};

}  // namespace zqd
