// The start buttons of the support page: their cost and caption, the checks that run before a start, the chosen
// supporter as it goes to the server, and the start of each mode.

#include "base/error.h"
#include "base/format.h"
#include "battle/game_calculator.h"
#include "engine/scene/held_parts.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account_enums.h"
#include "net/packets/battle_card.h"
#include "net/packets/currency_enums.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/guild_battle.h"
#include "net/packets/purchase_enums.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_guild_data.h"
#include "player/player_package_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/preparation/page_support.h"
#include "screens/preparation/ui_page_support_card_deck_scroll.h"
#include "screens/preparation/ui_page_support_supporter_list.h"
#include "screens/shop/popup_purchase_gold.h"
#include "screens/shop/popup_purchase_sp.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/dungeon_info.h"
#include "tables/soul_tower2_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

// A type of None means there is nothing to pay, and ShowCost then shows the part without a price.
struct Cost {
    ePOINT_TYPE type = ePOINT_TYPE::None;
    int amount = 0;
};

// Throws when the object or its component is missing, naming the button and the path, so callers
// can use the result without a null test.
template <typename T>
Ref<T> PartAt(const SceneObject& button, std::string_view path) {
    const Ref<SceneObject> found = button.Find(path);
    const Ref<T> part = found ? found->GetComponent<T>() : nullptr;
    if (!part) throw Error(button.Path() + " has no " + std::string(path) + " to show");
    return part;
}

}  // namespace

// Buttons

void UIPageSupportSupporterList::SetupStartButtons() {
    // These defaults describe a start without a cost. A case that finds no table row or no data
    // leaves them in place, and the button then shows no price.
    Cost cost;
    std::string caption = "PAGE_Support_AdventureReady";
    switch (Mode()) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: {
            if (!DungeonInfoManager::Instance().GetInfoByIntKey(mDungeonIDN)) break;
            const auto stage = DungeonInfoManager::Instance().GetStageInfo(mDungeonIDN, mStageIDX);
            if (stage) cost = {ePOINT_TYPE::SP, stage->UseSP};
            // OnClickBattleLoopStart compares the player's SP with this value, so it is stored
            // here along with the cost. It is the table's UseSP before any discount, or 0 when the
            // stage is not found.
            PlayerDungeonData::Instance().LAST_SELECTED_STAGE_COST = stage ? stage->UseSP : 0;
            break;
        }
        case eBattleMode::EventDungeon: {
            const auto dungeon = PlayerEventDungeonData::Instance().GetDungeonData(mDungeonIDN);
            // The currency comes from the dungeon's own data, so an event may charge any point
            // type.
            if (dungeon && dungeon->entrance_data)
                cost = {dungeon->entrance_data->point_type, dungeon->entrance_data->point};
            break;
        }
        case eBattleMode::SoulTower2: {
            const auto floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(mDungeonIDN);
            // A floor that needs no TP keeps the type None; otherwise the button would show "-0".
            if (floor && floor->UseTP > 0) cost = {ePOINT_TYPE::TP, floor->UseTP};
            break;
        }
        case eBattleMode::RaidGuildCrackBoss: {
            // CheckCrackBossEnter fills these three, and its result separates three cases: a free
            // entry is left, an item pays for the entry, or neither is available.
            int daily_max = 0;
            int daily_count = 0;
            Shared<CS_RewardData> item;
            const bool free =
                PlayerGuildData::Instance().CheckCrackBossEnter(mDungeonIDN, daily_max, daily_count, item);
            // Resolved to text here, unlike the default caption, which is still a key, because the
            // count of free entries is appended to it.
            caption = GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_EnterText");
            if (free) {
                // With a daily maximum of 3 and 1 entry used, the text receives 2 and 3.
                caption += GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_FreeCost",
                                                       SaturatingSub(daily_max, daily_count), daily_max);
            } else if (item) {
                // An entry paid by item is shown as a point cost, so the reward type is turned
                // into its point type first.
                cost = {GameCalculator::Reward2Point(item->reward_type), item->reward_count};
            } else {
                caption += GlobalData::GetLocalizeText("PAGE_RaidLobby_GuildCrackBoss_FreeCost", 0, daily_max);
            }
            break;
        }
        default: break;
    }
    const bool dungeon = Mode() == eBattleMode::WorldDungeon || Mode() == eBattleMode::ZuriredirDungeon;
    // Both buttons get the same cost and caption, whichever is shown. A button that is not made
    // yet keeps its cost until Show finds its parts.
    for (ReadyButtonContainer* button : {&m_NormalReady, &m_LoopReady}) {
        button->SetCost(cost.type, cost.amount, dungeon);
        button->SetStartBtnText(caption);
    }
}

