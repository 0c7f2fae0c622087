// The control buttons of the HUD: automatic play, loop battle, battle speed and automatic first skill.
#include "base/format.h"
#include "battle/battle.h"
#include "battle/card_deck.h"
#include "client/network_content.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/content_server.h"
#include "net/packets/dungeon.h"
#include "net/packets/reward_enums.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_ui.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

constexpr float kDimmedLabelAlpha = 0.5f;

void SetSpriteAlpha(const Ref<UISpriteMulti>& sprite, float alpha) {
    if (sprite && sprite->Sprite()) sprite->Sprite()->SetAlpha(alpha);
}

// A missing sprite counts as fully transparent, so the button that is switched by this value
// becomes inactive.
float SpriteAlpha(const Ref<UISpriteMulti>& sprite) {
    return sprite && sprite->Sprite() ? sprite->Sprite()->Alpha() : 0;
}

// A label that is on: full alpha and its outline; off: dimmed and plain.
void SetLabelOn(const Ref<UILabel>& label, bool on) {
    if (!label) return;
    label->SetAlpha(on ? 1 : kDimmedLabelAlpha);
    label->SetEffectStyle(on ? UILabel::Effect::Outline : UILabel::Effect::None);
}

bool IsCampaignLike(eBattleMode mode) {
    using enum eBattleMode;
    return mode == Simulation || mode == WorldDungeon || mode == ZuriredirDungeon;
}

// A configuration that has not been loaded counts as having none of the flags.
bool DungeonConfigHas(eDungeonConfigHasFlag flag) {
    const Shared<CS_WorldDungeonConfig>& config = PlayerDungeonData::Instance().DungeonConfig();
    return config && config->HasFlag(flag);
}

void PlayButtonSound() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

}  // namespace

// Rebuilds the whole button row from the state of the battle, the page and BattleData. The click
// handlers change that state first and then call this, so they need not touch the widgets
// themselves.
void UIBattle_UI::AutoButtonUpdateAll() {
    if (!mPageBattle || !mPageBattle->GetBattle()) return;
    const Battle& battle = *mPageBattle->GetBattle();
    BattleData& data = BattleData::Instance();
    const bool canLoop = battle.CanLoopBattle();
    const bool loopOn = data.mLoopBattle;
    const bool canAuto = battle.CanAutoBattle();
    const bool looping = canLoop && loopOn;
    // Looping implies automatic play, so it is switched on here. This has to come before isAuto is
    // read, or the buttons below would show the old state.
    if (!mPageBattle->IsCurrentAutoBattle() && looping) mPageBattle->SetAutoBattle(true);
    const bool isAuto = mPageBattle->IsCurrentAutoBattle();

    const Shared<CardDeck>& player_deck = battle.GetPlayerDeck_1();
    // The deck must also hold a card with an automatic first skill; a battle without a player deck
    // does not show the button.
    const bool showFirstSkill =
        canAuto && isAuto && battle.CanAutoFirstSkill() && player_deck && player_deck->HasExistAutoFirstSkill();
    const bool firstSkillOn = mPageBattle->IsCurrentAutoFirstSkillBattle();

    UI_Menus& menus = m_Menus;
    SetSpriteAlpha(menus.m_AutoBtnSprite, canAuto ? 1 : 0);
    // Looping takes precedence over plain automatic play: image 2 while the loop is on, otherwise
    // 1 for automatic and 0 for manual. The label is lit for plain automatic play alone.
    menus.m_AutoBtnSprite->SetActiveIndex(loopOn ? 2 : isAuto ? 1 : 0);
    SetLabelOn(menus.m_AutoBtnText, isAuto && !loopOn);
    menus.m_AutoLockIcon->SetAlpha(canAuto ? 0 : 1);

    menus.m_LoopBtnSprite->SetActiveIndex(looping ? 1 : 0);
    SetLabelOn(menus.m_LoopBtnText, looping);

    SetSpriteAlpha(menus.m_AutoFirstSkillBtnSprite, showFirstSkill ? 1 : 0);
    menus.m_AutoFirstSkillBtnSprite->SetActiveIndex(firstSkillOn && looping ? 2 : firstSkillOn ? 1 : 0);
    menus.m_AutoFirstSkillIcon->SetAlpha(firstSkillOn ? 1 : 0.6f);

    // Called after the automatic state is settled, because whether speed is allowed can depend on
    // it.
    UpdateBattleSpeed(mPageBattle->CurrentBattleSpeedIdx());

    if (canLoop) {
        // Replaces the value set above: while the loop runs the automatic button is shown locked,
        // matching OnAutoBattleClicked, which ignores clicks during a loop.
        menus.m_AutoLockIcon->SetAlpha(loopOn ? 1 : 0);
        menus.m_LoopInfo->SetAlpha(loopOn ? 1 : 0);
        if (loopOn) {
            const int sp = PlayerData::Instance().GetPoint(ePOINT_TYPE::SP);
            menus.m_SPCountText->SetText(Format("{0:N0}", sp));
            // The stage's cost may be 0, and then no count of loops can be told.
            const int cost = PlayerDungeonData::Instance().LAST_SELECTED_STAGE_COST;
            if (cost > 0) {
                // Whole loops only, since the division drops the remainder: 125 points at a cost
                // of 20 give 6.
                menus.m_LoopCountText->SetText(Format("{0:N0}", sp / cost));
            } else {
                menus.m_LoopCountText->SetText("");
            }
        }
        menus.m_LoopLockIcon->SetAlpha(0);
        // A battle that can loop always shows the button that stops the loop.
        SetSpriteAlpha(menus.m_LoopBtnSprite, 1);
    } else {
        SetSpriteAlpha(menus.m_LoopBtnSprite, 0);
        menus.m_LoopInfo->SetAlpha(0);
        menus.m_LoopLockIcon->SetAlpha(1);
    }

    const eBattleMode mode = battle.BattleMode();
    // This override must follow the alphas set above and precede the switching of the objects
    // below. A button shown this way may still be unavailable, and a click on it then explains why
    // through an alarm.
    if ((mode == eBattleMode::WorldDungeon || mode == eBattleMode::ZuriredirDungeon) &&
        DungeonConfigHas(eDungeonConfigHasFlag::ButtonShowAlways)) {
        SetSpriteAlpha(menus.m_AutoBtnSprite, 1);
        SetSpriteAlpha(menus.m_LoopBtnSprite, 1);
    }

    // Alpha doubles as the record of whether a button is shown: 0 switches the object off. The
    // grid is arranged last, when these states are final.
    menus.m_LoopBtnSprite->Object().SetActive(SpriteAlpha(menus.m_LoopBtnSprite) > 0);
    menus.m_AutoBtnSprite->Object().SetActive(SpriteAlpha(menus.m_AutoBtnSprite) > 0);
    menus.m_AutoFirstSkillBtnSprite->Object().SetActive(menus.m_AutoFirstSkillIcon->Alpha() > 0);
    menus.m_LB_buttons_grid->Reposition();
}

