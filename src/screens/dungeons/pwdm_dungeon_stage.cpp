/*
 * Runs the side panel for one dungeon stage: its monsters and drops, the day's plays, entering,
 * sweeping and stepping to a neighbouring stage. Init comes first, tying the lists, the deck and
 * the map page to the panel and hiding it; Setup then loads a stage and slides the panel in.
 * CheckDailyPlayCountAndSweep stores the plays left and the items that pay for more, and the ready
 * and sweep handlers act on those fields, so it runs again after a reset, a sweep or a change of
 * day. Entering leads through the support page, while a sweep goes to the server from here.
 */
#include "screens/dungeons/pwdm_dungeon_stage.h"

#include <algorithm>

#include "base/checked.h"
#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/springs.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/dungeon.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_game_buff_data.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/dungeons/page_world_dungeon_map.h"
#include "screens/dungeons/popup_world_dungeon_stage.h"
#include "screens/dungeons/pwdm_dungeon_stage_card_deck.h"
#include "screens/dungeons/ui_dungeon_stage_monster_item.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "tables/dungeon_info.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/battle.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(PWDM_DungeonStage) {
    ZQD_FIELDS(m_Root, m_UIFrame, m_Panel, m_PositionObj, m_HidePosition, m_ShowPosition, m_ClickerCollider,
               m_StageMoveRoot, m_StagePrevBtn, m_StageNextBtn, m_DungeonTitle, m_MonsterScroll, m_DropEquipmentScroll,
               m_CardDeck, m_SweepTicketCount, m_SweepGameBuffTip, m_SweepOnceDisabler, m_SweepOnceTitle,
               m_SweepTicketPerOnce, m_SweepMultiDisabler, m_SweepMultiTitle, m_SweepTickerPerMulti, m_ReadyTextOnly,
               m_ReadyBtnText, m_ReadyWithReqItem, m_ReadyCostText, m_ReadyCostIcon, m_ReadyCostCount,
               m_CostSPCountText, m_StoryBtnSprite, m_StoryBtnIconSprite, m_StoryPanel, m_StoryScroll, m_StoryText);
    ZQD_HANDLERS(OnReadyClicked, OnSweep_1_Clicked, OnSweep_2_Clicked, OnStageMovePrevClicked, OnStageMoveNextClicked,
                 OnBGClicked, OnStoryClicked, OnStoryClosedClicked);
}

namespace {

using enum eDUNGEON_DIFFICULTY;
// Numbers above this one are Zuriredir dungeons, the first being one higher. The title and the
// steps between stages both rely on this split.
constexpr int kZuriredirBegin = DungeonInfoManager::ZURIREDIR_BEGIN_IDN;
constexpr char kMapPage[] = "PAGE_WorldDungeonMap";
constexpr float kFadeSeconds = 0.5f;
constexpr float kSpringStrength = 8;

}  // namespace

// Set-up

void PWDM_DungeonStage::Init(ePORTAL_CONTENS contents, const Ref<PAGE_WorldDungeonMap>& page) {
    // Contents other than these two leave the battle mode as it was.
    mDungeonContents = contents;
    if (contents == ePORTAL_CONTENS::WorldDungeon) mBattleMode = eBattleMode::WorldDungeon;
    if (contents == ePORTAL_CONTENS::Zuriredir) mBattleMode = eBattleMode::ZuriredirDungeon;
    mPageMap = page;

    // The rows read mMonsterList and mDropEquipmentList when the scrolls ask for them, so a change
    // to either list shows after RefreshLists.
    InitRowListGiving<UIDungeonStageMonsterItem>(*m_MonsterScroll, *this, 0, Bind(this, [this](const Items& items) {
        FillRows<UIDungeonStageMonsterItem>(items, mMonsterList,
                                            [this](UIDungeonStageMonsterItem& row, const auto& monster, int index) {
                                                // The first row is marked as the boss, which holds
                                                // because Setup moves the boss to the front of the
                                                // list.
                                                row.Setup(*monster, mIsBossStage && index == 0);
                                            });
    }));
    InitRowListGiving<UIRewardListItem>(
        *m_DropEquipmentScroll, *this, 0,
        Bind(this,
             [this](const Items& items) {
                 FillRows<UIRewardListItem>(items, mDropEquipmentList, [](UIRewardListItem& row, const auto& drop) {
                     // Without its equipment row a drop shows nothing rather than what an earlier row left.
                     const auto equipment = EquipmentInfoManager::Instance().GetInfoByStrKey(drop.EquipID);
                     if (!equipment) return row.SetupEmpty();
                     row.Setup(MakeShared<CS_RewardData>(eREWARD_TYPE::EquipmentIDN, equipment->IDN, 1));
                 });
             }),
        nullptr);
    m_CardDeck->Init(Bind(this, &PWDM_DungeonStage::OnCardClicked), Bind(this, &PWDM_DungeonStage::OnChangeDeck), this);
    m_CardDeck->OnRefresh(SaveData::Instance().LastSelectedCardDeckIdx());
    // SetShow skips its work when the state doesn't change. Claiming to be open makes the call
    // below really hide the panel, place it and switch its collider off, and the last argument
    // keeps the map from moving.
    mIsOpen = true;
    SetShow(false, true, true);
}