void UIPageSupportSupporterList::ShowStartButtons(bool loop) {
    (loop ? m_LoopReady : m_NormalReady).Show();
}

// The values are stored before anything is drawn, so SetCost and Show may come in either order:
// whichever runs second paints the cost.
void UIPageSupportSupporterList::ReadyButtonContainer::SetCost(ePOINT_TYPE type, int amount, bool dungeon) {
    mCostType = type;
    mCostAmount = amount;
    mDungeonCost = dungeon;
    if (m_WithPaidParent) ShowCost();
}

// Needs the parts that Show looks up, so SetCost tests m_WithPaidParent before calling it. An
// amount of 12 is shown as "-12".
void UIPageSupportSupporterList::ReadyButtonContainer::ShowCost() const {
    if (mCostType != ePOINT_TYPE::None) {
        m_WithPaidParent->SetAlpha(1);
        m_WithoutParent->SetAlpha(0);
        m_WithPaidIcon->SetupPointIcon(mCostType);
        m_WithPaidAmountText->SetText(Format("-{0}", mCostAmount));
        // Only the world and zuriredir dungeons set this flag, as DungeonEnterSPDiscount applies
        // to their entry cost.
        if (mDungeonCost)
            UIGameBuffTip::CheckGameBuffTip(&m_WithPaidAmountText->Object(), mCostAmount, false,
                                            {eGameBuffType::DungeonEnterSPDiscount});
    } else {
        m_WithPaidParent->SetAlpha(0);
        m_WithoutParent->SetAlpha(1);
    }
}

// The button's caption and cost are found in it by their places once it is made.
void UIPageSupportSupporterList::ReadyButtonContainer::Show() {
    // m_WithPaidParent also marks that the parts were found, so later calls return at once. If the
    // holder gives no button, it stays null and the next call tries again.
    if (m_WithPaidParent) return;
    const SceneObject* button = BuiltHolder(m_Button, true);
    if (!button) return;
    m_WithPaidParent = PartAt<UIWidget>(*button, "Face/Cost/WithPaid");
    m_WithPaidIcon = PartAt<UIIcon>(*button, "Face/Cost/WithPaid/Icon");
    m_WithPaidAmountText = PartAt<UILabel>(*button, "Face/Cost/WithPaid/Amount");
    m_WithoutParent = PartAt<UIWidget>(*button, "Face/Cost/Without");
    // The normal start's caption stands first, before the one beside the repeat button; the repeat's own title keeps
    // its words.
    if (button->Find("Face/Caption")) {
        const Ref<LocalizeText> caption = PartAt<LocalizeText>(*button, "Face/Caption");
        m_StartBtnTexts.Insert(0, caption);
        // A caption set before the button existed is applied now, because this label was not yet
        // in the list at that time.
        if (mCaption) caption->SetText(*mCaption);
    }
    // Comes last, since it uses all four parts found above and draws the cost that SetCost may
    // have stored earlier.
    ShowCost();
}

// Serves both the plain start and the repeat start confirmed in OnStartLoopBattle. The event
// dungeon goes through an entry check first and continues in its callback; a mode not listed only
// plays the sound.
void UIPageSupportSupporterList::OnClickBattleStart() {
    SoundManager::Instance().PlayOneShot(PAGE_Support::eSound::UI_StartGame);
    switch (Mode()) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: return StartWorldDungeon(Mode());
        case eBattleMode::EventDungeon:
            PlayerEventDungeonData::Instance().CheckDungeonEntry(
                mDungeonIDN, Bind(this, &UIPageSupportSupporterList::OnEventDungeonCheckCallback));
            return;
        case eBattleMode::SoulTower2: return StartSoulTower2();
        case eBattleMode::RaidGuildCrackBoss: return StartGuildCrackBoss();
        default: return;
    }
}

