/*
 * Shows the result of a world-dungeon sweep and lets the player choose which deck receives the
 * card experience. Init takes the snapshots from before the sweep, SetReward and SetPlayerInfo
 * build the reward row and one page per filled deck, and SetShow plays the opening, after which
 * Reveal runs the animations and unlocks the buttons. Moving to another deck asks the server for a
 * preview, which is cached per page. OK sends the chosen deck with the apply key, and the answer
 * leads to the level-up popup or closes the panel. A key of -1 means that nothing is left to
 * apply.
 */
#include "screens/results/ui_battle_result_world_dungeon_sweep.h"

#include "base/guards.h"
#include "screens/results/result_panel_parts.h"

#include <algorithm>

#include "base/checked.h"
#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/account_enums.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/config.h"
#include "net/packets/dungeon.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "qjlib/qjx_text.h"
#include "shell/game_main.h"
#include "shell/popup_account_level_up.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/frame_numeric.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/reward.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/uipwdr_card_result_group.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {

namespace {

constexpr float kButtonFadeSeconds = 0.5f;
constexpr float kNoLevelUpSeconds = 1.0f;
constexpr const char* kExpLoopId = "UI_WorldDungeonSweepResult_Exp";
constexpr const char* kLevelKey = "POPUP_BattleResult_WorldDungeonSweep_Level";
constexpr const char* kMaxLevelKey = "POPUP_BattleResult_WorldDungeonSweep_MAXLevel";

using Parts = ResultPanelParts;

// The place of exp between the two thresholds of its level: with thresholds 100 and 300, exp 150
// gives 50 / 200 = 0.25. A level without a span counts as a full bar, which also avoids a division
// by zero. The result is not clamped, so exp has to lie within the thresholds.
float FractionOf(const CS_CardExpData_Level& entry) {
    const int span = entry.level_next_exp - entry.level_prev_exp;
    if (span <= 0) return 1.0f;
    return static_cast<float>(entry.exp - entry.level_prev_exp) / static_cast<float>(span);
}

// Returns the first entry for the card, or null when there is no list or the card is not in it.
// Callers must test the result.
Shared<CS_CardExpData_Level> EntryFor(const SharedList<Shared<CS_CardExpData_Level>>& list, int card_idn) {
    if (!list) return nullptr;
    for (const Shared<CS_CardExpData_Level>& entry : *list) {
        if (entry->card_idn == card_idn) return entry;
    }
    return nullptr;
}

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleResult_WorldDungeonSweep, "UI_BattleResult_WorldDungeonSweep");
ZQD_DESCRIBE(UI_BattleResult_WorldDungeonSweep) {
    // The methods below dereference these widgets without a test, so they have to be bound before
    // the panel is used.
    ZQD_FIELDS(m_Root, m_Animation, m_ButtonWidget, m_OkBtnDisabler, m_LeftBtn, m_RightBtn, m_RewardScoll, m_RewardGrid,
               m_RewardResultSrc, m_GameBuffTips, m_PlayerName, m_PlayerLevel, m_PlusExp, m_ExpPercent,
               m_ExpProgressBar, m_CardScroll, m_EffectPanel, m_CardPanel, m_RewardPanel);
    ZQD_HANDLERS(OnOkBtnClick, OnLeftDeckClick, OnRightDeckClick);
}

void UI_BattleResult_WorldDungeonSweep::Init() {
    UIBase::Init();
    // -1 stands for no pending sweep until SetPlayerInfo brings the real key. With it, OK closes
    // the panel and sends nothing.
    mSweepApplyKey = -1;
    mAlreadyApply = false;
    mDeckChangeClickEnable = false;
    mIsDeckChanging = false;
    BattleData& data = BattleData::Instance();
    // Either snapshot may be null. SetReward and SetPlayerInfo compare against them, so Init has
    // to run before both.
    mPrevBattleInfo = data.GetPrevBattleInfo();
    mPrevStageInfo = data.GetPrevStageInfo();
}

