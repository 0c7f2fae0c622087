/*
 * Draws one seat from a shared member record, mPlayerData, and turns clicks on the seat into room
 * requests. Setup and SetEmpty swap that record and then redraw the card, the state marks and the
 * button, so the redraw methods take no member of their own. UpdateButton works out mCurrBtnType,
 * and a later click acts on that stored type. A card change passes through two popups and a
 * request, and the seat takes the new card when the reply arrives. OnLateUpdate drives the
 * disconnect and auto-ban countdowns. Init has to run first, because the other methods use
 * mPageRoom and mCard unchecked.
 */
#include "screens/raid/room/ui_raid_room_user.h"

#include <algorithm>

#include "base/guards.h"
#include "client/network_content.h"
#include "engine/math/color.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/battle_enums.h"
#include "net/packets/card_data.h"
#include "net/packets/content_server.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid_room.h"
#include "net/packets/social.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/popup_quick_selection.h"
#include "screens/raid/room/page_raid_room.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/card_picker_roles.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIRaidRoomUser) {
    ZQD_FIELDS(m_CardParent, m_LeaderIconTable, m_LeaderIcon, m_InviteChatObj, m_UserName, m_EmptyCardImage,
               m_CardShadow, m_CardMask, m_BtnSprite, m_BtnText, m_WaitingIcons, m_WaitingAnim,
               m_NetDisconnetedTimeoutRoot, m_NetDisconnectTimeoutProgress, m_TalkBalloon, m_TalkText, m_TalkIdleTime,
               m_TalkHideTime, m_Ban, m_InvitePopupPosition, m_AutoBanProgress, m_AutoBanProgressThumb);
    ZQD_HANDLERS(OnButtonClicked, OnPlayerBanClick);
}

namespace {

using eButtonType = UIRaidRoomUser::eButtonType;

constexpr float kAutoBanBarAlpha = 0.6f;

int64_t LocalIdx() {
    return PlayerData::Instance().AccountPlayerIdx();
}

}  // namespace

// The seat number takes the last decimal digit and the sign marks a hired card: owner 57 in seat 2
// becomes -(570 + 2) = -572. The same owner gets a different index in each seat, and for a
// positive owner the result can't collide with a real player's index of zero or above.
int64_t UIRaidRoomUser::AIMemberIdx(int64_t owner_idx, int position) {
    return -(10 * owner_idx + position);
}

int64_t UIRaidRoomUser::AIOwnerIdx(int64_t player_idx, int position) {
    return (player_idx - position) / -10;
}

// An empty seat is nobody's, so this is false without a member, and callers may ask before
// checking mPlayerData.
bool UIRaidRoomUser::IsMine() const {
    return mPlayerData && mPlayerData->player_idx == LocalIdx();
}

// Covers both hired and guide members. UpdateState and UpdateButton test AIJoin alone where the
// mercenary icon and the Ban button are concerned, so the two kinds aren't interchangeable there.
bool UIRaidRoomUser::IsAI() const {
    return mPlayerData && (mPlayerData->user_state == eRAID_USER_STATE::AIJoin ||
                           mPlayerData->user_state == eRAID_USER_STATE::GuideAIJoin);
}

// The page is stored before Setup runs, because UpdateButton reads the room through it.
void UIRaidRoomUser::Init(const Ref<PAGE_RaidRoom>& page, int position, const Shared<CS_RaidPlayer>& player) {
    mPageRoom = page;
    mPosition = position;
    mPlayerData = player;
    // The card widget is taken once and kept, so calling Init again for another member reuses it.
    // Its own click is switched off; the card is changed through the seat's button.
    if (!mCard) {
        mCard = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_CardParent);
        mCard->ClickEnable(false, {});
        mCard->AddWidgetsDepth(15, 50);
    }
    m_Ban->Object().SetActive(false);
    m_TalkBalloon->SetAlpha(0);
    m_NetDisconnetedTimeoutRoot->SetAlpha(0);
    // A null player is allowed here and leaves the seat empty.
    Setup(player);
    StopAutoBanProgress();
}

