// The raid room's life: its set-up from the room that the raid connection holds, what it shows, its once-a-second
// work, the room server's notifications, and the rules for leaving.

#include "screens/raid/room/page_raid_room.h"

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/content_server.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/raid/raid_currencies.h"
#include "screens/raid/room/ui_raid_room_user.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/card_info.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/services/tutorial.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_RaidRoom::AddedInfo_GuildBoss) {
    ZQD_FIELDS(m_Root, m_Icon, m_IconText, m_SubText);
}
ZQD_DESCRIBE(PAGE_RaidRoom::AddedInfo_InstanceBoss) {
    ZQD_FIELDS(m_Root, m_GameItemIcon, m_GameItemIconText, m_RemainItemCountText, m_RaidIcon, m_RaidIconText);
}
ZQD_DESCRIBE(PAGE_RaidRoom) {
    ZQD_FIELDS(m_RoomUsers, m_RoomTitle, m_RoomStateParent, m_RoomStateFlag, m_RoomStateLeader, m_RoomStatePublic,
               m_RoomStatePrivate, m_RoomStatePublicLabel, m_RoomStatePrivateLabel, m_RoomStateLabel, m_BGImage,
               m_BossImage, m_BossName, m_BossDescriptionText, m_ReadyBtn, m_ReadyBtnText, m_CostIcon, m_CostText,
               m_ReadyBtnTable, m_InfoText, m_Guide_Start, m_InvitationPopupPanel, m_InvitationMain,
               m_InvitatioinPopupBtnInvite, m_InvitatioinPopupBtnMercenary, m_AddedInfoGuildBoss,
               m_AddedInfoInstanceBoss);
    ZQD_HANDLERS(OnReadyClicked, OnPublicClicked, OnPrivateClicked, OnRoomTitleChangeClicked, OnInviteChatClicked,
                 OnCloseInvitationPopClicked, OnInviteClicked, OnSupportInviteClicked);
}

namespace {

// The flag drops for 0.7 s and the fade starts only when the drop has finished, so the room's
// state is fully visible about 1.2 s after Begin starts the tween.
constexpr float kFlagDropSeconds = 0.7f;
constexpr float kStateFadeSeconds = 0.5f;

}  // namespace

// Helpers

Shared<RaidInfo> PAGE_RaidRoom::Raid() const {
    // Null without a room. The table's answer is passed on as it is, so callers test the result
    // before they read the content type.
    return mRoomData ? RaidInfoManager::Instance().GetInfoByIntKey(mRoomData->raid_idn) : nullptr;
}

// Looked up afresh on each call rather than kept, because the room's member list changes while the
// page is open. Null when there is no room or the account has no entry in it.
Shared<CS_RaidPlayer> PAGE_RaidRoom::LocalMember() const {
    return mRoomData ? mRoomData->GetPlayer(PlayerData::Instance().AccountPlayerIdx()) : nullptr;
}

bool PAGE_RaidRoom::IsLocalLeader() const {
    return mRoomData && mRoomData->IsLeader(PlayerData::Instance().AccountPlayerIdx());
}

// The flag has to be raised before LoadPage: until then PageExitConfirmType answers Cannot for a
// move that is not the back key.
void PAGE_RaidRoom::LeaveFor(const std::string& page) {
    mIsPageExitConfirmIgnore = true;
    GameMain::Instance().LoadPage(page);
}

// Works in one direction: false drops the data, and true changes nothing, since Begin is where the
// data is taken from the raid config.
void PAGE_RaidRoom::SetUseAutoBan(bool use) {
    if (!use) mAutoBanData = nullptr;
}

// Matches on the slot's own position and not on its index in the list, and passes over null slots.
// Position 0 is not among those that RefreshRoom hands out, which start at 1.
Ref<UIRaidRoomUser> PAGE_RaidRoom::GetRoomUser(uint8_t position) const {
    for (const Ref<UIRaidRoomUser>& slot : m_RoomUsers) {
        if (slot && slot->Position() == position) return slot;
    }
    return nullptr;
}

