// What the player does in the raid room: ready or not (paying the entry on the way), public or private, the title and
// options, the room advertised in the chat, and the choice between a friend and a supporter for an empty seat.

#include "base/checked.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_content.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/battle_card.h"
#include "net/packets/battle_enums.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/guild/popup_guild_supporter_invite.h"
#include "screens/raid/room/page_raid_room.h"
#include "screens/raid/room/ui_raid_room_user.h"
#include "screens/shop/popup_purchase_gold.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_input_text.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/common.h"
#include "ui/services/chat_window.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using ePopupTypeFlag = PopupInputTextProperty::ePopupTypeFlag;

// One clock for both click limits, so that the stored times and the current time can be compared
// directly.
DateTime Now() {
    return HalvTime::REAL_TIME();
}

// An invited player is in the member list from the invitation on, marked as waiting until the
// answer comes. While one is waiting, the leader can neither get ready nor make the room public.
bool HasPendingInvitation(const P_RaidRoomEnterData& room) {
    return room.raid_player_list.Exists(
        [](const auto& member) { return member->user_state == eRAID_USER_STATE::WaitingAccept; });
}

}  // namespace

bool PAGE_RaidRoom::CheckClickTime() {
    // One limit shared by the ready button and the type buttons. After a click at 10.0 s, one at
    // 10.6 s is refused and does not push the limit back; at 11.0 s the comparison no longer holds
    // and the click passes.
    if (mBtnClickCheckTime > Now()) {
        AlarmManager::Instance().Show("PAGE_RaidRoom_ClickCheckTimeAlarm");
        return false;
    }
    mBtnClickCheckTime = Now().AddSeconds(1);
    return true;
}

// Ready

void PAGE_RaidRoom::OnReadyClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!CheckClickTime()) return;
    const auto self = LocalMember();
    if (!self) return;
    // A player who is already ready is withdrawing, so neither the invitation nor the cost is
    // checked. The 2 stands for going ahead without payment, and OnRoomEnterReady turns the state
    // round.
    if (self->is_ready) return OnRoomEnterReady(2);
    // Holds for the leader alone; the other members may get ready while an invitation is open.
    if (IsLocalLeader() && HasPendingInvitation(*mRoomData)) {
        return AlarmManager::Instance().Show("PAGE_RaidRoom_CannotReadyFreindInvitingAlarm");
    }
    // A stage missing from the table stops the ready silently, before any price is looked up.
    if (!RaidInfoManager::Instance().FindRaidStage(mRoomData->raid_idn, mRoomData->raid_stage)) return;
    const auto raid = Raid();
    // Read at each click instead of being taken from PostInit, so the check uses the cost as it is
    // now.
    mReadyCost = raid ? PlayerRaidData::Instance().GetEnterCost(raid->ContentType, mRoomData->raid_idn) : nullptr;
    if (!mReadyCost || !mReadyCost->cost_data) return OnRoomEnterReady(2);
    PlayerData& account = PlayerData::Instance();
    // Owning exactly the amount is enough: with a cost of 2, a player who holds 2 goes straight on
    // and one who holds 1 comes to the payment below.
    if (account.GetHaveItemCount(mReadyCost->cost_data) >= mReadyCost->cost_data->reward_count) {
        return OnRoomEnterReady(2);
    }
    // The callback carries the ready on once the price is accepted. If the player does not have
    // enough, the purchase of that kind of point is offered instead, and the ready ends here until
    // the button is clicked again.
    const auto pay_with = [this](const Shared<CS_RewardData>& price) {
        PlayerData& player = PlayerData::Instance();
        if (!player.CheckEnoughReward(price, Bind(this, &PAGE_RaidRoom::OnEnoughCheckCallback),
                                      ePointMixDisableContents::RaidEnter, false)) {
            player.PurchasePoint(GameCalculator::Reward2Point(price->reward_type));
        }
    };
    if (mReadyCost->charge_data) {
        // A handle of its own for the popup's answer: a later click replaces `mReadyCost`, but the
        // player's yes still applies to the price that was on show.
        const Shared<CS_RewardData> charge = mReadyCost->charge_data;
        return POPUP_Message::OpenRewardChargePopup(mReadyCost->cost_data, charge,
                                                    Bind(this, [pay_with, charge](int button) {
                                                        // Any other answer closes the popup without a
                                                        // payment and without a ready.
                                                        if (button == kYes) pay_with(charge);
                                                    }));
    }
    // With no substitute price, the entry's own cost goes through the same check.
    pay_with(mReadyCost->cost_data);
}