void UIRaidRoomUser::Setup(const Shared<CS_RaidPlayer>& player) {
    if (!player) return SetEmpty();
    mPlayerData = player;
    const bool mine = player->player_idx == LocalIdx();
    m_UserName->SetText(
        UIColor::GetColorizePreSetString(PlayerText(player->user_nickname).ToString(),
                                         mine ? UIColor::eCOLOR_PRE_SET::GreenGra : UIColor::eCOLOR_PRE_SET::WhiteGra));
    UpdateCard();
    UpdateState();
    UpdateButton(true);
}

void UIRaidRoomUser::SetEmpty() {
    // Cleared before the redraws below, since UpdateState and UpdateButton choose their empty-seat
    // branch by this pointer.
    mPlayerData = nullptr;
    m_LeaderIcon->Object().SetActive(false);
    m_InviteChatObj->SetActive(false);
    mCard->SetShow(false);
    m_CardShadow->SetAlpha(0);
    m_CardMask->SetAlpha(0);
    m_EmptyCardImage->SetAlpha(1);
    m_UserName->SetText(UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("PAGE_RaidRoom_User_Empty"),
                                                         UIColor::eCOLOR_PRE_SET::WhiteGra));
    m_Ban->Object().SetActive(false);
    UpdateState();
    UpdateButton(true);
}

void UIRaidRoomUser::UpdateCard() {
    // A member whose card_idn is 0 has no card to draw and looks like an empty seat here, though
    // name, state and button still belong to the member.
    if (!mPlayerData || mPlayerData->card_idn == 0) {
        mCard->SetShow(false);
        m_EmptyCardImage->SetAlpha(1);
        m_CardShadow->SetAlpha(0);
        m_CardMask->SetAlpha(0);
        return;
    }
    mCard->SetShow(true);
    mCard->Setup(mPlayerData->card_idn, mPlayerData->level, mPlayerData->enchant, false);
    mCard->SetupEquipSetIDN(mPlayerData->equipment_set_idn);
    m_EmptyCardImage->SetAlpha(0);
    m_CardShadow->SetAlpha(1);
    m_CardMask->SetAlpha(1);
}

// Hides the timeout display first; the disconnected states below show it again. A member who has
// come back therefore loses it at the next update.
void UIRaidRoomUser::UpdateState() {
    m_NetDisconnetedTimeoutRoot->SetAlpha(0);
    const auto waiting = [&](bool on) {
        m_WaitingIcons->SetAlpha(on ? 1 : 0);
        m_WaitingAnim->SetEnabled(on);
        if (on) m_WaitingAnim->PlayForward();
    };
    if (!mPlayerData) {
        waiting(false);
        m_LeaderIcon->Object().SetActive(false);
        m_InviteChatObj->SetActive(false);
        return;
    }
    switch (mPlayerData->user_state) {
        case eRAID_USER_STATE::Leader:
        case eRAID_USER_STATE::Join:
        case eRAID_USER_STATE::AIJoin:
        case eRAID_USER_STATE::GuideAIJoin: waiting(false); break;
        case eRAID_USER_STATE::LeaderJoinPending:
        case eRAID_USER_STATE::WaitingAccept:
        case eRAID_USER_STATE::JoinPending: waiting(true); break;
        // The button is hidden and its type cleared together, so a click can't run an action that
        // is no longer visible.
        case eRAID_USER_STATE::LeaderDisconnected:
        case eRAID_USER_STATE::Disconnected:
            m_BtnSprite->Sprite()->SetAlpha(0);
            mCurrBtnType = eButtonType::None;
            m_NetDisconnetedTimeoutRoot->SetAlpha(1);
            break;
        default: break;
    }
    const auto invite_type = ChattingManager::Instance().GetMessageTypeInfo(eCHATTING_MESSAGE_TYPE::Invite);
    // The invite chat mark needs three things at once: the Invite message type carries the Filter
    // flag, the local player leads the room, and this is the local player's own seat. Other
    // members' seats don't show it, even to the leader.
    m_InviteChatObj->SetActive(invite_type &&
                               HasAnyFlag(invite_type->show_flag, eChattingMessageTypeShowFlag::Filter) &&
                               PlayerRaidData::Instance().IsLeader() && IsMine());
    switch (mPlayerData->user_state) {
        case eRAID_USER_STATE::Leader:
        case eRAID_USER_STATE::LeaderJoinPending:
        case eRAID_USER_STATE::LeaderDisconnected:
            m_LeaderIcon->Object().SetActive(true);
            m_LeaderIcon->SetSpriteName("icon_owner");
            break;
        // GuideAIJoin falls through to the default and gets no icon, unlike a hired card.
        case eRAID_USER_STATE::AIJoin:
            m_LeaderIcon->Object().SetActive(true);
            m_LeaderIcon->SetSpriteName("icon_mercenary");
            break;
        default: m_LeaderIcon->Object().SetActive(false); break;
    }
    LayoutBox::LayOutUnder(*m_LeaderIconTable);
}

