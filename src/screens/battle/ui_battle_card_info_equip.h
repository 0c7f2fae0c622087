#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/card_data_enums.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class Card;
class EquipmentSetInfo;
class UIBattleCardInfoSkill;
class UIBattleCardInfoSkillContent;
class UISpriteMulti;
class UITable;
class UI_Equip;
class UI_EquipSet;

// One equipment socket of a battle card in its information panel: the item, or the empty socket, and up to two of the
// item's skills.
class UIBattleCardInfoEquip : public Component {
    ZQD_COMPONENT(UIBattleCardInfoEquip, Component);

public:
    void Init(eEQUIP_SOCKET_TYPE socket);
    void UnInit();
    void Setup(const Shared<Card>& card);
    void UpdateState();
    Ref<UI_Equip> Equip() const { return mEquip.Get(); }

    Ref<UIBattleCardInfoSkill> m_CardInfoSKill;
    Ref<UISpriteMulti> m_SocketEmptyIcon;
    Ref<UITable> m_Table;
    Ref<SceneObject> m_EquipParent;
    Ref<UIBattleCardInfoSkillContent> m_Skill_1;
    Ref<UIBattleCardInfoSkillContent> m_Skill_2;

private:
    void MakeIcon();
    void PrepareIcon();

    PooledUI<UI_Equip> mEquip;
    eEQUIP_SOCKET_TYPE mSocketType = eEQUIP_SOCKET_TYPE::None;
};

// One equipment set of a battle card in its information panel, with up to three set skills.
class UIBattleCardInfoEquipSet : public Component {
    ZQD_COMPONENT(UIBattleCardInfoEquipSet, Component);

public:
    static constexpr int kSkillSlots = 3;

    void Init();
    void UnInit();
    void Setup(const Shared<Card>& card, const Shared<EquipmentSetInfo>& set);
    void UpdateState();

    Ref<UIBattleCardInfoSkill> m_CardInfoSKill;
    Ref<SceneObject> m_SetParent;
    List<Ref<UIBattleCardInfoSkillContent>> m_Skills;

private:
    PooledUI<UI_EquipSet> mEquipSetUI;
};

}  // namespace zqd