// While the raid's guide runs, the members go by the names of their cards.
void PAGE_RaidRoom::ApplyTutorialName(CS_RaidPlayer& member) const {
    // The name is written into the room's own member record, not just into the slot, so whatever
    // reads the nickname later shows the card's name too.
    if (!PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Raid)) return;
    const auto card = CardInfoManager::Instance().GetInfoByIntKey(member.card_idn);
    if (card) member.user_nickname = GlobalData::GetLocalizeText("TBL_Card_Name_" + card->ID);
}

// Run after a change of members, leader, type or readiness. The false marks an update during the
// stay, where Begin passes true. `entered` is set only when somebody has just come in; the other
// callers pass null.
void PAGE_RaidRoom::RefreshAutoBan(const Shared<CS_RaidPlayer>& entered) {
    UpdateAutoBan(false);
    UpdateAutoBanProgress(entered);
}

// Set-up

Routine PAGE_RaidRoom::PostInit() {
    // The first page parameter is optional. Absent, of another type or false, it counts as not
    // coming from a battle.
    const auto from_battle = mParams.AtOr(0).TryGet<bool>();
    mIsFromBattle = from_battle && *from_battle;
    mRoomData = PlayerRaidData::Instance().RoomData();
    // This return comes before any callback or handler is registered, and Begin stops at its own
    // null test in the same case.
    if (!mRoomData) {
        // A shortcut can open the page with no room to show; the lobby is where one is found.
        LeaveFor("PAGE_RaidLobby");
        co_return;
    }
    // The seats, title and state are filled first, while the steps below hide the state's parts
    // for the entrance that Begin plays.
    RefreshRoom();

    // The designed height must be read before the next line sets it to zero. Begin uses the stored
    // value as the end of the drop, and reading it later would give a drop from zero to zero.
    mRoomStateFlagHeight = static_cast<float>(m_RoomStateFlag->Height());
    m_RoomStateFlag->SetHeight(0);
    m_RoomStateParent->SetAlpha(0);
    // Both boss panels start hidden, because a raid of another content type uses neither of them.
    m_AddedInfoGuildBoss.m_Root->SetAlpha(0);
    m_AddedInfoInstanceBoss.m_Root->SetAlpha(0);

    const auto raid = Raid();
    const auto stage = raid ? raid->GetStage(mRoomData->raid_stage) : nullptr;
    // These are reset along with the data so that nothing from an earlier stay carries over; Begin
    // decides afterwards whether auto-ban applies.
    mRunAutoBan = false;
    mSendingReadyPacket = false;
    mAutoBanData = nullptr;
    // Without table entries for both the raid and its stage, the images, boss texts, cost and boss
    // panels are left alone, but the page still registers its callbacks below.
    if (raid && stage) {
        const URLData::Image background = URLData::GetRaidRoomBG(stage->RoomBG);
        m_BGImage->Setup(background.tag, background.url, background.file_path);
        const URLData::Image face = URLData::GetRaidBossFace(stage->FaceIcon);
        m_BossImage->Setup(face.tag, face.url, face.file_path);
        m_BossName->SetText(PlayerRaidData::GetBossNameKey(mRoomData->raid_idn, mRoomData->raid_stage));
        if (const auto boss = CardInfoManager::Instance().GetInfoByStrKey(stage->BossCardID)) {
            m_BossDescriptionText->SetText(boss->DescriptionKey);
        }
        // Index 0 is the button's look for a player who is not ready; UpdateReadyButton switches
        // between 0 and 1.
        m_ReadyBtn->SetActiveIndex(0);
        m_ReadyBtnText->SetText("PAGE_RaidRoom_Btn_Ready");
        const auto cost = PlayerRaidData::Instance().GetEnterCost(raid->ContentType, mRoomData->raid_idn);
        // An entry can have no cost at all, in which case both the icon and the text are cleared.
        // Otherwise the amount is shown as a deduction with digit grouping, so a cost of 1500
        // reads as a minus sign and the grouped number.
        if (cost && cost->cost_data) {
            m_CostIcon->Object().SetActive(true);
            m_CostIcon->SetupRewardIcon(cost->cost_data->reward_type, cost->cost_data->reward_value);
            m_CostText->SetText(Format("-{0:N0}", cost->cost_data->reward_count));
        } else {
            m_CostIcon->Object().SetActive(false);
            m_CostText->SetText("");
        }
        // The layout comes after the icon is switched and the texts are set, since it has to work
        // with their final sizes.
        LayoutBox::LayOutUnder(*m_ReadyBtnTable);
        if (raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss) UpdateInstanceBossAddedInfo();
        if (raid->ContentType == eRAID_CONTENT_TYPE::GuildBoss) {
            // Coming back from a battle, the guild boss's data is requested from the server and
            // the panel waits for the answer's handler. On any other entry the panel is updated
            // straight away.
            if (mIsFromBattle) {
                Network::Instance().Ask(C2G_GuildBossRaidInfoGet(),
                                        Bind(this, &PAGE_RaidRoom::G2C_GuildBossRaidInfoGetAckHandler_Begin));
            } else {
                UpdateGuildBossAddedInfo();
            }
        }
    }

    // Each registration from here on has its counterpart in UnInit. One added here without a
    // removal there would leave a callback bound to a page that has been closed.
    ChattingManager::Instance().AddMessageCallback(Bind(this, &PAGE_RaidRoom::OnChatMessage));
    RegisterHandlers(true);
    PlayerRaidData::Instance().SetOnServerDisconnectedCallback(Bind(this, &PAGE_RaidRoom::OnServerDisconnected));
    mCurrent_supporter_list.Clear();
    // Closes the invitation choice and clears its handler, so the page starts without a choice
    // left over. With `is_show` false the null raid and null position are not looked at.
    SetShowGuildInvitationPop(false, nullptr, nullptr, {});
    co_await NextFrame();
}

