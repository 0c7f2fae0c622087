#pragma once

#include "base/vector.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class EquipmentSetInfo;
struct EquipmentSetApplyInfo;
struct EquipmentSetRequireInfo;
class UIDisable;
class UIIcon;
class UILabel;
class UIPopupEquipment;
class UISprite;
class UIWidget;
class UI_Equip;
class UI_EquipSet;
class UI_Skill;
class LocalizeText;

// A piece or jewel that a set asks for, marked when the wearer has it.
class UIPopupEquipmentSetEffectEquipment : public Component {
    ZQD_COMPONENT(UIPopupEquipmentSetEffectEquipment, Component);

public:
    void Init(Ref<UIPopupEquipment> body);
    void UnInit();
    void Setup(int equipment_idn);
    void SetupEmpty(bool hide_frame);
    void SetDisable(bool disable);
    int EquipmentIDN() const { return mEquipmentIDN; }

    Ref<UIWidget> m_Frame;
    Ref<SceneObject> m_EquipmentParent;
    Ref<UIWidget> m_SetOn;
    Ref<UIDisable> m_Disable;

private:
    Ref<UIPopupEquipment> mPopupEquipment;
    PooledUI<UI_Equip> mEquipment;
    int mEquipmentIDN = 0;
};

// One requirement of a set: a piece and up to two jewels.
class UIPopupEquipmentSetEffectGroup : public Component {
    ZQD_COMPONENT(UIPopupEquipmentSetEffectGroup, Component);

public:
    void Init(Ref<UIPopupEquipment> body);
    void UnInit();
    void SetupEmpty();
    // The number of pieces that the card fulfils.
    int Setup(const EquipmentSetRequireInfo& require, const Shared<CS_CardData>& card);
    void SetDisable(bool disable);

    Ref<UIPopupEquipmentSetEffectEquipment> m_BaseEquip;
    Vector2 m_BaseEquipPosX;
    Ref<UIPopupEquipmentSetEffectEquipment> m_Sub_1;
    Ref<UIPopupEquipmentSetEffectEquipment> m_Sub_2;

private:
    Ref<UIPopupEquipment> mPopupEquipment;
    List<Ref<UIPopupEquipmentSetEffectEquipment>> mSubList;
};

// The bonus of one tier: an effect with its icon, or a skill.
class UIPopupEquipmentSetEffectSkill : public Component {
    ZQD_COMPONENT(UIPopupEquipmentSetEffectSkill, Component);

public:
    void Init();
    void UnInit();
    void Setup(const EquipmentSetApplyInfo& tier, bool reached);
    void OnFunctionTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 world);

    Ref<SceneObject> m_UIParent;
    Ref<UIWidget> m_FuncFrame;
    Ref<UIIcon> m_FuncIcon;
    Ref<UILabel> m_DescText;
    Ref<UIDisable> m_Disabler;

private:
    PooledUI<UI_Skill> mSetSkill;
};

// The set tab: the sets of the item and of its jewels, the pieces the wearer fulfils and the bonus tiers.
class UIPopupEquipmentSetEffect : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPopupEquipmentSetEffect, UITabButtonBodyBase);

public:
    void Init(Ref<UIPopupEquipment> body, bool enabled);
    void UnInit();
    void Show() override;
    void Hide() override;
    void Refresh();
    void NeedForcedRefresh();
    void UpdateSetInfo(const Shared<EquipmentSetInfo>& set);
    void UpdateSetApplyInfo(const Shared<EquipmentSetApplyInfo>& tier);

    void OnLeftClicked();
    void OnRightClicked();
    void OnSetLeftClicked();
    void OnSetRightClicked();

    int SetCount() const { return mSetInfoList.Count(); }

    Ref<UIWidget> m_Root;
    Ref<SceneObject> m_EquipSetParent;
    Ref<LocalizeText> m_SetName;
    List<Ref<UIPopupEquipmentSetEffectGroup>> m_SetGroups;
    Ref<UIWidget> m_LeftArrowBtn;
    Ref<UIWidget> m_RightArrowBtn;
    Ref<UILabel> m_SetText;
    Ref<UIWidget> m_SetArrowLeft;
    Ref<UIWidget> m_SetArrowRight;
    Ref<UIPopupEquipmentSetEffectSkill> m_SetApply;

private:
    void StepSet(int step);
    void StepTier(int step);

    PooledUI<UI_EquipSet> mEquipSet;
    Ref<UIPopupEquipment> mUIPopupEquipment;
    bool mEnabled = false;
    int mCurrentEquipmentIDN = 0;
    int mCurrentExpandIDN = 0;
    Shared<CS_CardData> mCardData;
    List<Shared<EquipmentSetInfo>> mSetInfoList;
    List<Shared<EquipmentSetApplyInfo>> mSetApplyList;
    int mSetInfoIdx = 0;
    int mCurrentSetCount = 0;
    int mSetApplyIdx = 0;
};

}  // namespace zqd