void UI_BattleResult_WorldDungeonSweep::PostInit() {
    // Loaded ahead, 10 above the last render queue of the effect panel. UpdateCardResult passes
    // this effect on by its id, and Uninit destroys it.
    FxParticleCamera::Instance().LoadEffectImmediate(LEVEL_UP_EFFECT_ID, m_EffectPanel->LastRenderQueue() + 10);
}

void UI_BattleResult_WorldDungeonSweep::AddPanelsDepth(int depth, bool fromBase) {
    UIBase::AddPanelsDepth(depth, fromBase);
    const int added = AddedPanelDepth();
    // Both panels are set to the added depth plus 10, so an added depth of 30 puts them at 40,
    // whatever depth they had before.
    m_CardPanel->SetDepth(added + 10);
    m_RewardPanel->SetDepth(added + 10);
}

// --- Set-up ---

void UI_BattleResult_WorldDungeonSweep::SetReward(int dungeon_rune_count,
                                                  const SharedList<Shared<CS_RewardData>>& rewards,
                                                  const Shared<CS_RewardApplyData>& apply_data) {
    // When no row is shown, nothing is stored and no rune entry is made. mRealRewardList then
    // keeps what it had, and Reveal plays the card effect only if that list holds cards.
    if (!Parts::ShowRewardRow(*m_RewardScoll, rewards)) return;
    // Kept as it was given, without the rune entry made below, because Reveal picks the card
    // rewards out of it.
    mRealRewardList = *rewards;
    mRewardApplyData = apply_data;

    const int runes_before = mPrevBattleInfo ? mPrevBattleInfo->m_StageRuneCount : 0;
    // The count passed in is a total, so the gain is the difference: 12 now and 9 before give 3. A
    // total below the earlier one gives 0, and without a snapshot the whole total counts as
    // gained.
    const int runes = std::max(dungeon_rune_count - runes_before, 0);
    Shared<CS_RewardData> rune;
    // The rune entry needs the stage index, so without stage info it stays null and ListRewards
    // gets a null rune.
    if (runes > 0 && mPrevStageInfo)
        rune = MakeShared<CS_RewardData>(eREWARD_TYPE::C_DungeonRune, mPrevStageInfo->m_StageIdx, runes);
    List<Shared<CS_RewardData>> rows;
    Parts::ListRewards(*rewards, rune, m_GameBuffTips, rows);
    for (const Shared<CS_RewardData>& reward : rows)
        mRewardList.Add(Parts::AddReward(*m_RewardResultSrc, *m_RewardGrid, reward));
    // Laid out once, after all rows are in the grid.
    Parts::LayOutRewardRow(*m_RewardResultSrc, *m_RewardGrid);
}

