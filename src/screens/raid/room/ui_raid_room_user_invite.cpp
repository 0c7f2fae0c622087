// How an empty seat of the raid room is filled: an invitation that the invited player answers later, or a hired card
// of a guild supporter or a mercenary, which joins the room as a member of its own; and the withdrawal of an
// invitation.

#include "base/guards.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_content.h"
#include "net/packets/battle_card.h"
#include "net/packets/battle_enums.h"
#include "net/packets/dungeon.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/friends/popup_friend_invite.h"
#include "screens/guild/popup_guild_supporter_invite.h"
#include "screens/raid/room/page_raid_room.h"
#include "screens/raid/room/ui_raid_room_user.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {
namespace {

using eMatch = eFRIEND_INVITE_MATCH_TYPE;

bool IsGuildRoom(const P_RaidRoomEnterData& room) {
    return room.room_type == eRAID_ROOM_TYPE::Guild;
}

// Whether the guild lends its supporters' cards to this kind of raid.
bool GuildSupportServes(const RaidInfo& raid) {
    // Without a guild configuration or its supporter part the answer is no, and
    // OnInvitePopupClosed then tries mercenaries instead.
    const PlayerGuildData& guild = PlayerGuildData::Instance();
    const auto& config = guild.GuildConfig();
    return config && config->supporter_config && config->supporter_config->contents_list.Contains(raid.ContentType) &&
           guild.EnableGuildSupport();
}

std::string EmployCostFormula() {
    // Both levels of the configuration can be missing, and the cost may still be asked for; the
    // formula is then an empty string.
    const auto& config = PlayerGuildData::Instance().GuildConfig();
    return config && config->supporter_config ? config->supporter_config->employ_cost_formula : std::string();
}

// A guild supporter's hire and a mercenary's both name the room, the chosen card and its seat.
template <class Request>
Request HireRequest(const P_RaidRoomEnterData& room, int64_t account_idx, int card_idn, int position) {
    // Request can be any packet type with these six fields. The account index is the owner's own,
    // not the negative index the card gets as a room member; that one is formed after the hire
    // succeeds.
    Request request;
    request.content_server_id = room.content_server_id;
    request.raid_idn = room.raid_idn;
    request.raid_key = room.raid_key;
    request.account_idx = account_idx;
    request.card_idn = card_idn;
    request.position = static_cast<uint8_t>(position);
    return request;
}

}  // namespace

bool UIRaidRoomUser::PositionTaken() const {
    // Asks the room's list instead of mPlayerData, because somebody may have been placed here
    // while a popup was open. It shows the alarm itself, so callers simply stop on true.
    const auto& room = mPageRoom->RoomData();
    if (!room->raid_player_list.Exists([&](const auto& member) { return member->position == mPosition; })) return false;
    AlarmManager::Instance().Show("PAGE_RaidLobby_StateAlarm_AlreadyJoinedPosition");
    return true;
}

// Invitations

void UIRaidRoomUser::OnInvite() {
    // Chooses between inviting a person and hiring a card. If the page shows its invitation popup,
    // the choice continues in OnInvitePopupClosed; otherwise friend invitation opens at once.
    const auto& room = mPageRoom->RoomData();
    const auto raid = RaidInfoManager::Instance().GetInfoByIntKey(room->raid_idn);
    // Without a raid table entry there is nothing to offer support for, so friend invitation is
    // left. The ready check isn't skipped by this, as OpenFriendInvite makes it too.
    if (!raid) return OpenFriendInvite(false);
    if (!CheckNotReady()) return;
    if (mPageRoom->SetShowGuildInvitationPop(true, raid, m_InvitePopupPosition,
                                             Bind(this, &UIRaidRoomUser::OnInvitePopupClosed))) {
        return;
    }
    OpenFriendInvite(IsGuildRoom(*room));
}

void UIRaidRoomUser::OnInvitePopupClosed(bool support) {
    const auto& room = mPageRoom->RoomData();
    if (!support) return OpenFriendInvite(IsGuildRoom(*room));
    // Checked again because the player may have become ready while the popup was open.
    if (!CheckNotReady()) return;
    const auto raid = RaidInfoManager::Instance().GetInfoByIntKey(room->raid_idn);
    if (!raid) return;
    // Guild supporters come before mercenaries: where both would serve, the mercenary list isn't
    // requested. Where neither does, nothing opens.
    if (GuildSupportServes(*raid)) return RequestGuildSupporterList();
    if (PlayerRaidData::Instance().IsMercenaryEnabled(raid->ContentType, raid->IDN)) RequestMercenaryList(false);
}

