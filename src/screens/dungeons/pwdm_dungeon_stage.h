/*
 * Holds the choice of one stage, keyed by dungeon, stage number and difficulty, together with the
 * widgets that show it. Init takes the kind of content and the map page, and Setup takes the key
 * of the stage. The click methods are the entries for the player's input, while the two packet
 * handlers take the replies about a reset and a sweep. Other widgets read the stage through plain
 * getters, which return stored fields and work nothing out, so the fields have to be brought up to
 * date before anyone asks.
 */
#pragma once

#include "base/date_time.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "net/packets/common_enums.h"
#include "net/packets/dungeon_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "player/record_lists.h"
#include "tables/dungeon_drop_info.h"

namespace zqd {

// Names are enough for these types, since the class holds them through Ref or Shared or takes them
// by reference. A source file that uses their members needs their headers.
class ClickArea;
class DP2ListItemBase;
class LocalizeText;
class PAGE_WorldDungeonMap;
class PWDM_DungeonStageCardDeck;
class UIDisable;
class UIDraggablePanel2;
class UIGameBuffTip;
class UIIcon;
class UILabel;
class UIPanel;
class UIScrollView;
class UISpriteMulti;
class UIWidget;
struct DungeonMonsterInfo;
struct G2C_DungeonStagePlayCountResetAck;
struct G2C_WorldDungeonSweepDirectAck;

// The map's sliding panel of one stage: its monsters, drops, deck, cost, plays left today and sweeps, and its story.
// From it a stage is started through battle preparation, an extra play or a reset of the day's plays is bought with
// an item, and the stage is swept with tickets.
class PWDM_DungeonStage : public Component {
    ZQD_COMPONENT(PWDM_DungeonStage, Component);

public:
    void Init(ePORTAL_CONTENS contents, const Ref<PAGE_WorldDungeonMap>& page);
    // All three values are needed to name a stage, as the same stage number recurs in each
    // dungeon. The map's stage icons count stages from 1, so the initial 0 matches none of them.
    void Setup(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty);
    // Three bools in a row are easy to swap without a compile error, so check their order at each
    // call.
    void SetShow(bool show, bool instant, bool is_init);
    // The map moves the chosen stage into the middle of the room that the open panel leaves beside it.
    void MoveStageBeside(bool instant);
    void UnInit();
    bool IsOpen() const { return mIsOpen; }
    void CheckDailyPlayCountAndSweep();
    void ShowStory(bool show);

    void OnReadyClicked();
    void OnSweep_1_Clicked();
    void OnSweep_2_Clicked();
    void OnStageMovePrevClicked();
    void OnStageMoveNextClicked();
    void OnBGClicked();
    void OnStoryClicked();
    void OnStoryClosedClicked();
    // Reached from the deck widget's own edit button, which plays the click sound and then
    // forwards here.
    void OnCardDeckEditClicked();
    // This and OnChangeDeck have the signatures of the two callbacks that the deck widget's Init
    // takes.
    void OnCardClicked(int card_idn);
    void OnChangeDeck(uint8_t deck_idx);