// The supporters' gold is asked for only when the entry itself is paid for. A price that the guild's formula cannot
// give is the most gold there is, and the sum stops there.
void PAGE_RaidRoom::OnEnoughCheckCallback(int button) {
    // Without a yes nothing has been sent yet, so returning is all that it takes to give up the
    // ready.
    if (button != kYes) return;
    int gold = 0;
    const auto& config = PlayerGuildData::Instance().GuildConfig();
    // Without a guild or supporter config the formula is an empty text; it matters only for guild
    // cards, as mercenaries carry their own price.
    const std::string formula =
        config && config->supporter_config ? config->supporter_config->employ_cost_formula : std::string();
    for (const auto& container : mCurrent_supporter_list) {
        if (container->guild_support_card) {
            const auto& card = *container->guild_support_card;
            // The sum saturates instead of wrapping round. If the total is 500 below the largest
            // int and a card costs 1000, it stays at the largest int; a wrapped sum could turn
            // negative and pass the test below as nothing to pay.
            gold = SaturatingAdd(
                gold, GameCalculator::GetGuildSupportEmployCost(card.fighting_power, card.use_count, formula));
        } else if (container->mercenary_card) {
            gold = SaturatingAdd(gold,
                                 POPUP_GuildSupporterInvite::RaidMercenaryPrice(container->mercenary_card->price_gold));
        }
    }
    // Nobody hired, or all of them free: the ready goes on as a paid one without a question about
    // gold.
    if (gold < 1) return OnRoomEnterReady(kYes);
    // The ready waits for this second confirmation. If the gold is lacking, the shop opens and no
    // ready is sent.
    if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::Gold, gold, Bind(this, &PAGE_RaidRoom::OnRoomEnterReady),
                                                 ePointMixDisableContents::GuildSupport)) {
        POPUP_PurchaseGold::OpenPopup();
    }
}

void PAGE_RaidRoom::OnRoomEnterReady(int button) {
    // A late answer from a popup must not change the ready state once the battle entry has begun.
    if (mIsGoingToBattle) return;
    mUseEnterChargePrice = false;
    // Two answers go on: a yes from the payment, and the 2 that OnReadyClicked passes when there
    // is nothing to pay. The flag was cleared just before, so a refused popup does not leave an
    // old yes behind.
    if (button != kYes && button != 2) return;
    mUseEnterChargePrice = button == kYes;
    // During the raid's forced dialogue the tutorial takes over from here. It is handed the page,
    // and no ready is sent by this method.
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Raid)) {
        return Tutorial::Current().CustomEvent("OnRoomEnterReady", Value(Ref<PAGE_RaidRoom>(this)));
    }
    const auto self = LocalMember();
    mSendingReadyPacket = true;
    // Asks for the opposite of the present state: a member who is ready sends false, one who is
    // not sends true. Without a member record the request is for ready.
    SendReady(!(self && self->is_ready), SaveData::Instance().IsAutoFirstSkillBattle(eBattleMode::Raid), true);
}

void PAGE_RaidRoom::SendReady(bool is_ready, bool use_auto_first_skill, bool with_reply) {
    C2CS_RaidRoomReady request;
    request.raid_key = mRoomData->raid_key;
    request.player_idx = PlayerData::Instance().AccountPlayerIdx();
    request.is_ready = is_ready;
    request.use_auto_first_skill = use_auto_first_skill;
    // The flag for the first skill and the rest of the request are the same either way; only the
    // wait for an answer differs.
    if (!with_reply) return void(NetworkContent::Instance().SendRaidPacket(request));
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &PAGE_RaidRoom::CS2C_RaidRoomReadyAckHandler));
}

void PAGE_RaidRoom::CS2C_RaidRoomReadyAckHandler(const CS2C_RaidRoomReadyAck& packet) {
    // Cleared whatever the answer says, and before the auto-ban is refreshed, so that the refresh
    // does not find a request still open. The tutorial is told last, when the page already shows
    // the result.
    mSendingReadyPacket = false;
    UpdateReadyButton(packet.is_success, packet.is_ready);
    RefreshAutoBan(nullptr);
    Tutorial::Current().CustomEvent("CS2C_RaidRoomReadyAckHandler", Value(MakeShared<CS2C_RaidRoomReadyAck>(packet)));
}