void UIRaidRoomUser::OpenFriendInvite(bool guild) {
    if (!CheckNotReady()) return;
    const auto& room = mPageRoom->RoomData();
    // The room's members apart from the local player. It is a local value, so the pointer handed
    // to the popup below is valid only until this method returns.
    const auto others = room->CollectPlayerIdx(PlayerData::Instance().AccountPlayerIdx());
    const eMatch first =
        guild ? eMatch::Raid | eMatch::OnlyGuild | eMatch::IgnoreInBattle : eMatch::Raid | eMatch::IgnoreInBattle;
    // A guild room has one selection, guild members, and no second one. Other rooms start with the
    // wider selection and offer guild members as the second.
    const eMatch second = guild ? eMatch::None : eMatch::Raid | eMatch::OnlyGuild | eMatch::IgnoreInBattle;
    POPUP_FriendInvite::OpenPopup(others ? &*others : nullptr, first, second, room->raid_idn, room->req_level,
                                  Bind(this, &UIRaidRoomUser::OnFriendInviteClosed));
}

void UIRaidRoomUser::OnFriendInviteClosed(int button, const ValueList& params) {
    // The popup passes the chosen player first and where they were picked from second; a missing
    // origin counts as Friend.
    if (button != kYes) return;
    const auto chosen = params.AtOr(0).GetOr<Shared<CS_OnlinePlayerCardData>>();
    if (!chosen) return;
    const auto from = params.AtOr(1).GetOr<eFRIEND_INVITE_FROM_TYPE>(eFRIEND_INVITE_FROM_TYPE::Friend);
    const auto& room = mPageRoom->RoomData();
    // The room may have changed while the popup was open, so both the person and the seat are
    // checked again before anything is added.
    if (room->GetPlayer(chosen->player_idx)) {
        return AlarmManager::Instance().Show("PAGE_RaidRoom_AlraedyInvitedOrJoinedAlarm", PlayerText(chosen->nickname));
    }
    if (PositionTaken()) return;

    // The guest is entered locally as WaitingAccept before any server has answered, so the seat is
    // taken at once and the leader sees the cancel button. If the game server refuses, the
    // acknowledgement handler withdraws the entry.
    const auto guest = MakeShared<CS_RaidPlayer>();
    guest->CS_CardBaseShortData::Set(*chosen);
    guest->player_idx = chosen->player_idx;
    guest->user_nickname = chosen->nickname;
    guest->position = static_cast<uint8_t>(mPosition);
    guest->user_state = eRAID_USER_STATE::WaitingAccept;
    // The list and the seat share this one record. The cancel handler later relies on that when it
    // compares the seat's member with its target.
    room->raid_player_list.Add(guest);
    mPageRoom->UpdateInfoText();
    Setup(guest);

    // The invitation goes out twice: to the raid room, which gets the seat with the guest's name
    // and card, and to the game server, which gets the raid, the content server and the origin.
    // Only the second has a reply handler here.
    C2CS_RaidRoomFriendInvite to_room;
    to_room.raid_key = room->raid_key;
    to_room.player_idx = guest->player_idx;
    to_room.position = guest->position;
    to_room.invite_nickname = guest->user_nickname;
    to_room.invite_card_idn = guest->card_idn;
    NetworkContent::Instance().SendRaidPacket(to_room);

    C2G_RaidRoomFriendInvite to_game;
    to_game.raid_idn = room->raid_idn;
    to_game.raid_key = room->raid_key;
    to_game.player_idx = guest->player_idx;
    to_game.position = guest->position;
    to_game.invite_type = from;
    to_game.content_server_id = room->content_server_id;
    Network::Instance().Ask(to_game, Bind(this, &UIRaidRoomUser::G2C_RaidRoomFriendInviteAckHandler));
}

void UIRaidRoomUser::G2C_RaidRoomFriendInviteAckHandler(const G2C_RaidRoomFriendInviteAck& packet) {
    if (!mPlayerData) return;
    const std::string name = PlayerText(mPlayerData->user_nickname).ToString();
    if (packet.cannot_invite) {
        AlarmManager::Instance().Show("PAGE_RaidRoom_CannotInviteRequestAlarm", name);
        // CancelInvite does nothing without a target, so it is set first. The withdrawal is silent
        // because the alarm above has already told the leader.
        mCancelTarget = mPlayerData;
        return CancelInvite(true);
    }
    AlarmManager::Instance().Show("PAGE_RaidRoom_SendInviteAlarm", name);
}

