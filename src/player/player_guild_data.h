/*
 * Keeps the client's picture of guilds in one singleton that the rest of the program reads through
 * getters and changes through methods fed with packet records. Rows are shared objects, so a row
 * returned by a find method is the one in the list, and writing to it changes what other readers
 * see. The guild's index, its record and its member list are separate state and may be filled at
 * different times, so code here must cope with a null record or a missing own member. Ranks join
 * the member list to the authority table, and the applicants feed a flag in the guild's flag set.
 * Starting a crack-boss battle runs over several callbacks, with its arguments kept in private
 * fields between them.
 */
#pragma once

#include <string>

#include "base/date_time.h"
#include "base/value.h"
#include "client/player_data_base.h"
#include "engine/math/color.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_battle_enums.h"
#include "net/packets/guild_enums.h"
#include "net/packets/reward_enums.h"
#include "player/record_lists.h"

namespace zqd {

// Forward declarations are enough because the popups appear here only inside Ref, which keeps
// their headers out of the many files that include this one.
class POPUP_Progress;
class PopupBase;

// All that the player knows of guilds: their own with its members, points, supporters and raids,
// and those that they may join.
class PlayerGuildData : public PlayerDataSingleton<PlayerGuildData> {
public:
    static constexpr char EVENT_IMAGE_PATH[] = "guildevent";

    // The last ranking of one kind fetched for a crack-boss raid.
    struct RGCB_RankContainer {
        // A container belongs to one pair of ranking type and raid, the same pair that
        // FindRGCBRanking takes, so two rankings of one raid need two containers. The remaining
        // fields keep their defaults until a ranking is stored.
        RGCB_RankContainer(eGameRankingType type, int raid) : rank_type(type), raid_idn(raid) {}

        eGameRankingType rank_type;
        int raid_idn;
        DateTime last_get_time;
        int total_ranker = 0;
        int in_ranker_value = 0;
        // A shared pointer to a list, not a list as in the Records members, so test it for null or
        // read it through OrEmpty.
        SharedRecords<CS_GameRankingDataBase> rank_list;
        Shared<CS_GameRankingDataBase> my_rank;
        int show_row = 10;
    };

    // Nothing to do: the member initializers give the state before login, and the two login
    // packets are handled by the overrides below.
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) override;
    // On leaving the guild. The configurations and the lists of other guilds stay.
    void ClearGuildData();

    // --- The pages ---
    void CheckLoadGuildPage(eGuildUITab tab = eGuildUITab::Lobby);
    // Fetches the guild and opens its page, or the waiting page; that page reports `result`.
    void LoadGuildPage(eGuildResult result, eGuildUserType last_user_type, eGuildUITab tab);
    // Callers with no rank to report leave out last_user_type, which then is the enum's zero
    // value, the same that mGuildLastUserType starts with.
    void ShowError(eGuildResult result, eGuildUserType last_user_type = {}) const;

    // --- The own guild ---
    const Shared<CS_GuildConfig>& GuildConfig() const { return mGuildConfig; }
    // Null while no guild has been fetched, even if CheckedGuildIdx is already known. Test it
    // before use, as IsGuildUserMax does.
    const Shared<CS_GuildData>& GuildData() const { return mGuildData; }
    // Known from the login on, before the guild is fetched; 0 for none.
    int64_t CheckedGuildIdx() const;
    // Tells the chat server of a change.
    void SetCheckedGuildIdx(int64_t checked_guild_idx);
    void UpdateCheckedGuildIdx();
    eGuildHasFlag GuildHasFlag() const { return mGuildHasFlag; }
    // Replaces the whole set instead of adding to it. Bits left out of `flags` are lost, among
    // them HasJoinWaitUsers, which UpdateHasGuildWaitUsers works out from the list of applicants.
    void SetGuildHasFlag(eGuildHasFlag flags) { mGuildHasFlag = flags; }
    // Given a mask of several flags, this asks for any one of them, not for all together.
    bool HasFlag(eGuildHasFlag flag) const { return HasAnyFlag(mGuildHasFlag, flag); }
    // The authority rows come along with the guild because CheckAuthority needs them to turn a
    // member's guild_user_type into rights.
    void UpdateGuildData(const Shared<CS_GuildData>& guild_data, const SharedRecords<CS_GuildAuthorityData>& auth_list);
    void UpdateGuildPoint(int point);
    void UpdateGuildLevel(int16_t level, int point);
    void UpdateMaxGuildUser(int count);
    void UpdateGuildJoinType(eGuildJoinType join_type);
    void UpdateGuildEmblem(const std::string& emblem);