// Only the world and zuriredir dungeons can repeat. The SP test relies on SetupStartButtons having
// stored the stage's cost: with a cost of 10, 9 points raise the alarm and 10 go on to the
// question.
void UIPageSupportSupporterList::OnClickBattleLoopStart() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (Mode() != eBattleMode::WorldDungeon && Mode() != eBattleMode::ZuriredirDungeon) return;
    const auto points = PlayerData::Instance().GetPointData(ePOINT_TYPE::SP);
    if (!points) return;
    if (points->m_Point < PlayerDungeonData::Instance().LAST_SELECTED_STAGE_COST) {
        AlarmManager::Instance().Show("Page_Support_NotEnableLoopBattle");
        return;
    }
    POPUP_Message::OpenPopup(true, GlobalData::GetLocalizeText("Page_Support_LoopBattleMessage"),
                             {{kNo, "POPUP_NO", true}, {kYes, "POPUP_YES", true}},
                             Bind(this, &UIPageSupportSupporterList::OnStartLoopBattle));
    // Runs as soon as the question has been opened and does not wait for its answer.
    PlayerPackageData::Instance().CheckPackagePopupShowCondition(eIAPPackagePopupCondition::RepeatBattleClick, 0,
                                                                 delegatePopupCallback{});
}

void UIPageSupportSupporterList::OnStartLoopBattle(int button) {
    if (button != kYes) return;
    // Set before the start, because a check that fails on the way calls StartFailed, which clears
    // it again. In the other order a refused start would leave the flag raised.
    BattleData::Instance().mLoopBattle = true;
    OnClickBattleStart();
}

// Refused world and zuriredir starts come through here. Without it, a repeat start that was turned
// down would leave the next plain start marked as a repeat.
void UIPageSupportSupporterList::StartFailed() {
    BattleData::Instance().mLoopBattle = false;
}

// The supporter on the wire

bool UIPageSupportSupporterList::CheckSupport(eBattleMode mode, Shared<CS_SupportSelectData>& supporter) {
    // The result says whether the start may go on, not whether a supporter was chosen. True with a
    // null supporter means starting without one; false comes only from a mercenary the player
    // cannot pay for.
    supporter = nullptr;
    if (!mSelectedSupportCard) return true;
    // The data is created only once a supporter is accepted, so a refused mercenary leaves the
    // output null.
    const auto select = [&](eSUPPORTER_TYPE type, int64_t idx) {
        supporter = MakeShared<CS_SupportSelectData>();
        supporter->supporter_type = type;
        supporter->supporter_idx = idx;
    };
    if (const auto friend_card = As<CS_SupportFriendCardData>(mSelectedSupportCard)) {
        select(eSUPPORTER_TYPE::Friend, friend_card->friend_idx);
    } else if (As<CS_SupportGMCardData>(mSelectedSupportCard)) {
        // The GM supporter is identified by its type alone, so the index is sent as 0.
        select(eSUPPORTER_TYPE::GM, 0);
    } else if (const auto guild_friend = As<CS_SupportGuildFriendCardData>(mSelectedSupportCard)) {
        select(eSUPPORTER_TYPE::GuildFriend, guild_friend->guild_friend_idx);
    } else if (const auto mercenary = As<CS_SupportMercenaryCardData>(mSelectedSupportCard)) {
        // The mode picks its own discount and the contents value passed on to the gold check. A
        // mode outside the switch, such as the guild crack boss, keeps both at None and adds only
        // AllMercenaryDiscount.
        eGameBuffType buff = eGameBuffType::None;
        ePointMixDisableContents contents = ePointMixDisableContents::None;
        switch (mode) {
            case eBattleMode::EventDungeon:
                buff = eGameBuffType::EventDungeonMercenaryDiscount;
                contents = ePointMixDisableContents::EventDungeonEnter;
                break;
            case eBattleMode::SoulTower2:
                buff = eGameBuffType::SoulTower2MercenaryDiscount;
                contents = ePointMixDisableContents::SoultowerEnter;
                break;
            case eBattleMode::WorldDungeon:
            case eBattleMode::ZuriredirDungeon:
                buff = eGameBuffType::WorldDungeonMercenaryDiscount;
                contents = ePointMixDisableContents::WorldDungeonEnter;
                break;
            default: break;
        }
        // Gold is tested against the price after discounts, not against the record's price_gold.
        const int price = PlayerGameBuffData::Instance().CalcBuffValueMulti(
            mercenary->price_gold, true, {eGameBuffType::AllMercenaryDiscount, buff});
        if (!PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::Gold, price, contents)) {
            POPUP_PurchaseGold::OpenPopup();
            return false;
        }
        select(eSUPPORTER_TYPE::Mercenary, mercenary->mercenary_idx);
    }
    return true;
}

