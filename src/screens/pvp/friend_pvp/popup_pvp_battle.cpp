/*
 * Carries one friendly battle from challenge to battle start, for the challenger and for the
 * challenged player. Begin either sends the challenge or starts the answer timer, and both sides
 * meet in G2C_PvPResponseNotifyHandler, which keeps the connection details and connects to the
 * battle server. From there each reply starts the next step: connection, reconnect request, deck
 * choice, DoEnter, and the enter reply that sets up the battle. The steps share a count of input
 * locks, two optional timers that drive one progress bar, and the connection details, whose
 * absence marks the handshake as over. Failures and success alike end in Close, which undoes that
 * shared state.
 */
#include "screens/pvp/friend_pvp/popup_pvp_battle.h"

#include "base/enum.h"
#include "base/format.h"
#include "base/guards.h"
#include "battle/battle.h"
#include "client/network.h"
#include "client/network_content.h"
#include "client/network_handler.h"
#include "core/random.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/content_server.h"
#include "net/packets/arena.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "net/packets/content_server.h"
#include "net/packets/pvp.h"
#include "net/packets/social.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_friend_data.h"
#include "player/player_guild_data.h"
#include "player/player_use_item_data.h"
#include "screens/cards/popup_deck_select.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_PvPBattle) {
    ZQD_FIELDS(m_RequestRoot, m_RequestProgress, m_RequestText, m_ResponseRoot, m_ResponseProgress, m_ResponseText,
               m_AutoRejectCheckIcon, m_RejectTimeoutText, m_RejectTimeoutCheckIcon);
    ZQD_HANDLERS(OnRequestCancelClicked, OnAcceptClicked, OnRejectClicked, OnBlockClicked, OnOptAllRejectClicked,
                 OnOptRejectTimeoutClicked);
}

namespace {

PlayerArenaData& Arena() {
    return PlayerArenaData::Instance();
}

// The key ends in the enumerator's own name, so Cancel gives POPUP_PvPBattle_RequestResult_Cancel.
// Renaming an enumerator therefore needs its text key renamed as well.
std::string ResultKey(ePvPRequestResult result) {
    return Format("POPUP_PvPBattle_RequestResult_{0}", EnumName(result));
}

// A nickname is an argument of the text, never a text of its own.
std::string ResultText(ePvPRequestResult result, const std::string& nickname) {
    // The other player's nickname is argument 0 and this player's own is argument 1. The result
    // texts depend on that order.
    return GlobalData::GetLocalizeText(ResultKey(result), PlayerText(nickname),
                                       PlayerText(PlayerData::Instance().AccountNickName()));
}

// The owned cards of a deck that are not lent to the guild.
List<int> UsableCards(const List<int>& card_idns) {
    // Keeps the order of the deck and drops what cannot fight: with 15 lent to the guild, {0, 12,
    // 15} becomes {12}. The result may be empty, which the caller has to check.
    List<int> usable;
    for (const int card_idn : card_idns) {
        if (card_idn > 0 && PlayerCardData::Instance().IsExistCard(card_idn) &&
            !PlayerGuildData::Instance().IsUsingGuildSupport(card_idn)) {
            usable.Add(card_idn);
        }
    }
    return usable;
}

}  // namespace

POPUP_PvPBattle::POPUP_PvPBattle() {
    m_CloseWhenFrameOutside = true;
    mDefaultPlaySoundWhenClosed = true;
}

void POPUP_PvPBattle::OpenPopup(eOpenType open_type, ePvPType pvp_type, int64_t target_account_idx,
                                const std::string& target_nickname, int wait_timeout_seconds,
                                delegatePopupCallback callback) {
    // All that this opening needs travels in the property; Begin, the handlers and Close read it
    // back through mProp.
    const auto request = MakeShared<PopupPvPBattleProperty>();
    request->m_PopupBlockAlpha = 0.2f;
    request->m_Callback = std::move(callback);
    request->m_OpenType = open_type;
    request->m_PvPType = pvp_type;
    // For a Response opening the target is the challenger: SendResponse copies this index and
    // nickname into req_account_idx and req_nickname.
    request->m_TargetAccountIdx = target_account_idx;
    request->m_TargetNickname = target_nickname;
    request->m_WaitTimeoutSeconds = wait_timeout_seconds;
    PopupManager::Instance().OpenPopup(request);
}