void PWDM_DungeonStage::UnInit() {
    mMonsterList.Clear();
    mDropEquipmentList.Clear();
    m_CardDeck->UnInit();
}

void PWDM_DungeonStage::Setup(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty) {
    // The same stage opened again keeps its lists and counts; only the scrolls go back to the top
    // and the panel is shown.
    if (dungeon_idn != mDungeonIDN || stage_idx != mStageIDX || difficulty != mDifficulty) {
        mDungeonIDN = dungeon_idn;
        mStageIDX = stage_idx;
        mDifficulty = difficulty;
        mIsBossStage = false;
        mMonsterList.Clear();
        mDropEquipmentList.Clear();

        const std::string name = GlobalData::GetLocalizeText(
            DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::Name, true));
        // Zuriredir dungeons are counted from their own start: the third of them at stage 5 is
        // titled with "3-5".
        const int number = dungeon_idn > kZuriredirBegin ? dungeon_idn - kZuriredirBegin : dungeon_idn;
        m_DungeonTitle->SetText(Format("{0} {1}-{2}", name, number, stage_idx));
        CheckDailyPlayCountAndSweep();

        const auto dungeon = DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn);
        mIsBossStage = dungeon && stage_idx == dungeon->GetLastStage();
        const auto stage = DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx);
        // The cost that OnReadyClicked checks has the entry discount taken off. Without a stage
        // row it is the largest int, so that a missing row can't pass for a free entry.
        mUseSP = stage ? stage->GetUseSP(eGameBuffType::DungeonEnterSPDiscount) : std::numeric_limits<int>::max();
        const int use_sp = stage ? stage->UseSP : 0;
        // The label and the tip get the cost before the discount, unlike mUseSP; the tip is told
        // which buff applies. The earlier tip is hidden first, so none is left over from the last
        // stage.
        m_CostSPCountText->SetText(Format("-{0}", use_sp));
        UIGameBuffTip::HideUI(&m_CostSPCountText->Object());
        UIGameBuffTip::CheckGameBuffTip(&m_CostSPCountText->Object(), use_sp, false,
                                        {eGameBuffType::DungeonEnterSPDiscount});

        if (stage) {
            mMonsterList = stage->GetMonsterDataList(difficulty);
            if (mIsBossStage) {
                if (const auto boss = stage->GetBossMonster(difficulty)) {
                    // Takes the boss out before putting it in front, so that it isn't listed
                    // twice: [a, boss, b] becomes [boss, a, b].
                    mMonsterList.Remove(boss);
                    mMonsterList.Insert(0, boss);
                }
            }
        }
        if (const auto drops = DungeonDropInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx)) {
            for (const DungeonDropEquipInfo& drop : drops->DropEquipList) {
                // Drops of lower difficulties stay in, as only those above the chosen one are
                // skipped.
                if (ToNumber(drop.Difficulty) > ToNumber(difficulty)) continue;
                // The same equipment may be listed for several difficulties; the first entry in
                // table order is kept.
                if (mDropEquipmentList.Exists([&](const auto& kept) { return kept.EquipID == drop.EquipID; })) continue;
                mDropEquipmentList.Add(drop);
            }
            const EquipmentInfoManager& equipment = EquipmentInfoManager::Instance();
            // Higher grades come first and, within a grade, the smaller EquipRate. Grade and rate
            // pairs (3, 10), (5, 20), (5, 5) end up as (5, 5), (5, 20), (3, 10). The sort is
            // stable, so full ties keep their table order.
            std::stable_sort(mDropEquipmentList.begin(), mDropEquipmentList.end(), [&](const auto& a, const auto& b) {
                const int grade_a = equipment.GetGrade(a.EquipID);
                const int grade_b = equipment.GetGrade(b.EquipID);
                return grade_a != grade_b ? grade_a > grade_b : a.EquipRate < b.EquipRate;
            });
        }
        RefreshLists();
    }
    m_MonsterScroll->ResetPosition();
    m_DropEquipmentScroll->ResetPosition();
    SetShow(true, false, false);
}

