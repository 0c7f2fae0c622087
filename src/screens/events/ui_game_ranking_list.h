#pragma once

#include <cstdint>

#include "base/enum.h"
#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UIPanel;
class UISpriteMulti;
class UIWidget;
class UI_CardSmall;
class UI_GuildEmblem;

// One place of a guild raid's ranking: the place, a name line, the card or guild emblem that stands for the ranker,
// and one value with its icon. The player's own row is drawn by the same class.
class UIGameRankingListItem : public Component {
    ZQD_COMPONENT(UIGameRankingListItem, Component);

public:
    ZQD_NESTED_FLAGS(eCreateUIFlag, int32_t, None = 0, CardSmall = 1, GuildEmblem = 2, GuildDetailEmblem = 4);

    struct DetailBase {
        ZQD_SCENE_RECORD(DetailBase);
        Ref<UIWidget> m_Root;
        Ref<SceneObject> m_DetailTable;
        // State 0 for a damage value, 1 for a finished raid.
        Ref<UISpriteMulti> m_DetailIcon;
        Ref<UILabel> m_DetailValue;
    };
    // A second value on the left, with a small guild emblem.
    struct DetailTwo : DetailBase {
        ZQD_SCENE_RECORD(DetailTwo);
        Ref<UIWidget> m_DetailLeftIcon;
        Ref<UILabel> m_DetailLeftValue;
        Ref<UIWidget> m_DetailLeftUIParent;
    };

    void Init(eCreateUIFlag flags, bool is_own);
    void UnInit();
    void SetupEmpty();
    void Setup(const Shared<CS_GameRankingDataBase>& record);
    void SetRankNum(int place);

    Ref<UISpriteMulti> m_RankBG;
    Ref<UISpriteMulti> m_DetailBG;
    Ref<UISpriteMulti> m_RankFrame;
    Ref<UILabel> m_RankNum;
    Ref<UILabel> m_RankName;
    DetailBase m_DetailOne;
    DetailTwo m_DetailTwo;
    Ref<UIWidget> m_CardSmallParent;
    Ref<UIWidget> m_GuildEmblemParent;

private:
    void ShowDetail(const DetailBase& detail, const DetailBase& other);
    void SetDetailValue(const DetailBase& detail, bool finished, const std::string& text);
    void ShowPlayer(int place, int level, const std::string& nickname, int key_card_idn);

    PooledUI<UI_CardSmall> mCardSmall;
    PooledUI<UI_GuildEmblem> mGuildEmblem;
    PooledUI<UI_GuildEmblem> mGuildDetailEmblem;
};

// A guild raid's ranking panel: a list of ranked rows, the player's own row, and a line that says the ranking is
// loading or empty. Its owner fetches the ranking and hands it over.
class UIGameRankingList : public Component {
    ZQD_COMPONENT(UIGameRankingList, Component);

public:
    using eCreateUIFlag = UIGameRankingListItem::eCreateUIFlag;

    void Init(eGameRankingType rank_type, eCreateUIFlag flags);
    void UnInit();
    void SetShow(bool show);
    void ShowLoading(bool loading);
    // The total and the ranker value are the caller's to keep; the panel shows neither.
    void SetupRankDataList(eGameRankingType rank_type, const SharedList<Shared<CS_GameRankingDataBase>>& list,
                           const Shared<CS_GameRankingDataBase>& my_rank, int show_row, int64_t total_ranker,
                           int in_ranker_value);
    bool IsShow() const { return mIsShow; }
    eGameRankingType RankType() const { return mRankType; }
    const Ref<UIPanel>& RootPanel() const { return m_RootPanel; }

    Ref<UIPanel> m_RootPanel;
    Ref<LocalizeText> m_LoadingText;
    Ref<SceneObject> m_RankItemTemplate;
    Ref<UIDraggablePanel2> m_RankScroll;
    Ref<SceneObject> m_MyRankPosition;

private:
    using Items = UIDraggablePanel2::Items;

    bool mIsShow = false;
    eGameRankingType mRankType = eGameRankingType::None;
    SharedList<Shared<CS_GameRankingDataBase>> mRankDataList;
    Ref<UIGameRankingListItem> mMyRankItem;
    eCreateUIFlag mUICreateFlags = eCreateUIFlag::None;
};

}  // namespace zqd