// The confirmation and the reply act on the member they were asked for, and on nobody who took the seat since.
void UIRaidRoomUser::OnConfirmedCancel() {
    if (!mPlayerData) return;
    const Shared<CS_RaidPlayer> target = mPlayerData;
    const std::string message =
        GlobalData::GetLocalizeText("PAGE_RaidRoom_InviteCancelConfirm", PlayerText(target->user_nickname));
    POPUP_Message::OpenPopup(message, {{kNo, "POPUP_Cancel", true}, {kYes, "POPUP_OK", true}},
                             Bind(this, [this, target](int button) {
                                 if (button != kYes || mPlayerData != target) return;
                                 mCancelTarget = target;
                                 CancelInvite(false);
                             }));
}

void UIRaidRoomUser::CancelInvite(bool is_silent) {
    // Works from mCancelTarget instead of the seat's current member, which may have changed since
    // the request was decided. The seat stays as it is until the reply confirms the withdrawal.
    if (!mCancelTarget) return;
    C2CS_RaidRoomFriendInviteCancel request;
    request.raid_key = mPageRoom->RoomData()->raid_key;
    request.player_idx = mCancelTarget->player_idx;
    request.position = mCancelTarget->position;
    request.is_silent = is_silent;
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &UIRaidRoomUser::CS2C_RaidRoomFriendInviteCancelAckHandler));
}

void UIRaidRoomUser::CS2C_RaidRoomFriendInviteCancelAckHandler(const CS2C_RaidRoomFriendInviteCancelAck& packet) {
    // Taken and cleared in one step, so no exit below, not even the failure, leaves an old target
    // behind for a later reply.
    const Shared<CS_RaidPlayer> target = std::exchange(mCancelTarget, nullptr);
    // A failure is reported even for a silent withdrawal; is_silent only suppresses the success
    // message.
    if (!packet.is_success) return AlarmManager::Instance().Show("PAGE_RaidRoom_InviteCancelFailedAlarm");
    if (!target) return;
    if (!packet.is_silent) {
        AlarmManager::Instance().Show("PAGE_RaidRoom_InviteCancelSuccessAlarm", PlayerText(target->user_nickname));
    }
    const auto& room = mPageRoom->RoomData();
    // The member leaves the room's list by player index, whatever this seat shows now. The seat
    // itself is emptied only if it still holds that same record, so a newcomer isn't wiped out.
    room->raid_player_list.RemoveAll([&](const auto& member) { return member->player_idx == target->player_idx; });
    mPageRoom->UpdateInfoText();
    if (mPlayerData == target) SetEmpty();
}

// The cards already hired, so that none is offered twice, and what they cost.
List<UIRaidRoomUser::tmp_ignore_support> UIRaidRoomUser::CollectIgnoreSupports(bool is_guild, int& total) const {
    // Walks the room's members, gathers the hired ones and adds up their cost in total, which is
    // reset first so callers needn't prepare it. With is_guild the cost comes from the guild
    // formula, otherwise from the mercenaries' gold prices.
    List<tmp_ignore_support> ignore;
    total = 0;
    for (const auto& member : mPageRoom->RoomData()->raid_player_list) {
        // Real players have indices of zero or above; AIMemberIdx makes those of hired cards
        // negative.
        if (member->player_idx >= 0) continue;
        // Turns the room index back into the owner: -572 in seat 2 gives 57. The supporter number
        // stays 0 unless the page knows the card's guild data.
        tmp_ignore_support entry{AIOwnerIdx(member->player_idx, member->position), member->card_idn, 0};
        const auto container = mPageRoom->GetSupporterCard(member->player_idx, member->card_idn, is_guild);
        if (is_guild && container && container->guild_support_card) {
            const auto& card = *container->guild_support_card;
            entry.suppoter_idn = card.supporter_idn;
            total +=
                GameCalculator::GetGuildSupportEmployCost(card.fighting_power, card.use_count, EmployCostFormula());
        }
        if (!is_guild && container && container->mercenary_card) total += container->mercenary_card->price_gold;
        // Added even when the page has no card data for the member. It then still blocks a second
        // hire of the same owner's card, but contributes nothing to the total.
        ignore.Add(entry);
    }
    return ignore;
}

// Guild supporters

void UIRaidRoomUser::RequestGuildSupporterList() {
    C2G_GuildSupporterListGet request;
    // The forced refresh is asked for once, after a hire was turned down as invalid, and then
    // cleared whatever the reply says.
    request.is_forced = mGuildSupportRefresh;
    Network::Instance().Ask(request, Bind(this, &UIRaidRoomUser::G2C_GuildSupporterListGetAckHandler));
    mGuildSupportRefresh = false;
}

