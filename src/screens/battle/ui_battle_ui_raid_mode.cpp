/*
 * Drives the raid display: the boss's gauge, the own side's command time, the boss's spoken lines
 * and a ticker of player messages. Set-up picks one of two gauges by mode, and the later updates
 * go through that one pointer. When a step brings a raid boss, its card gets callbacks that feed
 * hit points, shield and active time into the gauge. The last hit point values are kept, so the
 * text and the flash can be drawn from them. PostInit must follow UIInit, because the command
 * frame's positions depend on the parent that UIInit gives it.
 */
#include "screens/battle/ui_battle_ui_raid_mode.h"

#include <cmath>

#include "base/checked.h"
#include "base/format.h"
#include "base/guards.h"
#include "battle/card.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/springs.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "player/battle_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_talk.h"
#include "screens/battle/ui_battle_ui.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/raid_announce_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_guild_emblem.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

constexpr float kGaugeSlideSeconds = 0.2f;
constexpr float kFrameSpringStrength = 15;
constexpr int kCardSmallDepth = 5;

// These helpers accept a null widget, so a template may leave a part out without each caller
// having to check.
void ShowAt(const Ref<UIWidget>& widget, float alpha) {
    if (widget) widget->SetAlpha(alpha);
}

void ShowAt(const Ref<UISprite>& sprite, float alpha) {
    if (sprite) sprite->SetAlpha(alpha);
}

void SetFill(const Ref<UISprite>& sprite, float amount) {
    if (sprite) sprite->SetFillAmount(amount);
}

void SetText(const Ref<UILabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Shown as a share with two decimals.
std::string Percent(float amount) {
    // Takes a fraction, not a percentage: 0.4567 is shown as 45.67 percent.
    return Format("{0:P2}", amount);
}

}  // namespace

ZQD_DESCRIBE(UIBattle_UIRaidModeHistory) {
    ZQD_FIELDS(m_Frame, m_HistoryText, m_PositionYShowHide);
    ZQD_OPTIONAL_FIELDS(m_FrameSideMargin, m_HideWaitTime, m_DelayForNextMessage, m_SpringStrength);
}

ZQD_DESCRIBE(UIBattle_UIRaidMode::RaidGaugeBase) {
    ZQD_FIELDS(m_BossGaugeRoot, m_BossShieldGauge, m_BossHPText, m_BossActiveTimeGauge, m_BossActiveTimeActive,
               m_BossHPLightEffect);
    ZQD_OPTIONAL_FIELDS(m_BossGaugeAnimFrom, m_BossGaugeAnimTo);
}

ZQD_DESCRIBE(UIBattle_UIRaidMode::RaidBossGauge) {
    ZQD_FIELDS(m_BossGaugeRoot, m_BossShieldGauge, m_BossHPText, m_BossActiveTimeGauge, m_BossActiveTimeActive,
               m_BossHPLightEffect, m_BossHPGauge);
    ZQD_OPTIONAL_FIELDS(m_BossGaugeAnimFrom, m_BossGaugeAnimTo);
}

ZQD_DESCRIBE(UIBattle_UIRaidMode::GuildCrackBossGauge) {
    ZQD_FIELDS(m_BossGaugeRoot, m_BossShieldGauge, m_BossHPText, m_BossActiveTimeGauge, m_BossActiveTimeActive,
               m_BossHPLightEffect, m_BossHPGaugeBack, m_BossHPGaugeFront);
    ZQD_OPTIONAL_FIELDS(m_BossGaugeAnimFrom, m_BossGaugeAnimTo);
}

ZQD_DESCRIBE(UIBattle_UIRaidMode::GuildCrackBossInfo) {
    ZQD_FIELDS(m_Root, m_GuildEmblemParent, m_GuildName, m_BattlePlayerCountText, m_RemainEndTimeText,
               m_RemainPlayTimeText, m_RewardPosition, m_RewardCountText);
}