// The type is settled by overwriting, so later tests win. A hired card that is marked ready first
// becomes Ready and then, for the leader, Ban, which keeps it removable. Without force, an
// unchanged type returns before anything is redrawn.
void UIRaidRoomUser::UpdateButton(bool force) {
    const bool leader = PlayerRaidData::Instance().IsLeader();
    const auto& room = mPageRoom->RoomData();
    eButtonType type = eButtonType::None;
    if (mPlayerData) {
        if (IsMine()) {
            type = eButtonType::ChangeCard;
        } else if (leader && mPlayerData->user_state == eRAID_USER_STATE::WaitingAccept) {
            type = eButtonType::InviteCancel;
        }
        // Being ready hides ChangeCard on one's own seat, so the card can't be changed from the
        // button until the ready mark is gone.
        if (mPlayerData->is_ready) type = eButtonType::Ready;
        if (leader && mPlayerData->user_state == eRAID_USER_STATE::AIJoin) type = eButtonType::Ban;
        const auto raid = room ? RaidInfoManager::Instance().GetInfoByIntKey(room->raid_idn) : nullptr;
        // This separate ban mark doesn't depend on the button type. It needs an InstanceBoss raid
        // that allows bans, a local leader, and a seat that isn't the leader's own.
        const bool ban = raid && leader && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss &&
                         PlayerRaidData::Instance().GetAllowBan(eRAID_CONTENT_TYPE::InstanceBoss, room->raid_idn) &&
                         !IsMine();
        m_Ban->Object().SetActive(ban);
    } else if (leader && room) {
        // An empty seat offers something to the leader alone. In a public room the button leads to
        // the question about making the room private, not straight to an invitation.
        switch (room->room_type) {
            case eRAID_ROOM_TYPE::Public: type = eButtonType::PublicRoom; break;
            case eRAID_ROOM_TYPE::Private:
            case eRAID_ROOM_TYPE::Guild: type = eButtonType::Invite; break;
            default: break;
        }
    }
    // The type doesn't tell the whole look: a private and a guild room both give Invite but with
    // different texts. Setup and SetEmpty pass force for a full redraw.
    if (type == mCurrBtnType && !force) return;
    mCurrBtnType = type;
    if (type == eButtonType::None) return m_BtnSprite->Sprite()->SetAlpha(0);
    m_BtnSprite->Sprite()->SetAlpha(1);
    const bool guild_room = room && room->room_type == eRAID_ROOM_TYPE::Guild;
    const char* invite_text = guild_room ? "PAGE_RaidRoom_Btn_GuildInvite" : "PAGE_RaidRoom_Btn_FriendInvite";
    struct Look {
        int state;
        std::string text;
        UIColor::eCOLOR_PRE_SET color;
    };
    // The number picks the sprite variant. Invite and InviteCancel share variant 1 and differ by
    // text; PublicRoom has the invite text too, but in the TabOff colour.
    Look look{0, "", UIColor::eCOLOR_PRE_SET::WhiteGra};
    switch (type) {
        case eButtonType::ChangeCard: look = {0, "PAGE_RaidRoom_Btn_SelectCard", look.color}; break;
        case eButtonType::Invite: look = {1, invite_text, look.color}; break;
        case eButtonType::InviteCancel: look = {1, "PAGE_RaidRoom_Btn_CancelInvite", look.color}; break;
        case eButtonType::Ready: look = {2, "", look.color}; break;
        case eButtonType::Ban: look = {3, "PAGE_RaidRoom_Btn_Ban", look.color}; break;
        case eButtonType::PublicRoom: look = {4, invite_text, UIColor::eCOLOR_PRE_SET::TabOff}; break;
        default: break;
    }
    m_BtnSprite->SetActiveIndex(look.state);
    m_BtnText->SetText(look.text);
    m_BtnText->SetColor(UIColor::GetPresetColor(look.color));
}