void UIRaidRoomUser::G2C_GuildSupporterListGetAckHandler(const G2C_GuildSupporterListGetAck& packet) {
    if (packet.result != eGuildResult::Success) {
        return PlayerGuildData::Instance().ShowError(packet.result, eGuildUserType{});
    }
    // The reply is used only for its result; the offered cards are read from the player's guild
    // data.
    const auto& stored = PlayerGuildData::Instance().GuildSupporterCardList();
    if (!stored || stored->IsEmpty()) return AlarmManager::Instance().Show("PAGE_RaidRoom_GuildSupportEmpty");
    int total = 0;
    const List<tmp_ignore_support> ignore = CollectIgnoreSupports(true, total);
    const auto offer = ShareList<Shared<CS_GuildSupportCardData>>();
    for (const auto& entry : *stored) {
        const bool hired = ignore.Exists([&](const tmp_ignore_support& held) {
            // The owner is compared with either sign. An owner alone isn't enough to exclude an
            // entry: it must also be the same card or the same supporter, so another card of that
            // guild member stays on offer.
            const bool same_owner =
                held.ai_account_idx == entry->account_idx || held.ai_account_idx == -entry->account_idx;
            return same_owner && (held.card_idn == entry->card_idn || held.suppoter_idn == entry->supporter_idn);
        });
        if (!hired) offer->Add(entry);
    }
    POPUP_GuildSupporterInvite::OpenPopupGuildRaidSupport(offer, total,
                                                          Bind(this, &UIRaidRoomUser::OnGuildSupporterChosen));
}

void UIRaidRoomUser::OnGuildSupporterChosen(int button, const ValueList& params) {
    // The order matters: PositionTaken shows an alarm, and it isn't reached when the popup was
    // merely cancelled.
    if (button != kYes || PositionTaken()) return;
    // Remembered in the seat because the acknowledgement handler finds the hired entry by these
    // two values.
    mCurrentSupporterAccount = params.AtOr(0).GetOr<int64_t>();
    mCurrentSupporterCardIDN = params.AtOr(1).GetOr<int>();
    Network::Instance().Ask(HireRequest<C2G_GuildSupporterEmploy>(*mPageRoom->RoomData(), mCurrentSupporterAccount,
                                                                  mCurrentSupporterCardIDN, mPosition),
                            Bind(this, &UIRaidRoomUser::G2C_GuildSupporterEmployAckHandler));
}

void UIRaidRoomUser::G2C_GuildSupporterEmployAckHandler(const G2C_GuildSupporterEmployAck& packet) {
    if (packet.result == eGuildResult::SupportInvalid) {
        AlarmManager::Instance().Show("PAGE_RaidRoom_GuildSupportInvalid");
        // The list held here no longer matches the server, so the next request asks for a forced
        // one.
        mGuildSupportRefresh = true;
        return;
    }
    if (packet.result != eGuildResult::Success) {
        return PlayerGuildData::Instance().ShowError(packet.result, eGuildUserType{});
    }
    // The hire can succeed as a guild matter while the room is no longer available; the alarm's
    // text key is then built from the room state.
    if (packet.room_state != eRAID_ROOM_STATE_TYPE::Available) {
        return AlarmManager::Instance().Show(Format("PAGE_RaidLobby_StateAlarm_{0}", packet.room_state));
    }
    const auto& stored = PlayerGuildData::Instance().GuildSupporterCardList();
    // Account and card are both needed, as one guild member can appear with several cards. If the
    // entry has gone from the list, the handler ends without adding anything.
    const auto entry = stored ? stored->Find([&](const auto& card) {
        return card->account_idx == mCurrentSupporterAccount && card->card_idn == mCurrentSupporterCardIDN;
    })
                              : nullptr;
    if (!entry) return;
    // A new object is filled so that the stored list entry keeps its real account index. The
    // qualified assignment copies only the base card part, so the remaining fields are set one by
    // one.
    const auto card = MakeShared<CS_AttributeGuildSupportCardData>();
    card->CS_CardBaseData::operator=(*entry);
    // The copy carries the index of a room member, for example -572 for account 57 in seat 2,
    // while the page gets the owner's real index as a separate argument.
    card->account_idx = AIMemberIdx(entry->account_idx, mPosition);
    card->supporter_idn = entry->supporter_idn;
    card->nickname = entry->nickname;
    card->use_count = entry->use_count;
    mPageRoom->AddGuildSupporterCard(card, entry->account_idx);
}

// Mercenaries

void UIRaidRoomUser::RequestMercenaryList(bool forced) {
    // A list that is already there is shown at once, without asking the server; forced is for the
    // popup's refresh.
    if (!forced && !PlayerRaidData::Instance().MercenaryList().IsEmpty()) return OpenMercenaryList();
    C2G_BattleSupportMercenaryCardGet request;
    request.battle_mode = eBattleMode::Raid;
    Network::Instance().Ask(request, Bind(this, &UIRaidRoomUser::G2C_BattleSupportMercenaryCardGetAckHandler));
}

