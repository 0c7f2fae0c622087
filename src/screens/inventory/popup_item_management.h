/*
 * Declares the detail popup for one item and the button component used in its action rows. An
 * opener calls one of the static methods and hands over two callbacks: the refresh handler runs
 * when the owned count may have changed, and the popup callback receives an eCLOSE_TYPE with its
 * parameters. The public references are filled from the layout, and the private state is set by
 * Init according to the item's kind.
 */
#pragma once

#include "base/routine.h"
#include "base/vector.h"
#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/equipment.h"

namespace zqd {

class GameItemInfo;
class LocalizeText;
class UIHaveItemInfo;
class UILabel;
class UIRect;
class UIScrollView;
class UIWidget;
class VRL_InfoBase;

// One action button of the item popup's rows.
class UIPopupItemmanagementBTN : public Component {
    ZQD_COMPONENT(UIPopupItemmanagementBTN, Component);

public:
    using delButtonClicked = Action;

    void Setup(const std::string& caption_key, delButtonClicked clicked);
    void SetShow(bool show);
    void OnClickedButton();

    Ref<UIRect> m_ButtonWidget;
    Ref<LocalizeText> m_ButtonName;

private:
    delButtonClicked mClickedCallback;
};

// One owned card piece, equipment, use item or game item in detail, with what can be done with it: sell, use or open
// a number of it, find where it drops, wear it, or choose how many pieces go to extraction. Some actions go back to the
// opener as a button id with parameters.
class POPUP_ItemManagement : public PopupOf<PopupItemManagementProperty> {
    ZQD_COMPONENT(POPUP_ItemManagement, PopupBase);

public:
    // These are the button ids handed to the opener. Equip carries the item id, followed by the
    // expand id for equipment or the chosen count for card pieces; UnEquip carries the id of the
    // piece.
    ZQD_NESTED_ENUM(eCLOSE_TYPE, int32_t, None = -1, Equip = 0, UnEquip = 1, Use = 2);

    static void OpenPopupOnCardPiece(int card_idn, bool in_extraction, Action refresh_handler,
                                     delegatePopupCallback callback);
    static void OpenPopupOnEquipment(int equipment_idn, int expand_idn, int card_idn, Action refresh_handler,
                                     delegatePopupCallback callback);
    static void OpenPopupOnUseItem(int useitem_idn, Action refresh_handler, delegatePopupCallback callback);
    static void OpenPopupOnGameItem(int item_idn, Action refresh_handler, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    // Set for equipment only; with another kind the reference stays unset, and the same holds for
    // the extraction button and card pieces.
    const Ref<SceneObject>& Guide_EquipBtn() const { return mGuide_EquipBtn; }
    const Ref<SceneObject>& Guide_ExtractBtn() const { return mGuide_ExtractBtn; }
    bool IsEnableSell() const { return mIsEnableSell; }

    void OnClickedSell();
    void OnClickedGainRoot();
    void OnClickedSelectExtraction();
    void OnClickedReleaseExtraction();
    void OnClickedUseItemEquip();
    void OnClickedEquipmentEquip();
    void OnClickedGameItemUse();
    void OnClickedGameItemOpen();
    void OnClickedGameItemGainRoot();
    void OnExpandButton_1_Clicked();
    void OnExpandButton_2_Clicked();
    void OnClickedUpgrade();
    void OnClickedResourceEquip();

    Ref<UIWidget> m_UseItem;
    Ref<UIHaveItemInfo> m_UseItemInfo;
    Ref<SceneObject> m_PositionOnCompareItem;
    Ref<SceneObject> m_CloseButtonRightPosition;
    Ref<UIWidget> m_DescriptionText;
    Vector2 m_DescriptionMaxWidthWithButton;
    Ref<UIRect> m_ExpandButton_1;
    Ref<UILabel> m_ExpandButton_1_Text;
    Ref<UIRect> m_ExpandButton_2;
    Ref<UILabel> m_ExpandButton_2_Text;
    // Entry 0 is shown while selling is off and entry 1 while it is on.
    List<Ref<UIRect>> m_SellWidget;
    Ref<UILabel> m_SellUnitPrice;
    Ref<UIRect> m_ResourceGroup;
    Ref<UIRect> m_ResourceInformation;
    Ref<UIRect> m_GameItemDescriptionScrollView;
    Ref<UILabel> m_GameItemDeleteTime;
    Ref<UIRect> m_GameItemDeleteSplit;
    Ref<UILabel> m_GameItemAbility;
    Ref<UIRect> m_GameItemAbilitySplit;
    Ref<UIRect> m_CompareUseItem;
    Ref<UIHaveItemInfo> m_CompareUseItemInfo;
    Ref<UIRect> m_UpgradeButton;
    Ref<UIRect> m_ResourceEquipButton;
    // The row for equipment, use items and game items: entry 0 sells and entry 1 is the kind's
    // main action. Both entries have to exist, as they are accessed without a test.
    List<Ref<UIPopupItemmanagementBTN>> m_2Buttons;
    // The row for card pieces, accessed at entries 0 to 2 without a test.
    List<Ref<UIPopupItemmanagementBTN>> m_3Buttons;

private:
    void InitCardPiece();
    void InitEquipment();
    void InitUseItem();
    void InitGameItem();
    void ShowPrice(int price);
    void SetExpandButton(int index, const std::string& caption_key);
    void SetEnalbeSellWidget(bool enable);
    void SetShowButton(bool two_buttons);
    bool IsSlotEmpty() const;
    bool CheckUseLevel() const;
    Shared<CS_EquipmentExpandData> WornPiece() const;
    void POPUP_SellClosed(int button, const ValueList& params);
    void POPUP_UseClosed(int button, const ValueList& params);
    void RefreshOwnedCount();
    void G2C_GameItemOpenAckHandler(const G2C_GameItemOpenAck& packet);
    Routine AppearGameItemOpen(SharedList<Shared<CS_RewardData>> rewards, Shared<CS_RewardApplyData> applied);
    // A popup of another screen that may use up the item; this one closes when it did.
    void WatchCountUntilClosed(const Shared<PopupProperty>& request);

    int mCardIDN = 0;
    // The card whose worn piece is compared; null for the other kinds, which makes WornPiece
    // return null and the level check pass.
    Shared<CS_CardData> mCardDataOnEquipment;
    // Whether the item's table row was found; without it OnClickedSell refuses.
    bool mHasRow = false;
    int mPrice = -1;
    bool mIsEnableSell = true;
    // Set for game items only, and the use and open handlers return early without it.
    Shared<GameItemInfo> mGameItemInfo;
    Ref<SceneObject> mGuide_EquipBtn;
    Ref<SceneObject> mGuide_ExtractBtn;
};

}  // namespace zqd