// The button

bool UIRaidRoomUser::CheckNotReady() const {
    // Looks up the local player in the room's list, not the member of this seat, because it is the
    // one who clicks that must not be ready. Without a room or an own entry the answer is true.
    // The alarm is shown here, so callers just return on false.
    const auto& room = mPageRoom->RoomData();
    const auto self = room ? room->GetPlayer(LocalIdx()) : nullptr;
    if (self && self->is_ready) {
        AlarmManager::Instance().Show("PAGE_RaidRoom_CannotInviteWhenReady");
        return false;
    }
    return true;
}

void UIRaidRoomUser::OnButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    RunButton(mCurrBtnType);
}

// Kept apart from the click handler so that it can run again after a room change without a second
// click sound. None and Ready do nothing.
void UIRaidRoomUser::RunButton(eButtonType type) {
    switch (type) {
        case eButtonType::ChangeCard: return OpenCardChoice();
        case eButtonType::Invite: return OnInvite();
        case eButtonType::InviteCancel: return OnConfirmedCancel();
        case eButtonType::Ban:
            if (CheckNotReady()) SendBan();
            return;
        case eButtonType::PublicRoom:
            POPUP_Message::OpenNoYesPopup(
                "PAGE_RaidRoom_CannotInviteWhenPublic", Bind(this, [this](int button) {
                    if (button != kYes) return;
                    // The callback reads mCurrBtnType when it runs instead of keeping the type
                    // from the click. If the seat has been redrawn as Invite by then, the
                    // invitation goes on from there without another click.
                    mPageRoom->StartRoutine(mPageRoom->ChangeRoom(eRAID_ROOM_TYPE::Private,
                                                                  Bind(this, [this] { RunButton(mCurrBtnType); })));
                }));
            return;
        default: return;
    }
}

void UIRaidRoomUser::OnPlayerBanClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Holds the record the question was asked about. The comparison is between records, so a seat
    // given a new record in the meantime no longer matches.
    const Shared<CS_RaidPlayer> target = mPlayerData;
    POPUP_Message::OpenNoYesPopup("PAGE_RaidRoom_Ban_Popup", Bind(this, [this, target](int button) {
                                      // The seat may hold someone else by now.
                                      if (button == kYes && target && mPlayerData == target) SendBan();
                                  }));
}

void UIRaidRoomUser::SendBan() {
    // The local player can't ban themselves, whichever button led here. The request has no reply
    // handler and the seat isn't changed here, so the member stays visible until the seat is set
    // up again from elsewhere.
    if (!mPlayerData || IsMine()) return;
    C2CS_RaidRoomPlayerBan request;
    request.raid_key = mPageRoom->RoomData()->raid_key;
    request.player_idx = mPlayerData->player_idx;
    request.position = mPlayerData->position;
    NetworkContent::Instance().SendRaidPacket(request);
}