// Opening

// A popup object serves one opening after another, so each starts from nothing.
void POPUP_PvPBattle::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // Close returns at once while this flag is set, so a reused popup that kept it could not be
    // closed again.
    mClosing = false;
    mDeckSelecting = false;
    mBtnDisable = false;
    mLocks = 0;
    mPvPConnectionInfo = nullptr;
    mDeckCardList.Clear();
    mBattleUserData = nullptr;
    const bool response = mProp->m_OpenType == eOpenType::Response;
    m_RequestRoot->SetAlpha(response ? 0.0f : 1.0f);
    m_ResponseRoot->SetAlpha(response ? 1.0f : 0.0f);
    if (response) {
        m_ResponseProgress->SetValue(0);
        // The timers and the notify handler work through mCurrProgressBar and mCurrMainText, so
        // they need not ask which side is showing.
        mCurrProgressBar = m_ResponseProgress;
        mCurrMainText = m_ResponseText;
        m_ResponseText->SetText("POPUP_PvPBattle_ResponseConfirm", {PlayerText(mProp->m_TargetNickname)});
        const Shared<CS_FriendConfig> config = PlayerFriendData::Instance().FriendConfig();
        // Without a friend configuration the text shows a timeout of zero seconds.
        const int seconds = config ? config->pvp_reject_timeout : 0;
        m_RejectTimeoutText->SetText("POPUP_PvPBattle_RequestAutoRejectTimeout",
                                     {HalvTime::ParserShort(TimeSpan::FromSeconds(seconds))});
        // These are working copies. The option buttons change only them, and Close writes them
        // back to PlayerFriendData.
        mPvPAutoReject = PlayerFriendData::Instance().PvPAutoReject();
        mPvPRejectTimeoutDisable = PlayerFriendData::Instance().PvPRejectTimeoutDisable();
        DrawOptions();
    } else {
        m_RequestProgress->SetValue(0);
        mCurrProgressBar = m_RequestProgress;
        mCurrMainText = m_RequestText;
        m_RequestText->SetText("POPUP_PvPBattle_RequestResult_Success", {PlayerText(mProp->m_TargetNickname)});
    }
    // Both sides listen, because the answer arrives as a notification and not as the reply to a
    // request. UnInit has to remove the same binding, or notifications would go on reaching a
    // popup that is out of use.
    NetworkHandler::Instance().Add_G2C_Handler(Bind(this, &POPUP_PvPBattle::G2C_PvPResponseNotifyHandler));
}

void POPUP_PvPBattle::UnInit() {
    NetworkHandler::Instance().Remove_G2C_Handler(Bind(this, &POPUP_PvPBattle::G2C_PvPResponseNotifyHandler));
    // Dropping the timers here keeps a wait of this opening from running on into the next one.
    mNumFloat_Waiting.reset();
    mNumFloat_Entering.reset();
    PopupBase::UnInit();
}

void POPUP_PvPBattle::Begin() {
    PopupBase::Begin();
    // The challenged player has nothing to ask the server yet, so only the timer starts. With
    // m_WaitTimeoutSeconds at 30, the bar goes from 0 to 1 in 30 seconds, and then AnswerTimedOut
    // refuses.
    if (mProp->m_OpenType == eOpenType::Response) {
        mNumFloat_Waiting.emplace(0.0f, 1.0f, static_cast<float>(mProp->m_WaitTimeoutSeconds));
        mCurrProgressBar->SetValue(0);
        return;
    }
    // The challenger's timer does not start here: its length comes with the acknowledgement, and
    // m_WaitTimeoutSeconds is not used on this side.
    C2G_PvPRequest request;
    request.pvp_type = mProp->m_PvPType;
    request.res_account_idx = mProp->m_TargetAccountIdx;
    request.res_nickname = mProp->m_TargetNickname;
    // UntilHandlerUnlocks leaves the release to the handler, which is why each reply handler in
    // this popup begins with Unlock. A new request of this kind needs the same pair.
    Lock();
    Network::Instance().Ask(request, Bind(this, &POPUP_PvPBattle::G2C_PvPRequestAckHandler),
                            eAskLock::UntilHandlerUnlocks);
}

