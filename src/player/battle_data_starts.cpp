/*
 * Asks the server to start world and event dungeon stages and sets up the battle once it agrees. A
 * start keeps the caller's callback in a member and sends its request; the ack handler takes the
 * callback out, builds the battle and then reports the outcome. TakeSupporter records the support
 * type of the battle being started, and later starts read it to send the player to choose a
 * supporter instead of asking the server. Separately, one raid or guild boss prepare packet is
 * held until a battle mode is known, then sent or dropped.
 */
#include "player/battle_data.h"

#include "battle/battle.h"
#include "battle/battle_setup.h"
#include "client/network.h"
#include "net/packets/battle_card.h"
#include "net/packets/dungeon.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/reward.h"
#include "player/content_entry.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_flows.h"
#include "player/player_use_item_data.h"
#include "qjlib/qjx_text.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/shell.h"

namespace zqd {
namespace {

// NE and CN judge by the AutoBattle client dialogue in the save data, other regions by the
// BasicGuide forced dialogue. On either path a dialogue that is still reported means not taught.
bool IsAutoPlayTaught() {
    if (GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN})) {
        return !SaveData::Instance().ExistClientDialogue(eClientDialogueType::AutoBattle);
    }
    return !PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide);
}

// Takes away the automatic and the looped play that the player has not earned on this stage.
eBattleFlags GateFlags(eBattleFlags flags, const Shared<CS_WorldDungeonStageData>& stage, bool has_supporter) {
    const CS_WorldDungeonConfig& config = *PlayerDungeonData::Instance().DungeonConfig();
    // A stage without data counts as not cleared and as having no stars, so it gets the strictest
    // gating.
    const bool is_cleared = stage && stage->is_complete;
    const bool allows_auto = IsAutoPlayTaught() && !HasAnyFlag(flags, eBattleFlags::CannotAuto) &&
                             (is_cleared || !config.HasFlag(eDungeonConfigHasFlag::AutoUnlockWhenStageClear));
    const int stars = stage ? stage->result_star : 0;
    // One star is the least in any case. With a maximum of 3, a stage at 2 stars passes only if
    // the config lacks LoopUnlockWhenStageStarMax; at 3 it passes either way.
    const bool has_stars = stars >= 1 && (stars >= config.dungeon_result_star_max ||
                                          !config.HasFlag(eDungeonConfigHasFlag::LoopUnlockWhenStageStarMax));
    // The gate only tightens: CannotAuto is added but not lifted, and CanLoop is cleared but not
    // granted, so what the server withheld stays withheld. Looping needs automatic play, hence
    // losing the one loses the other.
    if (!allows_auto) flags |= eBattleFlags::CannotAuto;
    if (!allows_auto || !has_stars || has_supporter) flags &= ~eBattleFlags::CanLoop;
    return flags;
}

int TimeLimitOf(const CS_EventDungeonData& dungeon) {
    using enum eEVENTDUNGEON_WIN_CONDITION_TYPE;
    const auto conditions = PlayerEventDungeonData::Instance().WinConditionsOf(dungeon);
    // The order matters: a TimeOut condition wins over a TimeDefeat one when the dungeon has both.
    // With neither, the limit is 0.
    for (const auto type : {TimeOut, TimeDefeat}) {
        if (const auto limit = FirstWith(conditions, &CS_EventDungeonWinConditionData::condition_type, type))
            return limit->value;
    }
    return 0;
}

// None when the list knows neither the dungeon nor its main one.
std::optional<std::string> TitleOf(const CS_EventDungeonData& dungeon) {
    const PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
    if (const auto entry = dungeons.GetDungeonListData(dungeon.dungeon_idn)) return entry->dungeon_name;
    // Only a linked dungeon borrows its main one's name, with its own level added as a Roman
    // numeral: level 3 under a main dungeon called Tower becomes "Tower III".
    const auto main = dungeon.is_linked_dungeon ? dungeons.GetDungeonListData(dungeon.main_dungeon_idn) : nullptr;
    if (!main) return std::nullopt;
    return Format("{0} {1}", main->dungeon_name, QJX_Text::IntToRoman(dungeon.dungeon_level));
}

}  // namespace

void BattleData::WorldDungeonStageStart(eBattleMode battle_mode, int dungeon_idn, uint8_t stage_idx,
                                        eDUNGEON_DIFFICULTY difficulty, uint8_t deck_idx,
                                        const Shared<CS_RewardData>& req_item, delWorldDungeonStartCallback callback) {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // The selection is recorded before the support check, so it is already in place if the player
    // is sent to the support page.
    dungeons.LAST_SELECTED_DUNGEON_IDN = dungeon_idn;
    dungeons.LAST_SELECTED_STAGE_IDX = stage_idx;
    dungeons.LAST_SELECTED_DIFFICULTY = difficulty;
    // The last battle had a supporter, so one has to be chosen again. The callback runs at once,
    // nothing is sent, and mWorldDungeonStartCallback is left alone.
    if (LAST_DUNGEON_SUPPORT_TYPE != eSUPPORTER_TYPE::None)
        return callback(eWorldDungeonStageStartAckResult::ClientGotoSupport);
    WorldDungeonStageStart(battle_mode, dungeon_idn, stage_idx, difficulty, deck_idx, nullptr,
                           req_item ? req_item->reward_type : eREWARD_TYPE::None, std::move(callback));
}