void UIBattle_UI::OnAutoBattleClicked() {
    if (!mPageBattle || !mPageBattle->GetBattle()) return;
    // While the loop runs, automatic play cannot be turned off by hand, and the click passes
    // without a sound.
    if (BattleData::Instance().mLoopBattle) return;
    PlayButtonSound();
    const Battle& battle = *mPageBattle->GetBattle();
    if (battle.CanAutoBattle()) {
        mPageBattle->SetAutoBattle(!mPageBattle->IsCurrentAutoBattle());
        AutoButtonUpdateAll();
        mPageBattle->Send2ServerAutoBattle(false);
        return;
    }
    using enum eBattleMode;
    // Automatic play is not available here, so the mode picks the message. Modes that are not
    // listed give no message, though the button sound has already played.
    switch (battle.BattleMode()) {
        case Simulation:
        case WorldDungeon:
        case ZuriredirDungeon:
            // With this flag the player is told the dungeon's own reason; without it, or without a
            // configuration, the tutorial message is used.
            AlarmManager::Instance().Show(DungeonConfigHas(eDungeonConfigHasFlag::AutoUnlockWhenStageClear)
                                              ? "Battle_CannotAutoAlarm_WorldDungeon"
                                              : "Battle_CannotWhenTutorial");
            break;
        case Duel:
        case Duel2: AlarmManager::Instance().Show("Battle_CannotAutoAlarm_Duel"); break;
        case Arena: AlarmManager::Instance().Show("Battle_CannotAutoAlarm_Arena"); break;
        case PvPBattle: AlarmManager::Instance().Show("Battle_CannotAutoAlarm_PvPBattle"); break;
        case ArenaLab: AlarmManager::Instance().Show("Battle_CannotAutoAlarm_ArenaLab"); break;
        default: break;
    }
}

void UIBattle_UI::OnLoopBattleClicked() {
    if (!mPageBattle || !mPageBattle->GetBattle()) return;
    PlayButtonSound();
    const Battle& battle = *mPageBattle->GetBattle();
    if (battle.CanLoopBattle()) {
        // Turning the loop on also turns automatic play on, through the refresh that follows.
        // Turning it off leaves automatic play running.
        BattleData::Instance().mLoopBattle = !BattleData::Instance().mLoopBattle;
        AutoButtonUpdateAll();
        return;
    }
    if (!IsCampaignLike(battle.BattleMode())) return;
    // The order sets which reason wins when several apply: a chosen support first, then missing
    // automatic play, and the general dungeon message last.
    if (PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN != 0) {
        AlarmManager::Instance().Show("Battle_CannotLoopAlarm_WithSupport");
    } else if (!battle.CanAutoBattle()) {
        AlarmManager::Instance().Show("Battle_CannotWhenTutorial");
    } else {
        AlarmManager::Instance().Show("Battle_CannotLoopAlarm_WorldDungeon");
    }
}

