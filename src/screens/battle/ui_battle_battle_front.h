#pragma once

#include "base/list.h"
#include "engine/scene/component.h"
#include "qjlib/engine/qjx_component_pool.h"

namespace zqd {

class PAGE_Battle;
class SceneObject;
class UIBattle_Card;
class UIBattle_CardLarge;
class UISprite;
class UITexture;

// The layer in front of the decks: the pool of large card views, the places where an acting card and its target are
// shown over the board, and the blackout behind them.
class UIBattle_BattleFront : public Component {
    ZQD_COMPONENT(UIBattle_BattleFront, Component);

public:
    static constexpr int kLargeCardsMadeAhead = 6;

    void Init(Ref<PAGE_Battle> page);
    void UnInit() {}
    Ref<UIBattle_CardLarge> PopBattleCardLarge();
    void PushBattleCardLarge(Ref<UIBattle_CardLarge> card);
    void SetSingleParent(Ref<UIBattle_Card> card);
    void SetDualParent(Ref<UIBattle_Card> owner_card, Ref<UIBattle_Card> target_card);
    void ActiveFrontBlackout(bool bActive, float fadetime);
    Ref<SceneObject> CallbackBattleFrontInstantiate(Ref<SceneObject> source);

    Ref<SceneObject> m_FrontPoolParent;
    Ref<SceneObject> m_LargeCardParent;
    Ref<SceneObject> m_BattleCardParent;
    List<Ref<SceneObject>> m_BattleCardDualParents;
    Ref<UISprite> m_LargeCardBackBlackout;
    Ref<UIBattle_CardLarge> m_BattleCardLargeSource;
    Ref<UITexture> m_BackgroundRenderUI;

private:
    Ref<PAGE_Battle> mPageBattle;
    QJX_ComponentPool<UIBattle_CardLarge> mBattleCardLargePool;
};

}  // namespace zqd