// The card choice

void UIRaidRoomUser::OpenCardChoice() {
    const auto& room = mPageRoom->RoomData();
    // The level limit counts only when the room carries the ReqCardLevel option; otherwise 0 lets
    // the owned cards through.
    const int min_level = room && room->HasOption(eRAID_ROOM_OPTION_FLAG::ReqCardLevel) ? room->req_level : 0;
    List<Shared<CardPairDataInfo>> cards;
    for (const auto& pair : PlayerCardData::Instance().CreatePairData(false, false)) {
        // Pairs without an owned card are dropped, and the sort below relies on that when it
        // dereferences m_Card.
        if (pair->m_Card && pair->m_Card->level >= min_level) cards.Add(pair);
    }
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        const CS_CardData& x = *a->m_Card;
        const CS_CardData& y = *b->m_Card;
        const int grade_x = a->m_Info ? a->m_Info->Grade : 0;
        const int grade_y = b->m_Info ? b->m_Info->Grade : 0;
        // The greater tuple goes first: strongest power, then grade, level and card number. At
        // equal power 5000, a grade 4 card comes before a grade 3 card even if the latter has the
        // higher level. A card without table info counts as grade 0.
        return std::tie(x.fighting_power, grade_x, x.level, x.card_idn) >
               std::tie(y.fighting_power, grade_y, y.level, y.card_idn);
    });
    POPUP_QuickSelection::OpenPopupMiddle(
        false, "PAGE_RaidRoom_CardSelectionTitle", "", "", std::move(cards),
        POPUP_QuickSelection::eShowTabButtonType::ALLGrade,
        Bind(this, [this](Ref<PopupBase> popup, CardPickerRowRole& row) { OnCardSelected(popup, row.CardIDN()); }),
        Bind(this,
             [this](CardPickerRowRole& row) {
                 const int idn = row.CardIDN();
                 // The card now in the seat is tested first, so it keeps its own mark even when it
                 // is also lent out as a guild supporter.
                 if (mPlayerData && idn == mPlayerData->card_idn) {
                     row.SetTag(true, "PAGE_RaidRoom_CardMark", "6E4620");
                     row.SetTagkImg("img_tag_gold");
                     return;
                 }
                 for (const auto& slot : PlayerGuildData::Instance().GuildSupporterSlotList()) {
                     if (slot->card_idn != idn) continue;
                     row.SetTag(true, "PAGE_RaidRoom_SupporterMark", "503C6E");
                     row.SetTagkImg("img_tag_blue");
                     return;
                 }
                 // A card matching neither case has its tag switched off explicitly, so a tag set
                 // earlier on the same row can't remain.
                 row.SetTag(false, "", "");
             }),
        {});
}

void UIRaidRoomUser::OnCardSelected(const Ref<PopupBase>& popup, int card_idn) {
    mQuickSelectionPopup = popup;
    mSelected_card_idn = card_idn;
    const auto owned = PlayerCardData::Instance().GetCard(card_idn);
    // The level is noted before the detail popup opens, because the card can be levelled up in
    // there. OnCardDetailClosed compares against it, and 0 means there was no owned card to
    // compare.
    mSelected_card_level = owned ? owned->level : 0;
    POPUP_CardDetail::OpenPopup(card_idn, eBattleMode::Raid, 0, {}, {}, {}, {},
                                Bind(this, &UIRaidRoomUser::OnCardDetailClosed));
}