// Input locks go through here, so that closing gives back whatever is still held.
void POPUP_PvPBattle::Lock() {
    GameMain::LockInput();
    ++mLocks;
}

void POPUP_PvPBattle::Unlock() {
    // Some handlers unlock without knowing whether a lock is held. A challenger whose request was
    // acknowledged holds none when the answer arrives, and without this test the count would go
    // below zero and a lock taken elsewhere could be released.
    if (mLocks <= 0) return;
    --mLocks;
    GameMain::UnlockInput();
}

// Plays the click before it looks at the flag, so a refused press is heard too. Call it once per
// press, at the start of a button handler.
bool POPUP_PvPBattle::Pressable() const {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    return !mBtnDisable;
}

// The challenger's side

void POPUP_PvPBattle::G2C_PvPRequestAckHandler(const G2C_PvPRequestAck& packet) {
    Unlock();
    // Success means only that the challenge is under way. Whether it is accepted is told later by
    // G2C_PvPResponseNotifyHandler, and until then this timer limits the wait.
    if (packet.result == ePvPRequestResult::Success) {
        mNumFloat_Waiting.emplace(0.0f, 1.0f, static_cast<float>(packet.wait_timeout_seconds));
        mCurrProgressBar->SetValue(0);
        return;
    }
    std::string message = ResultText(packet.result, packet.res_nickname);
    // The time is read once, so that the comparison and the subtraction below agree and the
    // remaining time stays positive.
    const DateTime now = HalvTime::REAL_TIME();
    // The remaining time is added only for a refusal that still runs. An end five minutes ahead
    // adds those five minutes; DateTime::MinValue or an end already past adds nothing.
    if (packet.fail_reason && packet.fail_reason->reject_end_time != DateTime::MinValue() &&
        packet.fail_reason->reject_end_time > now) {
        message += GlobalData::GetLocalizeText("POPUP_PvPBattle_RequestTimeout",
                                               HalvTime::Parser(packet.fail_reason->reject_end_time - now, false));
    }
    AlarmManager::Instance().Show(message);
    Close();
}

// Also called by AnswerTimedOut when the challenger's wait runs out. The popup stays open until
// the server has replied, with the lock keeping further presses away.
void POPUP_PvPBattle::OnRequestCancelClicked() {
    if (!Pressable()) return;
    C2G_PvPRequestCancel request;
    request.pvp_type = mProp->m_PvPType;
    Lock();
    Network::Instance().Ask(request, Bind(this, &POPUP_PvPBattle::G2C_PvPRequestCancelAckHandler),
                            eAskLock::UntilHandlerUnlocks);
}

void POPUP_PvPBattle::G2C_PvPRequestCancelAckHandler(const G2C_PvPRequestCancelAck& packet) {
    Unlock();
    // Success and Cancel both count as withdrawn. Any other result leaves the popup open, so that
    // an answer from the other player can still be handled.
    if (packet.result != ePvPRequestResult::Success && packet.result != ePvPRequestResult::Cancel) {
        PlayerFriendData::PvPRequestResultAlarm(packet.result, mProp->m_TargetNickname);
        return;
    }
    AlarmManager::Instance().Show("POPUP_PvPBattle_RequestResult_Cancel");
    Close();
}

// The challenged player's side

void POPUP_PvPBattle::SendResponse(ePvPRequestResult result) {
    C2G_PvPResponse response;
    response.result = result;
    response.pvp_type = mProp->m_PvPType;
    response.req_account_idx = mProp->m_TargetAccountIdx;
    response.req_nickname = mProp->m_TargetNickname;
    Network::Instance().SendPacket(response);
}