void UI_BattleResult_WorldDungeonSweep::SetPlayerInfo(const Shared<CS_ExpData>& exp_data,
                                                      const Shared<CS_AccountLevelData>& account_level_data,
                                                      uint8_t sweep_deck_idx, int64_t apply_key,
                                                      eBattleMode battle_mode) {
    // The pages are rebuilt from nothing, so a second call does not double them.
    mCachedDeckCardForSweep.Clear();
    mCardExpData = exp_data;
    mSweepApplyKey = apply_key;
    mAccountLevelUpData = account_level_data;
    mBattleMode = battle_mode;

    PlayerData& player = PlayerData::Instance();
    // The label starts at the level from before the sweep so that PlayExpAni can count up from it.
    // Without a snapshot it shows the present level.
    const int level_before = mPrevBattleInfo ? mPrevBattleInfo->m_AccountLevel : player.AccountLevel();
    m_PlayerName->SetText(PlayerText(player.AccountNickName()));
    m_PlayerLevel->SetText(GlobalData::GetLocalizeText(kLevelKey, level_before));
    // Normally the reward as the server states it. With the config flag set it is what the account
    // really gained: a reward of 50 on an account whose total stayed at 1000 shows +0.
    int gain = exp_data ? exp_data->reward_exp : 0;
    if (Parts::HasConfigFlag(eGameConfigFlag::DisableShowRewardExpWhenAccountMax) && exp_data && mPrevBattleInfo)
        gain = exp_data->account_exp - mPrevBattleInfo->m_AccountExp;
    m_PlusExp->SetText(Format("+{0}", gain));
    UIGameBuffTip::CheckGameBuffTip(&m_PlusExp->Object(), 0, true,
                                    {eGameBuffType::DungeonExpUp, eGameBuffType::DungeonSweepExpUp});
    const float before = mPrevBattleInfo ? mPrevBattleInfo->m_AccountExpAmount : 0.0f;
    m_ExpProgressBar->SetValue(before);
    m_ExpPercent->SetText(level_before < Parts::AccountLevelMax() ? Parts::WholePercent(before)
                                                                  : GlobalData::GetLocalizeText(kMaxLevelKey));

    PlayerCardData& cards = PlayerCardData::Instance();
    const SharedList<Shared<CS_CardExpData_Level>> preview = exp_data ? exp_data->card_exp_level_list : nullptr;
    for (const Shared<CS_CardDeckData>& deck : cards.CardDeckList()) {
        // Empty decks get no page, so a page index is not a deck index: with decks 0, 1 and 2 and
        // deck 1 empty, deck 2 is page 1. CachedIndexOf translates between the two.
        if (deck->IsEmpty()) continue;
        const auto entry = MakeShared<CachedDeckCardForSweep>();
        entry->m_Deck = deck;
        const bool is_sweep_deck = deck->deck_idx == sweep_deck_idx;
        // The swept deck comes with its preview and counts as cached even if that preview is null;
        // no request is sent for it then, and UpdateCardResult simply does nothing. The other
        // decks are asked for when their page is reached.
        if (is_sweep_deck) {
            entry->m_IsCached = true;
            entry->m_ExpList = preview;
            mCurrentSelectedDeckIdx = sweep_deck_idx;
        }
        for (const int card_idn : deck->CollectCardIDNs()) {
            const Shared<CS_CardData> card = cards.GetCard(card_idn);
            if (!card) continue;
            const auto prev = MakeShared<BattleData::PrevBattleCardData>();
            prev->m_CardData = card;
            // Experience, fraction and level are stored as separate values beside the shared card,
            // so they keep the state from before the experience is applied.
            prev->m_Exp = card->exp;
            prev->m_ExpAmount = card->GetNextLevelExpAmount();
            prev->m_Level = card->level;
            entry->m_PrevCardList.Add(prev);
            const auto pair = MakeShared<CachedCardPairForSweep>();
            pair->m_PrevCard = prev;
            entry->m_CardPairDatas.Add(pair);
        }
        // Has to follow the card loop, because TakePreview walks the pairs that the loop has just
        // added.
        if (is_sweep_deck) TakePreview(*entry);
        mCachedDeckCardForSweep.Add(entry);
    }

    // A sweep of a deck that the player has emptied since has no page of its own: the first page is on screen, and
    // it is that deck which OK then gives the experience to.
    if (CachedIndexOf(mCurrentSelectedDeckIdx) < 0 && !mCachedDeckCardForSweep.IsEmpty())
        mCurrentSelectedDeckIdx = mCachedDeckCardForSweep[0]->m_Deck->deck_idx;

    // A single page neither loops nor swipes and gets an empty callback, so OnSweepDeckChanged is
    // not bound to it. Reveal therefore asks for that page's preview itself.
    const bool several = mCachedDeckCardForSweep.Count() > 1;
    m_CardScroll->Infinity = several;
    m_CardScroll->Swipe = several;
    m_CardScroll->SetSwipeChangeIndexCallback(several
                                                  ? Bind(this, &UI_BattleResult_WorldDungeonSweep::OnSweepDeckChanged)
                                                  : UIDraggablePanel2::SwipeChangeIndexDelegate{});
    m_CardScroll->Init(mCachedDeckCardForSweep.Count(), Bind(this, &UI_BattleResult_WorldDungeonSweep::ScrollInit),
                       Bind(this, &UI_BattleResult_WorldDungeonSweep::ScrollRemove),
                       Bind(this, &UI_BattleResult_WorldDungeonSweep::ScrollChangeDungeonSweep));
    // The cards stay invisible until Reveal, after the opening animation.
    m_CardScroll->Panel()->SetAlpha(0);
}

