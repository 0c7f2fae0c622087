#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/reward_enums.h"
#include "screens/pvp/arena_lab/page_arena_lab.h"

namespace zqd {

class QJUI_ImageLoader;
class UIDisable;
class UIGrid;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;
class UITabButton;
class UITabManager;
class UITable;
class UIPageArenaLabGradePoint;

// The season's theme: its first skill, or the text that it has none.
std::string ArenaLabThemeText();

// One part of a step of the arena lab page. It is seen only between its `Init` and its `UnInit`.
class UIPageArenaLabElement : public Component {
    ZQD_COMPONENT(UIPageArenaLabElement, Component);

public:
    virtual void Init(const Ref<PAGE_ArenaLab>& page);
    virtual void UnInit();
    virtual void Refresh() {}
    virtual void UpdateTime() {}
    virtual void OnChagneDeckGroupIDX() {}
    void Hide();

    Ref<UIWidget> m_Root;

protected:
    Ref<PAGE_ArenaLab> mPageArenaLab;
};

// The season's picture on the Enter step, with the reward, mission and ranking tabs over it.
class UIPageArenaLabElementBigPicture : public UIPageArenaLabElement {
    ZQD_COMPONENT(UIPageArenaLabElementBigPicture, UIPageArenaLabElement);

public:
    void Init(const Ref<PAGE_ArenaLab>& page) override;
    void UnInit() override;

    Ref<QJUI_ImageLoader> m_Picture;
    Ref<UIWidget> m_BlockPicture;
    Ref<UITabManager> m_TabManager;
    Ref<UIDisable> m_RewardDisable;
    Ref<UIDisable> m_MissionDisable;
    Ref<UIDisable> m_RankingDisable;

private:
    void OnTabChanged(Ref<UITabButton> button, bool is_begin);
};

// The same tabs on the Ready and InBattle steps, whose bodies take the small layout.
class UIPageArenaLabElementBigTabButtons : public UIPageArenaLabElement {
    ZQD_COMPONENT(UIPageArenaLabElementBigTabButtons, UIPageArenaLabElement);

public:
    void Init(const Ref<PAGE_ArenaLab>& page) override;
    void UnInit() override;

    Ref<UITabManager> m_TabManager;

private:
    void OnTabChanged(Ref<UITabButton> button, bool is_begin);
};

// The base of the two card-limit panels: a round time bar and the start button's text, which end the round when the
// clock says it is over.
class UIPageArenaLabModeBase : public UIPageArenaLabElement {
    ZQD_COMPONENT(UIPageArenaLabModeBase, UIPageArenaLabElement);

public:
    void Init(const Ref<PAGE_ArenaLab>& page) override;
    void UnInit() override;

    Ref<UIProgressBar> m_RoundTimeBar;
    Ref<LocalizeText> m_RoundTimeBarText;
    Ref<LocalizeText> m_StartBtnText;

protected:
    void OnLateUpdate() override;
    void UpdateRoundTime();

    bool mCheckTime = false;
    PAGE_ArenaLab::eTimeCheckResult tmpLastResult = PAGE_ArenaLab::eTimeCheckResult::Normal;
    float tmpCheckSeconds = 0;
};

// The Enter step's panel: the season's rule, its theme, the round's time and the enter button with its price.
class UIPageArenaLabElementEnterInformation : public UIPageArenaLabElement {
    ZQD_COMPONENT(UIPageArenaLabElementEnterInformation, UIPageArenaLabElement);

public:
    struct EnterBtnBase {
        ZQD_SCENE_RECORD(EnterBtnBase);
        Ref<UIWidget> m_EnterTable;
        Ref<UILabel> m_EnterTxt;
        Ref<UIRewardListItem> m_EnterCostReward;
        Ref<UILabel> m_EnterCostText;
    };

    void Init(const Ref<PAGE_ArenaLab>& page) override;
    void UnInit() override;
    void UpdateTime() override;

    void OnClickedEnter();
    void OnClicekdVoteBanCard();

    Vector2 m_DescriptionSize{202, 260};
    Ref<UILabel> m_InfoTxt;
    Ref<UIWidget> m_TablePointsWidget;
    Ref<UIWidget> m_TablePoints;
    Ref<UIPageArenaLabGradePoint> m_TemplateGradePoint;
    Ref<UIWidget> m_Description;
    Ref<UILabel> m_DescriptionText;
    Ref<UIProgressBar> m_RoundTimeBar;
    Ref<LocalizeText> m_RoundTimeBarText;
    EnterBtnBase m_EnterBtnBase;

private:
    void UpdateEnterCost(PAGE_ArenaLab::eTimeCheckResult state);
    void OnEnterReady(int button);
    void G2C_ArenaLabEnterAckHandler(const G2C_ArenaLabEnterAck& packet);

    List<Ref<UIPageArenaLabGradePoint>> mCopiedGradePointList;
    bool mCheckTime = false;
    eREWARD_TYPE mTmpReqItemType = eREWARD_TYPE::None;
    PAGE_ArenaLab::eTimeCheckResult tmpLastResult = PAGE_ArenaLab::eTimeCheckResult::Normal;
};

// The InBattle step's panel: the round's wins and defeats, its time, and the stop button. At the win or defeat limit
// the doctor says so and the round's reward is claimed.
class UIPageArenaLabElementInBattle : public UIPageArenaLabElement {
    ZQD_COMPONENT(UIPageArenaLabElementInBattle, UIPageArenaLabElement);

public:
    void Init(const Ref<PAGE_ArenaLab>& page) override;
    void UnInit() override;
    void Refresh() override;
    void UpdateTime() override;

    void OnClickedStopBattle();
    void OnClickedTakeReward();
    void OnClickedRightRewardBox();

    Ref<LocalizeText> m_WinCount;
    Ref<UIWidget> m_GridDefeats;
    Ref<UIProgressBar> m_RoundTimeBar;
    Ref<LocalizeText> m_RoundTimeBarText;
    Ref<LocalizeText> m_StartBtnText;

private:
    void ClaimReward();

    List<Ref<UISpriteMulti>> mDefeats;
    bool mCheckTime = false;
    PAGE_ArenaLab::eTimeCheckResult tmpLastResult = PAGE_ArenaLab::eTimeCheckResult::Normal;
};

}  // namespace zqd