// The answer's timer stops at once, so that it cannot refuse behind an acceptance.
void POPUP_PvPBattle::OnAcceptClicked() {
    if (!Pressable()) return;
    mNumFloat_Waiting.reset();
    // The flag outlasts the lock: the notify handler gives the lock back, but the buttons stay
    // dead for the rest of this opening.
    mBtnDisable = true;
    Lock();
    SendResponse(ePvPRequestResult::Accept);
}

void POPUP_PvPBattle::OnRejectClicked() {
    if (!Pressable()) return;
    SendResponse(ePvPRequestResult::Reject);
    Close();
}

// Runs the same course as a plain refusal and differs only in the result it sends; no block list
// is touched here.
void POPUP_PvPBattle::OnBlockClicked() {
    if (!Pressable()) return;
    SendResponse(ePvPRequestResult::Block);
    Close();
}

// The challenged side can settle the matter alone, so it refuses and closes. The challenger has to
// withdraw a request that the server knows of, and so takes the path of the cancel button, closing
// only on its reply.
void POPUP_PvPBattle::AnswerTimedOut() {
    if (mProp->m_OpenType == eOpenType::Response) {
        SendResponse(ePvPRequestResult::RejectTimeout);
        AlarmManager::Instance().Show("POPUP_PvPBattle_RequestResult_Cancel");
        Close();
        return;
    }
    OnRequestCancelClicked();
}

void POPUP_PvPBattle::OnOptAllRejectClicked() {
    if (!Pressable()) return;
    // std::exchange returns the old value, so the alarm appears when the option goes from off to
    // on. From false, true is stored and the alarm shows; the next press stores false silently.
    if (!std::exchange(mPvPAutoReject, !mPvPAutoReject))
        AlarmManager::Instance().Show("POPUP_PvPBattle_SettingAllowAlarm");
    DrawOptions();
}

void POPUP_PvPBattle::OnOptRejectTimeoutClicked() {
    if (!Pressable()) return;
    if (!std::exchange(mPvPRejectTimeoutDisable, !mPvPRejectTimeoutDisable))
        AlarmManager::Instance().Show("POPUP_PvPBattle_SettingAllowAlarm");
    DrawOptions();
}

void POPUP_PvPBattle::DrawOptions() {
    m_AutoRejectCheckIcon->SetAlpha(mPvPAutoReject ? 1.0f : 0.0f);
    // This flag is a negative one: the tick stands for the timeout being in force, so it shows
    // while mPvPRejectTimeoutDisable is false.
    m_RejectTimeoutCheckIcon->SetAlpha(mPvPRejectTimeoutDisable ? 0.0f : 1.0f);
}

void POPUP_PvPBattle::OnLateUpdate() {
    if (mNumFloat_Waiting) {
        const bool ended = mNumFloat_Waiting->Update();
        mCurrProgressBar->SetValue(mNumFloat_Waiting->Value());
        if (ended) {
            // The timer goes before AnswerTimedOut is called. The challenger's popup stays open
            // until the cancel reply, and a finished timer left in place would be handled again on
            // the next frame.
            mNumFloat_Waiting.reset();
            AnswerTimedOut();
        }
    }
    // If the wait above has just closed the popup, Close has emptied this timer too and the block
    // is skipped.
    if (mNumFloat_Entering) {
        const bool ended = mNumFloat_Entering->Update();
        mCurrProgressBar->SetValue(mNumFloat_Entering->Value());
        // Running out merely stops the bar. What happens next is decided by the enter reply or by
        // a disconnection.
        if (ended) mNumFloat_Entering.reset();
    }
}

// Both sides: the answer and the way onto the battle server