// Decides by the closing button whether the room must hear of a card. The picker is refreshed in
// any case, since the owned cards may have changed behind it.
void UIRaidRoomUser::OnCardDetailClosed(int button, const ValueList& params) {
    // The cast gives null for a missing popup as well as for one that isn't a card picker, so a
    // single test covers both.
    auto* picker = dynamic_cast<CardPickerRole*>(mQuickSelectionPopup.Get());
    if (picker) picker->Refresh(true);
    const int current = mPlayerData ? mPlayerData->card_idn : 0;
    // Tells whether a card's level differs from the noted one. A card noted at level 10 and now at
    // 12 has to be sent again although its number is the same.
    const auto levelled = [&](int idn) {
        const auto owned = PlayerCardData::Instance().GetCard(idn);
        return owned && mSelected_card_level > 0 && owned->level != mSelected_card_level;
    };
    // Closed without choosing: a request goes out only if the card looked at is the one in the
    // seat and it was levelled up meanwhile.
    if (button == -1) {
        if (mSelected_card_idn == current && levelled(current)) {
            SendCardChange(PlayerCardData::Instance().GetCard(current));
        }
    } else if (button == 3) {
        if (picker) picker->Refresh(false);
    } else if (button == 2) {
        // The popup may report another card than the one it was opened with; if it passes no
        // value, the earlier selection stands. Choosing the seated card again at an unchanged
        // level sends nothing.
        mSelected_card_idn = params.AtOr(0).GetOr<int>(mSelected_card_idn);
        const auto owned = PlayerCardData::Instance().GetCard(mSelected_card_idn);
        if (owned && (mSelected_card_idn != current || levelled(current))) SendCardChange(owned);
        if (mQuickSelectionPopup) {
            // The picker is closed by code here, so its default closing sound is turned off first.
            mQuickSelectionPopup->SetDefaultPlaySoundWhenClosed(false);
            mQuickSelectionPopup->Close();
        }
    }
    // The picker can still be open after the other buttons; OnCardSelected stores it again at the
    // next pick.
    mQuickSelectionPopup = nullptr;
    RefreshOwnCard();
}

void UIRaidRoomUser::SendCardChange(const Shared<CS_CardData>& card) {
    // Nothing on the seat changes here. The acknowledgement brings the card number to show, so a
    // request without a reply leaves the old card in place.
    if (!card || !mPlayerData) return;
    C2CS_RaidRoomCardChange request;
    request.raid_key = PlayerRaidData::Instance().RaidKey();
    request.player_idx = mPlayerData->player_idx;
    request.changed_card = MakeShared<CS_CardBaseShortData>();
    request.changed_card->Set(*card);
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &UIRaidRoomUser::CS2C_RaidRoomCardChangeAckHandler));
}

void UIRaidRoomUser::CS2C_RaidRoomCardChangeAckHandler(const CS2C_RaidRoomCardChangeAck& packet) {
    // The card is looked up by the number in the reply, not by mSelected_card_idn, which may have
    // moved on since. The seat may also have been emptied while waiting.
    const auto card = PlayerCardData::Instance().GetCard(packet.changed_card_idn);
    if (!card || !mPlayerData) return;
    PlayerRaidData::Instance().SetRaidCard(card);
    // The qualified call fills only the card part of the member, leaving index, position and state
    // alone. The record is shared, so its other holders see the new card too.
    mPlayerData->CS_CardBaseShortData::Set(*card);
    UpdateCard();
}

void UIRaidRoomUser::RefreshOwnCard() {
    // Copies the current data of the seated card from the player's collection, so a new level
    // shows at once without waiting for the room. A newly chosen card isn't handled here, as the
    // seat still carries the old number.
    if (!mPlayerData) return;
    const auto card = PlayerCardData::Instance().GetCard(mPlayerData->card_idn);
    if (!card) return;
    PlayerRaidData::Instance().SetRaidCard(card);
    mPlayerData->CS_CardBaseShortData::Set(*card);
    UpdateCard();
}

// What the seat shows over time

void UIRaidRoomUser::OnChatMessage(const CS_Chatting& chat) {
    // Chat carries the sender's nickname, so the seat is matched by name.
    if (!mPlayerData || mPlayerData->user_nickname != chat.sender) return;
    m_TalkBalloon->SetAlpha(1);
    m_TalkText->SetText(PlayerText(chat.message_txt));
    // The balloon stays for m_TalkIdleTime and then fades over m_TalkHideTime: with the defaults,
    // 3 + 0.5 = 3.5 seconds. The reset makes a new message start the full time again during a
    // running fade.
    const Ref<TweenAlpha> fade = TweenAlpha::Begin(&m_TalkBalloon->Object(), m_TalkHideTime, 0);
    fade->delay = m_TalkIdleTime;
    fade->ResetToBeginning();
    fade->PlayForward();
}

