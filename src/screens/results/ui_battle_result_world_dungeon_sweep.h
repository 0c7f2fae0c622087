/*
 * Shows the outcome of a swept world-dungeon stage and lets the player leaf through decks before
 * one of them takes the card experience. Rewards, account gain and the key of the sweep come in
 * through SetReward and SetPlayerInfo. The cached decks, the selected deck number and the
 * deck-changing flag are shared by the click handlers, the scroll callbacks and the handlers of
 * the two server replies, so a change to one of these paths must keep that state consistent for
 * the others.
 */
#pragma once

#include <cstdint>

#include "base/routine.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "player/battle_data.h"
#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

// A swept world-dungeon stage: the account's gain and the rewards, which the sweep has applied, and one page for each
// deck with the experience that its cards would get. OK gives it to the deck on screen.
class UI_BattleResult_WorldDungeonSweep : public BattleEndPanel {
    ZQD_COMPONENT(UI_BattleResult_WorldDungeonSweep, BattleEndPanel);

public:
    static constexpr const char* LEVEL_UP_EFFECT_ID = "UI_CardLevelUp";
    static constexpr float LEVELUP_COUNTING_TIME = 0.2f;
    static constexpr float NUMERIC_COUNTING_TIME = 0.5f;

    // A card of a deck as it is now, and its share of the preview.
    struct CachedCardPairForSweep {
        // Both halves are shared handles that start out null, so a pair can exist before its
        // preview data does.
        Shared<BattleData::PrevBattleCardData> m_PrevCard;
        Shared<CS_CardExpData_Level> m_ExpData;
    };
    struct CachedDeckCardForSweep {
        Shared<CS_CardDeckData> m_Deck;
        // A new entry starts as not cached, so its presence in the list doesn't yet mean that its
        // preview has been received.
        bool m_IsCached = false;
        int m_MaxCardLevelUpCount = 0;
        List<Shared<CachedCardPairForSweep>> m_CardPairDatas;
        // Unlike the card pairs, which the entry holds by value, a SharedList can itself be null;
        // test the handle before the contents.
        SharedList<Shared<CS_CardExpData_Level>> m_ExpList;
        Records<BattleData::PrevBattleCardData> m_PrevCardList;
    };

    void Init() override;
    void PostInit() override;
    void Uninit() override;
    void AddPanelsDepth(int depth, bool fromBase) override;
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    // The reward list is a nullable handle too: null and empty are separate cases, and both mean
    // that there is nothing to list.
    void SetReward(int dungeon_rune_count, const SharedList<Shared<CS_RewardData>>& rewards,
                   const Shared<CS_RewardApplyData>& apply_data);
    void SetPlayerInfo(const Shared<CS_ExpData>& exp_data, const Shared<CS_AccountLevelData>& account_level_data,
                       uint8_t sweep_deck_idx, int64_t apply_key, eBattleMode battle_mode);

    void OnOkBtnClick();
    void OnLeftDeckClick();
    void OnRightDeckClick();
    // The index here is an int, while the server and the selection use a uint8_t deck number. One
    // converts to the other without a warning, so don't mix them; CachedIndexOf is the way from a
    // deck number to an int index.
    void OnSweepDeckChanged(int index, bool begin, bool finished);
    void G2C_WorldDungeonSweepDeckChangeAckHandler(const G2C_WorldDungeonSweepDeckChangeAck& packet);
    void G2C_WorldDungeonSweepCardExpApplyAckHandler(const G2C_WorldDungeonSweepCardExpApplyAck& packet);

    // Hands out the panel's own list by reference: it is valid only as long as the panel lives,
    // and later changes show through it.
    const List<Shared<CachedDeckCardForSweep>>& CachedDecks() const { return mCachedDeckCardForSweep; }
    uint8_t CurrentSelectedDeckIdx() const { return mCurrentSelectedDeckIdx; }
    bool IsDeckChanging() const { return mIsDeckChanging; }
    const List<Ref<UIPWDR_RewardResult>>& RewardItems() const { return mRewardList; }

    Ref<UIWidget> m_Root;
    Ref<ClipPlayer> m_Animation;
    Ref<UIWidget> m_ButtonWidget;
    Ref<UIDisable> m_OkBtnDisabler;
    Ref<UISprite> m_LeftBtn;
    Ref<UISprite> m_RightBtn;
    Ref<UIScrollView> m_RewardScoll;
    Ref<UIGrid> m_RewardGrid;
    Ref<UIPWDR_RewardResult> m_RewardResultSrc;
    List<Ref<UIGameBuffTip>> m_GameBuffTips;
    Ref<UILabel> m_PlayerName;
    Ref<UILabel> m_PlayerLevel;
    Ref<UILabel> m_PlusExp;
    Ref<UILabel> m_ExpPercent;
    Ref<UIProgressBar> m_ExpProgressBar;
    Ref<UIDraggablePanel2> m_CardScroll;
    Ref<UIPanel> m_EffectPanel;
    Ref<UIPanel> m_CardPanel;
    Ref<UIPanel> m_RewardPanel;

private:
    void ScrollInit(const UIDraggablePanel2::Items& items);
    void ScrollRemove(const UIDraggablePanel2::Items& items);
    void ScrollChangeDungeonSweep(const UIDraggablePanel2::Items& items);
    void OnOpenAnimFinished();
    // A routine is spread over frames, so the panel's state can change between two of its steps.
    Routine Reveal();
    Routine PlayExpAni();
    void UpdateCardResult(const Ref<UIPWDR_CardResultGroup>& group, float counting_time,
                          const SharedList<Shared<CS_CardExpData_Level>>& exp_list) const;
    Ref<UIPWDR_CardResultGroup> GroupAt(int index) const;
    int CachedIndexOf(uint8_t deck_idx) const;
    // Static, so the time can depend only on the entry passed in and on constants, not on the deck
    // selected at the moment.
    static float CountingTime(const CachedDeckCardForSweep& entry);
    // Takes the entry by non-const reference because it alters it in place; being static, it can't
    // touch the panel's selection.
    static void TakePreview(CachedDeckCardForSweep& entry);
    void OnCloseAccountLevelUpPopup();
    void OnCloseUnlockPopup();
    void FinishDeckChange();
    void AskPreview(const CachedDeckCardForSweep& entry);

    List<Ref<UIPWDR_RewardResult>> mRewardList;
    Shared<BattleData::PrevBattleInfo> mPrevBattleInfo;
    Shared<BattleData::PrevStageInfo> mPrevStageInfo;
    Shared<CS_ExpData> mCardExpData;
    bool mDeckChangeClickEnable = false;
    bool mIsDeckChanging = false;
    List<Shared<CS_RewardData>> mRealRewardList;
    Shared<CS_RewardApplyData> mRewardApplyData;
    List<Shared<CachedDeckCardForSweep>> mCachedDeckCardForSweep;
    uint8_t mCurrentSelectedDeckIdx = 0;
    // Holds -1 as long as no sweep key has been stored.
    int64_t mSweepApplyKey = -1;
    bool mAlreadyApply = false;
    Shared<CS_AccountLevelData> mAccountLevelUpData;
    eBattleMode mBattleMode = eBattleMode::WorldDungeon;
};

}  // namespace zqd