    // --- Members and applicants (player_guild_data_members.cpp) ---
    const Records<CS_Guild_User>& GuildMemberList() const { return mGuildMemberList; }
    const Records<CS_GuildAuthorityData>& GuildAuthorityData() const { return mGuildAuthorityData; }
    // Null for an account that is not in the member list. Otherwise the row is shared with the
    // list, so a change made through it is a change to the member.
    Shared<CS_Guild_User> FindGuildUser(int64_t account_idx) const;
    bool IsGuildUserMax() const;
    // Whether the player's rank has any of them.
    bool CheckAuthority(eGuildAuthority authority) const;
    // Merges by account.
    void UpdateGuildMemberList(const SharedRecords<CS_Guild_User>& member_list);
    void UpdateMyUserType(eGuildUserType user_type);
    void SetGuildUserType(int64_t account_idx, eGuildUserType user_type);
    void ChangeGuildMaster(int64_t new_master_account_idx);
    void RemoveGuildMember(int64_t account_idx);
    const Records<CS_Guild_Wait_User>& GuildWaitUser() const { return mGuilWaitUser; }
    void UpdateGuildWaitUser(const SharedRecords<CS_Guild_Wait_User>& wait_user_list);
    // Works the flag out afresh from the list. It is public, so it can also be called after
    // RemoveWaitUser, which changes the list alone.
    void UpdateHasGuildWaitUsers();
    void ChangeWaitUserToMemberUser(int64_t account_idx);
    void RemoveWaitUser(int64_t account_idx);

    // --- Other guilds and the requests to join them (player_guild_data_members.cpp) ---
    const Records<CS_GuildListData>& GuildRecommendList() const { return mGuildRecommendList; }
    // Replaces the former recommendations outright. A null list counts as an empty one, so it
    // clears them.
    void UpdateRecommendGuildList(const SharedRecords<CS_GuildListData>& guilds) {
        mGuildRecommendList = OrEmpty(guilds);
    }
    void ClearRecommendGuildList() { mGuildRecommendList.Clear(); }
    // The last row that was recommended.
    int64_t GuildRecommendStackCount() const;
    // Kept apart from the recommendations, so a search does not disturb them. FindListedGuild
    // looks through both, the recommendations first.
    const Records<CS_GuildListData>& LastSearchGuildList() const { return mLastSearchGuildList; }
    void UpdateLastSearchGuildList(const SharedRecords<CS_GuildListData>& guilds) {
        mLastSearchGuildList = OrEmpty(guilds);
    }
    // Holds one row for each guild_idx: adding a guild that is already there replaces its row and
    // puts it last.
    const Records<CS_GuildListData>& JoinRequestList() const { return mJoinRequestList; }
    void AddJoinRequestGuildData(const Shared<CS_GuildListData>& guild_data);
    void RemoveJoinRequestList(int64_t guild_idx);
    void UpdateJoinRequestList(const SharedRecords<CS_GuildListData>& guild_list);
    bool IsExistJoinRequestGuild(int64_t guild_idx) const;
    // Applies the answer to a join request to the lists of guilds. `join_type` matters only when
    // the result is Success.
    void UpdateJoinRequest(int64_t guild_idx, eGuildJoinType join_type, eGuildResult result);

