/*
 * Drives one player's plate in a versus battle: portrait, flag, hit-point gauge, chat balloon and
 * the countdown shown while someone is away. Init resets the plate for its side and mode and sets
 * up the gauge monitor; BattleStart then ties it to a deck, whose hit-point callback feeds
 * OnUpdateTotalHP. That moves one of the two bars at once, and the monitor, driven from
 * OnLateUpdate, brings the other after it. UpdateVersusNetworkState restarts the countdown, whose
 * popup arrives through a callback.
 */
#include "screens/battle/ui_battle_vs_user.h"

#include <algorithm>

#include "base/checked.h"
#include "base/format.h"
#include "base/guards.h"
#include "battle/card_deck.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/content_server.h"
#include "player/battle_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/battle/ui_battle_deck.h"
#include "system/global_data.h"
#include "system/url_data.h"
#include "tables/card_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_base.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/popup_progress.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

constexpr float kChatFadeSeconds = 0.5f;
constexpr int kChatBalloonPadding = 100;
constexpr float kProgressBackgroundAlpha = 0.1f;

// Does nothing without a sprite or without a ClipPlayer on its object, so callers need not test
// for either.
void PlayAttached(const Ref<UISpriteMulti>& sprite) {
    if (!sprite) return;
    if (const Ref<ClipPlayer> clips = sprite->Object().GetComponent<ClipPlayer>()) clips->Play();
}

// Looks at all players, not only at this plate's own, so the plates of both sides answer alike. An
// empty list means that nobody is away.
bool AnyoneAway() {
    return BattleData::Instance().InNetworkBattlePlayerList().Exists(
        [](const auto& player) { return player->current_state != BattleData::eNetworkBattlePlayerState::Online; });
}

}  // namespace

ZQD_DESCRIBE(UIBattle_VSUser) {
    ZQD_FIELDS(m_ProfileImage, m_Nickname, m_HPGauge, m_HPGaugeBack, m_Flag, m_FlagIcon, m_PvPFlagIcon, m_ChatBalloon,
               m_ChatText);
    // The references in this group may be unset, which is why they are tested before each use,
    // while the nickname or the gauges are used directly.
    ZQD_OPTIONAL_FIELDS(m_DeckNumberIcon, m_ChatBalloonMinHeight, m_ChatBalloonIdleTime, m_NetWaitIconTween,
                        m_NetWaitIcon, m_NetWaitTimeText);
    ZQD_HANDLERS(Tooltip_Draw);
}

void UIBattle_VSUser::Init(eBattleMode mode, bool is_right) {
    mBattleMode = mode;
    mIsRight = is_right;
    m_Nickname->SetText({});
    // The monitored value and the bar go to 0 together, so that the first hit points count as a
    // rise.
    mHPMonitorValue = 0;
    m_HPGauge->SetFillAmount(0);
    m_Flag->SetActiveIndex(is_right ? 1 : 0);
    m_ChatBalloon->SetAlpha(0);
    m_ChatText->SetText({});
    if (const Ref<UISprite> icon = m_FlagIcon->Sprite()) icon->SetAlpha(1);
    if (m_DeckNumberIcon) m_DeckNumberIcon->SetAlpha(0);
    using enum eBattleMode;
    // A duel's flag tells the side, the arena's the user's tier. In the two modes that show the
    // PvP flag the common icon is hidden instead.
    switch (mode) {
        case Duel:
        case Duel2: m_FlagIcon->SetActiveIndex(is_right ? 1 : 0); break;
        case Arena: {
            m_PvPFlagIcon->SetAlpha(0);
            const BattleData& data = BattleData::Instance();
            const Shared<CS_ArenaBattleUser>& user = is_right ? data.ArenaUserEnemy : data.ArenaUserSelf;
            // Without the user's data the flag keeps the icon it had.
            if (user) m_FlagIcon->SetActiveIndex(static_cast<int>(user->tier));
            break;
        }
        case PvPBattle:
        case ArenaLab:
            if (const Ref<UISprite> icon = m_FlagIcon->Sprite()) icon->SetAlpha(0);
            m_PvPFlagIcon->SetAlpha(1);
            break;
        default: break;
    }
    m_ProfileImage->UnSet();
    m_ProfileImage->Setup();
    if (mode == Duel || mode == Arena || mode == PvPBattle || mode == ArenaLab || mode == Duel2) {
        // Clearing first keeps a repeated Init from leaving two monitors on the same bars.
        mMonitor.Clear();
        mHPMonitor = MakeShared<FrameNumericMonitoringFloat>(Bind(this, &UIBattle_VSUser::HPMonitorValue),
                                                             Bind(this, &UIBattle_VSUser::UpdateHPGauge),
                                                             BattleData::MONITOR_UPDATE_TIME);
        mMonitor.Add(mHPMonitor);
    }
}