void UIRaidRoomUser::PlayNetDisconnet(int seconds) {
    // Only arms the countdown that OnLateUpdate runs; the display itself is shown by UpdateState
    // for the disconnected states. Zero or fewer seconds never start counting.
    mNetDisconnectedTimeout = static_cast<float>(seconds);
    mNetDisconnectedTimeoutCurr = static_cast<float>(seconds);
    mNetDisconnetedPlay = true;
}

void UIRaidRoomUser::StartAutoBanPrograss(int seconds) {
    // A repeated start while the countdown runs is ignored, so it can't give the member more time.
    // To restart it, call StopAutoBanProgress first.
    if (mAutoBanning) return;
    m_AutoBanProgress->GetComponent<UIWidget>()->SetAlpha(kAutoBanBarAlpha);
    mAutoBanCurrentTime = 0;
    mAutoBanMaxTime = static_cast<float>(seconds);
    mAutoBanning = true;
}

void UIRaidRoomUser::StopAutoBanProgress() {
    m_AutoBanProgress->GetComponent<UIWidget>()->SetAlpha(0);
    mAutoBanning = false;
}

void UIRaidRoomUser::OnLateUpdate() {
    // Unscaled time keeps both countdowns at real speed whatever the game's time scale is.
    const float passed = Time::UnscaledDelta();
    if (mNetDisconnetedPlay && mNetDisconnectedTimeout > 0 && mNetDisconnectedTimeoutCurr > 0) {
        mNetDisconnectedTimeoutCurr -= passed;
        // The bar shows the share of time left: 18 of 30 seconds gives 0.6. The test above keeps
        // the divisor above zero.
        m_NetDisconnectTimeoutProgress->SetValue(mNetDisconnectedTimeoutCurr / mNetDisconnectedTimeout);
        if (mNetDisconnectedTimeoutCurr <= 0) {
            mNetDisconnetedPlay = false;
            m_NetDisconnetedTimeoutRoot->SetAlpha(0);
        }
    }
    // Only a member who is there counts down.
    const bool present = mPlayerData && (mPlayerData->user_state == eRAID_USER_STATE::Leader ||
                                         mPlayerData->user_state == eRAID_USER_STATE::Join);
    // An absent member pauses the countdown without ending it: the elapsed time stays and goes on
    // once the state is Leader or Join again.
    if (!mAutoBanning || mAutoBanCurrentTime > mAutoBanMaxTime || !present) return;
    mAutoBanCurrentTime += passed;
    // After 5 of 20 seconds t is 0.25, so the bar stands at 0.75 and the thumb is a quarter of the
    // way from yellow to red. A zero limit counts as fully elapsed, which avoids the division.
    const float t = mAutoBanMaxTime > 0 ? std::min(mAutoBanCurrentTime / mAutoBanMaxTime, 1.0f) : 1.0f;
    m_AutoBanProgressThumb->SetColor(Lerp(mAutoBanColorRight, mAutoBanColorLeft, t));
    m_AutoBanProgress->SetValue(1 - t);
    // Running out only ends the counting. No ban is sent from here, and the bar keeps its alpha
    // until StopAutoBanProgress hides it.
    if (mAutoBanCurrentTime > mAutoBanMaxTime) mAutoBanning = false;
}

void UIRaidRoomUser::UnInit() {
    // Drops the popup references and gives up the card widget. Init must run again before the seat
    // is used, since the drawing methods expect a card.
    tmpInvitePopup = nullptr;
    mQuickSelectionPopup = nullptr;
    mCard.Reset();
}

}  // namespace zqd