void UIBattle_UI::OnAutoFirstSkillClicked() {
    if (!mPageBattle || !mPageBattle->GetBattle()) return;
    const Battle& battle = *mPageBattle->GetBattle();
    // Unlike the other two toggles, an unavailable first skill is passed over without a sound or a
    // message.
    if (!battle.CanAutoFirstSkill()) return;
    PlayButtonSound();
    const bool is_on = !mPageBattle->IsCurrentAutoFirstSkillBattle();
    // The page's flag changes in every mode, before the choice below of who else must learn of it.
    mPageBattle->SetIsCurrentAutoFirstSkillBattle(is_on);
    using enum eBattleMode;
    switch (battle.BattleMode()) {
        case WorldDungeon:
        case EventDungeon:
        case SoulTower:
        case SoulTower2:
        case RaidGuildCrackBoss:
        case ZuriredirDungeon:
            // In these modes the setting is applied directly to the local player's deck, and no
            // packet is sent from here.
            if (battle.GetPlayerDeck_1()) battle.GetPlayerDeck_1()->SetupAutoFirstSkill(is_on);
            break;
        case Arena:
        case Raid:
        case PvPBattle:
        case ArenaLab: {
            // In these modes the change is sent as a packet naming the battle by mode and key, and
            // the local deck is not touched here. The buttons are refreshed below without waiting
            // for an answer.
            C2CS_BattleAutoFirstSkillChanged request;
            request.battle_mode = battle.BattleMode();
            request.battle_key = battle.BattleKey();
            request.is_auto_first_skill = is_on;
            NetworkContent::Instance().SendBattlePacket(request, battle.BattleMode());
            break;
        }
        default: break;
    }
    AutoButtonUpdateAll();
}

void UIBattle_UI::OnBattleSpeedClicked() {
    if (!mPageBattle) return;
    PlayButtonSound();
    // Asks for the next step without checking a limit here. UpdateBattleSpeed stores the step that
    // BattleData returns, which need not be the one asked for.
    UpdateBattleSpeed(mPageBattle->CurrentBattleSpeedIdx() + 1);
}

// Serves both a click, with a new step, and AutoButtonUpdateAll, with the page's current one. The
// second use brings back the kept step once speed becomes available again.
void UIBattle_UI::UpdateBattleSpeed(int speed_idx) {
    if (!mPageBattle || !mPageBattle->GetBattle()) return;
    const Battle& battle = *mPageBattle->GetBattle();
    UI_Menus& menus = m_Menus;
    // CannotSpeed outweighs everything else. Without it, speed needs either automatic play or the
    // flag that allows it in manual play, so turning automatic play off can also remove the speed
    // button.
    const bool speedable = !battle.HasBattleFlag(eBattleFlags::CannotSpeed) &&
                           (battle.HasBattleFlag(eBattleFlags::SpeedWhenNotAuto) || mPageBattle->IsCurrentAutoBattle());
    SetSpriteAlpha(menus.m_SpeedBtnSprite, speedable ? 1 : 0);
    menus.m_SpeedLockIcon->SetAlpha(0);
    if (!speedable) {
        // The page keeps its step for when speed is allowed again.
        BattleData::Instance().UpdateBattleTimeScale(0);
        return;
    }
    // When automatic play is impossible the speed button moves to the place of the button grid;
    // otherwise it goes back to its own stored place.
    menus.m_SpeedBtnSprite->Object().SetLocalPosition(
        battle.CanAutoBattle() ? mSpeedBtnOrgLocalPosition : menus.m_LB_buttons_grid->Object().LocalPosition());
    const int step = BattleData::Instance().UpdateBattleTimeScale(speed_idx);
    mPageBattle->SetCurrentBattleSpeedIdx(step);

    const Ref<UILabel> label = menus.m_SpeedBtnText->Label();
    menus.m_SpeedBtnSprite->SetActiveIndex(step >= 1 ? 1 : 0);
    SetLabelOn(label, step >= 1);
    const bool loopOn = BattleData::Instance().mLoopBattle;
    // The loop's image replaces the one chosen by step, and the label gets full alpha even at step
    // 0. Its outline still follows the step.
    if (loopOn) {
        menus.m_SpeedBtnSprite->SetActiveIndex(2);
        if (label) label->SetAlpha(1);
    }
    // Steps count from 0 but the text counts from 1, so step 1 reads as 2, and the loop below
    // shows the first two marks.
    menus.m_SpeedBtnText->SetText("Battle_SpeedBtn", {step + 1});

    for (int k = 0; k < menus.m_SpeedIcons.Count(); ++k) {
        const Ref<UISprite>& mark = menus.m_SpeedIcons[k];
        const bool shown = k < step + 1;
        mark->Object().SetActive(shown);
        // Restores full alpha, since the first mark may still be dimmed from an earlier call at
        // step 0.
        if (shown) mark->SetAlpha(1);
    }
    menus.m_SpeedIconGrid->Reposition();
    // At the lowest step the single mark is dimmed like an unlit label. This must come after the
    // loop, which sets it to full alpha.
    if (step == 0 && !loopOn && !menus.m_SpeedIcons.IsEmpty()) menus.m_SpeedIcons[0]->SetAlpha(0.5f);
}

}  // namespace zqd
