#include "player/player_hall_of_fame_data.h"

#include "net/packets/guild.h"

namespace zqd {

template <class Info>
void PlayerHallOfFameData::Ranking<Info>::Update(Shared<Info> own_entry, SharedRecords<Info> page, int page_last_row,
                                                 bool reset) {
    if (reset) {
        *this = {std::move(own_entry), std::move(page), page_last_row};
    } else if (page && (page_last_row > last_row || IsFirstRowOfNothingHeld(*page))) {
        last_row = page_last_row;
        Ensured(list).AddRange(*page);
    }
}

// Rows count from 0: a list that holds nothing and has received no row takes a page ending at row 0 as new, where its
// one row would otherwise never be held.
template <class Info>
bool PlayerHallOfFameData::Ranking<Info>::IsFirstRowOfNothingHeld(const List<Shared<Info>>& page) const {
    return last_row == 0 && (!list || list->IsEmpty()) && !page.IsEmpty();
}

template <class Info>
void PlayerHallOfFameData::Ranking<Info>::DropEntries() {
    mine = nullptr;
    list = nullptr;
}

void PlayerHallOfFameData::ClearAll() {
    mArena.DropEntries();
    mDuel.DropEntries();
    mSoultower.DropEntries();
    mGuild.DropEntries();
    // The arena lab's list only grows: its replies never start it again, and a first page that is held already adds
    // nothing, so the page shows what it holds from before.
    mGuildDetailInfo.clear();
    mLastContents = eHallOfFameContents::None;
}

void PlayerHallOfFameData::UpdateArenaData(Shared<ArenaInfo> myInfo, SharedRecords<ArenaInfo> info_list, int last_row,
                                           bool reset) {
    mArena.Update(std::move(myInfo), std::move(info_list), last_row, reset);
}

void PlayerHallOfFameData::UpdateArenaLabData(SharedRecords<ArenaLabInfo> info_list, int last_row) {
    mArenaLab.Update(nullptr, std::move(info_list), last_row, false);
}

void PlayerHallOfFameData::UpdateDuelData(Shared<DuelInfo> myInfo, SharedRecords<DuelInfo> info_list, int last_row,
                                          bool reset) {
    mDuel.Update(std::move(myInfo), std::move(info_list), last_row, reset);
}

void PlayerHallOfFameData::UpdateSoultowerData(Shared<SoulTowerInfo> myInfo, SharedRecords<SoulTowerInfo> info_list,
                                               int last_row, bool reset) {
    mSoultower.Update(std::move(myInfo), std::move(info_list), last_row, reset);
}

void PlayerHallOfFameData::UpdateGuildData(Shared<GuildInfo> myInfo, SharedRecords<GuildInfo> info_list, int last_row,
                                           bool reset) {
    mGuild.Update(std::move(myInfo), std::move(info_list), last_row, reset);
}

void PlayerHallOfFameData::UpdateGuildDetailInfo(const G2C_GuildShortInfoGetAck& packet) {
    if (packet.guild_data) mGuildDetailInfo[packet.guild_data->guild_idx] = {packet.guild_data, packet.user_list};
}

Shared<CS_GuildListData> PlayerHallOfFameData::GetGuildDetailInfo(int64_t guild_idx) const {
    return IsExistGuildDetailInfo(guild_idx) ? mGuildDetailInfo.at(guild_idx).guild : nullptr;
}

SharedRecords<CS_Guild_User> PlayerHallOfFameData::GetGuildUserInfo(int64_t guild_idx) const {
    return IsExistGuildDetailInfo(guild_idx) ? mGuildDetailInfo.at(guild_idx).members : nullptr;
}

}  // namespace zqd