    int DungeonIDN() const { return mDungeonIDN; }
    uint8_t StageIDX() const { return mStageIDX; }
    // The deck widget reads this once, during its Init, so the mode has to be settled before the
    // deck is initialised. A later change does not reach the deck by itself.
    eBattleMode BattleMode() const { return mBattleMode; }
    int UseSP() const { return mUseSP; }
    int DailyMaxCount() const { return mDailyMaxCount; }
    int DailyPlayCount() const { return mDailyPlayCount; }
    int LeftDailyPlayCount() const { return mLeftDailyPlayCount; }
    int StarCount() const { return mStarCount; }
    bool IsBossStage() const { return mIsBossStage; }
    // Both lists are handed out by reference to the panel's own members, so a caller that keeps
    // one sees it change with the panel and must not outlive it.
    const List<Shared<DungeonMonsterInfo>>& MonsterList() const { return mMonsterList; }
    const List<DungeonDropEquipInfo>& DropEquipmentList() const { return mDropEquipmentList; }

    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_UIFrame;
    Ref<UIPanel> m_Panel;
    Ref<SceneObject> m_PositionObj;
    Ref<SceneObject> m_HidePosition;
    Ref<SceneObject> m_ShowPosition;
    Ref<ClickArea> m_ClickerCollider;
    Ref<UIWidget> m_StageMoveRoot;
    Ref<UIWidget> m_StagePrevBtn;
    Ref<UIWidget> m_StageNextBtn;
    Ref<UILabel> m_DungeonTitle;
    Ref<UIDraggablePanel2> m_MonsterScroll;
    Ref<UIDraggablePanel2> m_DropEquipmentScroll;
    Ref<PWDM_DungeonStageCardDeck> m_CardDeck;
    Ref<UILabel> m_SweepTicketCount;
    Ref<UIGameBuffTip> m_SweepGameBuffTip;
    Ref<UIDisable> m_SweepOnceDisabler;
    Ref<LocalizeText> m_SweepOnceTitle;
    Ref<UILabel> m_SweepTicketPerOnce;
    Ref<UIDisable> m_SweepMultiDisabler;
    Ref<LocalizeText> m_SweepMultiTitle;
    Ref<UILabel> m_SweepTickerPerMulti;
    Ref<UIWidget> m_ReadyTextOnly;
    Ref<UILabel> m_ReadyBtnText;
    Ref<UIWidget> m_ReadyWithReqItem;
    Ref<LocalizeText> m_ReadyCostText;
    Ref<UIIcon> m_ReadyCostIcon;
    Ref<UILabel> m_ReadyCostCount;
    Ref<UILabel> m_CostSPCountText;
    Ref<UISpriteMulti> m_StoryBtnSprite;
    Ref<UISpriteMulti> m_StoryBtnIconSprite;
    Ref<UIWidget> m_StoryPanel;
    Ref<UIScrollView> m_StoryScroll;
    Ref<LocalizeText> m_StoryText;

protected:
    void OnLateUpdate() override;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    Shared<CS_RewardData> PlayPrice() const;
    Shared<CS_RewardData> ResetPrice() const;
    // The follow-up comes in as an Action, so one confirmation can serve purchases with different
    // outcomes.
    void ConfirmPrice(const char* question, const Shared<CS_RewardData>& price, Action paid);
    void OnStageReady(const Shared<CS_RewardData>& price);
    void SendReset(const Shared<CS_RewardData>& price);
    void UseSweepTicket(int count, eREWARD_TYPE item_kind);
    void G2C_DungeonStagePlayCountResetAckHandler(const G2C_DungeonStagePlayCountResetAck& packet);
    void G2C_WorldDungeonSweepDirectAckHandler(const G2C_WorldDungeonSweepDirectAck& packet);
    void OnSweepResultClosed();
    void RefreshLists();

    List<Shared<DungeonMonsterInfo>> mMonsterList;
    // Held by value, which is why the full drop table header is included above instead of a
    // forward declaration.
    List<DungeonDropEquipInfo> mDropEquipmentList;
    // IsOpen() answers from this flag and not from where the panel stands, so the two can differ
    // while it slides.
    bool mIsOpen = false;
    int mDungeonIDN = 0;
    uint8_t mStageIDX = 0;
    eDUNGEON_DIFFICULTY mDifficulty = eDUNGEON_DIFFICULTY::Normal;
    // Starts at the largest int instead of 0, so a panel without a stage does not read as one that
    // costs nothing.
    int mUseSP = std::numeric_limits<int>::max();
    SharedRecords<CS_PriorityRequireItemData> mPlayReqItemData;
    SharedRecords<CS_PriorityRequireItemData> mResetReqItemData;
    int mDailyMaxCount = 0;
    int mDailyPlayCount = 0;
    int mDailyResetCount = 0;
    // Stored apart from the counts above: changing mDailyPlayCount alone leaves
    // LeftDailyPlayCount() at its old number.
    int mLeftDailyPlayCount = 0;
    int mStarCount = 0;
    bool mIsBossStage = false;
    ePORTAL_CONTENS mDungeonContents = ePORTAL_CONTENS::WorldDungeon;
    eBattleMode mBattleMode = eBattleMode::WorldDungeon;
    // Earlier than any real time, so a first comparison with the clock finds that time has passed.
    DateTime mLastDailyCheckTime = DateTime::MinValue();
    Ref<PAGE_WorldDungeonMap> mPageMap;
    bool mIsShowStory = false;
    float tmp_one_sec = 0;
};

}  // namespace zqd