ZQD_DESCRIBE(UIBattle_UIRaidMode) {
    ZQD_FIELDS(m_AnchorTC, m_AnchorTL, m_AnchorBC, m_Root, m_RaidBossGauge, m_GuildCrackBossGauge,
               m_BossGaugeRootTransform, m_StepText, m_UserFrameParent, m_UserTimeFrame, m_UserCardParent,
               m_UserTimeText, m_HistoryComp, m_BossAnnounce, m_GuildCrackBossInfo);
    ZQD_HANDLERS(OnHPGaugeClicked);
}

// --- The two gauges ---

void UIBattle_UIRaidMode::RaidBossGauge::SetHPAmount(float amount) {
    SetFill(m_BossHPGauge, amount);
}

void UIBattle_UIRaidMode::RaidBossGauge::SetHPAmountFrontBack(float amount, float /*front_amount*/, Color /*front*/,
                                                              Color /*back*/, bool /*hide_back*/) {
    // This gauge has a single bar, so the whole share is drawn and the cycle's share and colours
    // are ignored.
    SetFill(m_BossHPGauge, amount);
}

float UIBattle_UIRaidMode::RaidBossGauge::GetHPAmount() const {
    return m_BossHPGauge ? m_BossHPGauge->FillAmount() : 0;
}

void UIBattle_UIRaidMode::GuildCrackBossGauge::SetHPAmount(float amount) {
    // The true share is kept apart from the sprites, because with colour cycles their fills no
    // longer show it.
    mCurrenAmount = amount;
    SetFill(m_BossHPGaugeBack, amount);
    SetFill(m_BossHPGaugeFront, amount);
}

void UIBattle_UIRaidMode::GuildCrackBossGauge::SetHPAmountFrontBack(float amount, float front_amount, Color front,
                                                                    Color back, bool hide_back) {
    mCurrenAmount = amount;
    if (m_BossHPGaugeFront) {
        // The front bar shows how much of the current cycle is left, in that cycle's colour.
        m_BossHPGaugeFront->SetFillAmount(front_amount);
        m_BossHPGaugeFront->SetColor(front);
    }
    if (!m_BossHPGaugeBack) return;
    // In the last cycle nothing lies beneath the front bar, so the back is emptied rather than
    // filled with a next colour.
    if (hide_back) {
        m_BossHPGaugeBack->SetFillAmount(0);
        return;
    }
    // Otherwise the back is full in the next cycle's colour, which appears as the front bar
    // shrinks.
    m_BossHPGaugeBack->SetFillAmount(1);
    m_BossHPGaugeBack->SetColor(back);
}

float UIBattle_UIRaidMode::GuildCrackBossGauge::GetFrontAmount() const {
    return m_BossHPGaugeFront ? m_BossHPGaugeFront->FillAmount() : 0;
}

// --- Set-up and tear-down ---

