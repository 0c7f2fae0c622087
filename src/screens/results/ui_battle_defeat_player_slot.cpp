/*
 * Fills one member's slot on the lost raid's panel and shows that member's battle chat in a bubble
 * that fades by itself. Init keeps the player and registers for chat messages; the callback
 * compares each message with the kept player and passes matching ones to SendMessage. UnInit must
 * follow Init, as it takes the registration back.
 */
#include "screens/results/ui_battle_defeat_player_slot.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/content_server.h"
#include "net/packets/raid_room.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "shell/chatting_manager.h"
#include "ui/ui_color.h"

namespace zqd {

namespace {

constexpr float kBubbleFadeSeconds = 0.5f;

}  // namespace

ZQD_DESCRIBE(UI_BattleDefeat_PlayerSlot) {
    ZQD_FIELDS(m_ProfileImage, m_NickName, m_LeaderMark, m_Root, m_BubbleBox, m_BubbleText);
}

void UI_BattleDefeat_PlayerSlot::Init(const Shared<CS_RaidPlayer>& player) {
    // Without a player the slot keeps what it showed before.
    if (!player) return;
    m_BubbleBox->SetAlpha(0);
    mPlayerData = player;
    m_ProfileImage->m_DefaultImageResourcePath = "Images/user_profile_default";
    zqd::PlayerData::LoadPlayerProfileImage(*m_ProfileImage, std::string(), player->card_idn, true);
    const bool mine = player->player_idx == zqd::PlayerData::Instance().AccountPlayerIdx();
    UIColor::SetLabelTextColorCode(m_NickName, mine ? "PreSet_GreenGra" : "PreSet_WhiteGra");
    m_NickName->SetText(PlayerText(player->user_nickname));
    // A leader who has lost the connection still counts as the leader and keeps the mark.
    const bool leader =
        player->user_state == eRAID_USER_STATE::Leader || player->user_state == eRAID_USER_STATE::LeaderDisconnected;
    m_LeaderMark->SetAlpha(leader ? 1.0f : 0.0f);
    // Init can run again for another player without a second registration, which would handle each
    // message twice. The callback reads mPlayerData when a message comes, so the old registration
    // serves the new player.
    if (!mListening) {
        ChattingManager::Instance().AddMessageCallback(
            Bind(this, &UI_BattleDefeat_PlayerSlot::OnChattingMessageCallback));
        mListening = true;
    }
}

void UI_BattleDefeat_PlayerSlot::OnChattingMessageCallback(const Shared<CS_Chatting>& message) {
    if (!message || !mPlayerData) return;
    if (message->message_type == eCHATTING_MESSAGE_TYPE::Battle && message->sender == mPlayerData->user_nickname)
        SendMessage(message->message_txt);
}

void UI_BattleDefeat_PlayerSlot::SendMessage(const std::string& text) {
    // A member's words are shown as they stand: no link or colour of theirs is acted on.
    m_BubbleText->SetText(PlayerText(text));
    // The tween is given just its end value, 0, so the bubble has to be at full alpha before it
    // begins.
    m_BubbleBox->SetAlpha(1);
    const auto fade = TweenAlpha::Begin(&m_BubbleBox->Object(), kBubbleFadeSeconds, 0.0f);
    fade->delay = BUBBLE_KEEP_SECONDS;
    // Restarts the wait for a message that comes while the bubble is up. One at 0 s would be gone
    // at 3.5 s, but another at 2 s keeps the bubble until 5.5 s.
    fade->ResetToBeginning();
    fade->PlayForward();
}

void UI_BattleDefeat_PlayerSlot::Show(bool show) {
    m_Root->SetAlpha(show ? 1.0f : 0.0f);
}

void UI_BattleDefeat_PlayerSlot::UnInit() {
    m_ProfileImage->UnSet();
    mPlayerData = nullptr;
    // The exchange clears the flag as it reads it, so a second UnInit removes nothing. The binding
    // has to name the same object and method as in Init to match the one added there.
    if (std::exchange(mListening, false))
        ChattingManager::Instance().RemoveMessageCallback(
            Bind(this, &UI_BattleDefeat_PlayerSlot::OnChattingMessageCallback));
}

}  // namespace zqd