void UIBattle_VSUser::UnInit() {
    m_ProfileImage->UnSet();
    mMonitor.Clear();
    mBattleDeck = nullptr;
}

// A null deck is allowed: the name is empty, the key card is 0, which also turns the tooltip off,
// and no callback is set.
void UIBattle_VSUser::BattleStart(Ref<UIBattle_Deck> deck) {
    mBattleDeck = deck;
    const Shared<CardDeck> cards = deck ? deck->GetCardDeck() : nullptr;
    m_Nickname->SetText(PlayerText(cards ? cards->VSNickName : std::string()));
    PlayAttached(m_Flag);
    mKeyCardIDN = cards ? cards->KeyCardIDN() : 0;
    m_ProfileImage->UnSet();
    if (const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(mKeyCardIDN)) {
        const URLData::Image image = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, info->ImageID);
        m_ProfileImage->Setup(image.tag, image.url, image.file_path);
    } else {
        m_ProfileImage->Setup({}, {}, {});
    }
    if (deck) deck->SetHPChangeCallback(Bind(this, &UIBattle_VSUser::OnUpdateTotalHP));
}

void UIBattle_VSUser::BattleFinished() {
    CloseConnectionPopup();
}

// The number takes the place of the PvP flag and is padded to two digits, so 3 gives
// icon_deckNum_03. The flag animation plays from the second deck on; BattleStart plays it for the
// start.
void UIBattle_VSUser::SetupDeckNumber(int number) {
    if (m_PvPFlagIcon) m_PvPFlagIcon->SetAlpha(0);
    if (m_DeckNumberIcon) {
        m_DeckNumberIcon->SetAlpha(1);
        m_DeckNumberIcon->SetSpriteName(Format("icon_deckNum_{0:00}", number));
    }
    if (number >= 2) PlayAttached(m_Flag);
}

// A player's message is shown as it was typed, never looked up or followed as a link.
void UIBattle_VSUser::OnChatMessage(const Shared<CS_Chatting>& message) {
    if (!message || message->message_txt.empty() || message->sender.empty()) return;
    // The sender is matched by the displayed name, so both sides of the comparison go through
    // PlayerText.
    if (m_Nickname->Text() != PlayerText(message->sender).ToString()) return;
    m_ChatText->SetText(PlayerText(message->message_txt));
    // The text has to be set before it is measured. A printed height of 60 gives a balloon of 160,
    // unless the minimum is larger.
    m_ChatBalloon->SetHeight(
        std::max(m_ChatBalloonMinHeight, ToInt(m_ChatText->PrintedSize().y) + kChatBalloonPadding));
    m_ChatBalloon->SetAlpha(1);
    // The balloon stays opaque for the idle time and only then fades out over half a second.
    const Ref<TweenAlpha> fade = TweenAlpha::Begin(&m_ChatBalloon->Object(), kChatFadeSeconds, 0.f);
    fade->delay = m_ChatBalloonIdleTime;
}

// Each call first clears the icon, the countdown and the popup, so a repeated call restarts the
// wait. With no timeout left, or with everyone online, it ends there.
void UIBattle_VSUser::UpdateVersusNetworkState(int timeout) {
    mNetWait = false;
    if (m_NetWaitIcon) m_NetWaitIcon->SetAlpha(0);
    if (m_NetWaitIconTween) m_NetWaitIconTween->SetEnabled(false);
    CloseConnectionPopup();
    if (timeout <= 0 || !AnyoneAway()) return;

    if (m_NetWaitIcon) m_NetWaitIcon->SetAlpha(1);
    if (m_NetWaitIconTween) {
        // Rewound before playing, as an earlier wait may have stopped the tween midway.
        m_NetWaitIconTween->ResetToBeginning();
        m_NetWaitIconTween->SetEnabled(true);
        m_NetWaitIconTween->PlayForward();
    }
    mNetWait = true;
    mNetWaitTimeout = static_cast<float>(timeout);
    if (m_NetWaitTimeText) m_NetWaitTimeText->SetText(std::to_string(timeout));
    POPUP_Progress::OpenPopup(kProgressBackgroundAlpha, Bind(this, &UIBattle_VSUser::OnCreateConnectionPopupCreated),
                              {});
}