void UIBattle_UIRaidMode::UIInit(Ref<PAGE_Battle> page, eBattleMode mode, Ref<UIBattle_UI> hud) {
    UIBattle_UIModeBase::UIInit(std::move(page), mode, hud);
    // The whole panel stays invisible until BattleStart, while its contents are prepared.
    ShowAt(m_Root, 0);
    SetText(m_StepText, {});
    if (m_UserTimeText) m_UserTimeText->UpdateText({});
    if (m_HistoryComp) m_HistoryComp->Init();
    ShowAt(m_GuildCrackBossInfo.m_Root, 0);
    // A share of 0 and no colours mean a plain gauge; only the guild boss branch below may turn
    // the cycles on.
    mBossHPGaugeCycleChangePercent = 0;
    mBossHPGaugeCycleColorChange.Clear();
    // Points into this panel's own members, so it is never released. The raid gauge is the default
    // for modes that neither branch handles.
    mBossGauge = &m_RaidBossGauge;

    if (mode == eBattleMode::RaidGuildCrackBoss) {
        ShowAt(m_RaidBossGauge.m_BossGaugeRoot, 0);
        mBossGauge = &m_GuildCrackBossGauge;
        mBossGauge->SetHPAmount(0);
        ShowAt(m_UserTimeFrame, 0);
        SetText(mBossGauge->m_BossHPText, {});
        GuildCrackBossInfo& info = m_GuildCrackBossInfo;
        ShowAt(info.m_Root, 1);
        SetText(info.m_GuildName, {});
        const PlayerGuildData& guild = PlayerGuildData::Instance();
        // Without guild data the name stays empty and no emblem is taken.
        if (const Shared<CS_GuildData>& data = guild.GuildData()) {
            SetText(info.m_GuildName, PlayerText(data->guild_name).ToString());
            mGuildEmblem = PrefabManager::Instance().TakeUI<UI_GuildEmblem>(info.m_GuildEmblemParent);
            if (mGuildEmblem) {
                mGuildEmblem->ClickEnable(false, {});
                mGuildEmblem->Setup(data->emblem);
            }
        }
        UpdateBattlePlayerCount(BattleData::Instance().GuildCrackBossPlayerCount);
        if (info.m_RemainEndTimeText) info.m_RemainEndTimeText->UpdateText({});
        SetText(info.m_RemainPlayTimeText, {});
        SetText(info.m_RewardCountText, "0");
        // The first crack boss battle that carries boss data supplies the end time. The flag
        // records that one was found, and UpdatePlayTime writes no end time without it.
        for (const Shared<CS_GuildBattleData>& battle : guild.BattleInfoList()) {
            if (battle->battle_type != eGuildBattleType::GuildCrackBossRaid || !battle->crack_boss_data) continue;
            mGuildCrackBossEndTime = battle->crack_boss_data->end_time;
            mGuildCrackBossEndTimeSetted = true;
            break;
        }
        const Shared<CS_GuildCrackBossConfig>& config = guild.CrackBossConfig();
        const SharedList<std::string> colours = GlobalData::GetStringAllList("COLORCODE_CrackBossHPCycleColor");
        // Cycling needs a positive percentage and at least one colour, since OnUpdateBossHP
        // divides by both. A setting of 10 becomes a share of 0.1, or ten cycles over the full
        // gauge.
        if (config && config->boss_hp_color_cycle_percent > 0 && colours && !colours->IsEmpty()) {
            mBossHPGaugeCycleChangePercent = static_cast<double>(config->boss_hp_color_cycle_percent) * 0.01;
            for (const std::string& code : *colours) mBossHPGaugeCycleColorChange.Add(UIColor::GetColor(code));
        }
    } else if (mode == eBattleMode::Raid) {
        ShowAt(m_GuildCrackBossGauge.m_BossGaugeRoot, 0);
        mBossGauge->SetHPAmount(0);
        SetText(mBossGauge->m_BossHPText, "0/0");
        // The frame joins the HUD's table and so leaves this panel's own tree; UIUnInit must bring
        // it back.
        if (hud && hud->m_Menus.m_UITable && m_UserTimeFrame)
            m_UserTimeFrame->Object().SetParent(&hud->m_Menus.m_UITable->Object());
        mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_UserCardParent);
        if (mCardSmall) mCardSmall->AddWidgetsDepth(kCardSmallDepth, 0);
    }

    RaidGaugeBase& gauge = *mBossGauge;
    // The gauge waits at its starting position until BattleStart finds a boss and slides it in.
    if (m_BossGaugeRootTransform) m_BossGaugeRootTransform->SetLocalPosition(gauge.m_BossGaugeAnimFrom);
    ShowAt(gauge.m_BossGaugeRoot, 1);
    SetFill(gauge.m_BossShieldGauge, 0);
    if (gauge.m_BossActiveTimeGauge) {
        gauge.m_BossActiveTimeGauge->SetActiveIndex(0);
        SetFill(gauge.m_BossActiveTimeGauge->Sprite(), 0);
    }
    ShowAt(gauge.m_BossActiveTimeActive, 0);
    ShowAt(gauge.m_BossHPLightEffect, 0);
    // Comes after the base's set-up has stored the HUD; without it the anchors would not be
    // placed.
    FitToHud();
}

