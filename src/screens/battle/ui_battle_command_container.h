#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"

namespace zqd {

class ActiveSkillBase;
class PAGE_Battle;
class UIBattle_Card;
class UIBattle_Command;
class WaitEventDelegate;

// The column of command buttons of the card that waits: its skills, or the deck's use items.
class UIBattle_CommandContainer : public Component {
    ZQD_COMPONENT(UIBattle_CommandContainer, Component);

public:
    void Init(Ref<PAGE_Battle> page);
    void UnInit();
    void Open(Ref<UIBattle_Card> card, const Shared<WaitEventDelegate>& wait, bool play_sound);
    void Close(const Shared<WaitEventDelegate>& wait);
    bool IsOpen() const { return mIsOpen; }
    // Picks the button of that command; with `notify` as if it were touched. Returns it, or none.
    Ref<UIBattle_Command> SetSelectedCommand(eCOMMAND_TYPE type, const Shared<ActiveSkillBase>& skill, bool notify,
                                             bool tooltip);
    const List<Ref<UIBattle_Command>>& Commands() const { return mCommands; }

protected:
    Ref<PAGE_Battle> mPageBattle;
    Ref<UIBattle_Card> mCard;
    List<Ref<UIBattle_Command>> mCommands;
    bool mIsOpen = false;
};

}  // namespace zqd