    // --- Skills ---
    const Records<CS_Guild_Skill>& GuildSkillList() const { return mGuildSkillList; }
    const Records<CS_Guild_SkillInfo>& GuildSkillInfoList() const { return mGuildSkillInfoList; }
    void UpdateGuildSkill(const SharedRecords<CS_Guild_Skill>& skills);
    void UpdateGuildSkill(const Shared<CS_Guild_Skill>& skill);
    void UpdateGuildSkillInfo(const SharedRecords<CS_Guild_SkillInfo>& infos);

    // --- Points and donations ---
    int GetPoint(eGUILD_POINT_TYPE point_type) const;
    void SetPoint(eGUILD_POINT_TYPE point_type, int value);
    void UpdateGuildPoints(const SharedRecords<CS_GuildPoint>& points);
    bool CheckPoint(const SharedRecords<CS_GuildPoint>& point_list) const;
    // The cost, in red when the guild cannot pay it.
    std::string GetPointDiffText(eGUILD_POINT_TYPE point_type, int cost_point, bool show_current, bool with_text) const;
    const Shared<CS_GuildDonationConfig>& DonationConfig() const { return mDonationConfig; }
    const Shared<CS_GuildDonationMileageValueData>& DonationMileageCurrentValue() const {
        return mDonationMileageCurrentValue;
    }
    bool CheckDonation(bool show_alarm) const;
    void UpdateDonation(int64_t account_idx, int add_guild_point, int update_guild_point, DateTime donation_time);
    void UpdateDonationMileageValue(const Shared<CS_GuildDonationConfig>& config,
                                    const Shared<CS_GuildDonationMileageValueData>& value_data);

    // --- History, newest first, and events ---
    const Records<CS_Guild_History>& GuildHistoryList() const { return mGuildHistoryList; }
    void AddGuildHistory(const SharedRecords<CS_Guild_History>& entries);
    // The donations, or all else.
    Records<CS_Guild_History> GetDefaultHistoryList(bool only_get_donation) const;
    void ClearGuildHistory() { mGuildHistoryList.Clear(); }
    const Records<CS_GuildEventInfoData>& GuildEventInfoList() const { return mGuildEventInfoList; }
    const Records<CS_GuildEventValueData>& GuildEventValueList() const { return mGuildEventValueList; }
    void UpdateEventInfo(const SharedRecords<CS_GuildEventInfoData>& info_list);
    void UpdateEventValue(const SharedRecords<CS_GuildEventValueData>& value_list);

    // --- Emblems ---
    static std::string CreateGuildEmblem2String(int emblem_idx, int emblem_color_idx, int pattern_idx,
                                                int pattern_color_idx, int background_color_idx);
    // The emblem made of five zeros. It agrees with ParseGuildEmblem, which reads a missing part
    // as 0, so a text with no usable numbers yields the same five indexes as this one.
    static std::string GetGuilEmblemBaseData() { return CreateGuildEmblem2String(0, 0, 0, 0, 0); }
    // What is missing or no number reads as 0.
    static void ParseGuildEmblem(std::string_view text, int& emblem_idx, int& emblem_color_idx, int& pattern_idx,
                                 int& pattern_color_idx, int& background_color_idx);
    static List<Color> GetAllGuildCodeList();

    // --- The board and the addresses of its operations ---
    const Shared<CS_GuildBoardConfig>& GuildBoardConfig() const { return mGuildBoardConfig; }
    // There is no separate switch: the board is on exactly when a configuration is held, so
    // dropping the configuration turns it off.
    bool IsGuildBoardEnable() const { return mGuildBoardConfig != nullptr; }
    int BoardCountOnPage() const;
    void UpdateGuildBoardConfig(const Shared<CS_GuildBoardConfig>& guild_board_config);
    // This getter and the four after it differ only in the operation they pass on, so the way an
    // address is built is decided in BoardAddress alone.
    std::string GetGuildBoardNotice() const { return BoardAddress(BoardOperation::Notices); }
    std::string GetGuildBoardList() const { return BoardAddress(BoardOperation::Posts); }
    std::string WriteGuildBoard() const { return BoardAddress(BoardOperation::Write); }
    std::string DeleteGuildBoard() const { return BoardAddress(BoardOperation::Delete); }
    std::string ModifyGuildBoard() const { return BoardAddress(BoardOperation::Modify); }

