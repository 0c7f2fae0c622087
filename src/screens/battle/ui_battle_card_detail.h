#pragma once

#include "base/list.h"
#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "ui/widgets/ui_card_status_row.h"

namespace zqd {

class GameTweenContainer;
class UIBattle_Card;
class UIGrid;
class UIScrollView;
class UIWidget;

// One row of a battle card's status sheet: a base value or an effect function, with what the battle adds to the card's
// own.
class UIBattleCardInfoStatus : public UICardStatusRow {
    ZQD_COMPONENT(UIBattleCardInfoStatus, UICardStatusRow);

public:
    // `legacy_min_max` shows a function's value as it is, without its bounds.
    void UpdateValue(const UIBattle_Card& card, bool legacy_min_max);

    Color m_AddValueColor = Color::White();
    Color m_AddTimeColor = Color::White();

private:
    void ShowBonus(const std::string& text, float sign, Color positive);
};

// The sheet over the battle card information panel with every status value of the card: the four base values and a
// row for each effect function of the fixed list.
class UIBattleCardDetail : public Component {
    ZQD_COMPONENT(UIBattleCardDetail, Component);

public:
    static constexpr int DETAIL_INFO_BOTTOM_SPACE = 12;

    void Init();
    void UnInit();
    void Setup(Ref<UIBattle_Card> card);
    void SetShow(bool show, bool immediate);
    bool IsShow() const { return mIsShow; }
    void UpdateState();
    void OnBackgroundClicked();
    const List<Ref<UIBattleCardInfoStatus>>& StatusList() const { return mStatusList; }

    Ref<UIWidget> m_DetailWidget;
    Ref<SceneObject> m_ClosePosition;
    Ref<SceneObject> m_OpenPosition;
    Ref<GameTweenContainer> m_AniConatainer;
    Ref<SceneObject> m_BasicStatus;
    Ref<UIScrollView> m_Scroll;
    Ref<UIWidget> m_ScrollCollider;
    Ref<UIGrid> m_ExtendGrid;
    Ref<SceneObject> m_ExtendSrc;

private:
    void MakeRows();

    bool mIsShow = false;
    bool mRowsMade = false;
    Ref<UIBattle_Card> mBattleCard;
    int mFrameHeight = 0;
    List<Ref<UIBattleCardInfoStatus>> mStatusList;
    List<Ref<SceneObject>> mOptionStatusObjList;
    bool mStatusFuncMinMaxLegacy = false;
};

}  // namespace zqd
