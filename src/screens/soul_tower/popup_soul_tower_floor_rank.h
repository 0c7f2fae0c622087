#pragma once

#include "base/list.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/dungeon.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UI_CardSmall;
class UILabel;
class UISpriteMulti;
class UIWidget;

// One row of a floor's ranking: who cleared the floor, with the lead card's face. A row of the first tower shows the
// clear time; a row of the second tower the first-clear stars and date, and opens the player's card when touched.
class UISoulTowerFloorRankItem : public Component {
    ZQD_COMPONENT(UISoulTowerFloorRankItem, Component);

public:
    // A first-tower row: a rank that players with equal times share, and exactly one of the two users.
    struct PairRankData {
        int64_t rank = 0;
        Shared<P_SoulTowerFloorUserData> user_data;
        Shared<P_SoulTowerFloorUserRankData> rank_user_data;
    };

    void Init();
    void UnInit() {}
    // `position` counts the rows from 1.
    void Setup_Tower_1(int position, const PairRankData& row);
    void Setup_Tower_2(const Shared<P_SoulTower2FloorRankData>& entry);
    void OnUserClicked();

    const Ref<UI_CardSmall>& CardSmall() const { return mCardSmall; }

    Ref<UISpriteMulti> m_Frame;
    Ref<UIWidget> m_FaceParent;
    Ref<UILabel> m_Nickname;
    Ref<UISpriteMulti> m_RankImage;
    Ref<LocalizeText> m_RankNum;
    Ref<LocalizeText> m_RankText;
    Ref<LocalizeText> m_ClearTime;
    List<Ref<UISpriteMulti>> m_ClearStars;

private:
    void ShowCard(bool show);

    Ref<UI_CardSmall> mCardSmall;
    Shared<P_SoulTower2FloorRankData> mTower2RankData;
};

// Who cleared one floor of a soul tower: for the first tower the clears ranked by time, or the floor's season ranking;
// for the second tower the floor's clear ranking.
class POPUP_SoulTowerFloorRank : public PopupOf<PopupSoulTowerFloorRankProperty> {
    ZQD_COMPONENT(POPUP_SoulTowerFloorRank, PopupBase);

public:
    using PairRankData = UISoulTowerFloorRankItem::PairRankData;

    static void OpenPopup(const Shared<FloorUserPairData>& pair_data);
    static void OpenPopupTower2(int floor, const List<Shared<P_SoulTower2FloorRankData>>& rank_list);
    // The rows of a first-tower pair: clears ranked by time, else the season ranking, else none.
    static List<PairRankData> MakeTower1Rows(const FloorUserPairData& pair_data);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;

    const List<PairRankData>& Tower1List() const { return mTower_1_List; }

    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_ScrollView;
    Ref<UISoulTowerFloorRankItem> m_RowTemplate;

private:
    using Items = UIDraggablePanel2::Items;
    void ScrollInitDelegate(const Items& items);
    void ScrollChangeIndexDelegate(const Items& items);
    void ScrollRemoveDelegate(const Items& items);

    List<PairRankData> mTower_1_List;
    bool mIsTower1 = false;
    int mFloor = 0;
    List<Shared<P_SoulTower2FloorRankData>> mTower_2_RankList;
    PooledUI<UI_CardSmall> mRankerFace;
};

}  // namespace zqd