void BattleData::WorldDungeonStageStart(eBattleMode battle_mode, int dungeon_idn, uint8_t stage_idx,
                                        eDUNGEON_DIFFICULTY difficulty, uint8_t deck_idx,
                                        const Shared<CS_SupportSelectData>& supporter, eREWARD_TYPE req_item_type,
                                        delWorldDungeonStartCallback callback) {
    // Stored before the request goes out, so that the ack handler finds it. There is one slot, so
    // a new start replaces a callback that still waits.
    mWorldDungeonStartCallback = std::move(callback);
    C2G_WorldDungeonStageStart request;
    request.battle_mode = battle_mode;
    request.dungeon_idn = dungeon_idn;
    request.stage_idx = stage_idx;
    request.difficulty = difficulty;
    request.battle_deck_idx = deck_idx;
    request.support_select = supporter;
    request.selected_req_item_type = req_item_type;
    Network::Instance().Ask(request, Bind(this, &BattleData::G2C_WorldDungeonStageStartAckHandler));
}

void BattleData::G2C_WorldDungeonStageStartAckHandler(const G2C_WorldDungeonStageStartAck& packet) {
    using enum eWorldDungeonStageStartAckResult;
    // The battle is built before the callback runs, so a caller told Success can rely on the setup
    // having worked. Any other result skips the setup and is passed on unchanged.
    const bool has_failed = packet.result == Success && !StartWorldDungeonBattle(packet);
    // Take empties the slot before the call, which lets the callback start another stage and store
    // its own callback.
    mWorldDungeonStartCallback.Take()(has_failed ? BattleDataError : packet.result);
}

std::string BattleData::WorldDungeonStartRefusalKey(eWorldDungeonStageStartAckResult result) {
    using enum eWorldDungeonStageStartAckResult;
    switch (result) {
        case StageLimitCount: return "POPUP_BattleResult_NotEnoughPlayCount";
        case BattleDataError: return "Battle_Error_BattleData";
        case SupportNotFound: return "PAGE_Support_SupportNotFound";
        case FriendNotFound: return "PAGE_Support_FriendNotFound";
        // The result's own name is tried as a text key, so a result whose text is stored under its
        // name needs no case here. Without such a text the general battle data error is shown.
        default: {
            std::string name = EnumName(result);
            return GlobalData::LocalizeTextContain(name) ? name : "Battle_Error_BattleData";
        }
    }
}

// Call this once for a battle being started: besides wrapping the card in a list, it sets the
// support type that the next start checks. A null card resets that type to None and gives a null
// list, not an empty one.
SharedRecords<CS_SupportCardData> BattleData::TakeSupporter(const Shared<CS_SupportCardData>& support_card) {
    LAST_DUNGEON_SUPPORT_TYPE = support_card ? support_card->support_type : eSUPPORTER_TYPE::None;
    return support_card ? ShareList<Shared<CS_SupportCardData>>({support_card}) : nullptr;
}

bool BattleData::StartWorldDungeonBattle(const G2C_WorldDungeonStageStartAck& packet) {
    if (!packet.ack_data) return false;
    const _P_WorldDungeonStageStartAck& start = *packet.ack_data;
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    const auto support_cards = TakeSupporter(start.support_card);
    if (start.support_card) dungeons.LAST_SELECTED_SUPPORT_IDN = start.support_card->card_idn;
    const auto stage = dungeons.GetStageData(packet.dungeon_idn, packet.stage_idx, packet.difficulty);
    // The stars held as the battle begins, or 0 when the stage has no data.
    dungeons.LAST_SELECTED_STAGE_STARS = stage ? stage->result_star : 0;

    const eBattleFlags flags = GateFlags(packet.battle_flags, stage, dungeons.LAST_SELECTED_SUPPORT_IDN != 0);
    return SetupWorldDungeonBattle(packet.battle_mode, packet.dungeon_idn, packet.stage_idx, packet.difficulty,
                                   start.step_max, start.deck_idx, support_cards, start.monster_card_list,
                                   PlayerUseItemData::Instance().UseItemBag(), flags, packet.selected_require_item);
}