// Refresh is given nothing but a count, which may be the same for two stages with different
// contents, so the rows are marked as stale beforehand.
void PWDM_DungeonStage::RefreshLists() {
    for (const auto& item : m_MonsterScroll->GetList()) item->NeedRefresh = true;
    for (const auto& item : m_DropEquipmentScroll->GetList()) item->NeedRefresh = true;
    m_MonsterScroll->Refresh(mMonsterList.Count());
    m_DropEquipmentScroll->Refresh(mDropEquipmentList.Count());
}

// Showing

void PWDM_DungeonStage::SetShow(bool show, bool instant, bool is_init) {
    ShowStory(false);
    if (show != mIsOpen) {
        mIsOpen = show;
        m_ClickerCollider->SetEnabled(show);
        const Ref<SceneObject>& rest = show ? m_ShowPosition : m_HidePosition;
        const float alpha = show ? 1.0f : 0.0f;
        if (instant) {
            m_Panel->SetAlpha(alpha);
            m_PositionObj->SetLocalPosition(rest->LocalPosition());
            m_StageMoveRoot->SetAlpha(alpha);
        } else {
            TweenAlpha::Begin(&m_Panel->Object(), kFadeSeconds, alpha);
            TweenAlpha::Begin(&m_StageMoveRoot->Object(), kFadeSeconds, alpha);
            SpringPosition::Begin(m_PositionObj, rest->LocalPosition(), kSpringStrength);
        }
    }
    if (is_init || !mPageMap) return;
    if (show) {
        MoveStageBeside(instant);
    } else {
        // On closing, the map is asked to centre the stage with no offset and no frame width, as
        // the panel no longer covers part of it.
        mPageMap->DoStageMoveToMapCenter(true, instant, mDungeonIDN, mStageIDX, 0, 0);
    }
}

void PWDM_DungeonStage::MoveStageBeside(bool instant) {
    if (!mPageMap) return;
    // The map gets half of the width that the frame leaves free, and the frame's width: a root of
    // 1280 with a frame of 500 gives 390 and 500.
    const float frame = static_cast<float>(m_UIFrame->Width());
    mPageMap->DoStageMoveToMapCenter(false, instant, mDungeonIDN, mStageIDX,
                                     (static_cast<float>(m_Root->Width()) - frame) * 0.5f, frame);
}

void PWDM_DungeonStage::ShowStory(bool show) {
    mIsShowStory = show;
    m_StoryBtnSprite->SetActiveIndex(show ? 1 : 0);
    m_StoryBtnIconSprite->SetActiveIndex(show ? 1 : 0);
    m_StoryPanel->SetAlpha(show ? 1.0f : 0.0f);
    // The text is loaded on opening, so it belongs to the dungeon shown at that moment, and the
    // scroll is reset after the new text is in.
    if (!show) return;
    m_StoryText->SetText(
        DungeonInfo::GetDungeonInfo(mDungeonIDN, DungeonInfo::eDungeonInfoCategory::Description, true));
    m_StoryScroll->ResetPosition();
}

void PWDM_DungeonStage::OnStoryClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    ShowStory(!mIsShowStory);
}

void PWDM_DungeonStage::OnStoryClosedClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    ShowStory(false);
}

void PWDM_DungeonStage::OnBGClicked() {
    SetShow(false, false, false);
}

// The day's plays

Shared<CS_RewardData> PWDM_DungeonStage::PlayPrice() const {
    return mPlayReqItemData
               ? PlayerData::Instance().FindRequireItem(mPlayReqItemData, mDailyPlayCount - mDailyMaxCount + 1)
               : nullptr;
}

// Resets count from 1 as well: with none made today, the price is that of step 1.
Shared<CS_RewardData> PWDM_DungeonStage::ResetPrice() const {
    return mResetReqItemData ? PlayerData::Instance().FindRequireItem(mResetReqItemData, mDailyResetCount + 1)
                             : nullptr;
}

