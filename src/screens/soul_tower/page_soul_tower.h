/*
 * Declares the page that shows both soul towers, with the small records that group the widgets of
 * its info panels and entry buttons. In the second tower, choosing a floor stores its number and
 * redraws the floor panel; later clicks on entry, sweep, ranking and help then work on that stored
 * number. Clicks that need the server send a packet and pass one of the private G2C methods as the
 * callback, and the page or a popup is updated from there. Lists such as the defeat buffs are held
 * by the page itself, because the scroll callbacks read them when rows need filling.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/common_enums.h"
#include "net/packets/reward_enums.h"
#include "player/record_lists.h"
#include "tables/achievement_info.h"
#include "ui/framework/page_base.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

struct CS_RewardData;
class SoulTower2Info;
struct G2C_AchievementGetAck;
struct G2C_RankRewardGetAck;
struct G2C_SoulTowerFloorDetailAck;
struct G2C_SoulTowerFloorUsersAck;
struct G2C_SoulTowerInfoGetAck;
struct G2C_SoulTowerStartAck;
struct G2C_SoulTower_2_BattleSweepAck;
struct G2C_SoulTower_2_FloorRankGetAck;
struct CS_DeckBuffFuctionData;
class DP2ListItemBase;
class LocalizeText;
class QJUI_ImageLoader;
class UIIcon;
class UILabel;
class UIPanel;
class UIProgressBar;
class UISoulTower2FloorPanel;
class UISoulTower2Limit;
class UISoulTowerDeck;
class UISpriteMulti;
class UITable;
class UIWidget;
class UI_SoulTower;

// What the tower page remembers while it is away, the battle in particular.
struct CSoulTowerMemory {
    // The card whose detail was open, 0 for none.
    int OpenPopupCardDetailIDN = 0;
};

// The soul towers. The first is one long climb, entered with TP or with the entries of a reset period; the page shows
// its floors, the players standing on them, the best record or the running season, and the deck. The second is a set
// of floors entered one by one.
class PAGE_SoulTower : public PageBase {
    ZQD_COMPONENT(PAGE_SoulTower, PageBase);

public:
    struct TowerInfoBase {
        ZQD_SCENE_RECORD(TowerInfoBase);
        Ref<UIWidget> m_InfoRoot;
        Ref<UILabel> m_BestRecordValueText;
        Ref<UILabel> m_BestRecordTimeText;
    };
    // Builds on the plain record panel, so code that writes the best record and its time through
    // TowerInfoBase works on this panel too.
    struct TowerSeasonRankInfo : TowerInfoBase {
        ZQD_SCENE_RECORD(TowerSeasonRankInfo);
        Ref<LocalizeText> m_RankingText;
        Ref<UIProgressBar> m_SeasonRemainProgress;
        Ref<UILabel> m_SeasonRemainText;
        Ref<LocalizeText> m_BestRecordTitle;
        Ref<LocalizeText> m_BestRecordTimeTitle;
    };
    struct EnterBtnBase {
        ZQD_SCENE_RECORD(EnterBtnBase);
        virtual ~EnterBtnBase() = default;
        // The cost may be null: the second tower passes null for a floor that takes no TP and then
        // hides the icon and text itself. Being virtual, it can be replaced by a button that shows
        // its cost in another way.
        virtual void SetupCost(const Shared<CS_RewardData>& cost);
        Ref<UIWidget> m_Root;
        // Needs a Reposition after the cost has been set or hidden, so that the row is laid out
        // around what is now visible.
        Ref<UITable> m_Table;
        Ref<UILabel> m_Text;
        Ref<UIIcon> m_CostIcon;
        Ref<UILabel> m_CostText;
        Ref<SceneObject> m_GuideEnterBtn;
    };
    // Still an EnterBtnBase, so its cost is set through the same SetupCost call; the gauge and its
    // text are extra and are filled separately.
    struct EnterBtnWithTimeGauge : EnterBtnBase {
        ZQD_SCENE_RECORD(EnterBtnWithTimeGauge);
        Ref<UIProgressBar> m_Progress;
        Ref<UILabel> m_ProgressText;
    };
    // The second tower's sweep button: besides the entry's cost, the tickets a sweep uses and those held.
    struct SweepEnterCost : EnterBtnBase {
        ZQD_SCENE_RECORD(SweepEnterCost);
        // Ends by calling SetupCost, so one call fills both the ticket part and the ordinary cost.
        void SetupWithSweep(int sweep_count, const Shared<CS_RewardData>& cost);
        Ref<UIIcon> m_SweepIcon;
        Ref<UILabel> m_SweepText;
        Ref<UIIcon> m_SweepHaveIcon;
        Ref<UILabel> m_SweepHaveText;
    };

    // The size that background pictures are drawn for.
    static inline const Vector2 BG_IMAGE_SIZE{1280, 2250};

    Routine PostInit() override;
    void ShowPage(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>& parent) override;
    void Begin() override;
    void CheckMenu() override;
    ValueList ConvertShortcutParams(const std::string& text) override;
    void UnInit() override;

    ePORTAL_CONTENS ContentType() const { return mContentType; }
    // Is 0 until a floor has been chosen. A number without a row in the second tower's table is
    // turned down by Tower2_InfoUpdateFloor and leaves this value as it was.
    int CurrentSelectedFloor() const { return mCurrentSelectedFloor; }
    bool IsOtherUserUpdateEnable() const { return mIsOtherUserUpdateEnable; }
    // Static, so it can be reached without a page at hand. The reference is not const: a caller
    // that writes to it changes what the page will find later.
    static CSoulTowerMemory& SoulTowerMemory();
    Ref<SceneObject> Dialogue_GetEnterBtn() const;
    // The second tower's panel, built when first asked for.
    UISoulTower2FloorPanel& Tower2Panel() const;

    // Read by the tests.
    const Ref<UI_SoulTower>& Tower1() const { return mUITower1.Get(); }
    bool CurrBestRecordIsSeason() const { return mCurrBestRecordIsSeason; }
    bool HasSeasonTime() const { return mHasSeasonTime; }
    bool HasSeasonStartTime() const { return mHasSeasonStartTime; }
    bool HasResetTime() const { return mHasResetTime; }
    const Ref<UI_SoulTower>& Tower2() const { return mUITower2.Get(); }
    const List<Ref<UISoulTower2Limit>>& Tower2LimitObjects() const { return mTower2LimitObjects; }
    // Hands out the page's own list, not a copy. Its content is cleared and filled again whenever
    // the second tower's panel is drawn for a floor, so don't hold on to its elements by index
    // across a floor change.
    const List<Shared<CS_DeckBuffFuctionData>>& DefeatBuffList() const { return mDefeatBuffList; }

    void OnEnterClicked();
    void OnRankRewardOpenClicked();
    void OnBestRecordLeftClicked();
    void OnBestRecordRightClicked();
    void OnTowerJumpClicked();
    void OnClickedChangeKeyCard();
    void OnClickedChangeUseItem();
    void OnFloorUserDetailClicked(int floor);
    void Tower2_InfoUpdateFloor(int floor);
    void OnCardClicked(int card_idn);
    void OnChangeDeck(uint8_t deck_idx);
    void OnCloseUnlockPopup(int button, const ValueList& params);
    void OnEnter(int button, const ValueList& params);
    void OnTower2_EnterClicked();
    void OnTower2_SweepEnterClicked();
    void OnTower2_RankingClicked();
    void OnTower2_HelpTooltipClicked();
    void OnTower2_HelpTooltipBonusFunctionClicked();
    // These two serve the defeat buff scroll: the first fills rows from mDefeatBuffList, the
    // second lets them clean up.
    void OnChangeBattleBuffCallback(const List<Shared<DP2ListItemBase>>& items);
    void OnUnInitBattleBuffCallback(const List<Shared<DP2ListItemBase>>& items);

    void UpdatePlayData(bool first_call);
    void UpdateResetProgress();
    void UpdateSeasonRemainFinishTime(bool set);
    void UpdateSeasonRank();
    // The season panel with its parts, its content made when first asked for: only a season writes to it.
    TowerSeasonRankInfo& SeasonRankInfo();
    void UpdateBestRecordWithSeason(bool first_call);
    void RequestNewPlayData(int request);
    void RequestFloorUsers();

    TowerInfoBase m_TowerInfoBase;
    TowerSeasonRankInfo m_TowerRankInfo;
    EnterBtnBase m_EnterBtnBase;
    EnterBtnWithTimeGauge m_EnterBtnWithTime;
    Ref<UIWidget> m_Root;
    Ref<QJUI_ImageLoader> m_BGImageLoader;
    Ref<SceneObject> m_BGTrans;
    Ref<UIPanel> m_BGEffectPanel;
    Ref<UIPanel> m_TowerEffectPanel;
    // A range packed into a vector: x is the lower end, 4 by default, and y the upper end, 8. Keep
    // x no larger than y when changing either.
    Vector2 m_BGEffectDelayTimeMinMax{4, 8};
    Vector2 m_TowerEffectDelayTimeMinMax{4, 8};
    Ref<UISpriteMulti> m_TowerJumpButton;
    Ref<SceneObject> m_TowerRoot;
    Ref<UIWidget> m_Tower1Info;
    Ref<UIWidget> m_Tower2Info;
    Ref<UISoulTowerDeck> m_CardDeck;
    Ref<SceneObject> m_Guide_Rank;
    Ref<UISoulTower2FloorPanel> m_Tower2Panel;

private:
    void OnUpdate() override;
    void BG_Load(const std::string& image_id);
    // The rest of the opening for each tower: the column, its floors and the tower's own panels.
    Routine PostInitTower1();
    Routine PostInitTower2();
    float ScrollDelta(const UI_SoulTower& tower) const;
    Ref<UIWidget> ActiveInfoRoot() const;
    void OnStartSoulTowerBattle(eREWARD_TYPE cost_kind);
    void OnOpenCardDetail(int card_idn);
    void CardDetailPopupClose(int button);
    void OnRefreshOnDetail();
    void InitAchievementInfo();
    // Leaving the popup this opens also leaves the page, since its closing callback goes back one
    // page.
    void OpenSeasonFinish();
    // This and Tower2_SetupDefeatBuffs are steps of Tower2_InfoUpdateFloor, which has already made
    // sure that the floor has a table row.
    void Tower2_SetupLimits(const SoulTower2Info& info);
    void Tower2_SetupDefeatBuffs(int floor);
    // Takes the button because the popup's callback has that form; the value is not used, so each
    // way of closing leads to the same redraw.
    void OnSweepFinished(int button);

    void G2C_SoulTowerInfoGetAckHandler(const G2C_SoulTowerInfoGetAck& packet);
    void G2C_SoulTowerStartAckHandler(const G2C_SoulTowerStartAck& packet);
    void G2C_SoulTowerFloorUsersAckHandler(const G2C_SoulTowerFloorUsersAck& packet);
    void G2C_SoulTowerFloorDetailAckHandler(const G2C_SoulTowerFloorDetailAck& packet);
    void G2C_RankRewardGetAckHandler(const G2C_RankRewardGetAck& packet);
    void G2C_AchievementGetAckHandler(const G2C_AchievementGetAck& packet);
    // Given to Network::Ask together with the sweep request, so it runs when the reply comes in
    // and not during the click. The rank reward and floor rank handlers are hooked up in the same
    // way.
    void G2C_SoulTower_2_BattleSweepAckHandler(const G2C_SoulTower_2_BattleSweepAck& packet);
    void G2C_SoulTower_2_FloorRankGetAckHandler(const G2C_SoulTower_2_FloorRankGetAck& packet);

    // Tells apart the two towers where they share code or data, as in the lookup of a floor's
    // repeat reward.
    ePORTAL_CONTENS mContentType = ePORTAL_CONTENS::SoulTower1;
    bool mShowOpenEffect = false;
    bool mEnableBGMove = false;
    float mBGScrollDelta = 0;
    bool mIsOtherUserUpdateEnable = false;
    bool mHasResetTime = false;
    DateTime mHasPrevResetTime;
    DateTime mHasNextResetTime;
    bool mAutoUpdateReset = false;
    bool mHasSeasonTime = false;
    bool mHasSeasonStartTime = false;
    DateTime mSeasonStartTime;
    DateTime mSeasonFinishTime;
    bool mAutoUpdateSeason = false;
    bool mCurrBestRecordIsSeason = false;
    PooledUI<UI_SoulTower> mUITower1;
    // Can be empty while the panel is already being updated, so test it before walking its floor
    // items.
    PooledUI<UI_SoulTower> mUITower2;
    // The clicks of the second tower take their floor from here and not from a parameter, so it
    // has to be set before the panel's buttons are of use.
    int mCurrentSelectedFloor = 0;
    std::string mCURR_BG_EFFECT_ID;
    std::string mCURR_TOWER_EFFECT_ID;
    Ref<SceneObject> mCURR_TOWER_EFFECT_RELATIVE_TRANS;
    bool mBGEffectPlay = false;
    float _tmp_bg_effect_delay_time = 0;
    float _tmp_tower_effect_delay_time = 0;
    eACHIEVE_GROUP_TYPE mAchievementGroup{};
    Ref<SceneObject> cachedTowerTrasn;
    Vector3 cachedTowerPos;
    float tmpSeconds = 0;
    int tmpRequest = 0;
    eREWARD_TYPE mTmpReqItemType{};
    // The scroll's row count is taken from this list, so fill it first and refresh the scroll
    // afterwards.
    List<Shared<CS_DeckBuffFuctionData>> mDefeatBuffList;
    // A pool of limit icons that grows to the largest number needed so far. After a floor with 5
    // limits, one with 2 reuses the first two objects and leaves the other three hidden.
    List<Ref<UISoulTower2Limit>> mTower2LimitObjects;
};

}  // namespace zqd