void PAGE_RaidRoom::Begin() {
    PageBase::Begin();
    // PostInit found no room and has already asked for the lobby, so there is no channel to enter
    // and nothing to animate.
    if (!mRoomData) return;
    ChattingManager::Instance().EnterBattleChannel(true);
    Tutorial::Current().CheckAllDialogue();

    const auto raid = Raid();
    const auto config = raid ? PlayerRaidData::Instance().FindConfig(raid->ContentType) : nullptr;
    // Auto-ban stays off while a guide runs, so a player who is being led through the room is not
    // held to its time limit. It also needs a raid config that carries the data.
    if (config && config->auto_ban_data && !Tutorial::Current().IsRunGuide()) {
        mAutoBanData = config->auto_ban_data;
        // The local member is passed as the one who has entered, in the same order that
        // RefreshAutoBan keeps: first the state, then the progress.
        UpdateAutoBan(true);
        UpdateAutoBanProgress(LocalMember());
    }

    // Only the height grows, from the zero set in PostInit to the stored height; the width is
    // passed as it stands. The state's contents fade in from the finish callback, so they do not
    // appear before the flag is down.
    const Ref<TweenSize> drop =
        TweenSize::Begin(&m_RoomStateFlag->Object(), kFlagDropSeconds,
                         Vector2(static_cast<float>(m_RoomStateFlag->Width()), mRoomStateFlagHeight));
    drop->ease = Ease::OutBounce;
    drop->on_finished_once +=
        Bind(this, [this] { TweenAlpha::Begin(&m_RoomStateParent->Object(), kStateFadeSeconds, 1); });
}

// One list serves both adding and removing, so the two cannot drift apart. Removal passes a newly
// made Bind, so it must name the same object and method as the one that was added. A new
// notification needs just one more line here.
void PAGE_RaidRoom::RegisterHandlers(bool add) {
    NetworkHandler& handlers = NetworkHandler::Instance();
    // Generic because each handler takes its own packet type, so each Bind is a different type as
    // well.
    const auto each = [&](const auto& handler) {
        if (add) {
            handlers.Add_CS2C_Handler(handler);
        } else {
            handlers.Remove_CS2C_Handler(handler);
        }
    };
    each(Bind(this, &PAGE_RaidRoom::CS2C_RaidRoomJoinPendingNotifyHandler));
    each(Bind(this, &PAGE_RaidRoom::CS2C_RaidRoomEnterNotifyHandler));
    each(Bind(this, &PAGE_RaidRoom::CS2C_RaidRoomTypeChangeNotifyHandler));
    each(Bind(this, &PAGE_RaidRoom::CS2C_RaidRoomExitNotifyHandler));
    each(Bind(this, &PAGE_RaidRoom::CS2C_RaidRoomLeaderChangeNotifyHandler));
    each(Bind(this, &PAGE_RaidRoom::CS2C_RaidRoomCardChangeNotifyHandler));
    each(Bind(this, &PAGE_RaidRoom::CS2C_RaidRoomReadyNotifyHandler));
    each(Bind(this, &PAGE_RaidRoom::CS2C_RaidRoomInviteRejectNotifyHandler));
    each(Bind(this, &PAGE_RaidRoom::CS2C_RaidBattlePrepareNotifyHandler));
    each(Bind(this, &PAGE_RaidRoom::CS2C_RaidRoomInviteNotifyHandler));
    each(Bind(this, &PAGE_RaidRoom::CS2C_RaidroomTitleChangeNotifyHandler));
}