// Reads the day's state afresh and redraws the sweep and ready buttons from it. The stored counts
// and items are what the click handlers later decide by, so they must match what the buttons show.
void PWDM_DungeonStage::CheckDailyPlayCountAndSweep() {
    const DateTime now = HalvTime::REAL_TIME();
    mLastDailyCheckTime = now;
    // Both items are emptied before the call below fills them, or a dungeon without them would
    // keep those of the last one.
    mPlayReqItemData = nullptr;
    mResetReqItemData = nullptr;
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    mDailyMaxCount = dungeons.GetDungeonDifficultyDailyMax(mDungeonContents, mDungeonIDN, mDifficulty, mPlayReqItemData,
                                                           mResetReqItemData);
    // A stage without a record has no plays, resets or stars.
    mDailyPlayCount = mDailyResetCount = mLeftDailyPlayCount = mStarCount = 0;
    if (const auto record = dungeons.GetStageData(mDungeonIDN, mStageIDX, mDifficulty)) {
        mStarCount = record->result_star;
        mDailyPlayCount = record->daily_play_count;
        mDailyResetCount = record->daily_reset_count;
        // Counts from an earlier day no longer apply: with a limit of 3 and 2 plays recorded
        // yesterday, 3 are left today. The stars are kept.
        if (HalvTime::CalcDays(now, record->last_stage_start_check_time) >= 1) mDailyPlayCount = mDailyResetCount = 0;
    }
    mLeftDailyPlayCount = mDailyMaxCount - mDailyPlayCount;

    int ticket_cost = 1;
    dungeons.GetNormalSweepCount(mDungeonContents, mDungeonIDN, ticket_cost);
    m_SweepTicketCount->SetText(Format("{0}", PlayerData::Instance().DungeonSweepTicket()));
    // Held at zero, since extra plays can take the count past the limit: 5 plays of 3 give 0 and
    // not -2.
    const int multi = std::max(0, mDailyMaxCount - mDailyPlayCount);
    const auto buffs = PlayerGameBuffData::Instance().GetBuff(eGameBuffType::DungeonSweepSPDiscount);
    if (buffs.IsEmpty()) {
        m_SweepGameBuffTip->UnSet();
    } else {
        m_SweepGameBuffTip->Setup({}, 0, true, buffs);
    }
    m_SweepOnceTitle->SetText("PAGE_WorldDungeonMap_StageSweepCountTitle", {1});
    m_SweepTicketPerOnce->SetText(Format("x{0}", ticket_cost));
    m_SweepMultiTitle->SetText("PAGE_WorldDungeonMap_StageSweepCountTitle", {multi});
    // The tickets for all remaining sweeps: 3 sweeps at 2 tickets show "x6".
    m_SweepTickerPerMulti->SetText(Format("x{0}", SaturatingMul(multi, ticket_cost)));
    m_SweepOnceDisabler->SetDisable(multi < 1);
    m_SweepMultiDisabler->SetDisable(multi < 1);

    // The cost icon and count are cleared up front, as only the branch with a price fills them
    // again.
    m_ReadyCostIcon->Object().SetActive(false);
    m_ReadyCostCount->SetText("");
    Shared<CS_RewardData> price;
    const char* caption = nullptr;
    if (mDailyPlayCount >= mDailyMaxCount) {
        // Once the day's plays are used up, an item for extra plays goes before one for a reset.
        // If the chosen one yields no price, the button falls back to its plain text with the
        // counts.
        if (mPlayReqItemData) {
            mLeftDailyPlayCount = 0;
            price = PlayPrice();
            caption = "PAGE_WorldDungeonMap_StageReadyBtn";
        } else if (mResetReqItemData) {
            price = ResetPrice();
            caption = "PAGE_WorldDungeonMap_StageReadyResetBtn";
        }
    }
    if (price) {
        m_ReadyTextOnly->SetAlpha(0);
        m_ReadyWithReqItem->SetAlpha(1);
        m_ReadyCostText->SetText(caption);
        m_ReadyCostIcon->Object().SetActive(true);
        m_ReadyCostIcon->SetupRewardIcon(price);
        m_ReadyCostCount->SetText(Format("-{0}", price->reward_count));
        return;
    }
    m_ReadyTextOnly->SetAlpha(1);
    m_ReadyWithReqItem->SetAlpha(0);
    // With a limit of 3 and one play made, the count in brackets reads 2/3.
    m_ReadyBtnText->SetText(Format("{0} ({1}/{2})", GlobalData::GetLocalizeText("PAGE_WorldDungeonMap_StageReadyBtn"),
                                   mLeftDailyPlayCount, mDailyMaxCount));
}

