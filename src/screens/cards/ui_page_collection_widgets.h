#pragma once

#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "tables/collection_info.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class PAGE_Collection;
class UILabel;
class UIPanel;
class UIProgressBar;
class UIScrollBar;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_CardMiddle;

// A collection of the list: its title with the count of cards met, its effects as they apply now and, while it is
// completed but no longer whole, how far it holds.
class UIPageCollectionContent : public Component {
    ZQD_COMPONENT(UIPageCollectionContent, Component);

public:
    void Init(Ref<PAGE_Collection> page);
    void Setup(const Shared<CollectionInfoPairData>& pair);
    void OnClickedCollection();
    void SetShowSelectedFrame(bool show);
    void ShowProgressBar(bool show);
    const Shared<CollectionInfoPairData>& CollectionInfoPairData() const { return mCollectionInfoPairData; }
    int CollectionIdn() const { return mCollectionIdn; }

    // The share of a collection that the owned cards meet, each entry counting half for its level and half for its
    // enchant until it is met.
    static float ProgressOf(const CollectionInfo& collection);

    Ref<UISpriteMulti> m_BackGround;
    Ref<SceneObject> m_CollectionTextGroupTrans;
    Ref<UILabel> m_CollectionTitle;
    Ref<UILabel> m_CollectionBuff;
    Ref<UISprite> m_SelectedFrame;
    Ref<UIWidget> m_CollectionProgressWidget;
    Ref<UIProgressBar> m_CollectionProgressbar;

private:
    Ref<PAGE_Collection> mPageCollection;
    Shared<zqd::CollectionInfoPairData> mCollectionInfoPairData;
    int mCollectionIdn = 0;
};

// One card of a collection against its requirement: the card, its pieces, its stars and level, and how far it holds.
class UIPageCollectionConditionContent : public Component {
    ZQD_COMPONENT(UIPageCollectionConditionContent, Component);

public:
    void Init(Ref<PAGE_Collection> page);
    void Setup(const Shared<CollectionInfo::CollectData>& entry);
    void OnClickedCondition();
    void UnInit();

    // Half for the level and half for the enchant until the entry is met; a requirement of 0 counts as met.
    static float EntryProgress(const CollectionInfo::CollectData& entry, int level, int enchant);

    Ref<SceneObject> m_Parent;
    Ref<UIProgressBar> m_CardPieceProgress;
    Ref<UILabel> m_CardPieceText;
    Ref<UIProgressBar> m_TotalProgress;
    Ref<SceneObject> m_GridStars;
    Ref<UILabel> m_Level;

private:
    PooledUI<UI_CardMiddle> mCardMiddle;
    List<Ref<UISprite>> mStars;
    Shared<CollectionInfo::CollectData> mCollectData;
    Ref<PAGE_Collection> mPageCollection;
};

// The tooltip's panel: a collection's title, its cards against their requirements and its full effects.
class UIPageCollectionCondition : public Component {
    ZQD_COMPONENT(UIPageCollectionCondition, Component);

public:
    struct CollectDataSortInfo {
        Shared<CollectionInfo::CollectData> m_CollectionData;
        int m_SortLevel = 0;
    };

    void Init(Ref<PAGE_Collection> page);
    void Setup(const Shared<CollectionInfo>& collection);
    void UnInit();

    Ref<UIWidget> m_Frame;
    Ref<UILabel> m_Title;
    Ref<UIDraggablePanel2> m_ConditionContentScrollView;
    Ref<UIScrollBar> m_ScrollBar;
    Ref<UILabel> m_Description;
    List<Ref<UIWidget>> m_AnchorUpdates;

private:
    // The box of the list, which the layout sizes.
    Ref<UIWidget> ListBox() const;
    void ChangeInitConditionContentCallback(const UIDraggablePanel2::Items& items);

    List<CollectDataSortInfo> mCollectionConditionDataList;
    int mInitFrameHeight = 0;
    int mInitScrollHeight = 0;
    Shared<CollectionInfo> mCollectionInfo;
    Ref<PAGE_Collection> mPageCollection;
};

// The condition panel over a dimmed page, closed by a touch beside it or its button.
class UIPageCollectionConditionTooltip : public Component {
    ZQD_COMPONENT(UIPageCollectionConditionTooltip, Component);

public:
    void Init(Ref<PAGE_Collection> page);
    void SetShow(bool show, const Shared<CollectionInfoPairData>& pair);
    bool IsShow() const;
    void Refresh();
    void OnClickedBackGround();
    void OnClickedCloseButton();
    void UnInit();

    Ref<UIPanel> m_Root;
    Ref<UIPageCollectionCondition> m_Condition;

private:
    Shared<CollectionInfoPairData> mCollectionInfoPairData;
    Ref<PAGE_Collection> mPageCollection;
};

// The effects of all completed collections, summed by kind, one line each.
class UIPageCollectionSummary : public Component {
    ZQD_COMPONENT(UIPageCollectionSummary, Component);

public:
    void Init();
    void Begin() { Refresh(); }
    void Refresh();
    void UnInit();
    const List<std::string>& BuffDataList() const { return mBuffDataList; }

    Ref<UIDraggablePanel2> m_ScorollSummary;
    // Says that no collection gives an effect yet, while the list is empty.
    Ref<UIWidget> m_EmptyText;

private:
    List<std::string> mBuffDataList;
};

// A line of the summary, whose skill words open their tooltips.
class UIPageCollectionSummaryContent : public Component {
    ZQD_COMPONENT(UIPageCollectionSummaryContent, Component);

public:
    void Setup(const std::string& activated_text);
    void UnInit();

    Ref<UILabel> m_BuffText;
};

}  // namespace zqd
