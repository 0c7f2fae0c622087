#pragma once

#include "engine/scene/component.h"
#include "screens/pvp/arena_lab/page_arena_lab.h"

namespace zqd {

class UIPageArenaLabElementBigPicture;
class UIPageArenaLabElementBigTabButtons;
class UIPageArenaLabElementDeck;
class UIPageArenaLabElementDupCard;
class UIPageArenaLabElementEnterInformation;
class UIPageArenaLabElementInBattle;
class UIPageArenaLabElementPointCard;

// One of the three steps of the arena lab page. It passes the page's calls on to its elements and keeps the time spans
// that its bars can show.
class UIPageArenaLabStep : public Component {
    ZQD_COMPONENT(UIPageArenaLabStep, Component);

public:
    using eTimeCheckType = PAGE_ArenaLab::eTimeCheckType;

    virtual void Init(const Ref<PAGE_ArenaLab>& page);
    virtual void UnInit();
    virtual void Refresh() {}
    virtual void OnChagneDeckGroupIDXCallback() {}
    virtual void UpdateTime() {}

    eTimeCheckType CurrentShowTimeInfo() const { return mCurrentShowTimeInfo; }
    void SetHide();
    void OnPrevTimeInfo();
    void OnNextTimeInfo();
    // The page's buttons inside a step, which is built apart from the page when it takes its content.
    void OnClickedStartBattle();
    void OnClickedPrevTimeInfoType();
    void OnClickedNextTimeInfoType();

    Ref<UIWidget> m_Root;

protected:
    // [RoundOpen, Round] for a round with daily windows, else [Round].
    void SetRoundTimeInfoList();
    void SetTimeInfoList(List<eTimeCheckType> list);

    Ref<PAGE_ArenaLab> mPageArenaLab;
    List<eTimeCheckType> mShowTimeInfoList;
    eTimeCheckType mCurrentShowTimeInfo = eTimeCheckType::RoundOpen;
};

// The season's picture and the way into a round.
class UIPageArenaLabStepEnter : public UIPageArenaLabStep {
    ZQD_COMPONENT(UIPageArenaLabStepEnter, UIPageArenaLabStep);

public:
    void Init(const Ref<PAGE_ArenaLab>& page) override;
    void UnInit() override;
    void UpdateTime() override;

    Ref<UIPageArenaLabElementBigPicture> m_BigPcitrue;
    Ref<UIPageArenaLabElementEnterInformation> m_EnterInformation;

private:
    void BuildTimeInfoList(PAGE_ArenaLab::eTimeCheckResult state);

    PAGE_ArenaLab::eTimeCheckResult mCurrentTimeSaveListType = PAGE_ArenaLab::eTimeCheckResult::Normal;
};

// Deck building under the season's card limits. The banned cards are shown once a round.
class UIPageArenaLabStepReady : public UIPageArenaLabStep {
    ZQD_COMPONENT(UIPageArenaLabStepReady, UIPageArenaLabStep);

public:
    void Init(const Ref<PAGE_ArenaLab>& page) override;
    void UnInit() override;
    void Refresh() override;
    void OnChagneDeckGroupIDXCallback() override;
    void UpdateTime() override;

    Ref<UIPageArenaLabElementDeck> m_Deck;
    Ref<UIPageArenaLabElementBigTabButtons> m_TabButtons;
    Ref<UIPageArenaLabElementPointCard> m_PointCard;
    Ref<UIPageArenaLabElementDupCard> m_DupCard;

private:
    void ShowBanCardsOnce();
};

// The round under way: the deck as it fights, the wins and the defeats.
class UIPageArenaLabStepInBattle : public UIPageArenaLabStep {
    ZQD_COMPONENT(UIPageArenaLabStepInBattle, UIPageArenaLabStep);

public:
    void Init(const Ref<PAGE_ArenaLab>& page) override;
    void UnInit() override;
    void Refresh() override;
    void OnChagneDeckGroupIDXCallback() override;
    void UpdateTime() override;

    Ref<UIPageArenaLabElementDeck> m_Deck;
    Ref<UIPageArenaLabElementBigTabButtons> m_TabButtons;
    Ref<UIPageArenaLabElementInBattle> m_InBattle;
};

}  // namespace zqd