void UIBattle_UIRaidMode::PlaceAnchors() {
    PlaceOn(m_AnchorTC, mBattleUI->m_AnchotTC);
    PlaceOn(m_AnchorTL, mBattleUI->m_AnchorTL);
    PlaceOn(m_AnchorBC, mBattleUI->m_AnchorBC);
}

void UIBattle_UIRaidMode::PostInit() {
    // Only a raid server waits for the own card's command; the guild boss shows no command-time frame.
    if (!m_UserTimeFrame || mBattleMode != eBattleMode::Raid) return;
    SceneObject& frame = m_UserTimeFrame->Object();
    // The position left by the layout is taken as the shown one. With x at 20 and a width of 200
    // the hidden x is -220; y and z stay the same, so the frame moves sideways only.
    mUserTimeFrameShowPos = frame.LocalPosition();
    mUserTimeFrameHidePos = {-m_UserTimeFrame->Width() - mUserTimeFrameShowPos.x, mUserTimeFrameShowPos.y,
                             mUserTimeFrameShowPos.z};
    frame.SetLocalPosition(mUserTimeFrameHidePos);
}

void UIBattle_UIRaidMode::UIUnInit() {
    // Takes the frame back from the HUD's table, where it would otherwise stay behind after the
    // panel is gone.
    if (m_UserTimeFrame && m_UserFrameParent) m_UserTimeFrame->Object().SetParent(m_UserFrameParent);
    mCardSmall.Reset();
    mGuildEmblem.Reset();
    // Clearing the deck also turns SettleBossGauge into a no-op.
    mBossDeck = nullptr;
    if (m_BossAnnounce) m_BossAnnounce->SetBattleCard(nullptr);
    if (m_HistoryComp) m_HistoryComp->UnInit();
    // The base goes last because it clears the page and the HUD.
    UIBattle_UIModeBase::UIUnInit();
}

// --- Steps and the boss ---

void UIBattle_UIRaidMode::SettleBossGauge() {
    // A duration of 0 skips the slide and puts the gauge straight at its end position, but only
    // once BattleStart has found a boss.
    if (mBossDeck && m_BossGaugeRootTransform)
        TweenPosition::Begin(m_BossGaugeRootTransform, 0, mBossGauge->m_BossGaugeAnimTo);
}

void UIBattle_UIRaidMode::BattleStart(Ref<UIBattle_Deck> boss_deck, int curr_step) {
    ShowAt(m_Root, 1);
    // The crack boss keeps the picture of its hit points across steps.
    if (mBattleMode != eBattleMode::RaidGuildCrackBoss || curr_step == 1) mBossGauge->SetHPAmount(0);
    if (m_BossAnnounce) m_BossAnnounce->Init(nullptr);
    if (!boss_deck) return;
    const Ref<UIBattle_Card> boss = boss_deck->GetBattleCards().Find([](const Ref<UIBattle_Card>& card) {
        return card && card->GetCard() && card->GetCard()->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss;
    });
    // A step without a raid boss returns here, with the gauge's position and the stored deck left
    // as they were.
    if (!boss) return;
    // When an earlier step has already brought the gauge in, the slide is not played again.
    if (m_BossGaugeRootTransform && m_BossGaugeRootTransform->LocalPosition() != mBossGauge->m_BossGaugeAnimTo) {
        const auto slide =
            TweenPosition::Begin(m_BossGaugeRootTransform, kGaugeSlideSeconds, mBossGauge->m_BossGaugeAnimTo);
        slide->ease = Ease::OutExpo;
    }
    // From here on the boss's card drives the gauge through these four callbacks, so no code in
    // this panel polls it.
    boss->SetOnHPChangeCallback(Bind(this, &UIBattle_UIRaidMode::OnUpdateBossHP));
    boss->SetOnHPEffectCallback(Bind(this, &UIBattle_UIRaidMode::OnHPEffect));
    boss->SetOnActiveTimeChangeCallback(Bind(this, &UIBattle_UIRaidMode::OnUpdateBossActiveTime));
    boss->SetOnActiveTimeActiveCallback(Bind(this, &UIBattle_UIRaidMode::OnActiveTimeActive));
    if (m_BossAnnounce) m_BossAnnounce->SetBattleCard(boss);
    mBossDeck = boss_deck;
}