// What the page shows

void PAGE_RaidRoom::RefreshRoom() {
    // The pointer is fetched again, since the raid connection may hold another room object than
    // the one this page took earlier.
    mRoomData = PlayerRaidData::Instance().RoomData();
    if (!mRoomData) return;
    ChangeRoomTitle(mRoomData->room_title);
    // Seats are numbered from 1 and the list from 0: slot 0 takes position 1 and slot 3 takes
    // position 4. A seat without a member is initialised with a null one. Slots beyond the fourth
    // are not set up.
    for (int i = 0; i < m_RoomUsers.Count() && i < 4; ++i) {
        const auto position = static_cast<uint8_t>(i + 1);
        const auto member = FirstWith(mRoomData->raid_player_list, &CS_RaidPlayer::position, position);
        m_RoomUsers[i]->Init(this, position, member);
    }
    UpdateRoomState();
    UpdateInfoText();
}

// Another player's title is shown as typed, never read as markup.
void PAGE_RaidRoom::ChangeRoomTitle(const std::string& title) {
    // An untitled room takes its name from the leader's nickname, which is why a change of leader
    // calls this again. The finished text is kept in `mShownTitle`, which the chat invitation
    // sends as its message.
    if (title.empty()) {
        mShownTitle = GlobalData::GetLocalizeText("PAGE_RaidRoom_RoomName", PlayerText(mRoomData->GetLeaderNickname()));
    } else {
        mShownTitle = PlayerText(PlayerData::Instance().FilteredReplaceMessage(WithoutLiteralMarks(title)));
    }
    m_RoomTitle->SetText("");
    m_RoomTitle->UpdateText(mShownTitle);
}

// Chooses between a plain label and the public and private buttons. Guild rooms show the label to
// everybody, the leader included; other rooms show the buttons to the leader and the label to the
// rest. Needs a room, so RefreshRoom tests for one first.
void PAGE_RaidRoom::UpdateRoomState() {
    const eRAID_ROOM_TYPE type = mRoomData->room_type;
    const auto update_slots = [&] {
        for (const Ref<UIRaidRoomUser>& slot : m_RoomUsers) slot->UpdateButton(false);
    };
    if (type == eRAID_ROOM_TYPE::Guild) {
        m_RoomStateLabel->SetAlpha(1);
        // The text key is built from the type itself, so a new room type needs a localized text
        // under the matching key.
        m_RoomStateLabel->SetText(Format("PAGE_RaidRoom_RoomStateType_{0}", type));
        m_RoomStateLeader->SetAlpha(0);
        return update_slots();
    }
    if (!IsLocalLeader()) {
        m_RoomStateLabel->SetAlpha(1);
        m_RoomStateLabel->SetText(Format("PAGE_RaidRoom_RoomStateType_{0}", type));
        m_RoomStateLeader->SetAlpha(0);
        return;
    }
    m_RoomStateLabel->SetAlpha(0);
    m_RoomStateLeader->SetAlpha(1);
    const bool is_public = type == eRAID_ROOM_TYPE::Public;
    const Color on = UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::White);
    const Color off = UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong);
    // Index 1 and the white label go to the button of the current type, index 0 and the beige
    // label to the other. In a public room that makes public 1 and private 0.
    m_RoomStatePublic->SetActiveIndex(is_public ? 1 : 0);
    m_RoomStatePrivate->SetActiveIndex(is_public ? 0 : 1);
    m_RoomStatePublicLabel->SetColor(is_public ? on : off);
    m_RoomStatePrivateLabel->SetColor(is_public ? off : on);
    update_slots();
}