    // --- Cards lent to and by other members (player_guild_data_supporters.cpp) ---
    bool EnableGuildSupport() const { return mEnableGuildSupport; }
    // Unlike most getters here this returns a mutable reference, so a caller can alter both the
    // slots and the list itself without passing through an update method.
    Records<CS_GuildSupporterSlot>& GuildSupporterSlotList() { return mGuildSupporterSlotList; }
    // Hands out the shared pointer and not the list, so a caller has to allow for null.
    const SharedRecords<CS_GuildSupportCardData>& GuildSupporterCardList() const { return mGuildSupporterCardList; }
    bool IsUsingGuildSupport(int card_idn) const;
    // Takes only the gold of the slots that are held.
    void SetSupporterDataList(const SharedRecords<CS_GuildSupporterSlot>& slots);
    void SetSupporterCardList(bool is_reset, const SharedRecords<CS_GuildSupportCardData>& cards);
    const Records<CS_SupportGuildFriendCardData>& GuildFriendSupportList() const { return mGuildFriendSupportList; }
    void UpdateGuildFriendSupport(const SharedRecords<CS_SupportGuildFriendCardData>& friend_support_list);
    void UpdateGuildFriendSupportTime(const Shared<CS_GuildFriendUpdateData>& friend_data);
    // The time is passed in so that a loop over many cards can judge them all at the same moment,
    // with no card changing state halfway.
    bool IsSupportEnable(const CS_SupportGuildFriendCardData& card, DateTime now) const;
    bool IsSupportADEnable(const CS_SupportGuildFriendCardData& card, DateTime now) const;
    bool HasGuildFriendSupportEnable() const;

    // --- Raids (player_guild_data_raids.cpp) ---
    const Records<CS_GuildBattleData>& BattleInfoList() const { return mBattleInfoList; }
    bool HasBattleCount() const;
    void UpdateBattleInfo(const SharedRecords<CS_GuildBattleData>& battle_info_list);

    const Records<CS_GuildBossRaidConfig>& BossRaidConfigList() const { return mBossRaidConfigList; }
    const Records<CS_GuildBossRaidValue>& BossRaidValueList() const { return mBossRaidValueList; }
    void UpdateGuildBossRaidConfig(const Shared<CS_GuildBossConfig>& config);
    void RefreshGuildBossRaidValue(const SharedRecords<CS_GuildBossRaidValue>& value_list);
    void UpdateGuildBossRaidValue(const Shared<CS_GuildBossRaidValue>& new_value);
    int GetGuildBossRaidRune(int raid_idn) const;
    // A boss raid is described by two rows under the same raid_idn, its configuration here and its
    // current value below. They are stored and updated separately, so finding one does not prove
    // that the other is there.
    Shared<CS_GuildBossRaidConfig> FindGuildBossRaidConfig(int raid_idn) const;
    Shared<CS_GuildBossRaidValue> FindGuildBossRaidValue(int raid_idn) const;
    // Opened, not expired, and with runes left.
    bool IsGuildBossRaidOpen(int raid_idn, DateTime now) const;