void POPUP_PvPBattle::G2C_PvPResponseNotifyHandler(const G2C_PvPResponseNotify& packet) {
    // Gives back the lock that OnAcceptClicked took on the challenged side.
    Unlock();
    if (packet.result != ePvPRequestResult::Accept) {
        AlarmManager::Instance().Show(ResultText(packet.result, packet.target_nickname));
        Close();
        return;
    }
    // An acceptance that does not say where to connect is handled as a failure; the added (-1)
    // tells this message from the same text shown without it.
    if (!packet.connection_info) {
        AlarmManager::Instance().Show(GlobalData::GetLocalizeText("POPUP_PvPBattle_RequestResult_InvalidRequest") +
                                      "(-1)");
        Close();
        return;
    }
    // The challenger's wait is still running at this point. Left alone, it would withdraw a
    // challenge that has just been accepted.
    mNumFloat_Waiting.reset();
    mBtnDisable = true;
    mCurrProgressBar->SetValue(0);
    mCurrMainText->SetText("POPUP_PvPBattle_PvPEntrance");
    mPvPConnectionInfo = packet.connection_info;
    Lock();
    // The key and both callbacks are in place before ConnectContent is called, so that a quick
    // result finds them. DoEnter later reads the key back from Arena for its request.
    Arena().BattleKey = mPvPConnectionInfo->pvp_key;
    Arena().SetOnServerConnectedCallback(Bind(this, &POPUP_PvPBattle::OnServerConnected));
    Arena().SetOnServerDisconnectedCallback(Bind(this, &POPUP_PvPBattle::OnServerDisconnected));
    // The port travels as a signed number.
    NetworkContent::Instance().ConnectContent(eContentServerFlags::Arena, mPvPConnectionInfo->host_name,
                                              static_cast<uint16_t>(mPvPConnectionInfo->port),
                                              mPvPConnectionInfo->pvp_key);
}

bool POPUP_PvPBattle::OnServerConnected(ContentServer& server, bool connected, bool) {
    Unlock();
    if (!connected) {
        // The notify handler stored this key for the connection that has now failed, so it is
        // taken back before closing.
        Arena().BattleKey = 0;
        AlarmManager::Instance().Show("POPUP_PvPBattle_PvPConnectFailed");
        Close();
        return true;
    }
    C2CS_ContentReconnect request;
    request.prev_socket_userindex = server.PrevSocketUserIndex();
    // Each stage takes its own lock and gives it back in the next handler, so input is held while
    // a reply is awaited but free for the deck choice.
    Lock();
    NetworkContent::Instance().Ask(request, server.ContentType(),
                                   Bind(this, &POPUP_PvPBattle::CS2C_ContentReconnectAckHandler),
                                   eAskLock::UntilHandlerUnlocks);
    return false;
}

bool POPUP_PvPBattle::OnServerDisconnected(ContentServer&, int error_code, const std::string& error_message) {
    Unlock();
    // Code 0 gets a short alarm, while any other code is shown in a message popup together with
    // the server's text.
    if (error_code != 0) {
        POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("POPUP_PvPBattle_PvPServerDisconnected", error_code,
                                                             PlayerText(error_message)));
    } else {
        AlarmManager::Instance().Show("POPUP_PvPBattle_PvPWaitEnemyDisconnectAlarm");
    }
    Close();
    return true;
}