// Pairs each card with its share of the preview and finds the most levels that one card gains.
void UI_BattleResult_WorldDungeonSweep::TakePreview(CachedDeckCardForSweep& entry) {
    if (!entry.m_ExpList) return;
    for (const Shared<CachedCardPairForSweep>& pair : entry.m_CardPairDatas) {
        pair->m_ExpData = EntryFor(entry.m_ExpList, pair->m_PrevCard->m_CardData->card_idn);
        // A card without an entry in the preview keeps a null m_ExpData and does not affect the
        // level count.
        if (!pair->m_ExpData) continue;
        // Cards going from level 10 to 12 and from 5 to 6 give 2. The search starts from the count
        // already stored, so it can raise that count but not lower it.
        entry.m_MaxCardLevelUpCount =
            std::max(entry.m_MaxCardLevelUpCount, pair->m_ExpData->level - pair->m_PrevCard->m_Level);
    }
}

void UI_BattleResult_WorldDungeonSweep::ScrollInit(const UIDraggablePanel2::Items& items) {
    Parts::InitCardGroups(items);
}

void UI_BattleResult_WorldDungeonSweep::ScrollRemove(const UIDraggablePanel2::Items& items) {
    Parts::UnInitCardGroups(items);
}

void UI_BattleResult_WorldDungeonSweep::ScrollChangeDungeonSweep(const UIDraggablePanel2::Items& items) {
    // Rows are filled with the state from before the experience; UpdateCardResult then moves them
    // to the previewed levels.
    FillFoundRows<UIPWDR_CardResultGroup>(items, mCachedDeckCardForSweep,
                                          [](UIPWDR_CardResultGroup& group, const auto& entry) {
                                              group.Setup(entry->m_Deck->deck_idx, entry->m_PrevCardList);
                                          });
}

// Null when the list has no item for the index. UpdateCardResult accepts that and skips the
// animation, while the preview stays cached on its page.
Ref<UIPWDR_CardResultGroup> UI_BattleResult_WorldDungeonSweep::GroupAt(int index) const {
    const Shared<DP2ListItemBase> item = m_CardScroll->GetItem(index);
    return item ? item->ItemComponent<UIPWDR_CardResultGroup>() : nullptr;
}

int UI_BattleResult_WorldDungeonSweep::CachedIndexOf(uint8_t deck_idx) const {
    for (int i = 0; i < mCachedDeckCardForSweep.Count(); ++i) {
        if (mCachedDeckCardForSweep[i]->m_Deck->deck_idx == deck_idx) return i;
    }
    return -1;
}

// The card that gains the most levels sets one duration for the whole deck: three levels take
// three level steps plus the plain counting time, and no level still takes the plain counting
// time.
float UI_BattleResult_WorldDungeonSweep::CountingTime(const CachedDeckCardForSweep& entry) {
    return static_cast<float>(entry.m_MaxCardLevelUpCount) * LEVELUP_COUNTING_TIME + NUMERIC_COUNTING_TIME;
}

void UI_BattleResult_WorldDungeonSweep::UpdateCardResult(
    const Ref<UIPWDR_CardResultGroup>& group, float counting_time,
    const SharedList<Shared<CS_CardExpData_Level>>& exp_list) const {
    if (!group || !exp_list) return;
    for (const Shared<CS_CardExpData_Level>& entry : *exp_list) {
        group->UpdateExpAndLevel(entry->card_idn, FractionOf(*entry), entry->level, counting_time, LEVEL_UP_EFFECT_ID);
    }
}

// --- Showing ---

void UI_BattleResult_WorldDungeonSweep::SetShow(bool show) {
    UIBase::SetShow(show);
    if (!show) {
        m_Root->SetAlpha(0.01f);
        return;
    }
    // Hidden at each showing; the end of Reveal fades the buttons in.
    m_ButtonWidget->SetAlpha(0);
    // If the clip does not start, its end callback cannot be relied on, so the handler is called
    // directly. Otherwise Reveal would not run and the buttons would stay hidden.
    if (!m_Animation->Play("Open", Bind(this, &UI_BattleResult_WorldDungeonSweep::OnOpenAnimFinished)))
        OnOpenAnimFinished();
    m_Root->SetAlpha(1);
}

