#pragma once

#include <optional>
#include <string>
#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/arena_enums.h"
#include "net/packets/arena_lab_enums.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "player/content_server_listener.h"
#include "player/record_lists.h"

namespace zqd {

class CardPickerRowRole;
class PopupBase;
struct CardPairDataInfo;
struct EquipmentPairDataInfo;

// The two league modes and the way into them: the arena, played with the player's own cards, and the arena lab, played
// with what the season lends.
class PlayerArenaData : public PlayerDataSingleton<PlayerArenaData>, public ContentServerListener {
public:
    ZQD_NESTED_ENUM(eArenaLabStep, int32_t, None, Enter, Ready, InBattle);

    void Init() override;
    void SetupFromLogin(const G2C_AccountLoginAck& packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}

    // Entry

    void LoadArena();
    // Opens the choice of mode, where there is one.
    void LoadPortal();
    // With `from_arenalab`, a lab that cannot be opened leads back to the lobby.
    void OnArenaPortalSelected(ePORTAL_CONTENS content_type, bool from_arenalab);
    const SharedRecords<CS_PortalData>& ArenaPortalList() const { return mArenaPortalList; }
    void UpdateAreanPortal(const SharedRecords<CS_PortalData>& list);

    // The arena

    const Shared<CS_ArenaConfig>& ArenaConfig() const { return mArenaConfig; }
    const Shared<CS_ArenaPlayerInfo>& ArenaPlayerInfo() const { return mArenaPlayerInfo; }
    const Shared<CS_ArenaSeasonFinishInfo>& ArenaSeasonFinishInfo() const { return mArenaSeasonFinishInfo; }
    const std::string& ArenaCloseMessage() const { return mArenaCloseMessage; }
    int BatchCount() const { return mBatchCount; }
    bool HasFlag(eArenaFlag flag) const { return HasAnyFlag(mArenaFlags, flag); }
    bool IsArenaClosed() const { return HasFlag(eArenaFlag::Closed) || !mArenaPlayerInfo; }
    // The record is missing or its season is over.
    bool NeedUpdate() const;
    void UpdateArenaInfo(const G2C_ArenaInfoGetAck& packet);
    void UpdateFromBattleFinished(const CS2C_ArenaBattleFinishedNotify& packet);
    void ClearFromBattle();

    DateTime LastArenaUserUpdateTime() const { return mLastArenaUserUpdateTime; }
    // Whether the ranking may be fetched again.
    bool IsUserUpdateTimeEnable(bool is_auto) const;
    Shared<CS_ArenaUserPage> GetUserListPage(int page) const;
    void UpdateUserList(const Shared<CS_ArenaUserPage>& page_user, const Shared<_P_ArenaUserListMyData>& my_data);
    void UserListPageClear() { mArenaUserPageCached.Clear(); }

    void UpdateRewardInfo(const SharedRecords<CS_ArenaRewardInfo>& list);
    Shared<CS_ArenaRewardInfo> GetRewardInfo(eARENA_LEAGUE_TIER tier, uint8_t division) const;
    // A lower division has a larger number. Both are 0 for a tier without rewards.
    uint8_t GetRewardInfoLowerDivision(eARENA_LEAGUE_TIER tier) const;
    uint8_t GetRewardInfoHigherDivision(eARENA_LEAGUE_TIER tier) const;

    // The lab's season and round

    const Shared<CS_ArenaLabSeasonData>& ArenaLab_season_data() const { return mArenaLab_season_data; }
    const Shared<CS_ArenaLabRoundData>& ArenaLab_round_data() const { return mArenaLab_round_data; }
    const Shared<CS_ArenaLabPlayRoundData>& ArenaLab_play_round_data() const { return mArenaLab_play_round_data; }
    const Shared<CS_ArenaLabPlayRoundData>& ArenaLab_play_round_data_prev() const {
        return mArenaLab_play_round_data_prev;
    }
    const Shared<CS_ArenaLabPlayData>& ArenaLab_play_data() const { return mArenaLab_play_data; }
    const SharedRecords<CS_ArenaLabRoundDataTime>& ArenaLab_round_time_list() const {
        return mArenaLab_round_time_list;
    }
    DateTime TempArenaLabNextOpenTime() const { return mTempArenaLabNextOpenTime; }
    eArenaLabStep CheckArenaLabStep() const;
    bool IsFreeEnterArenaLab() const;
    void UpdateArenaLabData(const G2C_ArenaLabDataGetAck& packet);
    void ArenaLabEnter(const G2C_ArenaLabEnterAck& packet);
    void UpdateArenaLabFromBattleEnter();
    void UpdateArenaLabFromBattleFinished(const CS2C_ArenaLabBattleFinishedNotify& packet);
    // A round's reward was collected.
    void ArenaLabStopBattleAck(bool is_prev_round);
    void ArenaLabOpenTimeUpdate(const Shared<_P_CheckUpdateData_ArenaLabOpenTime>& open_time);
    // Explains a refusal. All but a vote too many lead back to the lobby.
    static void ArenaLabResultMessage(eArenaLabResultType result);

    const Shared<CS_ArenaLabUserRanking>& ArenaLabMyRanking() const { return mArenaLabMyRanking; }
    DateTime LastArenaLabUserUpdateTime() const { return mLastArenaLabUserUpdateTime; }
    Shared<CS_ArenaLabUserPage> ArenaLabGetUserListPage(int page) const;
    void UpdateArenaLabUserList(const Shared<CS_ArenaLabUserPage>& page_user,
                                const Shared<_P_ArenaLabMyRanking>& my_data);

