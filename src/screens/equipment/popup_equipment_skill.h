#pragma once

#include "base/list.h"
#include "base/routine.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/equipment.h"

namespace zqd {

class LocalizeText;
class SkillInfo;
class UIBase;
class UIDraggablePanel2;
class UIEquipSkillCostItem;
class UIWidget;
class UI_Skill;
class DP2ListItemBase;

// Opens a skill slot of a piece, or changes its skill: the slot's skill group, the skill it has, the number of changes
// made and the cost boxes. Closes with 1 and the server's reply; after a change the reply holds only a candidate.
class POPUP_EquipmentSkill : public PopupOf<PopupEquipmentSkillProperty> {
    ZQD_COMPONENT(POPUP_EquipmentSkill, PopupBase);

public:
    static void OpenPopup(int card_idn, int equipment_idn, uint8_t slot_idx,
                          Shared<CS_EquipmentExpandData> equip_expand_data, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    void SkillInitCallback(const List<Shared<DP2ListItemBase>>& items);
    void SkillRemoveCallback(const List<Shared<DP2ListItemBase>>& items);
    void SkillChangeCallback(const List<Shared<DP2ListItemBase>>& items);
    void OnChangeCostClicked(int idx);
    void OnApplyClicked();
    void G2C_EquipmentSkillActiveAckHandler(const G2C_EquipmentSkillActiveAck& reply);
    void ActivedSkillCallback(Ref<UIBase> icon);

    bool IsChange() const { return mIsChange; }

    Ref<LocalizeText> m_Title;
    Ref<LocalizeText> m_Description;
    Ref<LocalizeText> m_ChangeCountText;
    Ref<SceneObject> m_ActivedSkillParent;
    Ref<UIWidget> m_ActiveSkillWidget;
    Ref<UIWidget> m_ChangeSkillWidget;
    Ref<UIDraggablePanel2> m_ActiveSkillScroll;
    Ref<UIDraggablePanel2> m_ChangeSkillScroll;
    Ref<UIWidget> m_CostGrid;
    List<Ref<UIEquipSkillCostItem>> m_Costs;

private:
    void OnConfirmed(int button);
    Routine ApplyRoutine(List<Shared<CS_RewardData>> costs, int position);

    bool mIsChange = false;
    List<Shared<SkillInfo>> mSkillList;
    PooledUI<UI_Skill> mActivedSkill;
    Ref<UIDraggablePanel2> mCurrentScroll;
    List<Shared<CS_RewardData>> mChosenCosts;
    int mChosenPosition = 0;
    int mCheckButton = kNoChoice;
    bool mCheckAnswered = false;
};

// Shows the skill a slot has beside the candidate just drawn; the player keeps one and the choice is sent. Closes
// with the resulting skill id and the expand id.
class POPUP_EquipmentSkillChangeSelect : public PopupOf<PopupEquipmentSkillChangeSelectProperty> {
    ZQD_COMPONENT(POPUP_EquipmentSkillChangeSelect, PopupBase);

public:
    static void OpenPopup(int card_idn, Shared<CS_EquipmentExpandData> expand_data,
                          Shared<CS_EquipmentSkillData> new_skill, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;
    void OnSkillSelected(int idx);
    void OnOKClicked();
    void DoConfirmed(int button);
    void G2C_EquipmentSkillApplyAckHandler(const G2C_EquipmentSkillApplyAck& reply);

    List<Ref<class UIEquipSkillChangeItem>> m_SkilAssets;

private:
    int mSelectedIdx = 0;
};

}  // namespace zqd