void PAGE_RaidRoom::UpdateInfoText() {
    if (!mRoomData) return;
    // The chat tip takes the line over while its turn lasts, so a change in the number of members
    // shows only when the tip's turn ends.
    if (mIsShowTip) return m_InfoText->SetText("PAGE_RaidRoom_TipChattingPressing");
    // Invited players who have not answered are in the list as well and take up a place. With room
    // for 4 and 3 entries the line asks for 1 more; with 4 entries it says the room is full.
    const int free = mRoomData->max_user - mRoomData->raid_player_list.Count();
    if (free < 1) return m_InfoText->SetText("PAGE_RaidRoom_InfoMaxUser");
    m_InfoText->SetText("PAGE_RaidRoom_InfoWaitPlayers", {free});
}

void PAGE_RaidRoom::OnLateUpdate() {
    if (!mRoomData) return;
    // Unscaled time, so a changed game speed does not stretch the tip's turns or the once-a-second
    // work.
    const float passed = Time::UnscaledDelta();
    mCurrentShowTipTime += passed;
    // The tip and the member count take turns of just over five seconds. Handlers that write a
    // message of their own set this timer to zero, which gives the message a full turn before the
    // line is rewritten here.
    if (mCurrentShowTipTime > CHANGE_TIP_TIME) {
        mCurrentShowTipTime = 0;
        mIsShowTip = !mIsShowTip;
        UpdateInfoText();
    }
    tmp_one_seconds += passed;
    if (tmp_one_seconds < 1) return;
    // The excess is dropped rather than carried over: after a frame of 2.5 seconds the work below
    // runs once, not twice. It therefore cannot serve as an exact count of seconds.
    tmp_one_seconds = 0;
    if (mOneSecondsUpdateHandler) mOneSecondsUpdateHandler();
    AutoBanCheck();
}

void PAGE_RaidRoom::CheckMenu() {
    const auto raid = Raid();
    if (!raid) return;
    ShowRaidCurrencies(raid->ContentType);
}

void PAGE_RaidRoom::OnChatMessage(const Shared<CS_Chatting>& message) {
    // Other kinds of message are ignored here. A battle message goes to every slot, as the page
    // does not look up the sender's seat itself.
    if (!message || message->message_type != eCHATTING_MESSAGE_TYPE::Battle) return;
    for (const Ref<UIRaidRoomUser>& slot : m_RoomUsers) slot->OnChatMessage(*message);
}

// The room server's notifications; the raid connection has applied each to the room first, but exits and rejected
// invitations after.

void PAGE_RaidRoom::CS2C_RaidRoomJoinPendingNotifyHandler(const CS2C_RaidRoomJoinPendingNotify& packet) {
    // The newcomer is known by seat here, not by player index. The name is changed before the slot
    // is set up, because the slot is handed the same record.
    const auto member = FirstWith(mRoomData->raid_player_list, &CS_RaidPlayer::position, packet.position);
    if (!member) return;
    ApplyTutorialName(*member);
    if (const auto slot = GetRoomUser(packet.position)) slot->Setup(member);
    UpdateInfoText();
}

void PAGE_RaidRoom::CS2C_RaidRoomEnterNotifyHandler(const CS2C_RaidRoomEnterNotify& packet) {
    if (!packet.player_data) return;
    // The packet serves only for the index and the seat; what the slot shows is the room's own
    // record of the player. Should the room hold none, the slot is set up with null.
    const auto member = mRoomData->GetPlayer(packet.player_data->player_idx);
    if (member) ApplyTutorialName(*member);
    if (const auto slot = GetRoomUser(packet.player_data->position)) slot->Setup(member);
    UpdateInfoText();
    // The one notification that names the newcomer to the auto-ban progress.
    RefreshAutoBan(member);
}

void PAGE_RaidRoom::CS2C_RaidRoomTypeChangeNotifyHandler(const CS2C_RaidRoomTypeChangeNotify&) {
    // The line is written directly rather than through UpdateInfoText, which would put the count
    // or the tip in its place. The cleared timer keeps the notice up for a turn. The type itself
    // is already in the room when this runs.
    mCurrentShowTipTime = 0;
    m_InfoText->SetText("PAGE_RaidRoom_TipRoomInfoChange");
    UpdateRoomState();
    RefreshAutoBan(nullptr);
}

