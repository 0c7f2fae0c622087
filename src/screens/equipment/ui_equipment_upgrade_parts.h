/*
 * Declares four scene components that together show what an equipment upgrade consumes and what it
 * yields, with the state each keeps between calls. Candidates and slots carry an equipment id and
 * an expand id, which the page can read from the component that a click hands over. The slot and
 * the panel borrow their icon between `Init` and `UnInit`, while a candidate owns the one inside
 * its clone.
 */
#pragma once

#include <string>

#include "base/enum.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/shared_list.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class EquipmentInfo;
class LocalizeText;
class PAGE_EquipmentUpgrade;
class UILabel;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_Equip;

// One candidate of the upgrade page's list.
class UIEquipmentUpgradeIconContent : public Component {
    ZQD_COMPONENT(UIEquipmentUpgradeIconContent, Component);

public:
    void Init(Ref<PAGE_EquipmentUpgrade> page);
    void Setup(int item_idn, int expand_idn, const std::string& icon_id, int grade, int jewel_slot, int count,
               bool is_filter_on);
    void UpdateCount(int count);
    void UnInit();
    void OnClick();

    Ref<SceneObject> m_EquipParent;
    // Shown for a filtered candidate that still has pieces; a count of zero replaces it with
    // `m_EmptyBlock`, so the two are not visible together.
    Ref<UIWidget> m_Block;
    Ref<UIWidget> m_EmptyBlock;
    // Zero means that the clone stands for no piece; `UnInit` puts both ids back to it.
    int EquipmentIDN = 0;
    int ExpandIDN = 0;

private:
    Ref<PAGE_EquipmentUpgrade> mPage;
    // The copy of the page's icon that this clone brought along.
    Ref<UI_Equip> mEquip;
};

// One material slot; a piece put there glows up, and a touch takes pieces out.
class UIEquipmentUpgradeMaterial : public Component {
    ZQD_COMPONENT(UIEquipmentUpgradeMaterial, Component);

public:
    void Init(Ref<PAGE_EquipmentUpgrade> page);
    void Setup(int equipment_idn, int expand_idn, int count);
    // Can be called at any time: a slot without a glow has empty effect names and nothing is
    // stopped.
    void StopEquipEffect();
    void PlayUpgradeEffect();
    void UpdateCount(int count);
    void UnInit();
    void OnClick();

    Ref<SceneObject> m_EquipmentParent;
    // Besides naming the piece, this is the previous state that `Setup` compares with: the glow
    // starts only when it was zero before.
    int EquipmentIDN = 0;
    int ExpandIDN = 0;

private:
    Routine SlotOn();

    Ref<PAGE_EquipmentUpgrade> mPage;
    // Filled by `Init` and emptied by `UnInit`; outside that span the slot keeps its ids but draws
    // no icon.
    PooledUI<UI_Equip> mEquip;
    // Names of the two running glow clones, needed to stop this slot's own effect. Empty means
    // that there is none to stop.
    std::string mEffectActName;
    std::string mEffectIdleName;
};

// The target now, or as the chosen materials leave it.
class UIEquipmentUpgradeEquipment : public Component {
    ZQD_COMPONENT(UIEquipmentUpgradeEquipment, Component);

public:
    // The order matters, because the value picks the sprite of `m_Frame`.
    ZQD_NESTED_ENUM(eFrame_Index, int32_t, Default, Change);

    void Init();
    void Setup(const Shared<EquipmentInfo>& info, const Shared<CS_EquipmentUpgradeData>& upgrade,
               const SharedList<Shared<CS_EquipmentResourceData>>& resources, eFrame_Index frame);
    // Takes a level and a fraction of experience directly, so a result that no record holds yet
    // can be drawn too.
    void Setup(const Shared<EquipmentInfo>& info, int level, float exp,
               const SharedList<Shared<CS_EquipmentResourceData>>& resources, eFrame_Index frame);
    void SetEmpty();
    void UnInit();

    Ref<UIWidget> m_EquipmentRoot;
    Ref<SceneObject> m_EquipmentParent;
    // Height for the upgrade icon within its parent; zero leaves the icon's own height.
    float m_UpgradeIconPosY = 0;
    Ref<UILabel> m_EquipmentName;
    Ref<UILabel> m_firstAbilityName;
    Ref<UILabel> m_firstAbilityValue;
    Ref<UILabel> m_SecondAbilityName;
    Ref<UILabel> m_SecondAbilityValue;
    Ref<UISprite> m_ExpBar;
    Ref<UILabel> m_Exp;
    Ref<UISpriteMulti> m_Frame;

private:
    void SetAbility(int index, const EquipmentInfo& info, int level, const std::string& format_key,
                    const Ref<UILabel>& name, const Ref<UILabel>& value);
    void OnLinkClicked(Ref<UILabel> label, const std::string& link, Vector3 world);

    PooledUI<UI_Equip> mEquipment;
};

// A pick-count button: one or ten pieces a touch.
class UIEquipmentUpgradeCardPiecePickRadioButton : public Component {
    ZQD_COMPONENT(UIEquipmentUpgradeCardPiecePickRadioButton, Component);

public:
    void Init(Ref<PAGE_EquipmentUpgrade> page, int count);
    void SetupOn(bool on);
    void OnClick();

    // Its alpha is the only place where the on state is kept.
    Ref<UIWidget> m_On;
    Ref<LocalizeText> m_RadioName;
    int EquipmentCount = 0;

private:
    Ref<PAGE_EquipmentUpgrade> mPage;
};

}  // namespace zqd
