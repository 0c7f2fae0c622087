#pragma once

#include <string>

#include "base/shared.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class PAGE_Battle;
class SceneObject;
class UIBattle_Deck;
class UIBattle_UI;
class UIWidget;

// The HUD's panel of one kind of mode: the duel, arena-type and raid panels derive from it. The HUD makes it from its
// template under its mode parent and reaches it only through these hooks, whose defaults do nothing.
class UIBattle_UIModeBase : public UIBase {
    ZQD_COMPONENT(UIBattle_UIModeBase, UIBase);

public:
    // Right after the HUD has made the panel, and before the HUD lets it go.
    virtual void UIInit(Ref<PAGE_Battle> page, eBattleMode mode, Ref<UIBattle_UI> hud);
    virtual void UIUnInit();

    // The battle begins: the versus panels get both decks, a raid the top deck and its step.
    virtual void BattleStart(Ref<UIBattle_Deck> /*deck_bottom*/, Ref<UIBattle_Deck> /*deck_top*/) {}
    virtual void BattleStart(Ref<UIBattle_Deck> /*deck_top*/, int /*curr_step*/) {}
    virtual void BattleFinished() {}
    virtual void UpdateBattleStep(int /*step*/, int /*other*/) {}
    // What the playback dims while a card acts.
    virtual Ref<UIWidget> AlphaRoot() const { return nullptr; }
    // Timed calls still pending on the panel are dropped.
    virtual void CancelInvoke() {}

    // Arena-type battles: the command-time gauge beside the control buttons, chat and the players' connections.
    virtual void ShowArenaCommandWaiting(bool /*is_self*/, float /*timeout*/, const Ref<SceneObject>& /*anchor*/) {}
    virtual void UpdateArenaCommandWaitingTime(bool /*is_self*/, float /*waiting_time*/) {}
    virtual void HideArenaCommandWaiting(bool /*is_self*/) {}
    virtual void OnBattleChat(const Shared<CS_Chatting>& /*chat_message*/) {}
    virtual void UpdateVersusNetworkState(int /*disconnected_timeout*/) {}

    // Raids: the command time of a card of the own side, with whose turn it is (the ally's name, or empty for the
    // player's own), the remaining play time and the guild boss's reward count.
    virtual void ShowRaidCommandWaiting(bool /*show*/, float /*timeout*/, int /*card_idn*/,
                                        const std::string& /*ally*/ = {}) {}
    virtual void UpdateRaidCommandWaiting(float /*waiting_time*/) {}
    virtual void UpdatePlayTime(const std::string& /*text*/) {}
    virtual void ShowRewardCount(int /*count*/) {}
    // Where a guild boss battle's drops fly; none sends them to the HUD's counter.
    virtual Ref<SceneObject> RewardPosition() const { return nullptr; }

protected:
    // Puts the panel's anchors where the HUD's stand, at the screen's edges: at set-up, by `FitToHud`, and again after
    // every change of the screen's size.
    virtual void PlaceAnchors() {}
    void FitToHud();
    static void PlaceOn(const Ref<SceneObject>& anchor, const Ref<SceneObject>& hud_anchor);

    Ref<PAGE_Battle> mPageBattle;
    Ref<UIBattle_UI> mBattleUI;
    eBattleMode mBattleMode = eBattleMode::Prolog;
};

}  // namespace zqd