void PWDM_DungeonStage::OnLateUpdate() {
    // Counts unscaled time, so the check goes on when the game's time is slowed or stopped, and
    // runs about once a second instead of on every frame.
    tmp_one_sec += Time::UnscaledDelta();
    if (tmp_one_sec < 1.0f) return;
    tmp_one_sec = 0;
    // Nothing happens before a first check has set the time. The refresh stores a new time, so a
    // new day triggers it once and not every second.
    if (mLastDailyCheckTime != DateTime::MinValue() &&
        HalvTime::CalcDays(HalvTime::REAL_TIME(), mLastDailyCheckTime) >= 1)
        CheckDailyPlayCountAndSweep();
}

// Playing

void PWDM_DungeonStage::ConfirmPrice(const char* question, const Shared<CS_RewardData>& price, Action paid) {
    POPUP_Message::OpenNoYesPopup(
        POPUP_Message::CloseWhenBack(true), GlobalData::GetLocalizeText(question), price,
        Bind(this, [this, price, paid](int button) {
            if (button != kYes) return;
            const bool enough =
                PlayerData::Instance().CheckEnoughReward(price,
                                                         Bind(this,
                                                              [paid](int answer) {
                                                                  if (answer == kYes) paid();
                                                              }),
                                                         ePointMixDisableContents::WorldDungeonEnter, false);
            if (!enough) AlarmManager::Instance().Show("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
        }));
}

// The deck is checked before any cost, so an empty one can't lead to a payment. While the day has
// plays left only SP matters; after that the entry goes through an extra play or a reset.
void PWDM_DungeonStage::OnReadyClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const auto deck = PlayerCardData::Instance().GetCardDeck(m_CardDeck->NowSelectDeck());
    if (!deck || deck->IsEmpty()) return AlarmManager::Instance().Show("PAGE_WorldDungeonMap_StageDeckIsEmpty");
    if (mDailyPlayCount < mDailyMaxCount) {
        if (PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::SP, mUseSP, ePointMixDisableContents::WorldDungeonEnter))
            return OnStageReady(nullptr);
        // Too little SP leads to the purchase, and the player has to press ready again afterwards.
        return PlayerData::Instance().PurchasePoint(ePOINT_TYPE::SP);
    }
    // A dungeon with an item for extra plays isn't offered a reset, even if no price is found; it
    // goes on to the alarm below.
    if (mPlayReqItemData) {
        if (const auto price = PlayPrice()) {
            return ConfirmPrice("PAGE_WorldDungeonMap_StageNotEnoughRequireConfirm", price,
                                Bind(this, [this, price] { OnStageReady(price); }));
        }
    } else if (mResetReqItemData) {
        if (const auto price = ResetPrice()) {
            return ConfirmPrice("PAGE_WorldDungeonMap_StageResetCountConfirm", price,
                                Bind(this, [this, price] { SendReset(price); }));
        }
    }
    AlarmManager::Instance().Show("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
}

// Leaves the selection where it outlives this page, then loads the support page. The price is null
// for a play within the daily limit.
void PWDM_DungeonStage::OnStageReady(const Shared<CS_RewardData>& price) {
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = kMapPage;
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    dungeons.LAST_SELECTED_DUNGEON_IDN = mDungeonIDN;
    dungeons.LAST_SELECTED_STAGE_IDX = mStageIDX;
    dungeons.LAST_SELECTED_DIFFICULTY = mDifficulty;
    dungeons.LAST_SELECTED_REQ_ITEM = price;
    const auto record = dungeons.GetStageData(mDungeonIDN, mStageIDX, mDifficulty);
    // The stars are noted as they stand before the battle, with 0 for a stage that has no record.
    dungeons.LAST_SELECTED_STAGE_STARS = record ? record->result_star : 0;
    GameMain::Instance().LoadPage("PAGE_Support", {mBattleMode});
}

void PWDM_DungeonStage::SendReset(const Shared<CS_RewardData>& price) {
    // The request carries the kind of the price but not its amount.
    PlayerDungeonData::Instance().SendStagePlayCountReset(
        mBattleMode, mDungeonIDN, mStageIDX, mDifficulty, price->reward_type,
        Bind(this, &PWDM_DungeonStage::G2C_DungeonStagePlayCountResetAckHandler));
}

