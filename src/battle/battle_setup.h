#pragma once

#include <string>

#include "base/shared.h"
#include "battle/battle_types.h"
#include "net/packets/config_enums.h"
#include "net/packets/dungeon_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

class Battle;
class CardDeck;

// The deck that a player brings to a battle against monsters.
struct Party {
    uint8_t deck_idx = 0;
    List<Shared<CS_CardData>> cards;
    List<Shared<CS_SupportCardData>> support_cards;
    int key_card_idn = 0;
    SharedList<Shared<CS_DeckBuffFuctionData>> deck_buffs;
};

// A stage of several steps: in a dungeon, an event dungeon or the second tower, whose floor is `dungeon_idn`.
struct DungeonBattleSetup {
    eBattleMode mode = eBattleMode::WorldDungeon;
    int dungeon_idn = 0;
    uint8_t stage_idx = 0;
    eDUNGEON_DIFFICULTY difficulty = eDUNGEON_DIFFICULTY::None;
    int step_max = 1;
    Party party;
    List<Shared<CS_MonsterCardData>> monsters;
    eBattleFlags battle_flags = eBattleFlags::None;
    List<int> theme_skills;
};

// Builds the battle of each mode from the server's records. It knows nothing of the player's state, so
// a server builds the same battle with it. Records that make no battle, such as an unknown card or a
// side without cards, throw.
class BattleSetup {
public:
    BattleSetup(Shared<CS_BattleConfig> config, eGameConfigFlag game_flags, bool is_server = false)
        : mConfig(std::move(config)), mGameFlags(game_flags), mIsServer(is_server) {}

    void ApplyRules(Battle& battle) const;
    void GiveUseItems(CardDeck& deck, const SharedList<Shared<CS_UseItemData>>& items) const;

    Shared<Battle> Prolog(const List<Shared<CS_CardBaseData>>& own_cards,
                          const List<Shared<CS_CardBaseData>>& enemy_cards) const;
    Shared<Battle> Duel(const std::string& nickname, const Party& party, const CS_DuelUser& enemy,
                        eBattleFlags flags) const;
    Shared<Battle> Duel2(const std::string& nickname, const std::string& enemy_name,
                         const _P_Duel2BattleStartData& start) const;
    // A clone has the own cards and the enemy record's items.
    Shared<Battle> Arena(int64_t battle_key, const CS_ArenaBattleUser& self, const Shared<CS_ArenaBattleUser>& enemy,
                         bool is_clone, eBattleFlags flags) const;
    Shared<Battle> PvP(int64_t battle_key, const CS_PvPBattleUser& self, const CS_PvPBattleUser& enemy,
                       eBattleFlags flags) const;
    Shared<Battle> ArenaLab(int64_t battle_key, const CS_ArenaLabBattleUser& self, const CS_ArenaLabBattleUser& enemy,
                            const List<int>& theme_skills, const List<std::string>& self_penalty_skills,
                            const List<std::string>& enemy_penalty_skills, eBattleFlags flags) const;
    // The floor gives the board and the screen effect.
    Shared<Battle> SoulTower(int64_t tower_key, int floor, const Party& party,
                             const List<Shared<CS_MonsterCardData>>& monsters, eBattleFlags flags) const;
    Shared<Battle> Raid(const P_RaidRoomEnterData& room, int64_t own_player_idx,
                        const List<Shared<CS_RaidPlayerCardData>>& player_cards,
                        const List<Shared<CS_RaidMonsterCardData>>& monsters, int play_timeout,
                        eBattleFlags flags) const;
    Shared<Battle> CrackBoss(int64_t raid_key, int raid_idn, const Party& party,
                             const _P_RaidGuildCrackBossBattleInfoData& info, const SC_RGCB_SYNC_BATTLE_DATA& state,
                             const List<int>& ignored_enemy_skills) const;
    Shared<Battle> Dungeon(const DungeonBattleSetup& stage) const;

    // The boss of one phase with its escort, as wounded as the guild has left them. Cards that the card table or the
    // server's states lack are left out; a phase that the raid lacks throws.
    static Shared<CardDeck> CrackBossDeck(int raid_idn, const SC_RGCB_SYNC_BATTLE_DATA& state,
                                          const List<int>& ignored_skills);
    static Shared<CardDeck> CrackBossDeck(int raid_idn, int phase, const SC_RGCB_SYNC_BATTLE_DATA& state,
                                          const List<int>& ignored_skills);

    template <class Monster>
    static int HighestStep(const List<Shared<Monster>>& monsters) {
        int highest = 0;
        for (const auto& monster : monsters) highest = std::max(highest, monster->stage_step);
        return highest;
    }

private:
    using Decks = List<Shared<CardDeck>>;

    Shared<Battle> Versus(eBattleMode mode, eBattleFlags flags, int64_t battle_key, const Decks& own,
                          const Decks& enemy, const List<int>& theme_skills = {}) const;

    Shared<CS_BattleConfig> mConfig;
    eGameConfigFlag mGameFlags;
    bool mIsServer;
};

}  // namespace zqd