void PAGE_RaidRoom::UpdateReadyButton(bool is_success, bool is_ready) {
    if (!is_success) {
        // Only a refused cancellation raises an alarm here; a refused ready returns without a
        // message from this method.
        if (!is_ready) AlarmManager::Instance().Show("PAGE_RaidRoom_CannotReadyCancelAlarm");
        return;
    }
    // The seat is updated as well as the big button. True tells the slot that this is the answer
    // to the local player's own request.
    if (const auto self = LocalMember()) {
        if (const auto slot = GetRoomUser(self->position)) slot->UpdateButton(true);
    }
    m_ReadyBtn->SetActiveIndex(is_ready ? 1 : 0);
    m_ReadyBtnText->SetText(is_ready ? "PAGE_RaidRoom_Btn_ReadyCancel" : "PAGE_RaidRoom_Btn_Ready");
    // The two texts differ in length, so the icon and the labels have to be arranged again after
    // the change.
    LayoutBox::LayOutUnder(*m_ReadyBtnTable);
}

// The room's type

void PAGE_RaidRoom::OnPublicClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    ChangeRoomType(eRAID_ROOM_TYPE::Public);
}

void PAGE_RaidRoom::OnPrivateClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    ChangeRoomType(eRAID_ROOM_TYPE::Private);
}

bool PAGE_RaidRoom::ChangeRoomType(eRAID_ROOM_TYPE type) {
    // The order matters: a click on the type that is already set returns before CheckClickTime,
    // and so neither raises the alarm nor uses up the second.
    if (type == mRoomData->room_type || !CheckClickTime()) return false;
    // Checked after the click limit, so a refusal for this reason still blocks the next click for
    // a second.
    if (type == eRAID_ROOM_TYPE::Public && IsLocalLeader() && HasPendingInvitation(*mRoomData)) {
        AlarmManager::Instance().Show("PAGE_RaidRoom_CannotPublicRoomAlarm");
        return false;
    }
    // Raised before the request goes out, so that the answer, however soon it comes, finds it set
    // and clears it.
    mIsChangingRoomType = true;
    C2CS_RaidRoomTypeChange request;
    request.raid_key = mRoomData->raid_key;
    request.changed_type = type;
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &PAGE_RaidRoom::CS2C_RaidRoomTypeChangeAckHandler));
    return true;
}

void PAGE_RaidRoom::CS2C_RaidRoomTypeChangeAckHandler(const CS2C_RaidRoomTypeChangeAck&) {
    // The packet's contents are not read. The buttons are redrawn from the room's own type, so if
    // the type did not change they fall back to the old one.
    mIsChangingRoomType = false;
    UpdateRoomState();
    RefreshAutoBan(nullptr);
}

// A reply that never comes leaves it waiting, and the callback unrun.
Routine PAGE_RaidRoom::ChangeRoom(eRAID_ROOM_TYPE change_type, Action callback_changed) {
    // When no request goes out, because the type is already set, the click came too soon or an
    // invitation is open, the callback runs at once. It therefore tells that the attempt is over,
    // not that the type has changed.
    if (ChangeRoomType(change_type)) {
        while (mIsChangingRoomType) co_await NextFrame();
    }
    if (callback_changed) callback_changed();
}

// Title and options

