#include "screens/battle/ui_battle_command.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_Command) {}

void UIBattle_Command::Setup(eCOMMAND_TYPE type, Shared<ActiveSkillBase> skill) {
    mCommandType = type;
    mSkill = std::move(skill);
    mIsSelected = false;
}

void UIBattle_Command::SetSelected(bool selected, bool /*animate*/) {
    mIsSelected = selected;
}

void UIBattle_Command::Fire() {}

}  // namespace zqd
