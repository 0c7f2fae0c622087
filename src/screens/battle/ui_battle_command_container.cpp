#include "screens/battle/ui_battle_command_container.h"

#include "base/log.h"
#include "battle/active_skill_base.h"
#include "engine/scene/describe.h"
#include "screens/battle/ui_battle_command.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_CommandContainer) {}

void UIBattle_CommandContainer::Init(Ref<PAGE_Battle> page) {
    mPageBattle = std::move(page);
}

void UIBattle_CommandContainer::UnInit() {
    mPageBattle = nullptr;
    mCard = nullptr;
}

void UIBattle_CommandContainer::Open(Ref<UIBattle_Card> card, const Shared<WaitEventDelegate>& /*wait*/,
                                     bool /*play_sound*/) {
    NotBuilt("command buttons");
    mCard = std::move(card);
    mIsOpen = true;
}

void UIBattle_CommandContainer::Close(const Shared<WaitEventDelegate>& /*wait*/) {
    mCard = nullptr;
    mIsOpen = false;
}

Ref<UIBattle_Command> UIBattle_CommandContainer::SetSelectedCommand(eCOMMAND_TYPE type,
                                                                    const Shared<ActiveSkillBase>& skill,
                                                                    bool /*notify*/, bool /*tooltip*/) {
    for (const Ref<UIBattle_Command>& command : mCommands) {
        if (command->CommandType() == type && command->Skill() == skill) return command;
    }
    return nullptr;
}

}  // namespace zqd
