#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"

namespace zqd {

class ActiveSkillBase;

// One command button of a waiting card: attack, a skill, defence or an item.
class UIBattle_Command : public Component {
    ZQD_COMPONENT(UIBattle_Command, Component);

public:
    eCOMMAND_TYPE CommandType() const { return mCommandType; }
    const Shared<ActiveSkillBase>& Skill() const { return mSkill; }
    void Setup(eCOMMAND_TYPE type, Shared<ActiveSkillBase> skill);
    // The second flag plays the change.
    void SetSelected(bool selected, bool animate);
    bool IsSelected() const { return mIsSelected; }
    // Shows that the command went out.
    void Fire();

protected:
    eCOMMAND_TYPE mCommandType = eCOMMAND_TYPE::None;
    Shared<ActiveSkillBase> mSkill;
    bool mIsSelected = false;
};

}  // namespace zqd