// The world and zuriredir dungeons

void UIPageSupportSupporterList::StartWorldDungeon(eBattleMode mode) {
    // The checks run in a fixed order: stage, SP, deck, supporter, then entry item. Each refusal
    // calls StartFailed, so a new check added here has to do the same to clear the repeat flag.
    const auto stage = DungeonInfoManager::Instance().GetStageInfo(mDungeonIDN, mStageIDX);
    if (!stage) return StartFailed();
    PlayerData& player = PlayerData::Instance();
    // Takes the SP cost after DungeonEnterSPDiscount, so a player can pass with fewer points than
    // the table's UseSP.
    if (!player.IsEnoughPoint(ePOINT_TYPE::SP, stage->GetUseSP(eGameBuffType::DungeonEnterSPDiscount),
                              ePointMixDisableContents::WorldDungeonEnter)) {
        StartFailed();
        POPUP_PurchaseSP::OpenPopup();
        return;
    }
    if (PlayerCardData::Instance().IsDeckEmpty(mPage_Support->DeckView()->NowSelectDeck())) {
        StartFailed();
        AlarmManager::Instance().Show("PAGE_Support_DeckEmpty");
        return;
    }
    Shared<CS_SupportSelectData> supporter;
    // Placed after the deck check, so that the gold popup is not opened for a start that an empty
    // deck would stop anyway. CheckSupport has already opened that popup when it returns false, so
    // no alarm is added.
    if (!CheckSupport(mode, supporter)) return StartFailed();

    // The entry item stays chosen until a start has gone through, so that a second attempt takes it again.
    const Shared<CS_RewardData> item = PlayerDungeonData::Instance().LAST_SELECTED_REQ_ITEM;
    if (mode == eBattleMode::ZuriredirDungeon && item) {
        // The answer arrives later through the callback, so the lambda holds the mode, the
        // supporter and the item by value; they have to outlive this call. The returned flag tells
        // whether a question was put to the player at all.
        const bool asked = player.CheckEnoughReward(item,
                                                    Bind(this,
                                                         [this, mode, supporter, item](int button) {
                                                             if (button != kYes) return StartFailed();
                                                             StartStage(mode, supporter, item->reward_type);
                                                         }),
                                                    ePointMixDisableContents::WorldDungeonEnter, false);
        // With no question asked, no answer will follow, so the failure is handled here.
        if (!asked) {
            StartFailed();
            AlarmManager::Instance().Show("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
        }
        return;
    }
    // Reached by starts that use no entry item, which is what the None type tells StartStage.
    StartStage(mode, supporter, eREWARD_TYPE::None);
}

// The common last step for starts with and without an entry item. It only sends the request;
// OnWorldDungeonStartCallback deals with the result.
void UIPageSupportSupporterList::StartStage(eBattleMode mode, Shared<CS_SupportSelectData> supporter,
                                            eREWARD_TYPE req_item_type) {
    BattleData::Instance().WorldDungeonStageStart(mode, mDungeonIDN, mStageIDX, mStageDifficulty,
                                                  mPage_Support->DeckView()->NowSelectDeck(), supporter, req_item_type,
                                                  Bind(this, &UIPageSupportSupporterList::OnWorldDungeonStartCallback));
}

void UIPageSupportSupporterList::OnWorldDungeonStartCallback(eWorldDungeonStageStartAckResult result) {
    using enum eWorldDungeonStageStartAckResult;
    if (result == Success) {
        // Cleared only on success. The repeat flag is left as it is here, so the battle page can
        // still find it raised.
        PlayerDungeonData::Instance().LAST_SELECTED_REQ_ITEM = nullptr;
        GameMain::Instance().LoadPage("PAGE_Battle");
        return;
    }
    // The chosen entry item is kept for another attempt, while the repeat flag is dropped. The
    // alarm's text key is derived from the result.
    StartFailed();
    AlarmManager::Instance().Show(BattleData::WorldDungeonStartRefusalKey(result));
}

// The event dungeon

void UIPageSupportSupporterList::OnEventDungeonCheckCallback(int button) {
    if (button != kYes) return;
    const Shared<SaveUserData::DeckData> saved = SaveData::Instance().GetEventDungeonSelected();
    // The deck comes from the saved event selection rather than the deck view. A card_idn of 0 is
    // an empty slot, so a list of zeros counts as no deck.
    if (!saved || !saved->card_idns.Exists([](int card_idn) { return card_idn != 0; })) {
        AlarmManager::Instance().Show("PAGE_EventDungeon_BattleDeckCardCount_Alarm");
        return;
    }
    // Drops the empty slots before the list is checked and sent: 0, 101, 0, 205 becomes 101, 205.
    saved->card_idns.RemoveAll([](int card_idn) { return card_idn == 0; });
    Shared<CS_SupportSelectData> supporter;
    // Refusals here simply return, because OnClickBattleLoopStart turns this mode away before
    // raising the repeat flag.
    if (!CheckSupport(eBattleMode::EventDungeon, supporter)) return;
    if (!PlayerEventDungeonData::Instance().IsAvailableDeck(mDungeonIDN, saved->card_idns)) return;
    BattleData::Instance().EventDungeonStageStart(mDungeonIDN, saved->card_idns, supporter,
                                                  Bind(this, &UIPageSupportSupporterList::OnEventDungeonStartCallback));
}

void UIPageSupportSupporterList::OnEventDungeonStartCallback(bool success) {
    // On failure this page stays open and the player can try again.
    if (success) GameMain::Instance().LoadPage("PAGE_Battle");
}

// The second soul tower

void UIPageSupportSupporterList::StartSoulTower2() {
    PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
    const auto floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(mDungeonIDN);
    if (!towers.Play_2_Data() || !floor) return;
    // Asked before the deck is looked at, so a shortage of TP ends the start first.
    if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::TP, floor->UseTP, {},
                                                 ePointMixDisableContents::SoultowerEnter))
        return;
    // With no selection stored the list is empty and falls into the empty deck alarm below.
    const List<int> deck = OrEmpty(towers.LAST_SELECTED_TOWER_2_CARDIDNS);
    if (!deck.Exists([](int card_idn) { return card_idn > 0; })) {
        AlarmManager::Instance().Show("PAGE_Support_DeckEmpty");
        return;
    }
    // The first card that breaks the floor's condition stops the start. IsAvailableCard fills in
    // the name of the condition, which becomes part of the alarm's key, and a value for its text:
    // a condition named X gives "PAGE_SoulTower_Tower2_Condition_X_Alarm".
    for (const int card_idn : deck) {
        if (card_idn <= 0) continue;
        std::string condition;
        std::string value;
        if (floor->IsAvailableCard(card_idn, true, condition, value)) continue;
        AlarmManager::Instance().Show(Format("PAGE_SoulTower_Tower2_Condition_{0}_Alarm", condition), value);
        return;
    }
    Shared<CS_SupportSelectData> supporter;
    // Only the floor and the supporter are handed over; the cards checked above stay in
    // LAST_SELECTED_TOWER_2_CARDIDNS.
    if (CheckSupport(eBattleMode::SoulTower2, supporter)) towers.SoulTower_2_Start(mDungeonIDN, supporter);
}

