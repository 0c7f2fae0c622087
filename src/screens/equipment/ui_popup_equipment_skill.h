#pragma once

#include <cstdint>

#include "base/value.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

struct EquipmentSkillInfo;
class LocalizeText;
class UIDisable;
class UIPopupEquipment;
class UIPopupEquipmentSkill;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_Skill;

// One skill slot of an item: its skill with a change button, or what opens it with an open button.
class UIPopupEquipmentSkillSkill : public Component {
    ZQD_COMPONENT(UIPopupEquipmentSkillSkill, Component);

public:
    void Init(Ref<UIPopupEquipmentSkill> tab);
    void UnInit();
    void SetShow(bool show);
    void Setup(uint8_t slot_idx, const Shared<CS_EquipmentExpandData>& expand_data,
               const Shared<EquipmentSkillInfo>& skill_info);

    Ref<UIWidget> m_Root;
    Ref<SceneObject> m_SkillParent;
    Ref<UIDisable> m_SkillDisable;
    Ref<UIWidget> m_SkillTextGrid;
    Ref<LocalizeText> m_SkillText_1;
    Ref<LocalizeText> m_skillText_2;
    Ref<UISpriteMulti> m_ChangeBtnSprite;
    Ref<UIDisable> m_ChangeBtnDisable;
    Ref<UIWidget> m_ChangeBtnTable;
    Ref<UIWidget> m_ChagenIcon;
    Ref<LocalizeText> m_ChangeText;
    Ref<UIWidget> m_UnabailableFrame;
    Ref<LocalizeText> m_UnabailableText;

private:
    Ref<UIPopupEquipmentSkill> mUIPopupEquipmentSkill;
    PooledUI<UI_Skill> mSkill;
};

// The skill tab: the item's two skill slots. A slot's button fetches its skill group once and opens the skill popup;
// after a change the keep-or-take popup decides what the slot holds.
class UIPopupEquipmentSkill : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPopupEquipmentSkill, UITabButtonBodyBase);

public:
    void Init(Ref<UIPopupEquipment> body, bool enabled);
    void UnInit();
    void Show() override;
    void Hide() override;
    void Refresh();
    void NeedForcedRefresh();

    void OnSkill_1_Clicked();
    void OnSkill_2_Clicked();
    void DoSkillActive(uint8_t slot);
    void G2C_SkillGroupListGetAckHandler(const G2C_SkillGroupListGetAck& reply);
    void G2C_EquipmentSkillActiveAckHandler(const Shared<G2C_EquipmentSkillActiveAck>& reply);
    void OnEquipmentSkillActivated(int card_idn, int skill_idn, int expand_idn, bool activated);

    Ref<UIWidget> m_Root;
    Ref<UIPopupEquipmentSkillSkill> m_Skill_1;
    Ref<UIPopupEquipmentSkillSkill> m_Skill_2;

private:
    void SkillAction(uint8_t slot);
    void OnSkillPopupClosed(int button, const ValueList& params);

    Ref<UIPopupEquipment> mUIPopupEquipment;
    bool mEnabled = false;
    int mCurrentEquipmentIDN = 0;
    int mCurrentExpandIDN = 0;
    uint8_t tmpSelectedSlotIdx = 0;
};

}  // namespace zqd
