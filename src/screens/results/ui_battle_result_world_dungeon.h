/*
 * Declares the panel for the result of a won world-dungeon stage, on top of the common end panel
 * UI_WorldDungeonEndPanel. The results come in through three setters that are separate from
 * SetShow: one takes the star count, one the experience, and one the runes, rewards and
 * achievements. Private coroutines are declared for the playback, and public handlers for clicks,
 * closed popups and dialogue steps. The widgets are kept as Ref fields, beside shared pointers to
 * the battle data.
 */
#pragma once

#include <string>

#include "base/routine.h"
#include "net/packets/fwd.h"
#include "player/battle_data.h"
#include "screens/results/panel_widgets.h"
#include "screens/results/result_panel_parts.h"
#include "screens/results/ui_world_dungeon_end_panel.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

// A won world-dungeon stage: the stars, the account's and the cards' experience, the rewards one by one, new cards and
// achievements, and then the ways on: the map, the lobby, the same stage again or the next one.
class UI_BattleResult_WorldDungeon : public UI_WorldDungeonEndPanel {
    ZQD_COMPONENT(UI_BattleResult_WorldDungeon, UI_WorldDungeonEndPanel);

public:
    static constexpr const char* LEVEL_UP_EFFECT_ID = "UI_CardLevelUp";
    static constexpr const char* STAR_EFFECT_ID = "UI_BattleResultStar";
    static constexpr float NUMERIC_COUNTING_TIME = 0.5f;
    static constexpr float DelayAniTime = 0.07f;

    void Init() override;
    void PostInit() override;
    void AddPanelsDepth(int depth, bool fromBase) override;
    void Uninit() override;
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void SetGradeInfo(int star_count);
    void SetPlayerInfo(const Shared<CS_ExpData>& exp_data, eBattleMode battle_mode);
    void SetReward(int dungeon_rune_count, const SharedList<Shared<CS_RewardData>>& rewards,
                   const Shared<CS_RewardApplyData>& apply_data,
                   const SharedList<Shared<CS_AchievementReward>>& achievements);
    // The loop battle's next play.
    void RetryDungeon();

    void OnWorldMapClick();
    void OnMainLobbyClick();
    void OnRetryClick();
    void OnNextStageClick();
    void AccountLevelUpClose();
    void OnCloseUnlockPopup();
    void OnDialogueTalkFinished(int scene);
    void OnDialogueCallback(int scene, int step);

    // Hands out the panel's own list by const reference, not a copy, so a caller that keeps the
    // reference sees later changes and must not outlive the panel.
    const List<Ref<UIPWDR_RewardResult>>& RewardItems() const { return mRewardList; }
    bool IsNextStageShown() const;

    Ref<UIWidget> m_Root;
    Ref<ClipPlayer> m_Animation;
    List<Ref<ClipPlayer>> m_StarAnimations;
    List<Ref<UISprite>> m_StarSprites;
    Ref<UIWidget> m_ButtonWidget;
    Ref<UIScrollView> m_RewardScroll;
    Ref<UIGrid> m_RewardGrid;
    Ref<UIPWDR_RewardResult> m_RewardResultSrc;
    List<Ref<UIGameBuffTip>> m_GameBuffTips;
    Ref<UILabel> m_PlayerName;
    Ref<UILabel> m_PlayerLevel;
    Ref<UILabel> m_PlusExp;
    Ref<UILabel> m_ExpPercent;
    Ref<UIProgressBar> m_ExpProgressBar;
    Ref<SceneObject> m_NextStageButton;
    Ref<UIDraggablePanel2> m_CardList;
    Ref<UIPanel> m_EffectPanel;
    Ref<UIPanel> m_StarPanel;
    Ref<UIPanel> m_CardPanel;
    Ref<UIPanel> m_RewardPanel;
    Ref<SceneObject> m_Guide_GoToWorldDungeon;
    Ref<SceneObject> m_Guide_GoToMainLobby;
    Ref<SceneObject> m_Guide_NextDungeon;

protected:
    bool IsResultPanel() const override { return true; }

private:
    void AddReward(const Shared<CS_RewardData>& reward, bool is_guide);
    void AddGuideRewards();
    // An ExpBar bundles the level label, the progress bar, the percent label and two text keys,
    // the same set that the sweep panel builds for its account bar.
    ResultPanelParts::ExpBar AccountBar() const;
    void OnOpenAnimFinished();
    // A Routine is a coroutine, to be passed to StartRoutine or awaited from another Routine.
    Routine PlayAnimation();
    Routine PlayExpAni();
    void UpdateCardResult();
    bool IsFastNextDungeonGuideDue() const;
    void AfterButtons();
    void HoldButtons();
    void ReleaseButtons();
    void CheckUnlock();
    void RestartCheckForPlayed();

    List<Ref<UIPWDR_RewardResult>> mRewardList;
    // Both snapshots are shared pointers and can be empty, so test them before reading a field.
    Shared<BattleData::PrevBattleInfo> mPrevBattleInfo;
    Shared<BattleData::PrevStageInfo> mPrevStageInfo;
    int m_StarCount = 0;
    Shared<CS_ExpData> mCardExpData;
    // Held by value, so it starts as an empty list; the SharedList of achievements below starts as
    // null and needs a test first.
    List<Shared<CS_RewardData>> mRealRewardList;
    Shared<CS_RewardApplyData> mRewardApplyData;
    SharedList<Shared<CS_AchievementReward>> mCompleteAchievementList;
    Ref<SceneObject> mGuide_Reward;
    Ref<SceneObject> mGuide_Reward2;
    std::string mCustomHardCodePackagePopupCondition;
    bool mHoldsInput = false;
};

}  // namespace zqd