// The guild crack boss

void UIPageSupportSupporterList::StartGuildCrackBoss() {
    const uint8_t deck = mPage_Support->DeckView()->NowSelectDeck();
    if (PlayerCardData::Instance().IsDeckEmpty(deck)) {
        AlarmManager::Instance().Show("PAGE_Support_DeckEmpty");
        return;
    }
    PlayerGuildData& guild = PlayerGuildData::Instance();
    const DateTime now = HalvTime::REAL_TIME();
    // One alarm covers every reason the boss cannot be fought: no configuration, no running
    // battle, an end time already reached, or a raid that is missing or finished.
    const auto finished = [] { AlarmManager::Instance().Show("PAGE_RaidLobby_GuildCrackBoss_AlreadyFinished"); };
    if (!guild.CrackBossConfig()) return finished();
    const auto battle = guild.BattleInfoList().Find([](const Shared<CS_GuildBattleData>& each) {
        return each->battle_type == eGuildBattleType::GuildCrackBossRaid;
    });
    // The end time itself is already too late, since an end equal to now is refused.
    if (!battle || !battle->crack_boss_data || battle->crack_boss_data->end_time <= now) return finished();
    const auto raid = guild.CrackBossInfoList().Find(
        [&](const Shared<CS_GuildCrackBossRaidInfo>& each) { return each->raid_idn == mDungeonIDN; });
    // MinValue stands for a boss not finished yet; any other time means the raid is over.
    if (!raid || raid->boss_finished_time != DateTime::MinValue()) return finished();

    int daily_max = 0;
    int daily_count = 0;
    Shared<CS_RewardData> item;
    // True means a free entry is left, so no item is used. Otherwise the item filled in here is
    // what the entry costs, and a null item means there is no way in today.
    if (guild.CheckCrackBossEnter(mDungeonIDN, daily_max, daily_count, item))
        return _StartGuildCrackBoss(eREWARD_TYPE::None);
    if (!item) {
        AlarmManager::Instance().Show("PAGE_RaidLobby_NotEnoughEnterAlarmParty");
        return;
    }
    // Spending the item needs the player's consent, so the start continues in the callback. The
    // item is captured by value because this method has returned by then.
    POPUP_Message::OpenNoYesPopup(true, GlobalData::GetLocalizeText("PAGE_RaidLobby_NotEnoughRequireConfirmParty"),
                                  item, Bind(this, [this, item](int button) {
                                      if (button != kYes) return;
                                      PlayerData& player = PlayerData::Instance();
                                      // Counted after the answer rather than before the question.
                                      // With 2 needed and 2 held the start goes ahead; with 1
                                      // held, CheckEnoughReward may put a second question, and
                                      // only a confirmed answer to it leads on.
                                      if (player.GetHaveItemCount(item) >= item->reward_count)
                                          return _StartGuildCrackBoss(item->reward_type);
                                      const bool asked =
                                          player.CheckEnoughReward(item,
                                                                   Bind(this,
                                                                        [this, item](int confirmed) {
                                                                            if (confirmed == 1)
                                                                                _StartGuildCrackBoss(item->reward_type);
                                                                        }),
                                                                   ePointMixDisableContents::RaidCrackBossEnter, false);
                                      // When no second question could be put, the player is told
                                      // that the entry cannot be paid.
                                      if (!asked)
                                          AlarmManager::Instance().Show("PAGE_RaidLobby_NotEnoughEnterAlarmParty");
                                  }));
}

// Both the free and the paid path end here, so the supporter is settled only after the entry cost
// is agreed. A mercenary the player cannot afford stops the start before anything is sent.
void UIPageSupportSupporterList::_StartGuildCrackBoss(eREWARD_TYPE req_item_type) {
    Shared<CS_SupportSelectData> supporter;
    if (!CheckSupport(eBattleMode::RaidGuildCrackBoss, supporter)) return;
    PlayerGuildData::Instance().StartGuildCrackBoss(mDungeonIDN, mPage_Support->DeckView()->NowSelectDeck(),
                                                    req_item_type, supporter);
}

}  // namespace zqd
