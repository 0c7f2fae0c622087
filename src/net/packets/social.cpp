/*
 * Describes the friend, post, chat and notice structs for the codec and picks chat font sizes from
 * a configured list. Records come first, with shared fields in bases such as CS_FriendBase,
 * CS_PostBaseData and CS_NoticeBaseData, and the packets that use PID_C2G and PID_G2C identifiers
 * follow. A derived descriptor lists only its own additions, so a field added to a base reaches
 * all of its derived records. The two font methods work on the same option list and fall back to
 * the same normal size when it has nothing to offer.
 */
#include "net/packets/social.h"

#include "net/codec/describe.h"
#include "net/packets/common.h"
#include "net/packets/lookup.h"
#include "net/packets/packet_ids.h"

namespace zqd {

namespace {

// The common fallback of both font methods, returned even when the configured list does not
// contain 100.
constexpr int32_t kNormalFontPercent = 100;

}  // namespace

// Checks a size, for instance a stored one, against the offered list. With 80, 100 and 120 on
// offer, 120 comes back as 120, while 90 becomes 100: an unknown size goes to normal and not to
// its nearest neighbour.
int32_t CS_ChattingConfig::GetOptionFontPercentSizeExist(int32_t size) const {
    // OrEmpty lets a null list run through the loop as an empty one, so that case also ends at the
    // normal size.
    for (const uint8_t offered : OrEmpty(option_font_size_list)) {
        // The offered byte is widened to int before comparing, so a size such as 300 or -1 cannot
        // match by wrapping round.
        if (offered == size) return size;
    }
    return kNormalFontPercent;
}

// Steps through the offered sizes for repeated switching and wraps at the end. With 80, 100 and
// 120, the steps are 80 to 100, 100 to 120 and 120 back to 80. A current size that is not offered
// works too: 90 gives 100.
int32_t CS_ChattingConfig::GetOptionFontPercentSizeNext(int32_t curr_size) const {
    // Has to come first, since the code below dereferences the list and reads its first element.
    if (IsNullOrEmpty(option_font_size_list)) return kNormalFontPercent;
    for (const uint8_t offered : *option_font_size_list) {
        // Takes the first larger entry in list order, not the smallest larger one, so the list
        // must be in ascending order for every size to be reached.
        if (offered > curr_size) return offered;
    }
    // Reached when no entry is larger than the current size. A list with a single size therefore
    // keeps returning that size.
    return (*option_font_size_list)[0];
}

// Sent inside the friend list replies as friend_config, which is Nullable there, so a receiver has
// to be ready for a reply without it.
ZQD_DESCRIBE_RECORD(CS_FriendConfig, Record, ZQD_FIELD(ingame_friend_max), ZQD_FIELD(send_bp_timeout_minutes),
                    ZQD_FIELD(daily_delete_max), ZQD_FIELD(wait_accept_max), ZQD_FIELD(friend_support_timeout_minutes),
                    ZQD_FIELD(normal_bp), ZQD_FIELD(good_bp), ZQD_FIELD(best_bp), ZQD_FIELD(refresh_timeout).From(81),
                    ZQD_FIELD(flags).From(81), ZQD_FIELD(pvp_reject_timeout).From(81), ZQD_FIELD(ad_idn).From(92),
                    ZQD_FIELD(enable_ad_left_minutes).From(92));
// Base of the friend, recommendation and waiting records. A change here alters all three, and with
// them the packets that carry them.
ZQD_DESCRIBE_RECORD(CS_FriendBase, Record, ZQD_FIELD(friend_idx), ZQD_FIELD(nickname),
                    ZQD_FIELD(account_level).From(45), ZQD_FIELD(key_card_idn), ZQD_FIELD(last_connected_time),
                    ZQD_FIELD(is_online).From(81));
// removed is a field of the record itself, so an entry in a list of updates can report a removal;
// check it before adding the friend to a list.
ZQD_DESCRIBE_RECORD(CS_Friend, CS_FriendBase, ZQD_FIELD(friendship_type), ZQD_FIELD(last_send_bp_time),
                    ZQD_FIELD(removed));
ZQD_DESCRIBE_RECORD(CS_FriendRecommend, CS_FriendBase, ZQD_FIELD(enable_request));
ZQD_DESCRIBE_RECORD(CS_FriendWaitAccept, CS_FriendBase, ZQD_FIELD(removed));
ZQD_DESCRIBE_RECORD(CS_OnlinePlayerCardData, CS_CardBaseShortData, ZQD_FIELD(player_idx), ZQD_FIELD(nickname));
// The From values rise from 35 to 75 in field order. The three option fields share 75, and one of
// them is the list read by both font methods, which is a reason for those methods to accept a null
// list.
ZQD_DESCRIBE_RECORD(CS_ChattingConfig, Record, ZQD_FIELD(server_reconnect_time), ZQD_FIELD(input_delay_time),
                    ZQD_FIELD(max_input_character), ZQD_FIELD(max_save_message), ZQD_FIELD(max_channel),
                    ZQD_FIELD(filter_list), ZQD_FIELD(block_user_max).From(35), ZQD_FIELD(max_tab_name_length).From(38),
                    ZQD_FIELD(gm_max_input_character).From(38), ZQD_FIELD(broadcasting_type).From(38),
                    ZQD_FIELD(max_chatting_macro_count).From(40), ZQD_FIELD(has_flags).From(53),
                    ZQD_FIELD(invite_expire_sec).From(54), ZQD_FIELD(invite_send_timeout_sec).From(54),
                    ZQD_FIELD(custom_channel_list).From(66), ZQD_FIELD(option_flags).From(75),
                    ZQD_FIELD(option_font_size_list).From(75), ZQD_FIELD(option_transparency_min).From(75));
ZQD_DESCRIBE_RECORD(CS_ChattingMessageTypeInfo, Record, ZQD_FIELD(filter_type), ZQD_FIELD(input_min_level),
                    ZQD_FIELD(input_price).Nullable(), ZQD_FIELD(show_flag).From(54));
ZQD_DESCRIBE_RECORD(CS_ChatCustomChannelData, Record, ZQD_FIELD(channel_name), ZQD_FIELD(channel_value));
// reward has no Nullable marker here, whereas reward in CS_NoticeBaseData has one. Code shared
// between posts and notices must allow for the null case.
ZQD_DESCRIBE_RECORD(CS_PostBaseData, Record, ZQD_FIELD(post_type), ZQD_FIELD(post_idx), ZQD_FIELD(title),
                    ZQD_FIELD(description), ZQD_FIELD(expire_time), ZQD_FIELD(reward));
ZQD_DESCRIBE_RECORD(CS_PostData, CS_PostBaseData, ZQD_FIELD(send_user_type), ZQD_FIELD(sender_name),
                    ZQD_FIELD(sender_nickname), ZQD_FIELD(sender_profile_url), ZQD_FIELD(sender_face_card_idn),
                    ZQD_FIELD(send_time));
// Adds no fields to its base but stays a separate type, so notice posts and user posts can be kept
// in separate lists.
ZQD_DESCRIBE_RECORD(CS_NoticePostData, CS_PostBaseData);
// daily_option, shortcut_data and reward can each be null independently, so every one of them
// needs its own check.
ZQD_DESCRIBE_RECORD(CS_NoticeBaseData, Record, ZQD_FIELD(notice_idx), ZQD_FIELD(title), ZQD_FIELD(description),
                    ZQD_FIELD(begin_time), ZQD_FIELD(end_time), ZQD_FIELD(image_url), ZQD_FIELD(detail_url),
                    ZQD_FIELD(daily_option).Nullable(), ZQD_FIELD(shortcut_data).Nullable(),
                    ZQD_FIELD(reward).Nullable(), ZQD_FIELD(is_reward_taked), ZQD_FIELD(is_reward_in_post));
ZQD_DESCRIBE_RECORD(CS_NoticeAlertData, CS_NoticeBaseData, ZQD_FIELD(is_read_once));
ZQD_DESCRIBE_RECORD(CS_NoticeEventData, CS_NoticeBaseData);
// Derives from Record and not from CS_NoticeBaseData: it repeats just four of those fields, which
// keeps list entries short. The notice_idx is the key for asking for the full event with
// C2G_NoticeEventDataGet.
ZQD_DESCRIBE_RECORD(CS_NoticeEventListData, Record, ZQD_FIELD(notice_idx), ZQD_FIELD(title), ZQD_FIELD(image_url),
                    ZQD_FIELD(end_time));
ZQD_DESCRIBE_RECORD(CS_NoticeDailyOption, Record, ZQD_FIELD(daily_begin_time), ZQD_FIELD(daily_end_time));
ZQD_DESCRIBE_PACKET(C2G_FriendAccept, Packet, PID_C2G::FriendAccept, ZQD_FIELD(friend_idx));
// error_code is a plain field and new_friend_data a Nullable one, so check the pointer itself
// before using the new friend.
ZQD_DESCRIBE_PACKET(G2C_FriendAcceptAck, Packet, PID_G2C::FriendAcceptAck, ZQD_FIELD(error_code),
                    ZQD_FIELD(new_friend_data).Nullable(), ZQD_FIELD(remove_friend_idx));
// Has no fields, so the packet identifier is the whole message. C2G_PostInfoGet and several of the
// friend list requests work the same way.
ZQD_DESCRIBE_PACKET(C2G_FriendAllSendBP, Packet, PID_C2G::FriendAllSendBP);
ZQD_DESCRIBE_PACKET(G2C_FriendAllSendBPAck, Packet, PID_G2C::FriendAllSendBPAck, ZQD_FIELD(friendship_data_list));
ZQD_DESCRIBE_PACKET(C2G_FriendDelete, Packet, PID_C2G::FriendDelete, ZQD_FIELD(friend_idx));
ZQD_DESCRIBE_PACKET(G2C_FriendDeleteAck, Packet, PID_G2C::FriendDeleteAck, ZQD_FIELD(friend_idx),
                    ZQD_FIELD(is_error_by_max), ZQD_FIELD(today_delete_count), ZQD_FIELD(last_deleted_time));
ZQD_DESCRIBE_PACKET(C2G_FriendInGameListGet, Packet, PID_C2G::FriendInGameListGet);
// The count and time of today's deletions are sent with the list. G2C_FriendDeleteAck sends such
// values again after a deletion, so they can be refreshed without fetching the list.
ZQD_DESCRIBE_PACKET(G2C_FriendInGameListGetAck, Packet, PID_G2C::FriendInGameListGetAck,
                    ZQD_FIELD(friend_config).Nullable(), ZQD_FIELD(today_delete_count),
                    ZQD_FIELD(today_last_deleted_time), ZQD_FIELD(updated_friend_list));
// C2G_FriendOnlineSearch starts with the same three match fields, including From(42) on
// match_value_2, so change these in both.
ZQD_DESCRIBE_PACKET(C2G_FriendOnlineListGet, Packet, PID_C2G::FriendOnlineListGet, ZQD_FIELD(match_type),
                    ZQD_FIELD(match_value), ZQD_FIELD(match_value_2).From(42), ZQD_FIELD(ignore_list));
ZQD_DESCRIBE_PACKET(G2C_FriendOnlineListGetAck, Packet, PID_G2C::FriendOnlineListGetAck, ZQD_FIELD(online_card_list));
ZQD_DESCRIBE_PACKET(C2G_FriendOnlineSearch, Packet, PID_C2G::FriendOnlineSearch, ZQD_FIELD(match_type),
                    ZQD_FIELD(match_value), ZQD_FIELD(match_value_2).From(42), ZQD_FIELD(nickname));
ZQD_DESCRIBE_PACKET(G2C_FriendOnlineSearchAck, Packet, PID_G2C::FriendOnlineSearchAck, ZQD_FIELD(search_result),
                    ZQD_FIELD(searched_online_player_list));
ZQD_DESCRIBE_PACKET(C2G_FriendRecommendListGet, Packet, PID_C2G::FriendRecommendListGet);
ZQD_DESCRIBE_PACKET(G2C_FriendRecommendListGetAck, Packet, PID_G2C::FriendRecommendListGetAck,
                    ZQD_FIELD(recommend_list));
ZQD_DESCRIBE_PACKET(C2G_FriendReject, Packet, PID_C2G::FriendReject, ZQD_FIELD(friend_idx));
ZQD_DESCRIBE_PACKET(G2C_FriendRejectAck, Packet, PID_G2C::FriendRejectAck, ZQD_FIELD(friend_idx));
ZQD_DESCRIBE_PACKET(C2G_FriendRejectAll, Packet, PID_C2G::FriendRejectAll, ZQD_FIELD(friend_idx_list));
// Returns only a count, while the request names the friends by index. The sender has to remember
// its own list if it wants to know which entries were meant.
ZQD_DESCRIBE_PACKET(G2C_FriendRejectAllAck, Packet, PID_G2C::FriendRejectAllAck, ZQD_FIELD(remove_count));
ZQD_DESCRIBE_PACKET(C2G_FriendRequest, Packet, PID_C2G::FriendRequest, ZQD_FIELD(friend_idx), ZQD_FIELD(request_type));
ZQD_DESCRIBE_PACKET(G2C_FriendRequestAck, Packet, PID_G2C::FriendRequestAck, ZQD_FIELD(friend_idx),
                    ZQD_FIELD(error_code));
ZQD_DESCRIBE_PACKET(C2G_FriendSearch, Packet, PID_C2G::FriendSearch, ZQD_FIELD(nickname));
// One Nullable record, unlike the online search, whose reply has a result code and a list.
ZQD_DESCRIBE_PACKET(G2C_FriendSearchAck, Packet, PID_G2C::FriendSearchAck, ZQD_FIELD(searched_friend).Nullable());
ZQD_DESCRIBE_PACKET(C2G_FriendSendBP, Packet, PID_C2G::FriendSendBP, ZQD_FIELD(friend_idx));
// send_failed and the Nullable friendship_data are separate fields, so a receiver should test both
// before updating a friend.
ZQD_DESCRIBE_PACKET(G2C_FriendSendBPAck, Packet, PID_G2C::FriendSendBPAck, ZQD_FIELD(send_failed),
                    ZQD_FIELD(friendship_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_FriendWaitAcceptListGet, Packet, PID_C2G::FriendWaitAcceptListGet);
ZQD_DESCRIBE_PACKET(G2C_FriendWaitAcceptListGetAck, Packet, PID_G2C::FriendWaitAcceptListGetAck,
                    ZQD_FIELD(friend_config).Nullable(), ZQD_FIELD(wait_accept_list));
ZQD_DESCRIBE_PACKET(C2G_PostInfoGet, Packet, PID_C2G::PostInfoGet);
ZQD_DESCRIBE_PACKET(G2C_PostInfoGetAck, Packet, PID_G2C::PostInfoGetAck, ZQD_FIELD(is_add), ZQD_FIELD(last_get_time),
                    ZQD_FIELD(post_list), ZQD_FIELD(notice_post_list));
// Carries no post data; the posts themselves come with G2C_PostInfoGetAck, in reply to
// C2G_PostInfoGet.
ZQD_DESCRIBE_PACKET(G2C_PostNewNotify, Packet, PID_G2C::PostNewNotify);
ZQD_DESCRIBE_PACKET(C2G_PostTake, Packet, PID_C2G::PostTake, ZQD_FIELD(post_type), ZQD_FIELD(post_idx),
                    ZQD_FIELD(is_all), ZQD_FIELD(category));
// Repeats the four request fields, so the reply shows whether a single post or all of a category
// was asked for. It also brings new posts and a last_get_time, as G2C_PostInfoGetAck does.
ZQD_DESCRIBE_PACKET(G2C_PostTakeAck, Packet, PID_G2C::PostTakeAck, ZQD_FIELD(result), ZQD_FIELD(post_type),
                    ZQD_FIELD(post_idx), ZQD_FIELD(is_all), ZQD_FIELD(category), ZQD_FIELD(post_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(new_post_list), ZQD_FIELD(last_get_time),
                    ZQD_FIELD(new_notice_post_list));
ZQD_DESCRIBE_PACKET(C2G_ChatBlockUser, Packet, PID_C2G::ChatBlockUser, ZQD_FIELD(command), ZQD_FIELD(block_nickname));
ZQD_DESCRIBE_PACKET(G2C_ChatBlockUserAck, Packet, PID_G2C::ChatBlockUserAck, ZQD_FIELD(result), ZQD_FIELD(command),
                    ZQD_FIELD(block_nickname));
ZQD_DESCRIBE_PACKET(C2G_ChatConnectionInfo, Packet, PID_C2G::ChatConnectionInfo, ZQD_FIELD(channel));
// connectionKey is the only field here with the Secret marker; keep it when changing this list.
// selected_channel stands first although it is From(66), so unmarked fields do not always come
// before marked ones.
ZQD_DESCRIBE_PACKET(G2C_ChatConnectionInfoAck, Packet, PID_G2C::ChatConnectionInfoAck,
                    ZQD_FIELD(selected_channel).From(66), ZQD_FIELD(channel), ZQD_FIELD(is_channel_usermax),
                    ZQD_FIELD(connectionKey).Secret(), ZQD_FIELD(chat_host_name).From(43), ZQD_FIELD(port));
ZQD_DESCRIBE_PACKET(C2G_NoticeEventDataGet, Packet, PID_C2G::NoticeEventDataGet, ZQD_FIELD(notice_idx));
ZQD_DESCRIBE_PACKET(G2C_NoticeEventDataGetAck, Packet, PID_G2C::NoticeEventDataGetAck,
                    ZQD_FIELD(event_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_NoticeEventListGet, Packet, PID_C2G::NoticeEventListGet, ZQD_FIELD(last_idx));
// is_reset travels with the list, so read it before deciding how event_list is combined with
// entries already held.
ZQD_DESCRIBE_PACKET(G2C_NoticeEventListGetAck, Packet, PID_G2C::NoticeEventListGetAck, ZQD_FIELD(is_reset),
                    ZQD_FIELD(event_list));
ZQD_DESCRIBE_PACKET(C2G_NoticeReadOrTake, Packet, PID_C2G::NoticeReadOrTake, ZQD_FIELD(notice_idx),
                    ZQD_FIELD(is_read_only));
// Repeats notice_idx and is_read_only from the request, so a reply to a mere read can be told from
// one to a reward request. reward_apply_data may be null in either case.
ZQD_DESCRIBE_PACKET(G2C_NoticeReadOrTakeAck, Packet, PID_G2C::NoticeReadOrTakeAck, ZQD_FIELD(notice_idx),
                    ZQD_FIELD(take_result), ZQD_FIELD(is_read_only), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable());

}  // namespace zqd
