#pragma once

#include <string>

#include "base/shared.h"
#include "screens/battle/ui_battle_ui_mode.h"

namespace zqd {

class PAGE_Battle;
class UIBattle_Talk;
class WaitEventDelegate;

// The HUD's panel of a raid: the boss gauge, the players' rows, the announcements and the history.
class UIBattle_UIRaidMode : public UIBattle_UIModeBase {
    ZQD_COMPONENT(UIBattle_UIRaidMode, UIBattle_UIModeBase);

public:
    // Lets the boss speak the announcement that its hit points have reached; the waiter waits for it.
    void CheckBossAnnounce(const Shared<WaitEventDelegate>& wait);
    // The boss speaks a line; an empty one is not shown. The waiter, if any, waits until the bubble is empty.
    void ShowAnnounce(const std::string& text, const Shared<WaitEventDelegate>& wait);

    // Where the crack boss's hit drops fly to.
    Ref<SceneObject> RewardPosition() const override { return m_RewardPosition; }
    // A line about another player in the history ticker; an empty one is ignored.
    void ShowPlayerHistory(const std::string& text);
    void UpdateBattlePlayerCount(int count);

    Ref<UIBattle_Talk> m_BossAnnounce;
    Ref<SceneObject> m_RewardPosition;
};

}  // namespace zqd