// An index that the room does not hold is passed over, so that the members after it still leave their seats.
void PAGE_RaidRoom::CS2C_RaidRoomExitNotifyHandler(const CS2C_RaidRoomExitNotify& packet) {
    if (!packet.exit_player_idx_list) return;
    for (const int64_t player_idx : *packet.exit_player_idx_list) {
        const auto member = mRoomData->GetPlayer(player_idx);
        if (!member) continue;
        // Negative indices belong to hired support cards. Dropping the container takes the card
        // out of the gold that OnEnoughCheckCallback adds up for the next ready.
        if (player_idx < 0) {
            mCurrent_supporter_list.RemoveAll(
                [&](const auto& container) { return container->support_account_idx == player_idx; });
        }
        const auto slot = GetRoomUser(member->position);
        // A lost connection keeps the seat: the member stays in the list, still counts towards a
        // full room, and is only marked. A real exit goes on to remove the member and empty the
        // slot.
        if (packet.is_disconnected) {
            member->user_state = eRAID_USER_STATE::Disconnected;
            if (slot) {
                slot->UpdateState();
                slot->PlayNetDisconnet(packet.is_disconnected_timeout);
            }
            continue;
        }
        // The loop walks the packet's indices and not the room's list, so removing a member here
        // does not disturb it. The slot was found beforehand from the member's position.
        mRoomData->raid_player_list.Remove(member);
        if (slot) slot->SetEmpty();
    }
    // Done once after the whole list, so that the count covers all who left together.
    UpdateInfoText();
    RefreshAutoBan(nullptr);
}

void PAGE_RaidRoom::CS2C_RaidRoomLeaderChangeNotifyHandler(const CS2C_RaidRoomLeaderChangeNotify& packet) {
    const auto leader = mRoomData->GetPlayer(packet.new_leader_player_idx);
    if (!leader) return;
    const auto slot = GetRoomUser(leader->position);
    if (slot) slot->UpdateState();
    // A room without a title of its own is named after its leader.
    ChangeRoomTitle(mRoomData->room_title);
    // Becoming the leader brings the public and private buttons, so the room's state is rebuilt
    // for the local player. Another player's promotion needs only that slot, the title and the
    // alarm.
    if (leader->player_idx == PlayerData::Instance().AccountPlayerIdx()) {
        if (slot) slot->UpdateButton(false);
        UpdateRoomState();
        AlarmManager::Instance().Show("PAGE_RaidRoom_LeaderChangeMineAlarm");
    } else {
        AlarmManager::Instance().Show("PAGE_RaidRoom_LeaderChangeAlarm");
    }
    RefreshAutoBan(nullptr);
}

void PAGE_RaidRoom::CS2C_RaidRoomCardChangeNotifyHandler(const CS2C_RaidRoomCardChangeNotify& packet) {
    const auto member = mRoomData->GetPlayer(packet.player_idx);
    if (!member) return;
    // The new card is already in the member's record, so the slot only has to draw it again; a
    // change of card does not touch auto-ban.
    if (const auto slot = GetRoomUser(member->position)) slot->UpdateCard();
}

void PAGE_RaidRoom::CS2C_RaidRoomReadyNotifyHandler(const CS2C_RaidRoomReadyNotify& packet) {
    const auto member = mRoomData->GetPlayer(packet.player_idx);
    if (!member) return;
    // False, as this comes from a notification; UpdateReadyButton passes true when the local
    // player's own request was answered.
    if (const auto slot = GetRoomUser(member->position)) slot->UpdateButton(false);
    RefreshAutoBan(nullptr);
}

// The info line counts the members as they stand once the invited one has gone.
void PAGE_RaidRoom::CS2C_RaidRoomInviteRejectNotifyHandler(const CS2C_RaidRoomInviteRejectNotify& packet) {
    const auto member = mRoomData->GetPlayer(packet.player_idx);
    if (!member) return;
    // The local handle keeps the member's record alive after it leaves the list, so the seat can
    // still be found from its position below.
    const std::string nickname = member->user_nickname;
    mRoomData->raid_player_list.Remove(member);
    UpdateInfoText();
    if (const auto slot = GetRoomUser(member->position)) slot->SetEmpty();
    // One packet covers two outcomes: the invited player declined, or the invitation was
    // withdrawn.
    AlarmManager::Instance().Show(
        packet.is_reject ? "PAGE_RaidRoom_InviteResponseRejectedAlarm" : "PAGE_RaidRoom_InviteCancelSuccessAlarm",
        PlayerText(nickname));
}