// Turns the saved arena decks into the choices on offer, falls back on random decks where the
// player has allowed that, and opens the deck selection.
void POPUP_PvPBattle::CS2C_ContentReconnectAckHandler(const CS2C_ContentReconnectAck&) {
    Unlock();
    mDeckCardList.Clear();
    for (const auto& deck : SaveData::Instance().ArenaDeckList()) {
        if (!deck) continue;
        const List<int> cards = UsableCards(deck->card_idns);
        // Decks with no usable card are left out, so a position in mDeckCardList is not a position
        // in the saved list. If the second of three decks is empty, the third is offered at index
        // 1.
        if (cards.IsEmpty()) continue;
        const auto choice = MakeShared<DeckSelectCardData>();
        choice->card_idns = cards;
        mDeckCardList.Add(choice);
    }
    std::string title = "POPUP_PvPBattle_DeckTitle_Arena";
    const Shared<CS_FriendConfig> friends = PlayerFriendData::Instance().FriendConfig();
    const Shared<CS_ArenaConfig>& arena = Arena().ArenaConfig();
    // Random decks are a last resort, drawn only when no saved deck is usable, the friend flag
    // permits it and the arena configuration is present.
    if (mDeckCardList.IsEmpty() && friends && friends->HasFlag(eFriendFlag::PvPUseRandomDeck) && arena) {
        const int size = arena->deck_card_max;
        List<int> remaining;
        // Asks for just enough cards to fill all decks: with deck_max 3 and deck_card_max 5, that
        // is 15.
        for (const auto& card : PlayerCardData::Instance().GetTopCardList(arena->deck_max * size, true)) {
            remaining.Add(card->card_idn);
        }
        if (!remaining.IsEmpty()) title = "POPUP_PvPBattle_DeckTitle_RANDOM";
        List<int> drawn;
        // Shuffles by drawing from a shrinking list. A drawn card is removed, so its entry cannot
        // land in two decks.
        while (!remaining.IsEmpty()) {
            const int at = VRL::Random::Instance().NextRange(0, remaining.Count() - 1);
            drawn.Add(remaining[at]);
            remaining.RemoveAt(at);
        }
        // Only full decks are cut. From 13 cards with size 5, decks start at 0 and 5, and the last
        // 3 cards are unused because 10 + 5 exceeds 13. A size of 0 must be kept out, since first
        // would never advance.
        for (int first = 0; size > 0 && first + size <= drawn.Count(); first += size) {
            const auto choice = MakeShared<DeckSelectCardData>();
            choice->card_idns = drawn.Range(first, size);
            mDeckCardList.Add(choice);
        }
    }
    // Without a deck nothing can be entered: the battle server's connection goes, and so does the popup.
    if (mDeckCardList.IsEmpty()) {
        AlarmManager::Instance().Show("PAGE_Arena_DeckIsEmpty");
        NetworkContent::Instance().Disconnect(eContentServerFlags::Arena, VRL::DisconnectErrorCode::ClientQuit, "");
        Close();
        return;
    }
    POPUP_DeckSelect::OpenPopup(title, mDeckCardList, "POPUP_PvPBattle_DeckSelectInfoText",
                                mPvPConnectionInfo->deck_select_timeout, Bind(this, &POPUP_PvPBattle::OnDeckSelected));
    // Tells Close that a selection is open on top of this popup and has to be closed with it.
    mDeckSelecting = true;
}

void POPUP_PvPBattle::OnDeckSelected(int button) {
    mDeckSelecting = false;
    // Closing the selection from Close may still report a choice. By then mClosing is set, and
    // DoEnter must not run because it reads mPvPConnectionInfo.
    if (mClosing || IsClosed() || !mPvPConnectionInfo) return;
    DoEnter(button);
}

// Builds this player's battle data from the chosen deck and sends it to the battle server, with
// the entering timer running until the reply.
void POPUP_PvPBattle::DoEnter(int deck_index) {
    mBattleUserData = nullptr;
    mNumFloat_Entering.emplace(0.0f, 1.0f, static_cast<float>(mPvPConnectionInfo->enter_check_timeout));
    if (mDeckCardList.IsEmpty()) return;
    // An index outside the list falls back on the first deck, so a selection that ends without a
    // valid choice still enters. With two decks, 1 picks the second, while -1 or 5 gives the
    // first.
    const Shared<DeckSelectCardData>& deck =
        mDeckCardList.HasIndex(deck_index) ? mDeckCardList[deck_index] : mDeckCardList[0];
    const PlayerData& player = PlayerData::Instance();
    const auto user = MakeShared<CS_PvPBattleUser>();
    // Provisional: the enter reply supplies the real index through self_battle_idx.
    user->battle_index = 0;
    user->account_idx = player.AccountPlayerIdx();
    user->user_nickname = player.AccountNickName();
    user->user_level = player.AccountLevel();
    user->key_card_idn = player.AccountKeyCardIDN();
    for (const int card_idn : deck->card_idns) {
        const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn);
        if (!card) continue;
        const auto entry = MakeShared<CS_AttributeCardBaseData>();
        entry->Set(*card);
        entry->attribute = card->attribute;
        user->card_list.Add(entry);
    }
    // Where the battle forbids items, the list is left as it was created and the bag is not sent.
    if (!HasAnyFlag(mPvPConnectionInfo->battle_flags, eBattleFlags::CannotUseItem))
        user->useitem_list = PlayerUseItemData::Instance().ToBagItemList();
    user->use_auto_first_skill = false;
    user->deck_buff_functions = BattleData::CollectDeckBuff();
    // The object that goes to the server is also kept, because CS2C_PvPEnterAckHandler sets up the
    // local battle from the same data.
    mBattleUserData = user;
    C2CS_PvPEnter request;
    request.pvp_key = Arena().BattleKey;
    request.battle_user_info = user;
    Lock();
    NetworkContent::Instance().Ask(request, eContentServerFlags::Arena,
                                   Bind(this, &POPUP_PvPBattle::CS2C_PvPEnterAckHandler),
                                   eAskLock::UntilHandlerUnlocks);
}

