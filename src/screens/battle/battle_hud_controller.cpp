/*
 * Sets up and tears down the battle page's widgets, sends floating texts to the container that
 * fits a card, and keeps automatic play, first skill and speed in step with the saves. All of it
 * works on the widget references that Attach stores, so the Init methods, which use nearly all of
 * them unchecked, have to come after it. Tear-down and texts check their widgets and cope with
 * empty ones. The setters write to the saves under the battle's mode, and ApplyStartSettings reads
 * those entries back when a battle begins.
 */
#include "screens/battle/battle_hud_controller.h"

#include <utility>

#include "battle/battle.h"
#include "battle/card_deck.h"
#include "engine/render/camera.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_background.h"
#include "screens/battle/ui_battle_battle_front.h"
#include "screens/battle/ui_battle_board.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_text_container.h"
#include "screens/battle/ui_battle_top.h"
#include "screens/battle/ui_battle_ui.h"
#include "system/save/save_data.h"
#include "ui/anim/game_tween_container.h"

namespace zqd {

namespace {

// Length of the fade in FadeDeckBackBlackout, the same for darkening and clearing.
constexpr float kBackBlackoutTime = 0.1f;

}  // namespace

// --- Set-up and tear-down ---

void BattleHudController::InitViews(PAGE_Battle& page) {
    mWidgets.background->Init(&page);
    mWidgets.board->Init(&page);
    mWidgets.front->Init(&page);
    mWidgets.ui->Init(&page);
    mWidgets.top->Init(&page);
}

void BattleHudController::InitCommands(PAGE_Battle& page) {
    // The blackout may be absent, but the two command columns below may not. With a root of 1000
    // by 600 the sprite becomes 2000 by 1200.
    if (const Ref<UISprite>& blackout = mWidgets.deck_back_blackout) {
        blackout->SetDimensions(mWidgets.main_root->Width() * 2, mWidgets.main_root->Height() * 2);
        blackout->SetAlpha(0);
    }
    mWidgets.commands->Init(&page);
    mWidgets.item_commands->Init(&page);
}

void BattleHudController::MoveBackgroundToBattleCamera(const Ref<Camera>& camera, int layer) {
    // Without a camera the background keeps its parent, and no layer changes.
    if (!camera) return;
    SceneObject& background = mWidgets.panel_background->Object();
    background.SetLayerRecursively(layer);
    // It keeps its distance in front of the camera, so that the camera's moves move it.
    background.SetParent(&camera->Object(), Keep::World);
    // Since the reparenting kept the world position, the local z is now measured from the camera.
    // Read before SetParent, it would still be relative to the old parent. Zeroing x and y centres
    // the panel on the camera's axis.
    background.SetLocalPosition({0, 0, background.LocalPosition().z});
    if (mWidgets.board_tween) mWidgets.board_tween->Object().SetLayerRecursively(layer);
    mWidgets.panel_board_top->Object().SetLayerRecursively(layer);
}

void BattleHudController::UnInitViews() {
    if (mWidgets.ui) mWidgets.ui->UnInit();
    if (mWidgets.front) mWidgets.front->UnInit();
    if (mWidgets.board) mWidgets.board->UnInit();
    // Undoes the reparenting of MoveBackgroundToBattleCamera. Without it the panel would stay a
    // child of the camera's object after the page is torn down.
    if (mWidgets.panel_background && mWidgets.main_root)
        mWidgets.panel_background->Object().SetParent(&mWidgets.main_root->Object());
    if (mWidgets.background) mWidgets.background->UnInit();
    if (mWidgets.top) mWidgets.top->UnInit();
    if (mWidgets.commands) mWidgets.commands->UnInit();
    if (mWidgets.item_commands) mWidgets.item_commands->UnInit();
}

const Ref<UIPanel>& BattleHudController::Panel(std::string_view name) const {
    // Static because the method returns a reference, which must outlive the call even when no
    // panel has the name.
    static const Ref<UIPanel> none;
    const Widgets& w = mWidgets;
    // The table points at the members themselves, so a reference returned from it shows what a
    // later Attach puts there. Names must match exactly, including case.
    const std::pair<std::string_view, const Ref<UIPanel>*> panels[] = {
        {"Background", &w.panel_background},
        {"Board", &w.panel_board},
        {"Battle", &w.panel_battle},
        {"EnemyDeck", &w.panel_enemy_deck},
        {"SelfDeck", &w.panel_self_deck},
        {"BoardTop", &w.panel_board_top},
        {"BattleFront", &w.panel_battle_front},
        {"Top", &w.panel_top},
        {"UI", &w.panel_ui},
        {"CommandFront", &w.panel_command_front},
        {"UIFront", &w.panel_ui_front},
    };
    for (const auto& [panel_name, panel] : panels) {
        if (panel_name == name) return *panel;
    }
    return none;
}

// --- Texts and the dark ---

Ref<UIBattle_TextContainer> BattleHudController::TextContainerFor(const UIBattle_Card& card) const {
    const Ref<UIBattle_TextContainer> top = mWidgets.top ? mWidgets.top->TextContainer() : nullptr;
    const Ref<UIBattle_TextContainer> board = mWidgets.board ? mWidgets.board->TextContainer() : nullptr;
    // Without a board even a card in its deck uses the top layer. The result can still be empty
    // when the top is missing, so both callers below check it.
    return card.IsCardLarge() || !board ? top : board;
}

float BattleHudController::ShowBattleText(Ref<UIBattle_Card> card, const Shared<CardAction>& action, float start_delay,
                                          bool& forced_waiting) {
    const Ref<UIBattle_TextContainer> container = card ? TextContainerFor(*card) : nullptr;
    // Returning the delay unchanged lets a caller that chains texts go on as if this one took no
    // time. The forced_waiting flag is left as it was.
    if (!card || !action || !container) return start_delay;

    const bool large = card->IsCardLarge();
    const bool enemy = card->IsEnemy();
    UIBattle_TextContainer::TextTarget target;
    target.transform = &card->Object();
    target.scale = container->TextScaleOf(large, enemy);
    // A large card that does not wait for its texts takes them along as it shrinks back to the board.
    if (large && !card->BattleTextWaiting() && card->CardLarge()) {
        target.dynamic_scale = &card->CardLarge()->Object();
        target.dynamic_end = container->DynamicScaleEnd(enemy);
    }
    target.card = card->GetCard();
    // Both callbacks refer to the local card, so they are valid only while this method runs.
    target.play_mark_effect = [&card](eCARD_STATE_TYPE state, int count, float delay) {
        return card->PlayMarkEffect(state, count, delay);
    };
    // The hit arrives as a positive number and is negated for the HP display: a hit of 120 passes
    // -120 twice.
    target.take_hit = [&card](int hit, float delay) { card->SetHpMonitor(-hit, -hit, true, delay, true); };
    return container->ShowBattleText(target, *action, start_delay, forced_waiting);
}

// Unlike ShowBattleText, this sets no callbacks and no shrinking scale, so a word text neither
// plays a mark effect nor moves the HP display.
float BattleHudController::ShowBattleTextDirect(Ref<UIBattle_Card> card, const std::string& text, eBattleTextType type,
                                                float delay) {
    const Ref<UIBattle_TextContainer> container = card ? TextContainerFor(*card) : nullptr;
    if (!card || !container) return delay;
    UIBattle_TextContainer::TextTarget target;
    target.transform = &card->Object();
    target.scale = container->TextScaleOf(card->IsCardLarge(), card->IsEnemy());
    target.card = card->GetCard();
    return container->ShowBattleTextDirect(target, FontStyle::Normal, type, text, delay);
}

void BattleHudController::FadeDeckBackBlackout(bool in) {
    if (const Ref<UISprite>& blackout = mWidgets.deck_back_blackout)
        TweenAlpha::Begin(&blackout->Object(), kBackBlackoutTime, in ? 1.f : 0.f);
}

void BattleHudController::CloseCommandContainers(const Shared<WaitEventDelegate>& wait) {
    if (mWidgets.commands) mWidgets.commands->Close(wait);
    if (mWidgets.item_commands) mWidgets.item_commands->Close(wait);
}

// --- Automatic play, first skill and speed ---

void BattleHudController::SetIsCurrentAutoBattle(const Battle* battle, bool value) {
    mIsCurrentAutoBattle = value;
    if (battle) SaveData::Instance().SetAutoBattle(battle->BattleMode(), value);
}

void BattleHudController::SetIsCurrentAutoFirstSkillBattle(const Battle* battle, bool value) {
    mIsCurrentAutoFirstSkillBattle = value;
    if (battle && battle->CanAutoBattle()) SaveData::Instance().SetAutoFirstSkillBattle(battle->BattleMode(), value);
}

void BattleHudController::SetCurrentBattleSpeedIdx(const Battle* battle, int value) {
    // Checked before anything is stored, so a failed call changes neither the index nor the save.
    if (!battle) throw Error("The battle speed is set before the battle");
    mCurrentBattleSpeedIdx = value;
    SaveData::Instance().SetBattleSpeed(battle->BattleMode(), value);
}

void BattleHudController::ApplyStartSettings(Battle& battle) {
    const eBattleMode mode = battle.BattleMode();
    SaveUserData& save = SaveData::Instance();
    // A battle that cannot be played by hand is forced to automatic play. One that allows both
    // takes the saved choice only with AutoDefault set, and otherwise starts manual. One that
    // allows only manual play matches neither branch and keeps the current value.
    if (!battle.CanManualBattle()) {
        mIsCurrentAutoBattle = true;
    } else if (battle.CanAutoBattle()) {
        mIsCurrentAutoBattle = battle.HasBattleFlag(eBattleFlags::AutoDefault) && save.IsAutoBattle(mode);
    }
    mCurrentBattleSpeedIdx = save.GetBattleSpeed(mode);
    // Reads the automatic flag, so it has to follow the choice above. For example, a manual start
    // without SpeedWhenNotAuto keeps the saved index and never calls UpdateBattleTimeScale. Where
    // the call is made, the index it returns replaces the saved one in memory only.
    if (!battle.HasBattleFlag(eBattleFlags::CannotSpeed) &&
        (battle.HasBattleFlag(eBattleFlags::SpeedWhenNotAuto) || mIsCurrentAutoBattle)) {
        mCurrentBattleSpeedIdx = BattleData::Instance().UpdateBattleTimeScale(mCurrentBattleSpeedIdx);
    }
    mIsCurrentAutoFirstSkillBattle = save.IsAutoFirstSkillBattle(mode);
    battle.GetPlayerDeck_1()->SetupAutoFirstSkill(mIsCurrentAutoFirstSkillBattle);
}

}  // namespace zqd
