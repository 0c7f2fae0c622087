/*
 * Declares the popup for one piece of equipment, opened through static functions that name the
 * piece by its own ids, by the card and socket that hold it, or by expand data handed in directly.
 * The click handlers start the actions, and the longer ones continue in private callbacks, where a
 * dialog's answer arrives as a button and a server reply as an Ack packet. Whatever must last
 * between two such steps has to be a member or travel with the callback, because each step is a
 * separate call.
 */
#pragma once

#include "net/packets/battle_enums.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/equipment.h"

namespace zqd {

class UIPopupEquipment;
class UIWidget;

// One equipment item alone, beside the piece that a card wears in its socket, or in that socket, with the actions of
// its mode: equip, take off for the discounted cost, sell, dissolve, go to the recipe and see where it drops. Taking
// off and dissolving are asked here; equipping and the recipe go back to the opener through the close result.
class POPUP_Equipment : public PopupOf<PopupEquipmentProperty> {
    ZQD_COMPONENT(POPUP_Equipment, PopupBase);

public:
    using eMANAGE_MODE = PopupEquipmentProperty::eMANAGE_MODE;
    using eCLOSE_TYPE = PopupEquipmentProperty::eCLOSE_TYPE;

    static void OpenPopupInInventory(int equipment_idn, int expand_idn, Action refresh_handler,
                                     delegatePopupCallback callback);
    // The card can be given by idn, by its data or by both, with one overload for each;
    // equipment_idn and expand_idn name the piece offered to it.
    static void OpenPopupEquip(int equipment_idn, int expand_idn, int card_idn, Shared<CS_CardData> card_data,
                               eBattleMode battle_mode, Action refresh_handler, delegatePopupCallback callback);
    static void OpenPopupEquip(int equipment_idn, int expand_idn, const Shared<CS_CardData>& card_data,
                               eBattleMode battle_mode, Action refresh_handler, delegatePopupCallback callback);
    static void OpenPopupEquip(int equipment_idn, int expand_idn, int card_idn, eBattleMode battle_mode,
                               Action refresh_handler, delegatePopupCallback callback);
    // No equipment id is taken here: the card and the socket together lead to the piece.
    static void OpenPopupEquiped(int card_idn, Shared<CS_CardData> card_data, eEQUIP_SOCKET_TYPE socket_type,
                                 eBattleMode battle_mode, Action refresh_handler, delegatePopupCallback callback);
    static void OpenPopupEquiped(const Shared<CS_CardData>& card_data, eEQUIP_SOCKET_TYPE socket_type,
                                 eBattleMode battle_mode, Action refresh_handler, delegatePopupCallback callback);
    static void OpenPopupEquiped(int card_idn, eEQUIP_SOCKET_TYPE socket_type, eBattleMode battle_mode,
                                 Action refresh_handler, delegatePopupCallback callback);
    static void OpenPopupResourceEquip(int equipment_idn, Shared<CS_EquipmentExpandData> expand_data,
                                       eBattleMode battle_mode, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    void OnEquipEquipmentClicked();
    void OnUnEquipClicked();
    void OnSellClicked();
    void OnEquipmentDissolveClicked();
    void OnRecipeClicked();
    void OnDropGuideClicked();
    // Both bodies, without forcing.
    void Refresh();
    // Hands out the pointer by reference, not a copy of the property: changes made through it
    // reach the popup too, and a caller that may outlive the popup has to copy the pointer.
    const Shared<PopupEquipmentProperty>& Prop() const { return mProp; }
    // Switches the close sound off, reports the result and closes.
    void CloseWithOutSound(eCLOSE_TYPE type, ValueList params = {});

    // Anchors of the three layouts, each with its own place for the close button; the compare
    // layout has two frames because it shows two pieces.
    Ref<SceneObject> m_InInventoryFrameParent;
    Ref<SceneObject> m_InInventoryCloseButtonParent;
    Ref<SceneObject> m_CompareLeftFrameParent;
    Ref<SceneObject> m_CompareRightFrameParent;
    Ref<SceneObject> m_CompareCloseButtonParent;
    Ref<SceneObject> m_EquipedFrameParent;
    Ref<SceneObject> m_EquipedCloseButtonParent;
    Ref<UIPopupEquipment> m_TargetEquipment;
    Ref<UIPopupEquipment> m_EquipedEquipment;
    Ref<UIWidget> m_DissolveButton;
    Ref<UIWidget> m_ItemSellButton;
    Ref<UIWidget> m_DropGuideButton;
    Ref<UIWidget> m_RecipeButton;
    Ref<UIWidget> m_EquipEquipmentButton;
    Ref<SceneObject> m_CloseButtonRoot;
    List<Ref<UIWidget>> m_OffOnlyViewWidgets;
    List<Ref<UIWidget>> m_OnOnlyViewWidgets;

private:
    Shared<CS_CardData> Card() const;
    void Place(const Ref<SceneObject>& object, const Ref<SceneObject>& anchor);
    static void ShowButton(const Ref<UIWidget>& button, bool show);
    void ShowActionButtons();
    void OnEquipConfirmed(int button);
    void ContinueUnEquip();
    void OnUnEquipConfirmed(int button);
    void OnUnEquipCostChecked(int button);
    // The reply is passed by reference, so whatever is needed after the handler returns has to be
    // copied.
    void G2C_CardExtractionDropExpGetAckHandler(const G2C_CardExtractionDropExpGetAck& reply);
    void G2C_EquipmentUnEquipAckHandler(const G2C_EquipmentUnEquipAck& reply);
    void OnSellClosed(int button);
    void OnDissolveCountPicked(int button, const ValueList& params);
    void ConfirmDissolve(int count);
    void OnDissolveConfirmed(int button, const ValueList& params);
    void G2C_EquipmentDissolveAckHandler(const G2C_EquipmentDissolveAck& reply);
    void OnDropGuideClosed();

    // Price of taking the piece off, kept here because the callbacks between the question and the
    // request carry just a button.
    int mUnEquipCost = 0;
    ePOINT_TYPE mUnEquipPointType{};
};

}  // namespace zqd
