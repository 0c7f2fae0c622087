#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"

namespace zqd {

class ActiveSkillBase;
class PAGE_Battle;
class UIBattle_Card;
class UIBattle_Command;
class UIGrid;
class UIWidget;
class WaitEventDelegate;

// The column of command buttons of the card that waits: attack, its skills and defence, or in the item column the
// deck's use items. The buttons slide out when it opens and back when it closes.
class UIBattle_CommandContainer : public Component {
    ZQD_COMPONENT(UIBattle_CommandContainer, Component);

public:
    void Init(Ref<PAGE_Battle> page);
    void UnInit() {}
    void Open(Ref<UIBattle_Card> card, const Shared<WaitEventDelegate>& wait, bool play_sound);
    // `cooltime_skills` are the indexes of the skills whose cool-down starts with the activation.
    void Open(Ref<UIBattle_Card> card, const Shared<WaitEventDelegate>& wait, const List<uint8_t>& cooltime_skills,
              bool play_sound);
    void Close(const Shared<WaitEventDelegate>& wait);
    // Keeps the column to the screen's and the board's edges after the window took another shape.
    void FollowScreen();
    void OnCommandClicked(Ref<UIBattle_Command> command);
    // Picks the button of that command; with `notify` as if it were touched. Returns it, or none.
    Ref<UIBattle_Command> SetSelectedCommand(eCOMMAND_TYPE type, const Shared<ActiveSkillBase>& skill, bool notify,
                                             bool tooltip);
    Ref<UIBattle_Command> FindSkillCommand(int skill_id) const;
    void CommandTooltipHide(const Ref<UIBattle_Command>& except);
    // Whether a tutorial's guide points at one of the buttons.
    bool IsGuided() const;
    void CommandTooltipShow();

    bool IsOpen() const { return mIsOpen; }
    bool IsAnimating() const { return mAnimating; }
    bool ForUseItemCommand() const { return m_ForUseItemCommand; }
    const List<Ref<UIBattle_Command>>& Commands() const { return mCommands; }
    const Ref<PAGE_Battle>& PageBattle() const { return mPageBattle; }

private:
    // Slides the active buttons to `x` together, the later ones after `stagger` seconds each, and calls `finished` when
    // all have arrived.
    void PlaceAtEdge();
    float RestX() const;
    void Slide(const List<Ref<UIBattle_Command>>& buttons, float x, bool out, Action finished);
    void OnOpenFinished();

    Ref<UIWidget> m_Root;
    Ref<UIGrid> m_Grid;
    Vector2 m_Margin;
    bool m_ForUseItemCommand = false;
    Ref<SceneObject> mCachedTrans;
    bool mAnimating = false;
    bool mIsOpen = false;
    List<Ref<UIBattle_Command>> mCommands;
    Ref<PAGE_Battle> mPageBattle;
};

}  // namespace zqd
