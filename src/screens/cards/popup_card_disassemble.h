#pragma once

#include "base/list.h"
#include "base/routine.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class POPUP_CardDisassemble;
class UIDraggablePanel2;
class UI_CardMiddle;
class UI_CardSmall;
class UI_Equip;
class UIIcon;
class UILabel;
class UISprite;
class UISpriteMulti;
class UITable;
class UIWidget;

// A card of the package form.
class UIPopupCardDisassembleContent : public Component {
    ZQD_COMPONENT(UIPopupCardDisassembleContent, Component);

public:
    void Init(Ref<POPUP_CardDisassemble> parent);
    void UnInit();
    void Setup(const Shared<CS_CardData>& card);
    void OnClick();

    Ref<SceneObject> m_CardParent;
    Ref<UISprite> m_DropIcon;

private:
    // The copy of the popup's card that this row brought along.
    Ref<UI_CardSmall> mCard;
    Ref<POPUP_CardDisassemble> mParent;
};

// An item that a card to disassemble wears, ticked while it is to be taken off.
class UIPopupCardDisassembleUnEquipmentPopupContent : public Component {
    ZQD_COMPONENT(UIPopupCardDisassembleUnEquipmentPopupContent, Component);

public:
    void Init(Delegate<void(int)> clicked);
    void UnInit();
    void Setup(const Shared<CS_EquipmentExpandData>& item, bool checked, bool discounted);
    void OnClick();

    Ref<SceneObject> m_EquipmentParent;
    Ref<UISprite> m_DropUnEquipIcon;
    Ref<UISprite> m_CheckIcon;

private:
    PooledUI<UI_Equip> mEquipment;
    Delegate<void(int)> mClickedCallback;
};

// The choice, inside the disassembly popup, of what the cards' equipment to take off first, with its cost.
class UIPopupCardDisassembleUnEquipmentPopup : public Component {
    ZQD_COMPONENT(UIPopupCardDisassembleUnEquipmentPopup, Component);

public:
    using DelegateCloaseCallback = Delegate<void(int button, const List<int>& unequip)>;
    struct EquipmentExpandDataCardData {
        Shared<CS_EquipmentExpandData> equipment_expand_data;
        int card_idn = 0;
    };

    void Init();
    void UnInit();
    void Open(const List<Shared<CS_CardData>>& cards, DelegateCloaseCallback callback);
    void Close();
    void Refresh();
    bool IsOpen() const;

    void OnOkClick();
    void OnNoClick();
    void OnCancelClick();
    void OnSelectAllOrUnSelectClick();
    void OnEquipmentClick(int expand_idn);

    const List<int>& SelectedExpandList() const { return mSelectedExpandList; }

    Ref<UIWidget> m_Root;
    Ref<UIDraggablePanel2> m_EquipmentScroll;
    Ref<UITable> m_CostTable;
    Ref<UIIcon> m_CostIcon;
    Ref<UILabel> m_CostLabel;
    Ref<UISpriteMulti> m_SelectAllBtn;
    Ref<LocalizeText> m_SelectAllLabel;

private:
    void SelectAll();
    void UpdateSelectButton();
    void CheckCosts(List<Shared<CS_Point>> totals, int index);
    void OnConfirmed(int button);
    void OnRowsChanged(const UIDraggablePanel2::Items& items);

    DelegateCloaseCallback mDelegateCloaseCallback;
    List<Shared<CS_CardData>> mCardDataList;
    List<EquipmentExpandDataCardData> mEquipmentExpandList;
    List<int> mSelectedExpandList;
    List<Shared<CS_Point>> mTotalUnEquipmentCostList;
    bool mToSelectAll = false;
};

// Turns one card, or a package of them, into card pieces: shows the server's bonuses, keeps the player from giving
// up too many cards, asks about cards of a completed collection, lets the worn equipment be taken off first, and
// presents what came back.
class POPUP_CardDisassemble : public PopupOf<PopupCardDisassembleProperty> {
    ZQD_COMPONENT(POPUP_CardDisassemble, PopupBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_CardMelting);

    static void OpenPopup(const Shared<CS_CardData>& card, delegatePopupCallback callback);
    static void OpenPopup(List<Shared<CS_CardData>> cards, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;
    void OnReActive(const std::string& prevPopupName, bool hasInteraction) override;
    void HandleBackKeyClicked() override;

    void OnExtractionClicked();
    void OnPackageCardClicked(int card_idn);
    void UpdateDropExpInfo();
    bool IsPackage() const { return mCardDataList.Count() > 1; }

    Ref<UIWidget> m_DisassembleSingle;
    Ref<UIWidget> m_DisassemblePackage;
    Ref<SceneObject> m_CardParent;
    Ref<UILabel> m_SingleCardName;
    Ref<UISprite> m_SingleDropIcon;
    Ref<UIDraggablePanel2> m_ScrollView;
    Ref<UIPopupCardDisassembleContent> m_Template;
    Ref<UILabel> m_PackagCardName;
    Ref<LocalizeText> m_CardCount;
    Ref<LocalizeText> m_CardDescription;
    Ref<UILabel> m_DropExpDescription;
    Ref<UIPopupCardDisassembleUnEquipmentPopup> m_UnEquipEquipmentPopup;
    Ref<SceneObject> m_Guide_OKBtn;

private:
    void OnRunCardExtraction(int button);
    void UnEquipmentCloseCallback(int button, const List<int>& unequip);
    void G2C_CardExtractionAckHandler(const G2C_CardExtractionAck& reply);
    void G2C_CardExtractionPackageAckHandler(const G2C_CardExtractionPackageAck& reply);
    // The popup's end after either reply: the rewards shown, then closed with 1.
    void Disassembled(const SharedRecords<CS_RewardData>& rewards, const Shared<CS_RewardApplyData>& applied,
                      bool single);
    Routine AppearReward(SharedRecords<CS_RewardData> rewards, Shared<CS_RewardApplyData> applied, bool single);
    template <class Reply>
    void AddBelongings(const Reply& reply, SharedRecords<CS_RewardData>& rewards) const;

    List<Shared<CS_CardData>> mCardDataList;
    PooledUI<UI_CardMiddle> mCardMiddle;
    PooledUI<UI_CardSmall> mCard;
};

}  // namespace zqd