    // The lab's deck

    SharedRecords<CardPairDataInfo> GetArenaLabOfferCardPairDataList();
    SharedRecords<EquipmentPairDataInfo> GetArenaLabOfferEquipmentPairDataList(
        const std::optional<List<eEQUIP_SOCKET_TYPE>>& socket_types = {});
    Shared<CardPairDataInfo> GetArenaLabOfferCardPairData(int card_idn);
    Shared<EquipmentPairDataInfo> GetArenaLabOfferEquipPairData(int equipment_idn);
    bool IsBan(int card_idn) const;
    bool IsEnablePutOnDeck(int card_idn);
    SharedRecords<CS_ArenaLabPlayCardData> GetArenaLabPlayCards() const;
    void AddArenaLabOfferCard(const Shared<CS_CardData>& card, uint8_t deck_group_idx, uint8_t deck_idx);
    void RemoveArenalLabOfferCard(uint8_t deck_group_idx, uint8_t deck_idx);
    void ClearArenaLabPlayCards();
    // Both forms share their lists of jewels.
    static Shared<CS_ArenaLabPlayCardData> ArenaLabCSCardToPlayCard(const Shared<CS_CardData>& card,
                                                                    uint8_t deck_group_idx, uint8_t deck_idx);
    Shared<CS_CardData> ArenaLabPlayCardToCSCard(const Shared<CS_ArenaLabPlayCardData>& play_card);
    int ArenaLab_PointCardGradePoint(int card_idn) const;
    int ArenaLab_PointCardCalculateGradePoint(const SharedRecords<CS_ArenaLabPlayCardData>& cards) const;
    // Fills empty sockets and jewel slots from the best that is offered.
    void SetEmptySlotToEquipRandomEquipment(const Shared<CS_ArenaLabPlayCardData>& play_card);

    // The lab's vote on which cards to ban

    const SharedRecords<CS_ArenaLabBanCardVoteData>& ArenaLab_ban_vote_list() const { return mArenaLab_ban_vote_list; }
    void OpenPopupVoteBanCard();
    void DelegateVoteCheckCallback(CardPickerRowRole& row) const;
    // Casts, withdraws or moves a vote, after asking.
    void DelegateVoteSelectCallback(Ref<PopupBase> picker, CardPickerRowRole& row);
    bool IsEnableVoteBanCard() const;
    void UpdateArenaLabBanVote(int card_idn, int vote_count);

    // The record and the ranking have to be fetched anew.
    bool NeedServerCacheReset = false;
    // Of the battle in progress; 0 without one.
    int64_t BattleKey = 0;

private:
    void RequestArenaLabData();
    void G2C_ArenaPortalListGetAckHandler(const G2C_ArenaPortalListGetAck& packet);
    void G2C_ArenaLabDataGetAckHandler(const G2C_ArenaLabDataGetAck& packet);
    List<uint8_t> SortedDivisions(eARENA_LEAGUE_TIER tier) const;

    void SetupFromLoginArenaLab();
    Shared<CS_CardEquipOfferData> ArenaLabOffer() const;
    void DropCardsNotOffered();
    Shared<EquipmentPairDataInfo> DrawTopGrade(eEQUIP_SOCKET_TYPE socket);
    void FillJewels(CS_CardBaseOfferData_Equip& equipment);

    bool HasVotedFor(int card_idn) const;
    void SendBanVote(int ban_card_idn, int cancel_card_idn);
    void G2C_ArenaLabBanCardVoteAckHandler(const G2C_ArenaLabBanCardVoteAck& packet);

    Shared<CS_ArenaPlayerInfo> mArenaPlayerInfo;
    eArenaFlag mArenaFlags = eArenaFlag::None;
    Shared<CS_ArenaSeasonFinishInfo> mArenaSeasonFinishInfo;
    std::string mArenaCloseMessage;
    Records<CS_ArenaUserPage> mArenaUserPageCached;
    Records<CS_ArenaRewardInfo> mArenaRewardCached;
    DateTime mLastArenaUserUpdateTime;
    int mBatchCount = 0;
    Shared<CS_ArenaConfig> mArenaConfig;
    SharedRecords<CS_PortalData> mArenaPortalList;
    bool mTmpFromArenaLab = false;

    Shared<CS_ArenaLabSeasonData> mArenaLab_season_data;
    Shared<CS_ArenaLabRoundData> mArenaLab_round_data;
    Shared<CS_ArenaLabPlayRoundData> mArenaLab_play_round_data;
    Shared<CS_ArenaLabPlayRoundData> mArenaLab_play_round_data_prev;
    Shared<CS_ArenaLabPlayData> mArenaLab_play_data;
    SharedRecords<CS_ArenaLabBanCardVoteData> mArenaLab_ban_vote_list;
    SharedRecords<CardPairDataInfo> mArenaLab_CachedOfferCardList;
    SharedRecords<EquipmentPairDataInfo> mArenaLab_CachedOfferEquipList;
    Shared<CS_ArenaLabUserRanking> mArenaLabMyRanking;
    Records<CS_ArenaLabUserPage> mArenaLabUserPageCached;
    SharedRecords<CS_ArenaLabRoundDataTime> mArenaLab_round_time_list;
    DateTime mTempArenaLabNextOpenTime;
    DateTime mLastArenaLabUserUpdateTime;
    // The picker from which the pending vote was sent.
    Ref<PopupBase> mQuickSelectionPopup;
};

}  // namespace zqd