void PAGE_RaidRoom::OnRoomTitleChangeClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Needed for the lowest level that the popup lets the leader ask for; without the stage the
    // popup does not open.
    const auto stage = RaidInfoManager::Instance().FindRaidStage(mRoomData->raid_idn, mRoomData->raid_stage);
    if (!stage) return;
    const PlayerData& account = PlayerData::Instance();
    const bool leader = IsLocalLeader();
    const auto request = MakeShared<PopupInputTextProperty>();
    // Every member may open the popup, but only the leader can edit. For the others the fields are
    // locked and no submit callback is attached, so nothing can be sent.
    request->m_DisableInteraction = !leader;
    request->m_Title = GlobalData::GetLocalizeText(leader ? "PAGE_RaidRoom_RoomTitleChangePopupTitle"
                                                          : "PAGE_RaidRoom_RoomTitleChangePopupTitleViewOnly");
    request->m_Desc = GlobalData::GetLocalizeText(leader ? "PAGE_RaidRoom_RoomTitleChangePopupDesc"
                                                         : "PAGE_RaidRoom_RoomTitleChangePopupDescViewOnly");
    request->m_Text = mRoomData->room_title;
    // An untitled room shows a name made from the leader's nickname. It is only a proposal in the
    // field; the room's title stays empty until the leader submits.
    if (request->m_Text.empty()) {
        request->m_Text = leader
                              ? GlobalData::GetLocalizeText("PAGE_RaidLobby_RoomName", account.AccountNickName())
                              : GlobalData::GetLocalizeText("PAGE_RaidRoom_RoomName", mRoomData->GetLeaderNickname());
    }
    if (leader) request->m_SubmitCallback = Bind(this, &PAGE_RaidRoom::OnRoomInfoChanged);
    request->m_MaxLength = account.GameConfig()->raid_title_max_length;
    request->m_NumFieldString = "PAGE_RaidRoom_ReqLevel";
    request->m_RadioBtnString = GlobalData::GetLocalizeText("PAGE_RaidRoom_RadioText");
    request->m_Radio_num = {1, 5, 10};
    // The level asked for runs from the stage's own requirement to the account maximum. If the
    // stage asks for 20, a room cannot be opened to level 19.
    request->m_Min = stage->ReqLevel;
    request->m_Max = account.GameConfig()->account_level_max;
    request->m_DefaultNum = mRoomData->req_level;
    request->m_CheckFieldString = "PAGE_RaidRoom_CardLevelLimit";
    request->m_DefaultChecked = mRoomData->HasOption(eRAID_ROOM_OPTION_FLAG::ReqCardLevel);
    request->m_CheckHelpTooltip = "PAGE_RaidRoom_CardLevelLimitHelpTooltip";
    request->m_BoolFieldString = "PAGE_RaidRoom_SelectType";
    // The labels stand in the order automatic, manual, while the value is a bool that is true for
    // automatic reward selection.
    request->m_BoolField_RaidoBtnString = {GlobalData::GetLocalizeText("PAGE_RaidRoom_Auto"),
                                           GlobalData::GetLocalizeText("PAGE_RaidRoom_Manual")};
    request->m_DefaultBool = mRoomData->HasOption(eRAID_ROOM_OPTION_FLAG::RewardAutoSelect);
    request->m_PopupType =
        ePopupTypeFlag::InputField | ePopupTypeFlag::NumField | ePopupTypeFlag::BoolField | ePopupTypeFlag::CheckField;
    POPUP_InputText::OpenPopup(request);
}

bool PAGE_RaidRoom::OnRoomInfoChanged(const std::string& new_text, const std::string& def_text, int num,
                                      bool auto_select, bool checked_value) {
    // The options are built from nothing instead of being changed in place, so an option that has
    // no field in the popup would be lost on submit.
    eRAID_ROOM_OPTION_FLAG options = eRAID_ROOM_OPTION_FLAG::None;
    if (auto_select) options |= eRAID_ROOM_OPTION_FLAG::RewardAutoSelect;
    if (checked_value) options |= eRAID_ROOM_OPTION_FLAG::ReqCardLevel;
    // With nothing changed the submit counts as done and no packet is sent.
    if (new_text == mRoomData->room_title && num == mRoomData->req_level && options == mRoomData->room_options) {
        return true;
    }
    // The proposed text is not put through the word check, since the player did not write it.
    // False reports a title that is not allowed, and nothing is sent.
    if (new_text != def_text && !PlayerData::Instance().IsRoomTitleTextAllow(new_text)) return false;
    C2CS_RaidRoomTitleChange request;
    request.raid_key = mRoomData->raid_key;
    request.new_title = new_text;
    request.req_level = num;
    request.room_options = options;
    // Sent without waiting for an answer. The room's record is left alone here; the title
    // notification later writes the new values and redraws the title.
    NetworkContent::Instance().SendRaidPacket(request);
    return true;
}

// The room advertised in the chat