void UIBattle_UIRaidMode::BattleFinished() {
    // Slides the command frame out if it is still showing; the card number and time are not used
    // when hiding.
    ShowRaidCommandWaiting(false, 0, 0);
}

void UIBattle_UIRaidMode::UpdateBattleStep(int curr_step, int max_step) {
    if (!m_StepText) return;
    // With a single step there is nothing to count, so the text is cleared.
    if (max_step == 1) return SetText(m_StepText, {});
    SetText(m_StepText,
            GlobalData::GetLocalizeText("Battle_DungeonBattleStep", Format("{0}/{1}", curr_step, max_step)));
}

void UIBattle_UIRaidMode::UpdatePlayTime(const std::string& text) {
    if (mBattleMode != eBattleMode::RaidGuildCrackBoss) return;
    SetText(m_GuildCrackBossInfo.m_RemainPlayTimeText, text);
    // The time until the event ends is refreshed on this same call, so both remaining times move
    // together.
    if (mGuildCrackBossEndTimeSetted && m_GuildCrackBossInfo.m_RemainEndTimeText) {
        m_GuildCrackBossInfo.m_RemainEndTimeText->SetText(
            "Battle_GuildCrackBossEndTime", {HalvTime::Parser(mGuildCrackBossEndTime - HalvTime::REAL_TIME(), false)});
    }
}

void UIBattle_UIRaidMode::UpdateBattlePlayerCount(int count) {
    if (mBattleMode != eBattleMode::RaidGuildCrackBoss || !m_GuildCrackBossInfo.m_BattlePlayerCountText) return;
    m_GuildCrackBossInfo.m_BattlePlayerCountText->SetText("Battle_GuildCrackBossPlayerCount", {count});
}

void UIBattle_UIRaidMode::ShowRewardCount(int count) {
    SetText(m_GuildCrackBossInfo.m_RewardCountText, std::to_string(count));
}

void UIBattle_UIRaidMode::OnUpdateBossHP(int hp, int hp_max, int shield, bool mark) {
    // Kept for DrawHPText, OnHPGaugeClicked and OnHPEffect, which get no values of their own.
    mLastShield = shield;
    mLastHP = hp;
    mLastHPMax = hp_max;
    mLastMark = mark;
    // A maximum of 0 from the server shows an empty gauge rather than dividing by it.
    const float amount = hp_max > 0 ? static_cast<float>(hp) / static_cast<float>(hp_max) : 0.f;
    const double share = mBossHPGaugeCycleChangePercent;
    const int colours = mBossHPGaugeCycleColorChange.Count();
    if (share <= 0 || colours == 0) {
        mBossGauge->SetHPAmount(amount);
    } else {
        // With a share of 0.1 and three colours, 750 of 1000 hit points give 0.25 / 0.1 = 2.5, so
        // cycle 2. That is colour 2, with a front fill of 0.05 / 0.1 = 0.5.
        const int cycle = static_cast<int>((1.0 - amount) / share);
        // Hit points above the maximum would make the cycle negative, and a negative index is held
        // at the first colour. Cycles past the last colour start over.
        const int cur = cycle < 0 ? 0 : cycle % colours;
        const float front = static_cast<float>(std::fmod(static_cast<double>(amount), share) / share);
        // The colour beneath wraps as well: after colour 2 of three comes colour 0.
        const int next = cur + 1 == colours ? 0 : cur + 1;
        // At or below one share no further cycle follows, so the back bar is hidden.
        const bool last_cycle = amount <= share;
        mBossGauge->SetHPAmountFrontBack(amount, front, mBossHPGaugeCycleColorChange[cur],
                                         mBossHPGaugeCycleColorChange[next], last_cycle);
    }
    // The shield is measured against the boss's maximum hit points, so 200 of shield on 1000 fills
    // a fifth. A shield below 1 empties its bar.
    SetFill(mBossGauge->m_BossShieldGauge,
            shield >= 1 && hp_max > 0 ? static_cast<float>(shield) / static_cast<float>(hp_max) : 0.f);
    DrawHPText();
}