void UIBattle_VSUser::OnCreateConnectionPopupCreated(Ref<PopupBase> popup) {
    // Stored before the last test, since CloseConnectionPopup finds the popup through this member.
    mNetWaitProgress = popup;
    const Ref<POPUP_Progress> progress = As<POPUP_Progress>(popup);
    if (progress) progress->ShowProgress("Battle_ArenaBattlePlayerConnectionInvalidAlarm", 0, 1, mNetWaitTimeout);
    // The player may have come back before the popup was created; then it closes at once.
    if (!AnyoneAway()) CloseConnectionPopup();
}

void UIBattle_VSUser::CloseConnectionPopup() {
    // The member is emptied before the popup closes, so a further call finds nothing to close.
    const Ref<POPUP_Progress> progress = As<POPUP_Progress>(std::exchange(mNetWaitProgress, nullptr));
    if (progress) progress->CloseAdvance(0, 0);
}

// Works in percent: a fall from 50 to 300 of 1200 gives 25, so the front bar drops to 0.25 at once
// and the back bar trails. On a rise the back bar jumps ahead and the front one fills up to it.
void UIBattle_VSUser::OnUpdateTotalHP(int total, int max) {
    // A maximum of 0 shows an empty gauge rather than dividing by it.
    const float percent = max > 0 ? static_cast<float>(total) / static_cast<float>(max) * 100 : 0.f;
    if (percent > mHPMonitorValue) {
        mHPIncrement = true;
        m_HPGaugeBack->SetFillAmount(percent * 0.01f);
    } else if (percent < mHPMonitorValue) {
        mHPIncrement = false;
        m_HPGauge->SetFillAmount(percent * 0.01f);
    }
    // The monitor reads its target from here, so this is set only after the comparison with the
    // old value.
    mHPMonitorValue = percent;
}

// Moves the trailing bar, which is the one that OnUpdateTotalHP did not set for the latest
// direction.
void UIBattle_VSUser::UpdateHPGauge(float value, FrameNumericMonitoringType /*type*/) {
    (mHPIncrement ? m_HPGauge : m_HPGaugeBack)->SetFillAmount(value * 0.01f);
}

void UIBattle_VSUser::Tooltip_Draw(bool show) {
    // Only the show event of a plate with a key card opens a tooltip.
    if (!show || mKeyCardIDN <= 0) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    std::string text =
        GlobalData::GetLocalizeText("Main_KeyCardTooltipTitle", GlobalData::GetLeaderBuffDesc(mKeyCardIDN));
    if (GlobalData::g_IsDevVersion() && mBattleMode == eBattleMode::Arena) {
        const BattleData& data = BattleData::Instance();
        const Shared<CS_ArenaBattleUser>& user = mIsRight ? data.ArenaUserEnemy : data.ArenaUserSelf;
        if (user) text += Format("\nRating : {0}", user->rating_point);
        AlarmManager::Instance().Show("!! DEV VERSION ONLY !!");
    }
    tooltip->Setup(m_ProfileImage->Object().GetComponent<UIWidget>(), List<std::string>{text});
    tooltip->SetCharacterSpacing(0, 4);
    TooltipManager::Instance().Open(tooltip);
}

void UIBattle_VSUser::OnLateUpdate() {
    mMonitor.Update();
    if (!mNetWait) return;
    // Unscaled time keeps the countdown in real seconds when the battle's speed changes or it is
    // paused.
    mNetWaitTimeout -= Time::UnscaledDelta();
    // Fractions are cut off, so 4.7 shows 4, and the clamp keeps a last step below zero from
    // showing a negative number.
    if (m_NetWaitTimeText) m_NetWaitTimeText->SetText(std::to_string(std::max(0, static_cast<int>(mNetWaitTimeout))));
    if (mNetWaitTimeout <= 0) mNetWait = false;
}

}  // namespace zqd