void PAGE_RaidRoom::CS2C_RaidRoomInviteNotifyHandler(const CS2C_RaidRoomInviteNotify& packet) {
    // The server names the seat that the invitation holds. The entry found there is the invited
    // player's, who takes up a place from now on although the answer is still due.
    const auto member = FirstWith(mRoomData->raid_player_list, &CS_RaidPlayer::position, packet.invite_position);
    if (!member) return;
    if (const auto slot = GetRoomUser(packet.invite_position)) slot->Setup(member);
    UpdateInfoText();
}

void PAGE_RaidRoom::CS2C_RaidroomTitleChangeNotifyHandler(const CS2C_RaidroomTitleChangeNotify& packet) {
    // The three settings are stored together, because the settings popup fills itself from them
    // and OnRoomInfoChanged compares against them to tell whether anything was changed.
    mRoomData->room_title = packet.new_title;
    mRoomData->req_level = packet.req_level;
    mRoomData->room_options = packet.room_options;
    ChangeRoomTitle(mRoomData->room_title);
    // As with a change of type, the notice stays until the tip timer has run through again.
    mCurrentShowTipTime = 0;
    m_InfoText->SetText("PAGE_RaidRoom_TipRoomInfoChange");
}

// Leaving

PageBase::ePageExitConfirmType PAGE_RaidRoom::PageExitConfirmType(bool is_back) {
    // Three cases: a departure that the page itself started through LeaveFor passes unasked, the
    // back key asks first, and any other way out is refused while the room is held.
    if (mIsPageExitConfirmIgnore) return ePageExitConfirmType::None;
    return is_back ? ePageExitConfirmType::Confirm : ePageExitConfirmType::Cannot;
}

std::string PAGE_RaidRoom::GetPageExitConfirmMessage(bool is_back) {
    if (!is_back) return "PAGE_RaidRoom_ExitCannotMessage";
    // The leader of an instance boss room gets a text of its own; everybody else, and a raid
    // missing from the table, gets the common one.
    const auto raid = Raid();
    if (raid && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss && IsLocalLeader()) {
        return "PAGE_RaidRoom_ExitConfirmMessage_InstanceBoss";
    }
    return "PAGE_RaidRoom_ExitConfirmMessage";
}

// The choice between a friend and a supporter lies on the room as the top thing: the back key closes it alone, rather
// than asking whether to leave the room beneath it.
bool PAGE_RaidRoom::HandleBackKeyClicked() {
    // The panel's alpha doubles as its open state, as SetShowGuildInvitationPop sets it to 1 or 0
    // and nothing else. Fading the panel would change what this test sees.
    if (m_InvitationPopupPanel->Alpha() <= 0) return false;
    OnCloseInvitationPopClicked();
    return true;
}

bool PAGE_RaidRoom::ProcessWhenPageBack() {
    // On the way to the battle the room must be kept, so the exit is skipped. In all other cases
    // going back means leaving the room on the raid connection too.
    if (mIsGoingToBattle) return true;
    PlayerRaidData::Instance().ExitRaidRoom(true);
    return false;
}

// Undoes what PostInit set up. The callbacks are detached first, so that no message or loss of
// connection reaches the page while it is being emptied. The room pointer is dropped only after
// the slots have been closed.
void PAGE_RaidRoom::UnInit() {
    PlayerRaidData& raids = PlayerRaidData::Instance();
    raids.SetOnServerDisconnectedCallback(nullptr);
    ChattingManager::Instance().RemoveMessageCallback(Bind(this, &PAGE_RaidRoom::OnChatMessage));
    RegisterHandlers(false);
    m_BGImage->UnSet();
    m_BossImage->UnSet();
    for (const Ref<UIRaidRoomUser>& slot : m_RoomUsers) slot->UnInit();
    mRoomData = nullptr;
    raids.ClearMercenaryList();
    PageBase::UnInit();
}

}  // namespace zqd