void UIBattle_UIRaidMode::DrawHPText() {
    const float amount = mLastHPMax > 0 ? static_cast<float>(mLastHP) / static_cast<float>(mLastHPMax) : 0.f;
    // A marked boss shows a percentage unless the toggle asks for the real numbers; an unmarked
    // one always shows numbers.
    const bool percent = mLastMark && !mMarkHPPercentToggle;
    std::string text;
    if (mLastShield < 1) {
        text = percent ? Percent(amount) : Format("{0}/{1}", mLastHP, mLastHPMax);
    } else {
        // With a shield the text changes meaning: 50 of shield on 300 hit points reads 50/300,
        // shield first, and the maximum is left out.
        text = percent ? Format("{0}/{1}", mLastShield, Percent(amount)) : Format("{0}/{1}", mLastShield, mLastHP);
    }
    SetText(mBossGauge->m_BossHPText, text);
}

void UIBattle_UIRaidMode::OnHPGaugeClicked() {
    if (!GlobalData::g_IsDevVersion()) return;
    AlarmManager::Instance().Show("!! DEV VERSION ONLY !!");
    // DrawHPText reads this flag too, so for a marked boss the choice lasts beyond this click,
    // into later hit point changes.
    mMarkHPPercentToggle = !mMarkHPPercentToggle;
    const float amount = mBossGauge->GetHPAmount();
    std::string text;
    if (!mMarkHPPercentToggle) {
        text = mLastShield < 1 ? Percent(amount) : Format("{0}/{1}", mLastShield, Percent(amount));
    } else {
        text = mLastShield < 1 ? Format("{0}/{1}", mLastHP, mLastHPMax) : Format("{0}/{1}", mLastShield, mLastHP);
    }
    SetText(mBossGauge->m_BossHPText, text);
}

void UIBattle_UIRaidMode::OnHPEffect(float effect_time) {
    const Ref<UISprite>& flash = mBossGauge->m_BossHPLightEffect;
    if (!flash) return;
    flash->SetAlpha(1);
    // The flash covers the shield's bar while a shield is up and the front hit point bar
    // otherwise. It uses the fills and the shield value left by the last OnUpdateBossHP.
    flash->SetFillAmount(mLastShield >= 1 && mBossGauge->m_BossShieldGauge ? mBossGauge->m_BossShieldGauge->FillAmount()
                                                                           : mBossGauge->GetFrontAmount());
    // Fades the flash from full to nothing over the time the card gave.
    TweenAlpha::Begin(&flash->Object(), effect_time, 0.f);
}

void UIBattle_UIRaidMode::OnUpdateBossActiveTime(float amount, bool casting) {
    const Ref<UISpriteMulti>& gauge = mBossGauge->m_BossActiveTimeGauge;
    if (!gauge) return;
    // The multi-sprite holds two looks: index 1 while the boss casts and 0 the rest of the time.
    // It is switched only when the state changes.
    const int index = casting ? 1 : 0;
    if (gauge->ActiveIndex() != index) gauge->SetActiveIndex(index);
    SetFill(gauge->Sprite(), amount);
}

