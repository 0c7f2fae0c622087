#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UIPanel;
class UISprite;
class UISpriteMulti;

// One line of a simple ranking: a badge for the top places, and its columns.
class UISimpleRankingListItem : public Component {
    ZQD_COMPONENT(UISimpleRankingListItem, Component);

public:
    // Every column empty.
    void Init();
    // Every column "-".
    void Clear();
    // Odd lines show their frame; columns without a string show "-", strings without a column are dropped.
    void Setup(const List<std::string>* strings, int index);
    void Setup(const Shared<CS_GameRankingDataBase>& record, int index);
    void UnInit() {}

    Ref<UISprite> m_Frame;
    Ref<UISpriteMulti> m_RankerBGIMG;
    Ref<UILabel> m_Ranking;
    List<Ref<UILabel>> m_FieldTextList;
};

// A ranking that its owner fetches: captions, the lines in the order given, the player's own line, and a text while
// it loads or when it is empty. It neither asks, sorts nor pages.
class UISimpleRankingList : public Component {
    ZQD_COMPONENT(UISimpleRankingList, Component);

public:
    void Init(const List<std::string>* captions);
    void UnInit();
    bool IsShow() const { return mIsShow; }
    void SetShow(bool show);
    void ShowLoading(bool loading);
    void UpdateTitleField(const List<std::string>* captions);
    void UpdateRankData(const SharedList<Shared<CS_GameRankingDataBase>>& records, int64_t total_ranker,
                        int in_ranker_value, const Shared<CS_GameRankingDataBase>& own);
    // The text in the colour of the place.
    static std::string GetRankingColorText(int ranking, const std::string& text);
    // The player's own line: the place, with the share of rankers above it where that says more, and the value.
    static List<std::string> OwnColumns(const CS_GameRankingDataBase& own, int64_t total_ranker, int in_ranker_value);

    Ref<UIPanel> m_RootPanel;
    Ref<LocalizeText> m_LoadingText;
    Ref<UISimpleRankingListItem> m_RankTitle;
    Ref<UISimpleRankingListItem> m_MyRank;
    Ref<UIDraggablePanel2> m_RankScroll;

private:
    using Items = UIDraggablePanel2::Items;
    void OnRowIndexChanged(const Items& items);

    SharedList<Shared<CS_GameRankingDataBase>> mRankDataFieldList;
    bool mIsShow = false;
};

}  // namespace zqd