void POPUP_PvPBattle::CS2C_PvPEnterAckHandler(const CS2C_PvPEnterAck& packet) {
    Unlock();
    mCurrProgressBar->SetValue(1);
    // The timer has to stop here, or the next OnLateUpdate would overwrite the full bar.
    mNumFloat_Entering.reset();
    // Close clears this data, so a reply that comes after closing sets up no battle.
    if (!mBattleUserData) return;
    mBattleUserData->battle_index = packet.self_battle_idx;
    BattleData& battle = BattleData::Instance();
    if (!battle.SetupBattlePvP(packet.background_image_name, packet.board_image_name, packet.screen_effect_name,
                               packet.command_waiting_timeout, packet.command_waiting_alert_time, packet.battle_flags,
                               mBattleUserData, packet.enemy_user_info)) {
        // Closes without kYes, so the caller's callback is not told that the battle was entered.
        Close();
        return;
    }
    // The seed and the sync time come from the server's reply and are set before Close, so the
    // battle already has them when the caller goes on.
    if (const Shared<Battle>& set_up = battle.GetBattle()) {
        set_up->InitRandomModule(packet.random_seed);
        set_up->SyncTimePerSeconds = packet.sync_time_per_seconds;
    }
    battle.AppPauseTimeoutSec = packet.pause_timeout_sec;
    // Has to precede Close, which ends the popup with whatever button is set. This is the one path
    // here that reports an entered battle.
    mProperty->SetCallbackBtnID(kYes);
    Close();
}

// Closing leaves the battle server's callbacks to the next screen, gives back every input lock still held, and closes
// a deck selection that is still open, whose choice would lead nowhere now.
void POPUP_PvPBattle::Close() {
    // Closing the deck selection below can lead back here, and this test makes the second call
    // harmless.
    if (mClosing) return;
    mClosing = true;
    Arena().SetOnServerConnectedCallback({});
    Arena().SetOnServerDisconnectedCallback({});
    // The flag is cleared before the selection is closed, so the closing is asked for once.
    if (std::exchange(mDeckSelecting, false)) PopupManager::Instance().CloseCurrentPopupByName("POPUP_DeckSelect");
    mPvPConnectionInfo = nullptr;
    mDeckCardList.Clear();
    mBattleUserData = nullptr;
    mBtnDisable = true;
    mNumFloat_Waiting.reset();
    mNumFloat_Entering.reset();
    while (mLocks > 0) Unlock();
    // Only a Response opening loads the two options in Init. For the challenger they may be left
    // over from an earlier opening and must not be saved.
    if (mProp->m_OpenType == eOpenType::Response) {
        PlayerFriendData& friends = PlayerFriendData::Instance();
        friends.SetPvPAutoRejectChecked(mPvPAutoReject);
        friends.SetPvPRejectTimeoutDisableChecked(mPvPRejectTimeoutDisable);
        friends.PvPOptionChangedCheck();
    }
    PopupBase::Close();
}

}  // namespace zqd