void PAGE_RaidRoom::OnInviteChatClicked() {
    if (!mRoomData || !IsLocalLeader()) return;
    const auto& chat = ChattingManager::Instance().ChattingConfig();
    // Without a chat config the wait is zero.
    const int timeout = chat ? chat->invite_send_timeout_sec : 0;
    // With a wait of 30 s, an invitation sent at 12:00:00 blocks another up to and including
    // 12:00:30. The wait counts from the last one sent, so refused clicks do not lengthen it.
    if (mSendInviteChatTime.AddSeconds(timeout) >= Now()) {
        return AlarmManager::Instance().Show("PAGE_RaidRoom_ClickCheckTimeAlarm");
    }
    // Players who are invited but have not answered take up places here too.
    if (mRoomData->raid_player_list.Count() >= mRoomData->max_user) {
        return AlarmManager::Instance().Show("PAGE_RaidRoom_CannotInviteChatMaxUser");
    }
    // A private room is not advertised, and the alarm tells the leader why.
    if (mRoomData->room_type == eRAID_ROOM_TYPE::Private) {
        return AlarmManager::Instance().Show("PAGE_RaidRoom_CannotInviteChatPrivate");
    }
    const auto message = MakeShared<CS_Chatting>();
    message->message_type = eCHATTING_MESSAGE_TYPE::Invite;
    message->sender = PlayerData::Instance().AccountNickName();
    // The title as the page displays it, so an untitled room is advertised under its leader's name
    // and not with an empty text.
    message->message_txt = mShownTitle;
    message->raid_invite_data = MakeShared<CS_ChattingRaidInvite>();
    // Carries the key, the server and the level with the message, so that a reader's client can
    // ask to enter this very room without looking it up in the lobby.
    CS_ChattingRaidInvite& invite = *message->raid_invite_data;
    invite.raid_idn = mRoomData->raid_idn;
    invite.raid_stage = mRoomData->raid_stage;
    invite.raid_key = mRoomData->raid_key;
    invite.content_server_id = mRoomData->content_server_id;
    invite.req_level = mRoomData->req_level;
    invite.room_options = mRoomData->room_options;
    // Zero marks an invitation that is not tied to a guild; only a guild room passes its guild's
    // index on.
    invite.guild_idx = mRoomData->room_type == eRAID_ROOM_TYPE::Guild ? mRoomData->guild_idx : 0;
    ChatWindow::Current().Send2Server(message, true);
    mSendInviteChatTime = Now();
}

// The choice between a friend and a supporter

bool PAGE_RaidRoom::SetShowGuildInvitationPop(bool is_show, const Shared<RaidInfo>& raid,
                                              const Ref<SceneObject>& show_postiion,
                                              delOnInvitePopupClosed closed_handler) {
    // Shown at first and hidden again further down if no supporter is to be had. The earlier
    // handler is replaced in every case, so closing with an empty one forgets it without a call.
    m_InvitationPopupPanel->SetAlpha(is_show ? 1 : 0);
    mInvitePopupClosed = std::move(closed_handler);
    if (!is_show) return true;
    const bool guild_room = mRoomData && mRoomData->room_type == eRAID_ROOM_TYPE::Guild;
    m_InvitatioinPopupBtnInvite->SetText(guild_room ? "PAGE_RaidRoom_GuildInvite" : "PAGE_RaidRoom_InviteBtn");
    const PlayerGuildData& guild = PlayerGuildData::Instance();
    const auto& config = guild.GuildConfig();
    // Guild supporters come first: the guild's config must list this content type and the support
    // must be enabled. Mercenaries are offered only when that fails, so the two are not mixed in
    // one choice.
    const bool supporters = raid && config && config->supporter_config &&
                            config->supporter_config->contents_list.Contains(raid->ContentType) &&
                            guild.EnableGuildSupport();
    if (supporters) {
        m_InvitatioinPopupBtnMercenary->SetText("PAGE_RaidRoom_GuildSupportInvite");
    } else if (raid && PlayerRaidData::Instance().IsMercenaryEnabled(raid->ContentType, raid->IDN)) {
        m_InvitatioinPopupBtnMercenary->SetText("PAGE_RaidRoom_InviteMercenary");
    } else {
        // With neither kind on offer there is nothing to choose between. The handler passed in is
        // dropped, and false leaves the next step to the caller.
        m_InvitationPopupPanel->SetAlpha(0);
        mInvitePopupClosed = nullptr;
        return false;
    }
    // Moves the choice to the place that the caller names; without one it stays where it was.
    if (show_postiion) m_InvitationMain->SetPosition(show_postiion->Position());
    return true;
}

void PAGE_RaidRoom::OnInviteClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Copied before closing, because closing replaces the stored handler with an empty one.
    // Calling it last also lets it open the choice again without having that undone.
    const delOnInvitePopupClosed handler = mInvitePopupClosed;
    SetShowGuildInvitationPop(false, nullptr, nullptr, {});
    if (handler) handler(false);
}

void PAGE_RaidRoom::OnSupportInviteClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const delOnInvitePopupClosed handler = mInvitePopupClosed;
    SetShowGuildInvitationPop(false, nullptr, nullptr, {});
    // True says that a support card was chosen, false from the other button that a friend is to be
    // invited.
    if (handler) handler(true);
}

void PAGE_RaidRoom::OnCloseInvitationPopClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_C);
    // The empty handler discards the waiting one uncalled, so a caller hears nothing when the
    // player simply closes the choice.
    SetShowGuildInvitationPop(false, nullptr, nullptr, {});
}

}  // namespace zqd