void UIRaidRoomUser::G2C_BattleSupportMercenaryCardGetAckHandler(const G2C_BattleSupportMercenaryCardGetAck&) {
    // The packet itself isn't read; the list comes from the player's raid data, as it does when no
    // request was needed.
    OpenMercenaryList();
}

void UIRaidRoomUser::OpenMercenaryList() {
    const auto& stored = PlayerRaidData::Instance().MercenaryList();
    if (stored.IsEmpty()) return AlarmManager::Instance().Show("PAGE_RaidRoom_GuildSupportEmpty");
    int total = 0;
    const List<tmp_ignore_support> ignore = CollectIgnoreSupports(false, total);
    const auto offer = ShareList<Shared<CS_SupportMercenaryCardData>>();
    for (const auto& entry : stored) {
        const bool hired = ignore.Exists([&](const tmp_ignore_support& held) {
            // Here the owner's index alone decides, without comparing cards as the guild list
            // does, so a mercenary already in the room isn't offered again with any card.
            return held.ai_account_idx == entry->mercenary_idx || held.ai_account_idx == -entry->mercenary_idx;
        });
        if (!hired) offer->Add(entry);
    }
    // A popup that asked for a fresh list shows it in place of a second popup.
    if (const Ref<POPUP_GuildSupporterInvite> waiting = std::exchange(tmpInvitePopup, nullptr)) {
        return waiting->RefreshMercenaryList(offer);
    }
    POPUP_GuildSupporterInvite::OpenPopupBattleSupportMercenary(
        eBattleMode::Raid, offer, total, Bind(this, &UIRaidRoomUser::OnMercenaryChosen),
        Bind(this, [this](Ref<POPUP_GuildSupporterInvite> popup) {
            // Stored before the request, so that OpenMercenaryList finds this popup when the reply
            // comes and refreshes it. There the reference is cleared as it is used, and a later
            // opening gets a popup of its own.
            tmpInvitePopup = popup;
            RequestMercenaryList(true);
        }));
}

void UIRaidRoomUser::OnMercenaryChosen(int button, const ValueList& params) {
    // The popup is finished whichever button closed it, so a list arriving later must not be
    // handed to it.
    tmpInvitePopup = nullptr;
    if (button != kYes || PositionTaken()) return;
    mCurrentSupporterAccount = params.AtOr(0).GetOr<int64_t>();
    mCurrentSupporterCardIDN = params.AtOr(1).GetOr<int>();
    Network::Instance().Ask(HireRequest<C2G_RaidSupportMercenaryEmploy>(
                                *mPageRoom->RoomData(), mCurrentSupporterAccount, mCurrentSupporterCardIDN, mPosition),
                            Bind(this, &UIRaidRoomUser::G2C_RaidSupportMercenaryEmployAckHandler));
}

void UIRaidRoomUser::G2C_RaidSupportMercenaryEmployAckHandler(const G2C_RaidSupportMercenaryEmployAck& packet) {
    // The room's state is checked before the hire's own result, so an unavailable room gets its
    // specific message and not the general one.
    if (packet.room_state != eRAID_ROOM_STATE_TYPE::Available) {
        return AlarmManager::Instance().Show(Format("PAGE_RaidLobby_StateAlarm_{0}", packet.room_state));
    }
    const auto& stored = PlayerRaidData::Instance().MercenaryList();
    if (stored.IsEmpty() || !packet.is_success)
        return AlarmManager::Instance().Show("PAGE_RaidRoom_GuildSupportInvalid");
    // Looked up by owner alone, which matches how the offer list treats one mercenary as one
    // entry.
    const auto entry = FirstWith(stored, &CS_SupportMercenaryCardData::mercenary_idx, mCurrentSupporterAccount);
    if (!entry) return;
    // As with guild supporters, a fresh copy gets the room member's index and the stored entry
    // stays untouched. The price is carried over because CollectIgnoreSupports adds up price_gold
    // of hired mercenaries.
    const auto card = MakeShared<CS_SupportMercenaryCardData>();
    card->CS_CardBaseShortData::operator=(*entry);
    card->mercenary_idx = AIMemberIdx(entry->mercenary_idx, mPosition);
    card->nickname = entry->nickname;
    card->price_gold = entry->price_gold;
    mPageRoom->AddMercenarySupportCard(card, entry->mercenary_idx);
}

}  // namespace zqd