    const Shared<CS_GuildCrackBossConfig>& CrackBossConfig() const { return mCrackBossConfig; }
    const Records<CS_GuildCrackBossRaidInfo>& CrackBossInfoList() const { return mCrackBossInfoList; }
    void UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag flags, const Shared<CS_GuildCrackBossConfig>& config,
                                  const SharedRecords<CS_GuildCrackBossRaidInfo>& info_list);
    void UpdateGuildCrackBossState(int raid_idn, const Shared<CS_GuildCrackBossRaidState>& crack_boss_raid_state);
    Shared<CS_GuildCrackBossRaidInfo> FindCrackBossInfo(int raid_idn) const;
    Shared<CS_GuildCrackBossRaidConfig> FindCrackBossConfig(int raid_idn) const;
    List<int> GetCrackBossRaidIDNs() const;
    // Whether the next entry is free. If not, `req_item` is its price and `daily_count` counts the paid ones.
    bool CheckCrackBossEnter(int raid_idn, int& daily_max_count, int& daily_count,
                             Shared<CS_RewardData>& req_item) const;
    DateTime RaidCrackBossNextBeginTime() const { return mRaidCrackBossNextBeginTime; }
    void UpdateRaidCrackBossNextBegin(DateTime next_begin_time);
    bool IsNeedUpdateRaidCrackBossNextBegin() const;
    // Mutable like the supporter slots: callers can add or drop containers directly. Keep to one
    // per ranking type and raid, since FindRGCBRanking returns a single container for that pair.
    Records<RGCB_RankContainer>& RGCBRankContainerList() { return mRGCBRankContainerList; }
    Shared<RGCB_RankContainer> FindRGCBRanking(eGameRankingType rank_type, int raid_idn) const;

    // Gets a ticket, connects to the raid server and opens the battle, all behind a progress popup
    // (player_guild_data_crack_boss.cpp).
    void StartGuildCrackBoss(int raid_idn, uint8_t deck_idx, eREWARD_TYPE req_item_type,
                             Shared<CS_SupportSelectData> supporter);

    // Despite the capitals these two are ordinary public variables that callers may write. Being
    // in the singleton, a selection can outlast the page on which it was made.
    eGuildBattleType LAST_SELECTED_GUILD_BATTLE_TYPE = eGuildBattleType::None;
    int LAST_SELECTED_CRACK_BOSS_RAID_IDN = 0;

