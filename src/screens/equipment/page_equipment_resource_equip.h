/*
 * Declares a page for setting jewels into a piece's sockets, along with the list rows and socket
 * slots it is built from. Rows and slots are handed the page in Init and keep a reference to it.
 * The page keeps the player's choices (mEquipReadyResourceList) apart from the jewels already set
 * in the piece (mEquipedResourceList), so a choice can be shown, changed or dropped without
 * touching what is installed. The server's answer comes back through
 * G2C_EquipmentResourceEquipAckHandler.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/vector.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"
#include "ui/framework/page_base.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

// Names alone are enough for the signatures and Ref members below, which spares includers the full
// headers. Code that reaches into one of these objects has to include its header itself.
class EquipmentInfo;
struct EquipmentPairDataInfo;
// Declared ahead because the row and slot classes mention the page before its definition further
// down.
class PAGE_EquipmentResourceEquip;
class QJUI_ImageLoader;
class TextAsset;
class UIChangeCover;
class UIDraggablePanel2;
class UILabel;
class UIPanel;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_Equip;
class DP2ListItemBase;

// A jewel the player owns, with the count still free of the choices made.
class UIEquipmentResourceEquipListContent : public Component {
    ZQD_COMPONENT(UIEquipmentResourceEquipListContent, Component);

public:
    void Init(Ref<PAGE_EquipmentResourceEquip> page);
    void Setup(eEQUIP_SOCKET_TYPE socket_type, const Shared<EquipmentInfo>& info, int count, int upgrade);
    void UnInit();
    void OnSelectSocketClicked();
    // Reads 0 on a fresh row, from the member's initial value.
    int ResourceIDN() const { return mResourceIDN; }

    Ref<SceneObject> m_EquipmnetParent;
    Ref<UILabel> m_ResourceName;
    Ref<UILabel> m_AbilityNameValue;
    Ref<UIWidget> m_Block;
    Ref<SceneObject> m_Guide_SelectBtn;

private:
    void OnLinkClicked(Ref<UILabel> label, const std::string& link, Vector3 world);

    int mResourceIDN = 0;
    Ref<UI_Equip> mEquip;
    Ref<PAGE_EquipmentResourceEquip> mPageEquipmentResourceEquip;
};

// A socket of the target: locked, open and empty, or showing the jewel chosen for it or set in it.
class UIEquipmentResourceEquipSlot : public Component {
    ZQD_COMPONENT(UIEquipmentResourceEquipSlot, Component);

public:
    ZQD_NESTED_ENUM(eSlotStatus, int32_t, Lock, Open);

    void Init(Ref<PAGE_EquipmentResourceEquip> page, int position);
    void UnInit();
    // Takes the installed jewel and the chosen one as separate ids, since a socket can have both
    // at once when a choice is about to replace a jewel.
    void Setup(const Shared<EquipmentInfo>& target, int equiped_idn, int ready_idn);
    void StopReadyEffect();
    void OnClick();
    Ref<UIWidget> GetChangeCoverWidget() const;
    int SlotPosition() const { return mSlotPosition; }

    Ref<SceneObject> m_EquipmentParent;
    Ref<UIWidget> m_EffectReady;
    Ref<UISpriteMulti> m_StateIMG;
    Ref<UILabel> m_StateTxt;
    Ref<UILabel> m_ResourceName;
    Ref<UILabel> m_ResourceAbility;

private:
    // A coroutine, so it can be suspended between steps while the slot changes around it. Anything
    // it reads after a suspension has to be still valid then.
    Routine ReadyRoutine();

    int mSlotPosition = 0;
    PooledUI<UI_Equip> mEquipment;
    Shared<EquipmentInfo> mReadyInfo;
    Ref<PAGE_EquipmentResourceEquip> mPAGE_EquipmentResourceEquip;
    std::string mEffectActName;
    std::string mEffectIdleName;
};

// Puts jewels into the sockets of one piece: the player chooses a jewel for each socket, then confirms, and the server
// sets them, replacing a jewel that was there.
class PAGE_EquipmentResourceEquip : public PageBase {
    ZQD_COMPONENT(PAGE_EquipmentResourceEquip, PageBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_SealJewel);

    static constexpr const char* JEWEL_READY_EFFECT_ID = "UI_JewelReady";
    static constexpr const char* JEWEL_DRIVE_EFFECT_ID = "UI_JewelPut";

    // Three ints naming a piece that the player has and that has a socket.
    bool CheckValidParam(const ValueList& params) override;
    Routine PostInit() override;
    void UnInit() override;
    void HidePage(const Shared<WaitEventDelegate>& wait) override;
    void Begin() override;
    ValueList ConvertShortcutParams(const std::string& text) override;
    void OnReActive(const std::string& prev_popup_name, bool has_interaction) override;

    using PageBase::Refresh;
    // The using line above keeps the base class's Refresh overloads callable on this type. Without
    // it this two-argument overload would hide them, because C++ name lookup stops at the first
    // class that declares the name.
    void Refresh(bool new_data, bool resort);
    void RefreshEquipment();
    void OnClickedReadyResourceEquipSlot(int resource_idn);
    void OnEquipedSlotClicked(int position);
    void SetEquipReadyResource(int position, int resource_idn);
    void ResetEquipReadyResource(bool skip_refresh);
    void DoEquipResourceProcess();
    void OnClickedRunResourceEquip();
    void OnClickedInitialize();
    void OnClickedResourceListOrder();
    void OnTooltipBtnClick();

    int GetOfferResourceCount(int resource_idn) const;
    // Hands out the list itself and not a copy, so a caller can reorder or edit the entries the
    // page works from. A reference kept by a caller sees later changes too.
    List<Shared<EquipmentPairDataInfo>>& ResourcePairDataList() { return mResourcePairDataList; }
    Ref<SceneObject> GetResource(int index) const;
    int CurrentExpandIDN() const { return mCurrentExpandIDN; }

    Ref<UIChangeCover> m_ChangeCover;
    Ref<UIPanel> m_EffectPanel;
    Ref<SceneObject> m_ResourceDirveEffectParent;
    Ref<UIWidget> m_TargetEquipmentEffect;
    Ref<SceneObject> m_TargetEquipmentParent;
    Ref<UILabel> m_TargetEquipmentName;
    // The sockets are two separate members and not a list, so a piece with a third socket would
    // need another member and code to go with it.
    Ref<UIEquipmentResourceEquipSlot> m_FirstResource;
    Ref<UIEquipmentResourceEquipSlot> m_SecondResource;
    Ref<UIDraggablePanel2> m_ResourceScrollView;
    Ref<UIWidget> m_EmptyText;
    Ref<UIEquipmentResourceEquipListContent> m_ResourceTemplate;
    Ref<UISpriteMulti> m_ResourceListOrderByIcon;
    Shared<TextAsset> m_LeftBackGroundAsset;
    Shared<TextAsset> m_LeftCoverAsset;
    Ref<QJUI_ImageLoader> m_LeftBackGroundTexture;
    Ref<QJUI_ImageLoader> m_LeftCoverTexture;
    Ref<UIWidget> m_HelpButton;

private:
    // These three share one signature, so passing them to the list in the wrong order would still
    // compile.
    void OnRowsMade(const List<Shared<DP2ListItemBase>>& items);
    void OnRowsRemoved(const List<Shared<DP2ListItemBase>>& items);
    void OnRowsShown(const List<Shared<DP2ListItemBase>>& items);
    void OnReplaceConfirmed(int button);
    void OnChangeSlotChosen(int slot, int resource_idn);
    void G2C_EquipmentResourceEquipAckHandler(const G2C_EquipmentResourceEquipAck& reply);
    Routine InstallRoutine();
    int ReadyAt(int position) const;
    int InstalledAt(int position) const;
    int OwnedCount(int resource_idn) const;

    bool mIsDescending = true;
    List<Shared<P_EquipResourceData>> mEquipReadyResourceList;
    // The piece, its expand record and its card are each held as an id next to the object for that
    // id. Nothing in the types ties the two together, so change both at once.
    int mCurrentEquipmentIDN = 0;
    Shared<EquipmentInfo> mCurrentEquipmentInfo;
    int mCurrentExpandIDN = 0;
    Shared<CS_EquipmentExpandData> mCurrentExpandData;
    int mCurrentCardIDN = 0;
    Shared<CS_CardData> mCurrentCardData;
    // A SharedList can be null, unlike the plain List members around it, so test it before walking
    // it.
    SharedList<Shared<CS_EquipmentResourceData>> mEquipedResourceList;
    List<Shared<EquipmentPairDataInfo>> mResourcePairDataList;
    PooledUI<UI_Equip> mTargetEquipment;
    // Differs from m_ResourceTemplate by the underscore alone: that one is the row component, this
    // one a pooled UI_Equip.
    PooledUI<UI_Equip> mResourceTemplate;
    // Writing class inside the template argument declares Texture in namespace zqd if it is not
    // yet known, so it needs no entry in the declarations at the top.
    Shared<class Texture> mLeftBackTexture;
    Shared<class Texture> mLeftCoverTexture;
};

}  // namespace zqd