void BattleData::EventDungeonStageStart(int dungeon_idn, const List<int>& deckList,
                                        const Shared<CS_SupportSelectData>& supporter,
                                        delEventDungeonStartCallback callback) {
    mEventDungeonStartCallback = std::move(callback);
    C2G_EventDungeonBattleStart request;
    request.dungeon_idn = dungeon_idn;
    request.sweep_count = 1;
    request.selected_card_idn_list = deckList;
    request.support_select = supporter;
    Network::Instance().Ask(request, Bind(this, &BattleData::G2C_EventDungeonBattleStartAckHandler));
}

// Starts an event dungeon again from within a battle. The request goes out directly only if the
// last battle had no supporter; otherwise the player has to pick one first.
void BattleData::EventDungeonStageStartFromBattle(int dungeon_idn, const List<int>& deckList,
                                                  delEventDungeonStartCallback callback) {
    PlayerEventDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = dungeon_idn;
    if (LAST_DUNGEON_SUPPORT_TYPE == eSUPPORTER_TYPE::None) {
        return EventDungeonStageStart(dungeon_idn, deckList, nullptr, std::move(callback));
    }
    // Set before the callback, which can then read where to go. The false tells it that no battle
    // was started.
    LAST_PAGE_ENTER_BATTLE = "PAGE_Support";
    callback(false);
}

void BattleData::G2C_EventDungeonBattleStartAckHandler(const G2C_EventDungeonBattleStartAck& packet) {
    using enum eEventDungeonStartResult;
    // Taken before the switch, so the slot is empty whichever way the result goes.
    const delEventDungeonStartCallback callback = mEventDungeonStartCallback.Take();
    switch (packet.result) {
        case Success: return callback(StartEventDungeonBattle(packet));
        case SupportNotFound:
        case FriendNotFound:
            PlayerFlows::Current().Toast(packet.result == SupportNotFound ? "PAGE_Support_SupportNotFound"
                                                                          : "PAGE_Support_FriendNotFound");
            return callback(false);
        case TimeNotAvailable:
        case GameItemNotEnough:
            // The cached event dungeons no longer match the server's answer, so they are dropped
            // before the page loads. This path ends in the page change, with the result as its
            // parameter, and does not run the callback.
            PlayerEventDungeonData::Instance().Clear();
            return Shell::Current().LoadPage("PAGE_EventDungeon", {packet.result});
    }
}

bool BattleData::StartEventDungeonBattle(const G2C_EventDungeonBattleStartAck& packet) {
    const auto dungeon = PlayerEventDungeonData::Instance().GetDungeonData(packet.dungoen_idn);
    const std::optional<std::string> title = dungeon ? TitleOf(*dungeon) : std::nullopt;
    // A title exists only if the dungeon does, so this one test covers both. Leaving here happens
    // before TakeSupporter, so the last support type is kept.
    if (!title || !packet.start_data) return false;

    const P_EventDungeonStartData& start = *packet.start_data;
    // The player's cards come from the selection in the save data, not from the packet.
    const auto cards = OwnedCards(SaveData::Instance().GetEventDungeonSelected()->card_idns);
    // TakeSupporter runs as an argument, so the support type is updated even when the setup then
    // fails.
    if (!SetupBattleEventDungeon(dungeon->dungeon_idn, title.value(), BattleSetup::HighestStep(start.monster_list),
                                 start.bg_image, start.board_image, start.sc_effect, cards,
                                 TakeSupporter(packet.support_card), start.monster_list, TimeLimitOf(*dungeon),
                                 packet.battle_flags, start.battle_event_data)) {
        return false;
    }
    // Only after a successful setup, since it works on the battle that the setup made.
    mBattle->SetContinueInfo(dungeon->continue_info, dungeon->continue_max);
    return true;
}

// Holds one packet for CheckBattleEnterPacket; a later call replaces it, and null clears it.
void BattleData::SetupBattleRaid_EnterPacket(Shared<VRL::Packet> prepare_packet) {
    mRaidBattleEnterPacket = std::move(prepare_packet);
}

void BattleData::CheckBattleEnterPacket(eBattleMode battle_mode) {
    // Emptied before the mode is looked at, so a packet is sent at most once. One that does not
    // fit the mode, such as a raid prepare when the mode is RaidGuildCrackBoss, is dropped and not
    // kept for later.
    const Shared<VRL::Packet> held = std::exchange(mRaidBattleEnterPacket, nullptr);
    if (const auto raid = As<C2G_RaidBattlePrepare>(held); raid && battle_mode == eBattleMode::Raid) {
        // The held packet may still be marked as a mere check; this clears the mark before it goes
        // out.
        raid->is_only_check = false;
        Network::Instance().SendPacket(*raid);
    } else if (const auto boss = As<C2G_GuildCrackBossPrepare>(held);
               boss && battle_mode == eBattleMode::RaidGuildCrackBoss) {
        Network::Instance().SendPacket(*boss);
    }
}

}  // namespace zqd