void UIBattle_UIRaidMode::OnActiveTimeActive(bool active) {
    ShowAt(mBossGauge->m_BossActiveTimeActive, active ? 1.f : 0.f);
}

// --- The command time of the own side's cards ---

void UIBattle_UIRaidMode::ShowRaidCommandWaiting(bool active, float waiting_time, int card_idn,
                                                 const std::string& ally) {
    // A call that repeats the current state does nothing, so a second show without a hide between
    // keeps the first card and ally.
    if (mCommandWaitingAcitve == active || !m_UserTimeFrame) return;
    mCommandWaitingAcitve = active;
    if (!active) {
        SpringPosition::Begin(&m_UserTimeFrame->Object(), mUserTimeFrameHidePos, kFrameSpringStrength);
        return;
    }
    // Stored before the text is drawn at the end, because UpdateRaidCommandWaiting takes the name
    // from here.
    mCommandWaitingAlly = ally;
    if (mCardSmall) mCardSmall->Setup(card_idn, false);
    SpringPosition::Begin(&m_UserTimeFrame->Object(), mUserTimeFrameShowPos, kFrameSpringStrength);
    UpdateRaidCommandWaiting(waiting_time);
}

// The raid's waiting value counts the seconds gone. Every player sees whose turn it is.
void UIBattle_UIRaidMode::UpdateRaidCommandWaiting(float waiting_time) {
    if (!m_UserTimeText) return;
    // With a timeout of 30 and 12.4 seconds gone, 17.6 are left and the text shows 18. Rounding up
    // keeps a 1 on screen until the time has fully run out.
    const float left = static_cast<float>(BattleData::Instance().RaidCommandTimeout) - waiting_time;
    const Value whose =
        mCommandWaitingAlly.empty()
            ? Value("Battle_RaidCommandWaitingYours")
            : Value(GlobalData::GetLocalizeText("Battle_RaidCommandWaitingAlly", PlayerText(mCommandWaitingAlly)));
    m_UserTimeText->SetText("Battle_RaidCommandWaiting", {CeilToInt(left), whose});
}

// --- Announcements and history ---

void UIBattle_UIRaidMode::CheckBossAnnounce(const Shared<WaitEventDelegate>& wait) {
    // Speaks the line of a threshold just passed, while PassBossAnnounces uses up the same
    // thresholds in silence. Either way a threshold is removed once passed and cannot speak again.
    ShowAnnounce(TakePassedAnnounce(), wait);
}

void UIBattle_UIRaidMode::PassBossAnnounces() {
    TakePassedAnnounce();
}

std::string UIBattle_UIRaidMode::TakePassedAnnounce() {
    const int raid_idn = BattleData::Instance().RaidIDN();
    // The table is read once; a raid without a row is remembered as empty, so it is not looked up
    // on each check.
    if (!mBossAnnounceLoaded && !mBossAnnounceEmpty) {
        if (const Shared<RaidAnnounceInfo> row = RaidAnnounceInfoManager::Instance().GetInfoByIntKey(raid_idn)) {
            mBossAnnounceList = row->AnnounceHPRateList();
            // Highest first, so that the walk below meets the lowest passed threshold last.
            mBossAnnounceList.Sort(std::greater<>());
            mBossAnnounceLoaded = true;
        } else {
            mBossAnnounceEmpty = true;
        }
    }
    const Ref<UIBattle_Card> boss = m_BossAnnounce ? m_BossAnnounce->BattleCard() : nullptr;
    // Without a boss card nothing is removed from a loaded list, so its thresholds wait for a
    // later check.
    if (!mBossAnnounceLoaded || !boss || !boss->GetCard()) {
        if (!mBossAnnounceLoaded) mBossAnnounceEmpty = true;
        return {};
    }
    const float hp_percent = boss->GetCard()->HPPercent();
    std::string key;
    for (int i = 0; i < mBossAnnounceList.Count();) {
        const int rate = mBossAnnounceList[i];
        // Reaching a threshold exactly counts as passing it.
        if (hp_percent > static_cast<float>(rate)) {
            ++i;
            continue;
        }
        // When several pass at once only the last, lowest one is spoken.
        key = PlayerRaidData::GetBossAnnounceKey(raid_idn, rate);
        // The next entry moves into this index, so the counter stays. With thresholds 70, 50 and
        // 30 and the boss at 45 percent, 70 and 50 are removed, the line for 50 is returned and 30
        // remains.
        mBossAnnounceList.RemoveAt(i);
    }
    return key;
}