void UI_BattleResult_WorldDungeonSweep::OnOpenAnimFinished() {
    AlarmManager::Instance().Show("POPUP_BattleResult_WorldDungeonSweep_DeckSelectAlarm");
    StartRoutine(Reveal(), "reveal");
}

Routine UI_BattleResult_WorldDungeonSweep::Reveal() {
    m_CardScroll->Panel()->SetAlpha(1);
    m_CardScroll->Refresh(mCachedDeckCardForSweep.Count());
    const int index = CachedIndexOf(mCurrentSelectedDeckIdx);
    if (index >= 0) {
        // Reports the start of a change by hand, with begin set and finished not set.
        // OnSweepDeckChanged then disables OK and resets the card groups, until a report with
        // finished set turns OK on again.
        if (m_CardScroll->Swipe) m_CardScroll->OnSwipeChangeCallback(index, true, false);
        m_CardScroll->UpdateHeadIndexMoveOnTop(index, true);
        const Shared<CachedDeckCardForSweep>& entry = mCachedDeckCardForSweep[index];
        if (entry->m_IsCached) {
            UpdateCardResult(GroupAt(index), CountingTime(*entry), entry->m_ExpList);
        } else if (!m_CardScroll->Swipe) {
            // A list that does not swipe reports no page, so the page's preview is asked for here.
            AskPreview(*entry);
        }
    }

    // Started as a routine of its own, so the account bar fills while the rewards appear. Nothing
    // below waits for it.
    StartRoutine(PlayExpAni(), "account_exp");
    co_await Parts::RevealRewards(m_RewardScoll, m_RewardGrid, mRewardList);
    for (const Ref<UIGameBuffTip>& tip : m_GameBuffTips) tip->SetupBuffOnly();
    co_await WaitSeconds(0.5f);

    // Only card rewards go through the get-item effect. It is awaited, so the buttons do not
    // appear before it has ended.
    if (!mRealRewardList.IsEmpty() && !Parts::HasConfigFlag(eGameConfigFlag::DisableDungeonRewardCardEffect)) {
        const auto cards = ShareList<Shared<CS_RewardData>>();
        for (const Shared<CS_RewardData>& reward : mRealRewardList) {
            if (reward->reward_type == eREWARD_TYPE::CardIDN) cards->Add(reward);
        }
        if (!cards->IsEmpty())
            co_await PlayerData::Instance().RealRewardProcess(cards, mRewardApplyData, false,
                                                              eREWARD_EFFECT_ID::UI_GetItem);
    }

    mDeckChangeClickEnable = true;
    // Raised although no deck is moving: it keeps OnOkBtnClick from applying the sweep while the
    // buttons fade in. The end of the fade lowers it and lets the back key through.
    mIsDeckChanging = true;
    const float arrows = mCachedDeckCardForSweep.Count() > 1 ? 1.0f : 0.0f;
    m_LeftBtn->SetAlpha(arrows);
    m_RightBtn->SetAlpha(arrows);
    TweenAlpha::Begin(&m_ButtonWidget->Object(), kButtonFadeSeconds, 1.0f)->on_finished_once.Set(Bind(this, [this] {
        mBackKeyPossible = true;
        mIsDeckChanging = false;
    }));
}

// The sweep has applied the account's experience already, so the bar ends at the account's fraction now.
Routine UI_BattleResult_WorldDungeonSweep::PlayExpAni() {
    const Parts::ExpMove move = Parts::AccountExpMove(mPrevBattleInfo, mAccountLevelUpData, mCardExpData);
    const int levels = move.levels;
    // A gained level sweeps the bar even when the fraction ends where it began.
    if (move.end == move.begin && levels <= 0) co_return;
    const Parts::ExpBar bar{m_PlayerLevel, m_ExpProgressBar, m_ExpPercent, kLevelKey, kMaxLevelKey};
    // The level count is held at 0 or above so that the total time cannot turn negative; two
    // levels give two level steps.
    const Parts::ExpTiming timing{kNoLevelUpSeconds, LEVELUP_COUNTING_TIME,
                                  static_cast<float>(std::max(levels, 0)) * LEVELUP_COUNTING_TIME, kExpLoopId};
    co_await Parts::PlayExpAni(bar, timing, move.begin, move.end, move.level_before, levels);
}

