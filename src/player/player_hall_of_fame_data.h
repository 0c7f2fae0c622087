/*
 * Collects the hall of fame rankings page by page, each in a Ranking with the player's own entry,
 * the rows and the number of the last row. The ranking updates hand their pages to
 * Ranking::Update, which starts again on a reset and otherwise appends only what is new. Guild
 * details are kept apart, in a map by guild_idx. Login calls ClearAll, which drops these details
 * and the entries of the rankings other than the arena lab's.
 */
#pragma once

#include <map>

#include "base/date_time.h"
#include "base/enum.h"
#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"

namespace zqd {

// The tabs of the hall of fame.
ZQD_ENUM(eHallOfFameContents, int32_t, None, Arena, Duel, SoulTower, Guild, ArenaLab);

// The pages of the five rankings fetched so far, and the guilds that were looked at.
class PlayerHallOfFameData : public PlayerDataSingleton<PlayerHallOfFameData> {
public:
    using ArenaInfo = CS_HallOfFame_ArenaUserInfo;
    using ArenaLabInfo = CS_HallOfFame_ArenaLabUserInfo;
    using DuelInfo = CS_HallOfFame_DuelUserInfo;
    using SoulTowerInfo = CS_HallOfFame_SoulTowerUserInfo;
    using GuildInfo = CS_HallOfFame_UserGuildInfo;

    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck&) override { ClearAll(); }
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}
    // Leaves each last_row as it is. With last_row at 49, a page ending at row 49 is afterwards
    // held only if it comes as a reset.
    void ClearAll();

    const Shared<ArenaInfo>& MyArena() const { return mArena.mine; }
    const SharedRecords<ArenaInfo>& ArenaList() const { return mArena.list; }
    int LastArenaRow() const { return mArena.last_row; }
    const SharedRecords<ArenaLabInfo>& ArenaLabList() const { return mArenaLab.list; }
    int LastArenaLabRow() const { return mArenaLab.last_row; }
    const Shared<DuelInfo>& MyDuel() const { return mDuel.mine; }
    const SharedRecords<DuelInfo>& DuelList() const { return mDuel.list; }
    int LastDuelRow() const { return mDuel.last_row; }
    const Shared<SoulTowerInfo>& MySoultower() const { return mSoultower.mine; }
    const SharedRecords<SoulTowerInfo>& Soultower() const { return mSoultower.list; }
    int LastLastSoulTowerRow() const { return mSoultower.last_row; }
    const Shared<GuildInfo>& MyGuild() const { return mGuild.mine; }
    const SharedRecords<GuildInfo>& GuildList() const { return mGuild.list; }
    int LastGuildRow() const { return mGuild.last_row; }

    // A reset starts the list again; any other page is appended unless it is held already.
    void UpdateArenaData(Shared<ArenaInfo> myInfo, SharedRecords<ArenaInfo> info_list, int last_row, bool reset);
    // Brings neither an own entry nor a reset, so this list can only grow and its own entry stays
    // null.
    void UpdateArenaLabData(SharedRecords<ArenaLabInfo> info_list, int last_row);
    void UpdateDuelData(Shared<DuelInfo> myInfo, SharedRecords<DuelInfo> info_list, int last_row, bool reset);
    void UpdateSoultowerData(Shared<SoulTowerInfo> myInfo, SharedRecords<SoulTowerInfo> info_list, int last_row,
                             bool reset);
    void UpdateGuildData(Shared<GuildInfo> myInfo, SharedRecords<GuildInfo> info_list, int last_row, bool reset);

    // A reply without guild_data is ignored. One for a guild already held replaces both parts of
    // its detail.
    void UpdateGuildDetailInfo(const G2C_GuildShortInfoGetAck& packet);
    bool IsExistGuildDetailInfo(int64_t guild_idx) const { return mGuildDetailInfo.contains(guild_idx); }
    Shared<CS_GuildListData> GetGuildDetailInfo(int64_t guild_idx) const;
    // Null for a guild that is not held, and also when its reply carried no user list.
    SharedRecords<CS_Guild_User> GetGuildUserInfo(int64_t guild_idx) const;

    eHallOfFameContents LastContents() const { return mLastContents; }
    void SetLastContents(eHallOfFameContents contents) { mLastContents = contents; }

    // When the server last worked each ranking out.
    DateTime m_LastArenaUpdate;
    // Like the other update times here, it is public and none of the class's methods reads or sets
    // it; ClearAll leaves it too.
    DateTime m_LastArenaLabUpdate;
    DateTime m_LastDuelUpdate;
    DateTime m_LastSoulTowerUpdate;
    DateTime m_LastGuildUpdate;

private:
    template <class Info>
    struct Ranking {
        // The own entry is taken only on a reset; an appended page leaves mine unchanged. With
        // last_row at 49, a page ending at 99 is appended and moves last_row to 99, and a repeat
        // of it is then ignored. A reset holds the given list itself, so later pages are appended
        // to that same list.
        void Update(Shared<Info> own_entry, SharedRecords<Info> page, int page_last_row, bool reset);
        void DropEntries();
        bool IsFirstRowOfNothingHeld(const List<Shared<Info>>& page) const;

        Shared<Info> mine;
        // Null until a page arrives, and again after DropEntries.
        SharedRecords<Info> list;
        int last_row = 0;
    };

    // Both parts come from one reply. In a stored detail guild is not null, while members may be.
    struct GuildDetail {
        Shared<CS_GuildListData> guild;
        SharedRecords<CS_Guild_User> members;
    };

    Ranking<ArenaInfo> mArena;
    Ranking<ArenaLabInfo> mArenaLab;
    Ranking<DuelInfo> mDuel;
    Ranking<SoulTowerInfo> mSoultower;
    Ranking<GuildInfo> mGuild;
    std::map<int64_t, GuildDetail> mGuildDetailInfo;
    eHallOfFameContents mLastContents = eHallOfFameContents::None;
};

}  // namespace zqd