void PWDM_DungeonStage::G2C_DungeonStagePlayCountResetAckHandler(const G2C_DungeonStagePlayCountResetAck&) {
    // The ready button changes back from the reset price to the day's count once the counts are
    // read again.
    CheckDailyPlayCountAndSweep();
}

// Sweeps

void PWDM_DungeonStage::OnSweep_1_Clicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // CheckSweepTicket settles how many sweeps may go ahead, and zero or less ends the attempt
    // here. The last argument is false for the single sweep and true for the multiple one.
    const int count = PlayerDungeonData::Instance().CheckSweepTicket(
        mDungeonContents, mDungeonIDN, mStageIDX, mDifficulty, mStarCount, mLeftDailyPlayCount, false);
    if (count <= 0) return;
    if (mDailyPlayCount < mDailyMaxCount) return UseSweepTicket(count, eREWARD_TYPE::None);
    // Past the daily limit a sweep can be paid for as an extra play, but a reset isn't offered
    // here as it is by the ready button.
    if (mPlayReqItemData) {
        if (const auto price = PlayPrice()) {
            return ConfirmPrice("PAGE_WorldDungeonMap_StageNotEnoughRequireConfirm", price,
                                Bind(this, [this, count, price] { UseSweepTicket(count, price->reward_type); }));
        }
    }
    AlarmManager::Instance().Show("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
}

void PWDM_DungeonStage::OnSweep_2_Clicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The multiple sweep uses the plays left within the limit and has no paid way on.
    if (mLeftDailyPlayCount < 1) return;
    const int count = PlayerDungeonData::Instance().CheckSweepTicket(
        mDungeonContents, mDungeonIDN, mStageIDX, mDifficulty, mStarCount, mLeftDailyPlayCount, true);
    if (count > 0) UseSweepTicket(count, eREWARD_TYPE::None);
}

// Records the state that the result is compared with before the request goes out, because the
// sweep changes it.
void PWDM_DungeonStage::UseSweepTicket(int count, eREWARD_TYPE item_kind) {
    const int runes = PlayerDungeonData::Instance().GetStageRuneCount(mDungeonIDN, mStageIDX);
    const auto stage = DungeonInfoManager::Instance().GetStageInfo(mDungeonIDN, mStageIDX);
    // Sweeps have a discount of their own, so the cost is worked out anew instead of taking
    // mUseSP, which has the entry discount and serves just when the stage row is missing.
    const int sp_per_sweep = stage ? stage->GetUseSP(eGameBuffType::DungeonSweepSPDiscount) : mUseSP;
    // The saved deck index follows the panel's choice, because OnChangeDeck stores each change.
    const uint8_t deck = SaveData::Instance().LastSelectedCardDeckIdx();
    BattleData& battle = BattleData::Instance();
    // The SP passed on is what should remain after the sweeps: 100 SP and 3 sweeps at 6 give 82.
    // The arithmetic saturates because mUseSP may be the largest int, which would overflow when
    // multiplied.
    battle.SetPrevBattleInfo(
        mBattleMode, deck, runes,
        SaturatingSub(PlayerData::Instance().GetPoint(ePOINT_TYPE::SP), SaturatingMul(count, sp_per_sweep)));
    battle.SetPrevStageInfo(mDungeonIDN, mStageIDX, mDifficulty, true, runes);

    C2G_WorldDungeonSweepDirect request;
    request.contents = mDungeonContents;
    request.sweep_count = count;
    request.dungeon_idn = mDungeonIDN;
    request.stage_idx = mStageIDX;
    request.difficulty = mDifficulty;
    request.last_selected_deck_idx = deck;
    // None means that the sweep is within the daily limit; otherwise this is the kind of the price
    // that was confirmed.
    request.selected_require_item = item_kind;
    Network::Instance().Ask(request, Bind(this, &PWDM_DungeonStage::G2C_WorldDungeonSweepDirectAckHandler));
}

// The first world's stage popup shows the answer as it shows its own.
void PWDM_DungeonStage::G2C_WorldDungeonSweepDirectAckHandler(const G2C_WorldDungeonSweepDirectAck& packet) {
    POPUP_WorldDungeonStage::ShowSweepAnswer(packet, mBattleMode, Bind(this, &PWDM_DungeonStage::OnSweepResultClosed));
}