// --- Choosing the deck ---

void UI_BattleResult_WorldDungeonSweep::OnSweepDeckChanged(int index, bool begin, bool finished) {
    // The key is spent once the sweep has been applied, so a deck change reported after that
    // closes the panel.
    if (mSweepApplyKey == -1) {
        InvokeClose();
        return FinishDeckChange();
    }
    // Even an unknown page ends the change, otherwise OK would stay disabled.
    if (index < 0 || index >= mCachedDeckCardForSweep.Count()) return FinishDeckChange();
    const Shared<CachedDeckCardForSweep>& entry = mCachedDeckCardForSweep[index];
    // Set on every report with a valid page, including the first, so an apply sent during a swipe
    // names the deck being moved to.
    mCurrentSelectedDeckIdx = entry->m_Deck->deck_idx;
    if (begin) {
        m_OkBtnDisabler->SetDisable(true);
        for (const auto& item : m_CardScroll->GetList()) {
            if (const auto group = item->ItemComponent<UIPWDR_CardResultGroup>()) group->Reset();
        }
        return;
    }
    // A report that neither begins nor finishes a change only updates the selected deck.
    if (!finished) return;
    // A page seen before replays its stored preview without another request.
    if (entry->m_IsCached) {
        UpdateCardResult(GroupAt(index), CountingTime(*entry), entry->m_ExpList);
    } else if (!mAlreadyApply) {
        // The back key may apply the sweep while a swipe runs; the key is used up then, and a preview is refused.
        AskPreview(*entry);
    }
    FinishDeckChange();
}

// The answer arrives later in the handler below. FinishDeckChange does not wait for it, so OK can
// be pressed before the preview is in.
void UI_BattleResult_WorldDungeonSweep::AskPreview(const CachedDeckCardForSweep& entry) {
    C2G_WorldDungeonSweepDeckChange request;
    request.apply_key = mSweepApplyKey;
    request.deck_idx = entry.m_Deck->deck_idx;
    Network::Instance().Ask(request,
                            Bind(this, &UI_BattleResult_WorldDungeonSweep::G2C_WorldDungeonSweepDeckChangeAckHandler));
}

void UI_BattleResult_WorldDungeonSweep::FinishDeckChange() {
    mIsDeckChanging = false;
    m_OkBtnDisabler->SetDisable(false);
}

void UI_BattleResult_WorldDungeonSweep::G2C_WorldDungeonSweepDeckChangeAckHandler(
    const G2C_WorldDungeonSweepDeckChangeAck& packet) {
    // The answer is matched by its deck index and not by the page on screen, because the player
    // may have moved on meanwhile. An answer for a deck without a page is dropped.
    const int index = CachedIndexOf(packet.deck_idx);
    if (index < 0) return;
    CachedDeckCardForSweep& entry = *mCachedDeckCardForSweep[index];
    entry.m_IsCached = true;
    entry.m_ExpList = packet.card_exp_level_list;
    // Has to come before CountingTime, which reads the level count that TakePreview works out.
    TakePreview(entry);
    // The preview is stored in any case but animated only if its page is the current one. Another
    // page shows it from the cache when it is reached.
    if (index == m_CardScroll->SwipeCurrentIndex())
        UpdateCardResult(GroupAt(index), CountingTime(entry), entry.m_ExpList);
}

void UI_BattleResult_WorldDungeonSweep::OnLeftDeckClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // With one deck the list has no other page, and nothing would end the change.
    if (!mDeckChangeClickEnable || mCachedDeckCardForSweep.Count() < 2) return;
    // Holds back OK until FinishDeckChange ends the move.
    mIsDeckChanging = true;
    m_CardScroll->ScrollMoveToPrevItem();
}

