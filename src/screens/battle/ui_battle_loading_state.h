#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class LocalizeText;
class TweenAlpha;
class UI_CardSmall;
class UILabel;
class UITable;
class UIWidget;

// While the players of a battle driven by the battle server are still connecting: a row for each raid player with
// card, name and state, or a plain waiting panel in the arena.
class UIBattle_LoadingState : public Component {
    ZQD_COMPONENT(UIBattle_LoadingState, Component);

public:
    void Init(eBattleMode mode);
    void Setup(int slot, const Shared<CS_RaidPlayer>& player);
    void SetConnected(int slot, bool connected);
    void ShowNetworkStatePopup(bool show);
    bool IsShow() const;
    void UnInit();

    const List<PooledUI<UI_CardSmall>>& PlayerIcons() const { return mPlayerIcon; }

private:
    Ref<UIWidget> m_RaidLoadingPopup;
    Ref<UIWidget> m_ArenaLoadingPopup;
    List<Ref<UILabel>> m_PlayerNames;
    List<Ref<LocalizeText>> m_States;
    List<Ref<TweenAlpha>> m_Alpha;
    List<Ref<SceneObject>> m_PlayerSlot;
    Ref<UITable> m_Table;
    List<PooledUI<UI_CardSmall>> mPlayerIcon;
    eBattleMode mBattleMode = eBattleMode::WorldDungeon;
};

}  // namespace zqd
