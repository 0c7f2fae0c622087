/*
 * Declares the data exchanged about friends, chat, mail and notices: VRL::Record types hold
 * contents, VRL::Packet types are the messages. Each C2G_ request here has a G2C_ answer of the
 * same name ending in Ack, while G2C_PostNewNotify stands alone. Many of the records ride inside
 * the answers behind Shared handles, and the few methods are const queries on their own record.
 * Nothing here sends anything, so a sender fills in a packet's fields and a receiver tests the
 * handles before it follows them.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/battle_card.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"
#include "net/packets/social_enums.h"

// Packets and records for friends, mail, chat settings and notices.
namespace zqd {

// --- Friend records ---

struct CS_FriendConfig : VRL::Record {
    ZQD_RECORD;
    int32_t ingame_friend_max = 0;
    int32_t send_bp_timeout_minutes = 0;
    int32_t daily_delete_max = 0;
    int32_t wait_accept_max = 0;
    int32_t friend_support_timeout_minutes = 0;
    uint8_t normal_bp = 0;
    uint8_t good_bp = 0;
    uint8_t best_bp = 0;
    int32_t refresh_timeout = 0;
    eFriendFlag flags{};
    int32_t pvp_reject_timeout = 0;
    int32_t ad_idn = 0;
    int32_t enable_ad_left_minutes = 0;

    // True when `flags` shares at least one bit with the argument, so a combined argument does not
    // ask for all of its bits. With flags at 2 (PvPUseRandomDeck), asking for PvPFriendOnly gives
    // false, while asking for both joined, 3, gives true.
    bool HasFlag(eFriendFlag flag) const { return HasAnyFlag(flags, flag); }
};

// Common head of CS_Friend, CS_FriendRecommend and CS_FriendWaitAccept. A field added here reaches
// all three, and through them the friend list, recommendation, search and waiting list answers.
struct CS_FriendBase : VRL::Record {
    ZQD_RECORD;
    int64_t friend_idx = 0;
    std::string nickname;
    int32_t account_level = 0;
    int32_t key_card_idn = 0;
    DateTime last_connected_time;
    bool is_online = false;
};

struct CS_Friend : CS_FriendBase {
    ZQD_RECORD;
    eFRIEND_FRIENDSHIP_TYPE friendship_type{};
    DateTime last_send_bp_time;
    // A listed friend can carry this mark, so being present in `updated_friend_list` does not by
    // itself mean the friend is still there.
    bool removed = false;
};

struct CS_FriendRecommend : CS_FriendBase {
    ZQD_RECORD;
    bool enable_request = false;
};

struct CS_FriendWaitAccept : CS_FriendBase {
    ZQD_RECORD;
    bool removed = false;
};

// Built on a card record instead of CS_FriendBase, so the player is known here by `player_idx` and
// there is no `friend_idx` to read.
struct CS_OnlinePlayerCardData : CS_CardBaseShortData {
    ZQD_RECORD;
    int64_t player_idx = 0;
    std::string nickname;
};

// --- Chat records ---

struct CS_ChattingConfig : VRL::Record {
    ZQD_RECORD;
    int32_t server_reconnect_time = 0;
    float input_delay_time = 0;
    int32_t max_input_character = 0;
    int32_t max_save_message = 0;
    int32_t max_channel = 0;
    // Held by value, so it can be empty but not null. The element type is defined further down,
    // and a Shared member needs only its forward declaration.
    List<Shared<CS_ChattingMessageTypeInfo>> filter_list;
    uint8_t block_user_max = 0;
    uint8_t max_tab_name_length = 0;
    uint8_t gm_max_input_character = 0;
    eCHATTING_MESSAGE_TYPE broadcasting_type{};
    uint8_t max_chatting_macro_count = 0;
    eChattingConfigHasFlags has_flags{};
    uint8_t invite_expire_sec = 0;
    uint8_t invite_send_timeout_sec = 0;
    // A SharedList is itself a handle and starts out null, unlike the List above, so test it
    // before walking it.
    SharedList<Shared<CS_ChatCustomChannelData>> custom_channel_list;
    eCHATTING_OPTION_TYPE option_flags{};
    // Sizes are stored in one byte, so none can exceed 255, although the two font size methods
    // below take and return int32_t.
    SharedList<uint8_t> option_font_size_list;
    uint8_t option_transparency_min = 0;

    // Tests for any shared bit. An `option_flags` of 10 is AbuseFilterOn (2) plus TransparencyOn
    // (8), so FontSizeOn (4) answers false. Asking with _ALL_ answers true as soon as one of the
    // low sixteen bits is set.
    bool HasOptionFlag(eCHATTING_OPTION_TYPE flag) const { return HasAnyFlag(option_flags, flag); }
    int32_t GetOptionFontPercentSizeExist(int32_t size) const;
    // Wraps round from the largest size to the first.
    int32_t GetOptionFontPercentSizeNext(int32_t curr_size) const;
};

struct CS_ChattingMessageTypeInfo : VRL::Record {
    ZQD_RECORD;
    eCHATTING_MESSAGE_TYPE filter_type{};
    int32_t input_min_level = 0;
    Shared<CS_Point> input_price;  // nullable
    eChattingMessageTypeShowFlag show_flag{};

    // Filter is 1 and Input is 2, so a type shown in both places holds 3 and answers true to
    // either question.
    bool IsShow(eChattingMessageTypeShowFlag flag) const { return HasAnyFlag(show_flag, flag); }
};

struct CS_ChatCustomChannelData : VRL::Record {
    ZQD_RECORD;
    std::string channel_name;
    int32_t channel_value = 0;
};

// --- Mail and notice records ---

struct CS_PostBaseData : VRL::Record {
    ZQD_RECORD;
    ePOST_TYPE post_type{};
    int64_t post_idx = 0;
    std::string title;
    std::string description;
    DateTime expire_time;
    // Not marked nullable, unlike the reward of a notice, but the handle is still null until
    // someone sets it.
    Shared<CS_RewardData> reward;

    // The record has no category field, so the category must be asked for here and is not sent
    // along with the mail.
    ePOST_CATEGORY_TYPE GetPostCategory() const;
};

struct CS_PostData : CS_PostBaseData {
    ZQD_RECORD;
    ePOST_SENDER_TYPE send_user_type{};
    std::string sender_name;
    std::string sender_nickname;
    std::string sender_profile_url;
    int32_t sender_face_card_idn = 0;
    DateTime send_time;
};

// Adds no field. The separate type keeps notice mail apart from CS_PostData, which has sender
// fields that this one lacks.
struct CS_NoticePostData : CS_PostBaseData {
    ZQD_RECORD;
};

struct CS_NoticeBaseData : VRL::Record {
    ZQD_RECORD;
    int64_t notice_idx = 0;
    std::string title;
    std::string description;
    DateTime begin_time;
    DateTime end_time;
    std::string image_url;
    std::string detail_url;
    Shared<CS_NoticeDailyOption> daily_option;      // nullable
    Shared<CS_ShortcutContentsData> shortcut_data;  // nullable
    Shared<CS_RewardData> reward;                   // nullable
    bool is_reward_taked = false;
    bool is_reward_in_post = false;
};

struct CS_NoticeAlertData : CS_NoticeBaseData {
    ZQD_RECORD;
    bool is_read_once = false;
};

struct CS_NoticeEventData : CS_NoticeBaseData {
    ZQD_RECORD;
};

// Not derived from CS_NoticeBaseData: it repeats just four of its fields, enough for a list row.
// The full notice is fetched with C2G_NoticeEventDataGet, using the `notice_idx` from here.
struct CS_NoticeEventListData : VRL::Record {
    ZQD_RECORD;
    int64_t notice_idx = 0;
    std::string title;
    std::string image_url;
    DateTime end_time;
};

struct CS_NoticeDailyOption : VRL::Record {
    ZQD_RECORD;
    DateTime daily_begin_time;
    DateTime daily_end_time;
};

// --- Friends ---

struct C2G_FriendAccept : VRL::Packet {
    ZQD_RECORD;
    int64_t friend_idx = 0;
};

struct G2C_FriendAcceptAck : VRL::Packet {
    ZQD_RECORD;
    // Holds a number of eFriendAnswerCode as a plain integer. Counting from Success at 0,
    // RequestGone is 8, and its text is "FRIEND_ERROR_Code_8".
    int32_t error_code = 0;
    Shared<CS_Friend> new_friend_data;  // nullable
    int64_t remove_friend_idx = 0;
};

struct C2G_FriendAllSendBP : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_FriendAllSendBPAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_FriendshipUpdateData>> friendship_data_list;
};

struct C2G_FriendDelete : VRL::Packet {
    ZQD_RECORD;
    int64_t friend_idx = 0;
};

// The count and time here have counterparts in G2C_FriendInGameListGetAck, so a client's delete
// counter has two sources to refresh it.
struct G2C_FriendDeleteAck : VRL::Packet {
    ZQD_RECORD;
    int64_t friend_idx = 0;
    bool is_error_by_max = false;
    int32_t today_delete_count = 0;
    DateTime last_deleted_time;
};

struct C2G_FriendInGameListGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_FriendInGameListGetAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_FriendConfig> friend_config;  // nullable
    int32_t today_delete_count = 0;
    DateTime today_last_deleted_time;
    SharedList<Shared<CS_Friend>> updated_friend_list;
};

struct C2G_FriendOnlineListGet : VRL::Packet {
    ZQD_RECORD;
    // Bits that can be joined: 17 is Raid (16) plus IgnoreInBattle (1). The values jump from 2 to
    // 16, so do not treat them as a running count.
    eFRIEND_INVITE_MATCH_TYPE match_type{};
    int32_t match_value = 0;
    int32_t match_value_2 = 0;
    SharedList<int64_t> ignore_list;
};

struct G2C_FriendOnlineListGetAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_OnlinePlayerCardData>> online_card_list;
};

struct C2G_FriendOnlineSearch : VRL::Packet {
    ZQD_RECORD;
    eFRIEND_INVITE_MATCH_TYPE match_type{};
    int32_t match_value = 0;
    int32_t match_value_2 = 0;
    std::string nickname;
};

struct G2C_FriendOnlineSearchAck : VRL::Packet {
    ZQD_RECORD;
    // Starts at the enumeration's zero value, Success, so an answer for a failed search has to set
    // it.
    eFriendSearchResult search_result{};
    SharedList<Shared<CS_OnlinePlayerCardData>> searched_online_player_list;
};

struct C2G_FriendRecommendListGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_FriendRecommendListGetAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_FriendRecommend>> recommend_list;
};

struct C2G_FriendReject : VRL::Packet {
    ZQD_RECORD;
    int64_t friend_idx = 0;
};

struct G2C_FriendRejectAck : VRL::Packet {
    ZQD_RECORD;
    int64_t friend_idx = 0;
};

struct C2G_FriendRejectAll : VRL::Packet {
    ZQD_RECORD;
    // A List held by value, so rejecting nobody is an empty list and there is no null case to
    // handle.
    List<int64_t> friend_idx_list;
};

struct G2C_FriendRejectAllAck : VRL::Packet {
    ZQD_RECORD;
    // Only a number comes back, not the indexes. If 5 were sent and 3 removed, the answer does not
    // say which 2 were left.
    int32_t remove_count = 0;
};

struct C2G_FriendRequest : VRL::Packet {
    ZQD_RECORD;
    int64_t friend_idx = 0;
    eFriendRequestType request_type{};
};

struct G2C_FriendRequestAck : VRL::Packet {
    ZQD_RECORD;
    int64_t friend_idx = 0;
    // Not every value other than zero is a refusal. Counting from Success at 0, Befriended is 7
    // and means that the two players are now friends, so a plain test against zero would show a
    // success as an error.
    int32_t error_code = 0;
};

struct C2G_FriendSearch : VRL::Packet {
    ZQD_RECORD;
    std::string nickname;
};

struct G2C_FriendSearchAck : VRL::Packet {
    ZQD_RECORD;
    // One record or null, with no result code beside it, so null is the only sign that nothing was
    // found.
    Shared<CS_FriendRecommend> searched_friend;  // nullable
};

struct C2G_FriendSendBP : VRL::Packet {
    ZQD_RECORD;
    int64_t friend_idx = 0;
};

struct G2C_FriendSendBPAck : VRL::Packet {
    ZQD_RECORD;
    bool send_failed = false;
    // Test this handle as well as `send_failed`, since the two are separate fields and nothing in
    // the type ties them together.
    Shared<CS_FriendshipUpdateData> friendship_data;  // nullable
};

struct C2G_FriendWaitAcceptListGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_FriendWaitAcceptListGetAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_FriendConfig> friend_config;  // nullable
    SharedList<Shared<CS_FriendWaitAccept>> wait_accept_list;
};

// --- Mail ---

struct C2G_PostInfoGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_PostInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    bool is_add = false;
    DateTime last_get_time;
    SharedList<Shared<CS_PostData>> post_list;
    SharedList<Shared<CS_NoticePostData>> notice_post_list;
};

// Sent unasked.
struct G2C_PostNewNotify : VRL::Packet {
    ZQD_RECORD;
};

// One message serves two uses: `post_type` with `post_idx` points at one mail, while `is_all` goes
// with a category. The answer repeats these four fields, so it can be understood without
// remembering the request.
struct C2G_PostTake : VRL::Packet {
    ZQD_RECORD;
    ePOST_TYPE post_type{};
    int64_t post_idx = 0;
    bool is_all = false;
    ePOST_CATEGORY_TYPE category{};
};

struct G2C_PostTakeAck : VRL::Packet {
    ZQD_RECORD;
    ePostTakeResult result{};
    ePOST_TYPE post_type{};
    int64_t post_idx = 0;
    bool is_all = false;
    ePOST_CATEGORY_TYPE category{};
    SharedList<Shared<CS_RewardData>> post_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
    SharedList<Shared<CS_PostData>> new_post_list;
    DateTime last_get_time;
    SharedList<Shared<CS_NoticePostData>> new_notice_post_list;
};

// --- Chat ---

struct C2G_ChatBlockUser : VRL::Packet {
    ZQD_RECORD;
    eChatBlockUserCommand command{};
    std::string block_nickname;
};

struct G2C_ChatBlockUserAck : VRL::Packet {
    ZQD_RECORD;
    eChatBlockUserResult result{};
    eChatBlockUserCommand command{};
    std::string block_nickname;
};

struct C2G_ChatConnectionInfo : VRL::Packet {
    ZQD_RECORD;
    int32_t channel = 0;
};

struct G2C_ChatConnectionInfoAck : VRL::Packet {
    ZQD_RECORD;
    int32_t selected_channel = 0;
    int32_t channel = 0;
    bool is_channel_usermax = false;
    int64_t connectionKey = 0;
    std::string chat_host_name;
    // Wider than a TCP port needs. Valid ports end at 65535, so larger or negative values are not
    // usable.
    int32_t port = 0;
};

// --- Notices ---

struct C2G_NoticeEventDataGet : VRL::Packet {
    ZQD_RECORD;
    int64_t notice_idx = 0;
};

struct G2C_NoticeEventDataGetAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_NoticeEventData> event_data;  // nullable
};

struct C2G_NoticeEventListGet : VRL::Packet {
    ZQD_RECORD;
    int64_t last_idx = 0;
};

struct G2C_NoticeEventListGetAck : VRL::Packet {
    ZQD_RECORD;
    bool is_reset = false;
    SharedList<Shared<CS_NoticeEventListData>> event_list;
};

struct C2G_NoticeReadOrTake : VRL::Packet {
    ZQD_RECORD;
    int64_t notice_idx = 0;
    // False by default, so a sender that only wants to mark a notice as read must set it, or the
    // message asks for the reward too.
    bool is_read_only = false;
};

struct G2C_NoticeReadOrTakeAck : VRL::Packet {
    ZQD_RECORD;
    int64_t notice_idx = 0;
    eNoticeTakeResult take_result{};
    bool is_read_only = false;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

}  // namespace zqd