// Works like OnLeftDeckClick in the other direction, with the same conditions.
void UI_BattleResult_WorldDungeonSweep::OnRightDeckClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mDeckChangeClickEnable || mCachedDeckCardForSweep.Count() < 2) return;
    mIsDeckChanging = true;
    m_CardScroll->ScrollMoveToNextItem();
}

// --- Applying ---

void UI_BattleResult_WorldDungeonSweep::OnOkBtnClick() {
    // With nothing left to apply, OK is a plain close. This test comes before the busy flags, so
    // they cannot block that close.
    if (!GameMain::Exists() || mSweepApplyKey == -1) {
        InvokeClose();
        return;
    }
    if (mIsDeckChanging || mAlreadyApply) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    SaveData::Instance().SetLastSelectedCardDeckIdx(mCurrentSelectedDeckIdx);
    // Set before the request goes out, so a second click or the back key does not send the key
    // again while the answer is pending. Init is what clears it.
    mAlreadyApply = true;
    C2G_WorldDungeonSweepCardExpApply request;
    request.apply_key = mSweepApplyKey;
    request.deck_idx = mCurrentSelectedDeckIdx;
    Network::Instance().Ask(
        request, Bind(this, &UI_BattleResult_WorldDungeonSweep::G2C_WorldDungeonSweepCardExpApplyAckHandler));
}

void UI_BattleResult_WorldDungeonSweep::G2C_WorldDungeonSweepCardExpApplyAckHandler(
    const G2C_WorldDungeonSweepCardExpApplyAck& /*packet*/) {
    // Cleared first: from here on OK, the back key and a deck change close the panel instead of
    // applying.
    mSweepApplyKey = -1;
    if (mBattleMode == eBattleMode::WorldDungeon || mBattleMode == eBattleMode::ZuriredirDungeon)
        SaveData::Instance().SetLastSelectedCardDeckIdx(mCurrentSelectedDeckIdx);
    // The popup needs the values from before and after, so without a level-up or without the
    // snapshot the panel closes right away.
    if (!mAccountLevelUpData || !mPrevBattleInfo) {
        InvokeClose();
        return;
    }
    // Each pair gives the old value and then its update. The last two arguments are the ways out:
    // a plain close ends this panel, the unlock popup leads to the main page.
    POPUP_AccountLevelUp::OpenPopup(mPrevBattleInfo->m_AccountLevel, mAccountLevelUpData->account_level,
                                    mPrevBattleInfo->m_AccountNowSP, mAccountLevelUpData->update_sp_by_levelup,
                                    mPrevBattleInfo->m_AccountMaxSP, mAccountLevelUpData->update_maxsp_by_levelup,
                                    Bind(this, &UI_BattleResult_WorldDungeonSweep::OnCloseAccountLevelUpPopup),
                                    Bind(this, &UI_BattleResult_WorldDungeonSweep::OnCloseUnlockPopup));
}

void UI_BattleResult_WorldDungeonSweep::OnCloseAccountLevelUpPopup() {
    InvokeClose();
}

void UI_BattleResult_WorldDungeonSweep::OnCloseUnlockPopup() {
    GameMain::Instance().LoadPage("PAGE_Main");
}

void UI_BattleResult_WorldDungeonSweep::HandleBackKeyClicked() {
    // The back key acts as OK, but not until the buttons have faded in.
    if (mBackKeyPossible) OnOkBtnClick();
}

void UI_BattleResult_WorldDungeonSweep::Uninit() {
    // Both routines are stopped before anything is released, because they work on the reward rows
    // and card pages that are taken down below.
    StopRoutines("reveal");
    StopRoutines("account_exp");
    Parts::ReleaseRewards(mRewardList);
    FxParticleCamera::Instance().DestroyEffect(LEVEL_UP_EFFECT_ID);
    // Drops the snapshot in BattleData, which Init reads, so this belongs at the end of the
    // panel's use.
    BattleData::Instance().ClearPrevBattleInfo();
    m_CardScroll->ItemDestroy();
    UIBase::Uninit();
}

}  // namespace zqd
