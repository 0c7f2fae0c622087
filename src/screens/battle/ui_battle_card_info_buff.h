#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "qjlib/engine/qjx_component_pool.h"

namespace zqd {

class LocalizeText;
class UIBattle_Buff;
class UIBattle_Card;
class UIGrid;
class UIIcon;
class UISpriteMulti;
class UIWidget;

// One buff or debuff of a battle card in its information panel: its icon, what it does and the time it has left.
class UIBattleCardInfoBuffContent : public Component {
    ZQD_COMPONENT(UIBattleCardInfoBuffContent, Component);

public:
    void Setup(Ref<UIBattle_Buff> buff, int64_t sort_index);
    void UpdateState();
    float GetRemainDuration() const;
    int64_t SortIdx() const { return mSortIdx; }
    const Ref<LocalizeText>& BuffText() const { return m_BuffText; }
    const Ref<LocalizeText>& BuffTimeText() const { return m_BuffTimeText; }
    const Ref<UISpriteMulti>& Frame() const { return m_Frame; }

    Ref<UISpriteMulti> m_Frame;
    Ref<UIIcon> m_BuffIcon;
    Ref<LocalizeText> m_BuffText;
    Ref<LocalizeText> m_BuffTimeText;

private:
    std::string ValueText(float value) const;

    Ref<UIBattle_Buff> mBattleBuff;
    bool mIsValueUpdate = false;
    bool mIsValuPercent = false;
    bool mIsValueInt = false;
    float mCurrValue = 0;
    int64_t mSortIdx = 0;
};

// The buffs section of the battle card information panel. Its rows are made anew only when the card's buffs change.
class UIBattleCardInfoBuff : public Component {
    ZQD_COMPONENT(UIBattleCardInfoBuff, Component);

public:
    void Init(int capacity);
    void UnInit();
    void Clear();
    void Setup(Ref<UIBattle_Card> card);
    // Whether the rows were made anew.
    bool UpdateState(bool forced);
    static int SortBuff(Ref<SceneObject> a, Ref<SceneObject> b);
    Ref<SceneObject> CallbackBuffPoolInstantiate(Ref<SceneObject> source);
    const List<Ref<UIBattleCardInfoBuffContent>>& Buffs() const { return mBuffs; }

    Ref<UIWidget> m_Title;
    Ref<UIGrid> m_Grid;
    Ref<UIBattleCardInfoBuffContent> m_BuffTemplate;

private:
    Shared<QJX_ComponentPool<UIBattleCardInfoBuffContent>> mBuffPool;
    List<Ref<UIBattleCardInfoBuffContent>> mBuffs;
    Ref<UIBattle_Card> mBattleCard;
};

}  // namespace zqd