private:
    // Private because callers use the named address methods. A new operation needs a value here,
    // handling in BoardAddress and a public method that passes it.
    enum class BoardOperation { Notices, Posts, Write, Delete, Modify };

    std::string BoardAddress(BoardOperation operation) const;
    Shared<CS_Guild_User> MyMember() const;
    // Gives its answer as an eGuildResult, the type that ShowError takes, so a reason for refusal
    // can be shown without translation.
    eGuildResult DonationRefusal() const;
    Shared<CS_GuildListData> FindListedGuild(int64_t guild_idx) const;
    void SetupSupporterSlots(const SharedRecords<CS_GuildSupporterSlot>& slots);
    void G2C_GuildInfoGetAckHandler(const G2C_GuildInfoGetAck& packet);

    // The callbacks from here to the battle-enter handler are declared in the order of the start:
    // popup, ticket, connection, battle. They do not receive the arguments of StartGuildCrackBoss,
    // so they depend on the mGuildCrackBoss fields being set beforehand.
    void OnStartGuildCrackBossConnectionPopupCreated(Ref<PopupBase> popup);
    void G2C_GuildCrackBossEnterInfoGetAckHandler(const G2C_GuildCrackBossEnterInfoGetAck& packet);
    void OnGuildCrackBossConnected(int64_t raid_key, bool is_success, int error_code);
    void CS2C_RaidGuildCrackBossBattleEnterAckHandler(const CS2C_RaidGuildCrackBossBattleEnterAck& packet);
    // Request appears only as the return type and cannot be deduced, so each call must name it in
    // angle brackets. The definition has to be visible wherever it is used.
    template <class Request>
    Request MakeCrackBossRequest() const;
    void RefuseCrackBoss(const char* text_key);
    void CloseCrackBossPopup(int btn_id, float wait_seconds = 0);
    void OnGuildCrackBossConnectionPopupClosed(int btn_id, const ValueList& parms);

    // Stored on its own and not read from mGuildData, which may still be null when the index is
    // needed.
    int64_t mCheckedGuildIdx = 0;
    Shared<CS_GuildConfig> mGuildConfig;
    Records<CS_GuildListData> mGuildRecommendList;
    // A row here can be the same object as one in the recommended or last search list, because
    // UpdateJoinRequest adds the row it found there. A new join_type then shows in both places.
    Records<CS_GuildListData> mJoinRequestList;
    // Mixed in origin: HasJoinWaitUsers is derived from mGuilWaitUser, while SetGuildHasFlag can
    // overwrite the whole set.
    eGuildHasFlag mGuildHasFlag = eGuildHasFlag::None;
    Shared<CS_GuildData> mGuildData;
    // Keyed by account_idx. An updated member moves to the end, so the order carries no rank or
    // seniority.
    Records<CS_Guild_User> mGuildMemberList;
    Records<CS_GuildListData> mLastSearchGuildList;
    Records<CS_Guild_Wait_User> mGuilWaitUser;
    Records<CS_Guild_Skill> mGuildSkillList;
    Records<CS_Guild_SkillInfo> mGuildSkillInfoList;
    Records<CS_Guild_History> mGuildHistoryList;
    Records<CS_GuildEventInfoData> mGuildEventInfoList;
    Records<CS_GuildEventValueData> mGuildEventValueList;
    // Looked up by user type, where the first matching row decides. A rank without a row has no
    // rights.
    Records<CS_GuildAuthorityData> mGuildAuthorityData;
    Records<CS_GuildPoint> mGuildAdditionalPoint;
    // These three match the parameters of LoadGuildPage, so what the page is to report and which
    // tab to open can be kept while the guild is being fetched.
    eGuildResult mGuildPrevResult = eGuildResult::Success;
    eGuildUserType mGuildLastUserType{};
    eGuildUITab mGuildLastTabType = eGuildUITab::Lobby;
    Shared<CS_GuildBoardConfig> mGuildBoardConfig;
    Shared<CS_GuildDonationConfig> mDonationConfig;
    Shared<CS_GuildDonationMileageValueData> mDonationMileageCurrentValue;

    Records<CS_GuildSupporterSlot> mGuildSupporterSlotList;
    SharedRecords<CS_GuildSupportCardData> mGuildSupporterCardList;
    bool mEnableGuildSupport = false;
    Records<CS_SupportGuildFriendCardData> mGuildFriendSupportList;

    Records<CS_GuildBattleData> mBattleInfoList;
    // The whole boss configuration has no getter in this class. Readers get the configurations of
    // single raids through mBossRaidConfigList.
    Shared<CS_GuildBossConfig> mBossConfig;
    Records<CS_GuildBossRaidConfig> mBossRaidConfigList;
    Records<CS_GuildBossRaidValue> mBossRaidValueList;
    Shared<CS_GuildCrackBossConfig> mCrackBossConfig;
    Records<CS_GuildCrackBossRaidInfo> mCrackBossInfoList;
    DateTime mRaidCrackBossNextBeginTime;
    Records<RGCB_RankContainer> mRGCBRankContainerList;

    Ref<POPUP_Progress> mGuildCrackBossProgressPopup;
    // This field and the next three hold the arguments of StartGuildCrackBoss between its
    // callbacks. There is one set, so there is room for one start at a time.
    int mGuildCrackBossRaidIDN = 0;
    uint8_t mGuildCrackBossDeckIdx = 0;
    eREWARD_TYPE mGuildCrackBossEnterReqItemType = eREWARD_TYPE::None;
    Shared<CS_SupportSelectData> mGuildCrackBossSupporter;
    // Not an argument of StartGuildCrackBoss, unlike the supporter selection above, so it has to
    // be filled in separately.
    Shared<CS_SupportCardData> mGuildCrackBossSupportCard;
};

}  // namespace zqd