// The records made by UseSweepTicket are kept while the result is open and cleared here. The
// counts and the deck are then read again, as the sweep has used up plays.
void PWDM_DungeonStage::OnSweepResultClosed() {
    SaveData::Instance().SetLastPlayedDungeonIDN(mDungeonIDN);
    BattleData::Instance().ClearPrevStageInfo();
    BattleData::Instance().ClearPrevBattleInfo();
    CheckDailyPlayCountAndSweep();
    m_CardDeck->OnRefresh(SaveData::Instance().LastSelectedCardDeckIdx());
}

// Decks and cards

void PWDM_DungeonStage::OnChangeDeck(uint8_t deck_idx) {
    SaveData::Instance().SetLastSelectedCardDeckIdx(deck_idx);
}

// Stores the selection like OnStageReady, but without a price or stars, since no battle follows
// from here.
void PWDM_DungeonStage::OnCardDeckEditClicked() {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    dungeons.LAST_SELECTED_DUNGEON_IDN = mDungeonIDN;
    dungeons.LAST_SELECTED_STAGE_IDX = mStageIDX;
    dungeons.LAST_SELECTED_DIFFICULTY = mDifficulty;
    GameMain::Instance().LoadPage("PAGE_CardManagement", {mBattleMode});
}

void PWDM_DungeonStage::OnCardClicked(int card_idn) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // A number of zero or below stands for no card, and the tap opens the deck page instead of the
    // details.
    if (card_idn <= 0) return OnCardDeckEditClicked();
    const Ref<PWDM_DungeonStageCardDeck> deck = m_CardDeck;
    // The deck is redrawn after a change in the popup, and it also tells the popup which cards
    // come before and after the shown one.
    POPUP_CardDetail::OpenPopup(card_idn, mBattleMode, deck->NowSelectDeck(), Bind(this, [deck] { deck->OnRefresh(); }),
                                Bind(this, [deck](int idn) { return deck->GetPrevCardIDN(idn); }),
                                Bind(this, [deck](int idn) { return deck->GetNextCardIDN(idn); }), {},
                                Bind(this,
                                     [deck](int button) {
                                         // Closing without a choice leaves the deck as it is
                                         // drawn.
                                         if (button != kNoChoice) deck->OnRefresh();
                                     }),
                                POPUP_CardDetail::eFORCE_DECK_STATE::None);
}

// Stage steps

void PWDM_DungeonStage::OnStageMovePrevClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mPageMap) return;
    // Each group of dungeons has its own first number, so stepping back from the first Zuriredir
    // stage stops there instead of running into the numbers below.
    const int first = mDungeonIDN > kZuriredirBegin ? kZuriredirBegin + 1 : 1;
    // From a dungeon's first stage the step goes to the last stage of the one before: from 4-1 to
    // 3-10 if dungeon 3 has ten stages.
    if (mStageIDX == 1) {
        if (mDungeonIDN == first) return;
        const auto previous = DungeonInfoManager::Instance().GetInfoByIntKey(mDungeonIDN - 1);
        if (previous)
            return mPageMap->OnDungeonStageClicked(mDungeonIDN - 1, Narrow<uint8_t>(previous->GetLastStage()));
    }
    mPageMap->OnDungeonStageClicked(mDungeonIDN, Narrow<uint8_t>(mStageIDX - 1));
}

// A step forward needs the shown stage to be completed on the chosen difficulty; without a record,
// or beyond the highest dungeon, the tap just makes its sound.
void PWDM_DungeonStage::OnStageMoveNextClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mPageMap) return;
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    const int max = dungeons.GetMaxDungeonIDN(mDungeonContents);
    const auto record = dungeons.GetStageData(mDungeonIDN, mStageIDX, mDifficulty);
    if (mDungeonIDN > max || !record || !record->is_complete) return;
    if (mStageIDX >= DungeonInfoManager::Instance().GetLastStageIdx(mDungeonIDN)) {
        // After the last stage comes stage 1 of the next dungeon, so 4-10 of ten stages leads to
        // 5-1. In the highest dungeon the step ends here.
        if (mDungeonIDN != max) mPageMap->OnDungeonStageClicked(mDungeonIDN + 1, 1);
        return;
    }
    mPageMap->OnDungeonStageClicked(mDungeonIDN, Narrow<uint8_t>(mStageIDX + 1));
}

}  // namespace zqd