void UIBattle_UIRaidMode::ShowAnnounce(const std::string& text, const Shared<WaitEventDelegate>& wait) {
    // With nothing to say, the wait is never asked for a callback.
    if (text.empty() || !m_BossAnnounce) return;
    m_BossAnnounce->AddTalk(text, wait ? wait->GetCallback() : Action{});
}

void UIBattle_UIRaidMode::ShowPlayerHistory(const std::string& text) {
    if (text.empty() || !m_HistoryComp) return;
    m_HistoryComp->ShowMessage(text);
}

// --- The history ticker ---

void UIBattle_UIRaidModeHistory::Init() {
    if (m_Frame) m_Frame->SetAlpha(0);
    Vector3 position = Object().LocalPosition();
    // In m_PositionYShowHide, x is the shown height and y the hidden one; the ticker starts at the
    // hidden one, without a slide.
    position.y = m_PositionYShowHide.y;
    Object().SetLocalPosition(position);
    mIsShow = false;
}

void UIBattle_UIRaidModeHistory::UnInit() {
    mMessageQueue.Clear();
}

void UIBattle_UIRaidModeHistory::ShowMessage(const std::string& text) {
    mMessageQueue.Add(text);
    CheckNextMessage();
}

void UIBattle_UIRaidModeHistory::CheckNextMessage() {
    // No message is left, so the countdown to hiding begins. With a message delay of 2 and a hide
    // time of 3, the ticker leaves about 5 seconds after its last message.
    if (mMessageQueue.IsEmpty()) {
        mHideTimer = m_HideWaitTime;
        return;
    }
    // A new message stops a hide countdown already under way.
    mHideTimer = 0;
    mDelayTimer = m_DelayForNextMessage;
    if (m_HistoryText) m_HistoryText->SetText(mMessageQueue.TakeFirst());
    SetShow(true, false);
}

void UIBattle_UIRaidModeHistory::SetShow(bool show, bool immediate) {
    if (show) {
        // A ticker that is already up keeps its place and only its text changes.
        if (mIsShow) return;
        mIsShow = true;
        if (m_Frame) m_Frame->SetAlpha(1);
        SpringTo(m_PositionYShowHide.x);
        return;
    }
    // Cleared before the slide out, which also stops both timers in OnUpdate.
    mIsShow = false;
    if (!immediate) return SpringTo(m_PositionYShowHide.y);
    Vector3 position = Object().LocalPosition();
    position.y = m_PositionYShowHide.y;
    Object().SetLocalPosition(position);
}

void UIBattle_UIRaidModeHistory::SpringTo(float y) {
    // Starts from the current position so that only the height changes.
    Vector3 target = Object().LocalPosition();
    target.y = y;
    mSpringPositionAnim = SpringPosition::Begin(&Object(), target, m_SpringStrength);
}

void UIBattle_UIRaidModeHistory::OnUpdate() {
    // The timers run only while the ticker is shown.
    if (!mIsShow) return;
    const float delta = Time::Delta();
    if (mDelayTimer > 0) {
        mDelayTimer -= delta;
        // The end of the delay either shows the next message or starts the hide timer, which is
        // why this timer is handled before the other.
        if (mDelayTimer <= 0) CheckNextMessage();
    }
    if (mHideTimer > 0) {
        mHideTimer -= delta;
        if (mHideTimer <= 0) SetShow(false, false);
    }
}

}  // namespace zqd
