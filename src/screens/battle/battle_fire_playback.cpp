/*
 * Each Process_ routine runs one BattleAction from start to end: OpenFireAction takes a
 * WaitEventDelegate from the pool, the routine plays effects and card actions against it, and
 * CloseFireAction gives it back and reports to the host. Effects, card actions and camera moves
 * add their time to that shared delegate, and the routine awaits it between steps, so the order of
 * the awaits is the order on screen. Card actions start either from the effect's hit callback or,
 * if no hit came while waiting, from the routine itself; a shared flag makes sure they run once. A
 * skill is first resolved into a SkillPlayback, then played as wide or single, and followed by
 * talks and guides.
 */
#include "screens/battle/battle_fire_playback.h"

#include "base/log.h"
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/use_item_skill.h"
#include "engine/math/engine_random.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/battle_action.h"
#include "player/battle_data.h"
#include "screens/battle/battle_actions_controller.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/battle_effects_controller.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/battle_hud_controller.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_battle_front.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_text_container.h"
#include "screens/battle/ui_battle_top.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/dialogue_guide_info.h"
#include "tables/function_types.h"
#include "tables/skill_action_info.h"
#include "tables/skill_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/camera_blur.h"
#include "ui/anim/fx_effect_callback_property.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/services/tutorial.h"

namespace zqd {

// The playback of an attack, a defence and a skill: the camera, the effects, the cards in front of the board, and
// the card actions that the model left on the cards, in their waves.

namespace {

// The two thresholds split a skill index into three ranges. An index of 12 is an active skill of
// the card, 50 to 199 is a use-item skill looked up in the card's deck, and 200 or more is a timed
// skill whose row comes from the action's intValue.
constexpr int kUseItemSkillIndex = 50;
constexpr int kTimedSkillIndex = 200;
constexpr float kCameraTime = 0.2f;
constexpr float kCameraBack = 0.5f;
constexpr float kFrontTime = 0.3f;

using EffectInfo = BattleEffectLoader::EffectInfo;
using eBattleEffectType = BattleEffectLoader::eBattleEffectType;

}  // namespace

// This and the two getters below read the HUD's views anew on each call instead of keeping a copy.
// A widget can be missing, which is why uses test it first, also after an await.
const Ref<UIBattle_UI>& BattleFirePlayback::Ui() const {
    return mParts.hud.Views().ui;
}

const Ref<GameTweenContainer>& BattleFirePlayback::BoardTween() const {
    return mParts.hud.Views().board_tween;
}

const Ref<UIBattle_BattleFront>& BattleFirePlayback::Front() const {
    return mParts.hud.Views().front;
}

// Gives null both for a missing deck and for a card the deck does not return, so callers need only
// one test.
Ref<UIBattle_Card> BattleFirePlayback::ViewAt(int battle_index, int card_index) const {
    const Ref<UIBattle_Deck> deck = mParts.cards.GetBattleDeck(battle_index);
    return deck ? deck->GetCard(card_index) : nullptr;
}

// Must be paired with CloseFireAction: clicks are switched off, the card info updates are paused
// and a pooled delegate is held until then. The routines therefore skip their middle part on bad
// input instead of returning early. With close_commands false, as for timed skills, the player's
// current command selection stays as it is.
void BattleFirePlayback::OpenFireAction(const BattleAction& action, Shared<WaitEventDelegate>& wait,
                                        bool close_commands) {
    Model()->CurrentBattleAction = action.action_type;
    if (Ui()) Ui()->SetBattleCardInfoUpdatePause(true);
    mParts.actions.SetBattleClickEnable(false);
    wait = WaitEventDelegate::POP();
    if (!close_commands) return;
    mParts.actions.CommandUnSelect();
    if (Model()->WithServerSide() && Ui()) {
        Ui()->HideCommandWaiting(true);
        Ui()->HideCommandWaiting(false);
    }
}

// Undoes OpenFireAction and runs for invalid actions as well. The delegate goes back to the pool
// here, so nothing may use it afterwards; a late hit does not, because the run flag has been set
// by this point. The host is told last, once input, time and card info are running again.
void BattleFirePlayback::CloseFireAction(const Shared<BattleAction>& action, const Shared<WaitEventDelegate>& wait,
                                         const std::string& name) {
    WaitEventDelegate::Release(wait);
    Model()->PUSH_BattleAction(action);
    mParts.actions.SetBattleClickEnable(true);
    // Process_FireSkill pauses the time in a battle without a server, and this is where it
    // resumes.
    if (!Model()->WithServerSide()) mParts.flow.SetTimePause(false);
    if (Ui()) Ui()->SetBattleCardInfoUpdatePause(false);
    mParts.host.CheckFinishedActionProcess(name, true);
}

// The action is taken by value so that the coroutine's frame keeps it alive across every await; a
// reference could dangle once the caller has gone on. Only DoCardActions is run here, without the
// post and finish waves that a defence or a single skill has.
Routine BattleFirePlayback::Process_FireAttack(Shared<BattleAction> action) {
    Shared<WaitEventDelegate> wait;
    OpenFireAction(*action, wait, true);
    const Ref<UIBattle_Card> owner = ViewAt(action->owner_battle_index, action->owner_card_index);
    const Ref<UIBattle_Card> target = ViewAt(action->target_battle_index, action->target_card_index);
    if (!owner || !target) {
        LogWarning("? owner or target invalid!");
    } else {
        if (!owner->IsEnemy() && Ui()) Ui()->SetAlphaUIMode(1);
        // The zoom is left out only when the battle is on auto and has no server. With a server,
        // the camera moves even in auto battle.
        if (!(mParts.hud.IsCurrentAutoBattle() && !Model()->WithServerSide()))
            wait->AddWaitTime(
                mParts.effects.BattleCameraMove(target->WorldPosition(), mParts.host.CameraCardZoomIn(), kCameraTime));
        mParts.hud.CloseCommandContainers(wait);

        // The hit may come after the routine has gone on; it holds only what it shares.
        const auto already_run = MakeShared<bool>(false);
        // Only a value of exactly 1 counts as critical; 0.5 would still play the normal shake.
        const bool critical = action->floatValue == 1.0f;
        const auto on_hit = Bind(this, [this, target, critical, wait, already_run](eFxEventCallbackActionType type) {
            // Other effect events are ignored, and so is a second hit: an effect that hits three
            // times shakes the board and runs the target's actions on the first hit only.
            if (type != eFxEventCallbackActionType::OnHit || *already_run) return;
            if (BoardTween()) BoardTween()->Play(critical ? "critical_attack_shake" : "normal_attack_shake");
            *already_run = true;
            // Card info was frozen at the opening so that the result does not show before the blow
            // lands. It is released just before the actions that display it.
            if (Ui()) Ui()->SetBattleCardInfoUpdatePause(false);
            if (target) target->DoCardActions(wait);
        });
        PlayAttackEffect(owner, target, owner->GetCard()->m_CardInfo->EffectID, wait, on_hit);
        co_await WaitFor(wait);
        owner->PlayActivation(false);
        // The effect's time ran out without a hit, for example because the effect has no hit
        // event. The actions are started here instead, and the flag is set first so that a late
        // hit does nothing. They add to the delegate again, hence the second wait.
        if (!*already_run) {
            *already_run = true;
            if (Ui()) Ui()->SetBattleCardInfoUpdatePause(false);
            target->DoCardActions(wait);
            co_await WaitFor(wait);
        }
        // Deck actions come after the card actions have been waited out, and the camera is sent
        // back only after both.
        co_await mParts.cards.DoRoutine_DeckActions();
        mParts.effects.BattleCameraMoveReset(kCameraBack);
    }
    for (const Ref<UIBattle_Card>& card : {owner, target}) {
        if (!card) continue;
        card->SetSelected(false);
        card->SetTarget(false);
    }
    co_await NextFrame();
    // The boss's announcements are checked after every attack, also one whose cards have gone.
    if (Model()->BattleMode() == eBattleMode::Raid && Ui() && Ui()->RaidMode()) {
        Ui()->RaidMode()->CheckBossAnnounce(wait);
        co_await WaitFor(wait);
    }
    // Both cards are tested again because this part is also reached when one was missing. The drop
    // is for hits by the player's side on an enemy, and only while the queue holds something.
    if (owner && target && Model()->BattleMode() == eBattleMode::RaidGuildCrackBoss && !owner->IsEnemy() &&
        target->IsEnemy() && !BattleData::Instance().GuildCrackBossBattleHitDropQueue.IsEmpty())
        co_await mParts.host.PlayHitDrop(target);
    CloseFireAction(action, wait, "Process_FireAttack");
}

// Plays on the owner alone, with no hit callback: the effect is waited out in full and the card
// actions follow.
Routine BattleFirePlayback::Process_FireDefense(Shared<BattleAction> action) {
    Shared<WaitEventDelegate> wait;
    OpenFireAction(*action, wait, true);
    const Ref<UIBattle_Card> owner = ViewAt(action->owner_battle_index, action->owner_card_index);
    if (!owner || action->skill_invalid) {
        LogWarning("? owner invalid!");
    } else {
        if (Model()->WithServerSide())
            owner->GetCard()->Sync_FireDefenseCooltime(action->intValue, action->floatValue, action->floatValue);
        if (!owner->IsEnemy() && Ui()) Ui()->SetAlphaUIMode(1);
        wait->AddWaitTime(FxParticleCamera::Instance().PlayEffectEmitterClone(
            "UI_CardDefense", "Act", owner->CardEffectScale(), false, owner->EffectTarget(), false));
        mParts.hud.CloseCommandContainers(wait);
        co_await WaitFor(wait);
        owner->PlayActivation(false);
        if (Ui()) Ui()->SetBattleCardInfoUpdatePause(false);
        // The three waves run strictly one after another, each waited out before the next begins,
        // so a later wave never overlaps an earlier one.
        owner->DoCardActions(wait);
        co_await WaitFor(wait);
        owner->DoPostCardActions(wait);
        co_await WaitFor(wait);
        owner->DoFinishCardActions(wait);
        co_await WaitFor(wait);
        mParts.effects.BattleCameraMoveReset(kCameraBack);
    }
    // Tested apart from the branch above, since an invalid skill can still have an owner whose
    // selection must be cleared.
    if (owner) {
        owner->SetSelected(false);
        owner->SetTarget(false);
    }
    co_await NextFrame();
    CloseFireAction(action, wait, "Process_FireDefense");
}

// Expects an index below the timed range, as ResolveSkillPlayback handles timed skills by their
// row. Gives null when an item skill's card has no deck.
Shared<ActiveSkillBase> BattleFirePlayback::SkillOf(const UIBattle_Card& owner, int skill_idx) const {
    const Card& card = *owner.GetCard();
    if (skill_idx >= kUseItemSkillIndex) {
        const Ref<CardDeck>& deck = card.m_CardDeck;
        return deck ? deck->GetUseItemSkill(skill_idx, true) : nullptr;
    }
    return card.GetActiveSkill(skill_idx);
}

// On failure the result comes back with valid false but with the owner still filled in, so that
// the caller can clear the card's selection. The delegate is not set here; the caller adds it
// before playing.
BattleFirePlayback::SkillPlayback BattleFirePlayback::ResolveSkillPlayback(const BattleAction& action,
                                                                           Ref<UIBattle_Card> owner) {
    SkillPlayback play;
    play.owner = std::move(owner);
    play.skill_idx = action.skill_idx;
    play.dynamic = play.skill_idx >= kTimedSkillIndex;
    if (action.skill_invalid) {
        AlarmManager::Instance().Show("Battle_ProcessFireSkill_Invalid");
        LogWarning("? active skill invalid");
        return play;
    }
    if (!play.owner) {
        LogWarning("? owner or target invalid!");
        return play;
    }
    if (!play.owner->IsEnemy() && Ui()) Ui()->SetAlphaUIMode(1);
    // A timed skill carries its row's key in intValue and has no active skill object on the card,
    // so it also has nothing to synchronise with the server.
    if (play.dynamic) {
        play.info = SkillInfoManager::Instance().GetInfoByIntKey(action.intValue);
    } else if (const Shared<ActiveSkillBase> skill = SkillOf(*play.owner, play.skill_idx)) {
        play.info = skill->m_SkillInfo;
        if (Model()->WithServerSide()) skill->Sync_FireSkill_Action(action.floatValue);
    }
    if (!play.info) {
        LogWarning(Format("? active skill invalid:{0}", play.skill_idx));
        return play;
    }

    const Ref<UIBattle_Deck> target_deck = mParts.cards.GetBattleDeck(action.target_battle_index);
    // A timed skill counts as wide whatever its target type. One with target type Enemy is still
    // played through target_card_list, and never fills in single.
    play.wide = play.dynamic || play.info->TargetType == eSKILL_TARGET_TYPE::Friend_All ||
                play.info->TargetType == eSKILL_TARGET_TYPE::Enemy_All;
    play.valid = true;
    // The two cases differ on missing cards. A wide skill drops cards it can't find and stays
    // valid even with no targets left, while a single skill without its one target becomes
    // invalid.
    if (play.wide) {
        if (target_deck)
            for (const uint8_t index : action.target_card_list)
                if (const Ref<UIBattle_Card> card = target_deck->GetCard(index)) play.targets.Add(card);
    } else {
        play.single = target_deck ? target_deck->GetCard(action.target_card_index) : nullptr;
        if (play.single) {
            play.targets.Add(play.single);
            if (Front()) {
                // A skill aimed at its own caster has one card to put in front, not two.
                if (play.single == play.owner)
                    Front()->SetSingleParent(play.owner);
                else
                    Front()->SetDualParent(play.owner, play.single);
            }
        } else {
            LogWarning("? target invalid!");
            play.valid = false;
        }
    }
    if (!play.dynamic) play.owner->PlayActivation(false);
    return play;
}

// Reached from the hit callback and as a fallback from both play routines; the first call wins and
// later ones return at once.
void BattleFirePlayback::PlaySkillCardActions(const SkillPlayback& play) {
    if (*play.actions_run) return;
    *play.actions_run = true;
    if (Ui()) Ui()->SetBattleCardInfoUpdatePause(false);
    // The owner goes first and is skipped among the targets. For a skill on oneself the targets
    // are just the owner, so the list holds one card and its actions run once; with owner A and
    // targets A, B it becomes A, B.
    List<Ref<UIBattle_Card>> cards{play.owner};
    for (const Ref<UIBattle_Card>& target : play.targets)
        if (target != play.owner) cards.Add(target);
    for (const Ref<UIBattle_Card>& card : cards) {
        if (!card) continue;
        card->DoCardActions(play.wait);
        // Timed skills also run the actions filed under their own index. The delay is shared by
        // all copies of the playback, so a value set by PlayWideSkill after the callback was bound
        // is still seen here.
        if (play.dynamic) card->DoCardActionsBySkill(play.skill_idx, play.wait, *play.text_delay);
    }
}

Routine BattleFirePlayback::Process_FireSkill(Shared<BattleAction> action) {
    Shared<WaitEventDelegate> wait;
    const bool dynamic = action->skill_idx >= kTimedSkillIndex;
    OpenFireAction(*action, wait, !dynamic);
    // Local time stands still for the length of a skill. An invalid skill passes through
    // CloseFireAction too, so the pause is lifted in that case as well.
    if (!Model()->WithServerSide()) mParts.flow.SetTimePause(true);
    mParts.effects.BattleCameraMoveReset(kCameraBack);
    SkillPlayback play = ResolveSkillPlayback(*action, ViewAt(action->owner_battle_index, action->owner_card_index));
    const Ref<UIBattle_Card> owner = play.owner;
    // Has to be set before on_hit is bound below: the callback copies the playback, and a copy
    // made earlier would hold a null delegate.
    play.wait = wait;
    co_await NextFrame();

    if (!dynamic) mParts.hud.CloseCommandContainers(wait);
    if (play.valid) {
        // The hit may come after the routine has gone on; it holds only what the playback shares.
        const bool shakes = play.info->SkillActionList.Exists([](const Shared<SkillActionInfo>& step) {
            return FunctionTypes::GetStateType(step->FunctionType) == eCARD_STATE_TYPE::Damage;
        });
        const auto on_hit = Bind(this, [this, play, shakes](eFxEventCallbackActionType type) {
            if (type != eFxEventCallbackActionType::OnHit) return;
            // The shake is not guarded by the run flag, so a wide effect with several hits can
            // shake on each of them, while the card actions still run once.
            if (play.wide && shakes && BoardTween()) BoardTween()->Play("critical_attack_shake");
            PlaySkillCardActions(play);
        });
        if (play.wide) {
            co_await PlayWideSkill(play, on_hit);
        } else {
            co_await PlaySingleSkill(play, on_hit);
        }
    }

    if (!dynamic && owner) {
        if (!play.valid) {
            owner->PlayActivation(false);
            mParts.hud.CloseCommandContainers(wait);
        }
        owner->SetSelected(false);
        owner->SetTarget(false);
    }
    co_await PlayAfterSkillTalks(wait);
    CloseFireAction(action, wait, "Process_FireSkill");
}

// The playback is taken by value, so the references below point into this coroutine's own copy and
// stay valid across awaits. A timed skill passes through without the blackout, the skill title and
// the dimming, and leaves before they are undone.
Routine BattleFirePlayback::PlayWideSkill(SkillPlayback play, OnHit on_hit) {
    const Ref<UIBattle_Card>& owner = play.owner;
    const SkillInfo& info = *play.info;
    const Shared<WaitEventDelegate>& wait = play.wait;
    // The cards that the skill does not touch are dimmed while it plays.
    List<Ref<UIBattle_Card>> disabled;
    if (play.dynamic) {
        // A timed skill names itself over every card that it reaches.
        const std::string name = GlobalData::GetLocalizeText(info.NameKey);
        if (SkillInfo::IsBattleTextSkillNameAllow(name)) {
            const std::string text = GlobalData::GetLocalizeText("Battle_Text_Func_TimerActiveSkill", name);
            for (const Ref<UIBattle_Card>& card : play.targets)
                *play.text_delay = mParts.hud.ShowBattleTextDirect(card, text, eBattleTextType::SkillFuncDec, 0);
        }
    } else {
        // Dead cards, the owner and the targets are left out. The list is kept so that exactly the
        // cards dimmed here are restored at the end.
        for (const Ref<UIBattle_Deck>& deck : mParts.cards.Decks())
            for (const Ref<UIBattle_Card>& card : deck->GetBattleCards())
                if (card != owner && !card->GetCard()->IsDead() && !play.targets.Contains(card)) disabled.Add(card);
        mParts.hud.FadeDeckBackBlackout(true);
        if (Ui()) {
            Ui()->SetTransparentDungeonInfo(true);
            Ui()->ActiveFrontSkillText(true, info.NameKey, true, info.TargetIsEnemy());
        }
        for (const Ref<UIBattle_Card>& card : disabled) card->SetDisable(true);
    }
    PlaySkillEffect(info, owner, play.targets, owner->IsEnemy(), true, wait, on_hit);
    co_await WaitFor(wait);
    // Also covers a skill with no targets: PlaySkillEffect then returns without calling on_hit,
    // and only this step runs the owner's actions.
    if (!*play.actions_run) {
        PlaySkillCardActions(play);
        co_await WaitFor(wait);
    }
    co_await mParts.cards.DoRoutine_DeckActions();
    wait->AddWaitTime(0.3f);
    co_await WaitFor(wait);
    if (const Ref<UIBattle_Deck> home = owner->GetDeck()) home->SetDeckPosition(owner);
    // Nothing below applies to a timed skill, neither the restoring nor the crack boss's drop.
    if (play.dynamic) co_return;
    mParts.hud.FadeDeckBackBlackout(false);
    if (Ui()) {
        Ui()->ActiveFrontSkillText(false, info.NameKey, true, info.TargetIsEnemy());
        Ui()->SetTransparentDungeonInfo(false);
    }
    for (const Ref<UIBattle_Card>& card : disabled) card->SetDisable(false);
    if (Model()->BattleMode() == eBattleMode::RaidGuildCrackBoss && !play.targets.IsEmpty()) {
        // The drop target comes from the general random source, not from the battle's.
        const Ref<UIBattle_Card> picked = play.targets[EngineRandom::Range(0, play.targets.Count())];
        if (!owner->IsEnemy() && picked->IsEnemy() &&
            !BattleData::Instance().GuildCrackBossBattleHitDropQueue.IsEmpty())
            co_await mParts.host.PlayHitDrop(picked);
    }
}

// Needs a playback with both owner and single set, which valid guarantees for a skill that is not
// wide. The two may be the same card, so each step on single is skipped then, or that card would
// move and act twice.
Routine BattleFirePlayback::PlaySingleSkill(SkillPlayback play, OnHit on_hit) {
    const Ref<UIBattle_Card>& owner = play.owner;
    const Ref<UIBattle_Card>& single = play.single;
    const SkillInfo& info = *play.info;
    const Shared<WaitEventDelegate>& wait = play.wait;
    const bool at_enemy = info.TargetType == eSKILL_TARGET_TYPE::Enemy;
    if (const Ref<CameraBlur>& blur = mParts.effects.BattleCameraBlur()) blur->Begin(false, kFrontTime, kCameraTime);
    if (Front()) Front()->ActiveFrontBlackout(true, kFrontTime);
    if (Ui()) Ui()->SetTransparentDungeonInfo(true);
    // Both cards start moving together and share one wait. The effect must not start earlier,
    // because it is placed on the large cards in front when they exist.
    owner->MoveToBattle(wait);
    if (single != owner) single->MoveToBattle(wait);
    co_await WaitFor(wait);
    if (Ui()) Ui()->ActiveFrontSkillText(true, info.NameKey, false, at_enemy);
    PlaySkillEffect(info, owner, play.targets, owner->IsEnemy(), false, wait, on_hit);
    co_await WaitFor(wait);
    if (!*play.actions_run) {
        PlaySkillCardActions(play);
        co_await WaitFor(wait);
    }
    // Each wave is started on both cards before waiting, so they act side by side, while the waves
    // themselves follow one another.
    owner->DoPostCardActions(wait);
    if (single != owner) single->DoPostCardActions(wait);
    co_await WaitFor(wait);
    owner->DoFinishCardActions(wait);
    if (single != owner) single->DoFinishCardActions(wait);
    co_await WaitFor(wait);
    wait->AddWaitTime(0.3f);
    co_await WaitFor(wait);
    if (const Ref<UIBattle_Deck> home = owner->GetDeck()) home->SetDeckPosition(owner);
    if (single != owner)
        if (const Ref<UIBattle_Deck> home = single->GetDeck()) home->SetDeckPosition(single);
    co_await NextFrame();
    // From here the front is taken down in step with its build-up: blur, blackout, dungeon info,
    // cards and title each get their counterpart.
    if (const Ref<CameraBlur>& blur = mParts.effects.BattleCameraBlur()) blur->Begin(true, kFrontTime, 0);
    if (Front()) Front()->ActiveFrontBlackout(false, kFrontTime);
    if (Ui()) Ui()->SetTransparentDungeonInfo(false);
    owner->MoveToDeck(wait);
    if (single != owner) single->MoveToDeck(wait);
    if (Ui()) Ui()->ActiveFrontSkillText(false, info.NameKey, false, at_enemy);
    co_await WaitFor(wait);
    single->SetTarget(false);
    co_await NextFrame();
    // Unlike in the wide skill, deck actions wait until the cards are back in their decks.
    co_await mParts.cards.DoRoutine_DeckActions();
    if (Model()->BattleMode() == eBattleMode::RaidGuildCrackBoss && !owner->IsEnemy() && single->IsEnemy() &&
        !BattleData::Instance().GuildCrackBossBattleHitDropQueue.IsEmpty())
        co_await mParts.host.PlayHitDrop(single);
}

// Runs after invalid skills too. The scene steps decide what plays, so a step that matches nothing
// passes straight through.
Routine BattleFirePlayback::PlayAfterSkillTalks(Shared<WaitEventDelegate> wait) {
    BattleData& data = BattleData::Instance();
    Tutorial& tutorial = Tutorial::Current();
    if (Model()->BattleMode() == eBattleMode::Prolog) {
        // The prologue's talks between its skills.
        struct PrologTalk {
            const char* step;
            int talk;
            const char* next;
        };
        static constexpr PrologTalk kPrologTalks[] = {
            {"101_1", 102, "102_0"}, {"102_1", 103, "103_0"}, {"104_2", 105, "105_0"}};
        // At step "101_1", talk 102 plays and the step becomes "102_0". The step moves on only
        // after the talk has been waited out, and the break limits this to one talk per skill.
        for (const PrologTalk& entry : kPrologTalks) {
            if (data.PrologSceneStep != entry.step) continue;
            tutorial.TalkWait(entry.talk, wait, true, true, true);
            co_await WaitFor(wait);
            data.PrologSceneStep = entry.next;
            break;
        }
    } else if (Model()->BattleMode() == eBattleMode::Raid && Ui() && Ui()->RaidMode()) {
        Ui()->RaidMode()->CheckBossAnnounce(wait);
        co_await WaitFor(wait);
    }
    // Separate from the mode checks above, so a guide may still follow a raid announcement in the
    // same call.
    if (!mParts.host.IsGuideEnable(2)) co_return;
    if (data.GuideSceneStep == "301_2") {
        co_await PlayBuffIconGuide(wait);
    } else if (data.GuideSceneStep == "302_0") {
        tutorial.TalkWait(302, wait, true, true, true);
        co_await WaitFor(wait);
        data.GuideSceneStep = "302_1";
    }
}

// Looks for the enemy named by the guide's row and for a buff icon on it with the row's function
// type. Without the row the step is left alone, so the guide is tried again after a later skill.
Routine BattleFirePlayback::PlayBuffIconGuide(Shared<WaitEventDelegate> wait) {
    const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(301, 3);
    if (!row) co_return;
    Ref<UIBattle_Buff> icon;
    Ref<UIBattle_Card> marked;
    // Only the first enemy with the wanted IDN is searched. If several of its icons match, the
    // last one is kept. An icon is found only on the card that becomes marked, so a set icon means
    // marked is set too.
    for (const Ref<UIBattle_Card>& card : mParts.cards.GetEnemyDeck()->GetBattleCards()) {
        if (card->GetCard()->m_CardInfo->IDN != row->GuideValue) continue;
        for (const Ref<UIBattle_Buff>& buff : card->UIBuffList())
            if (static_cast<int>(buff->BuffFunctionType()) == row->GuideValue2) icon = buff;
        marked = card;
        break;
    }
    // Moved on before the icon test, so a missing icon skips this guide for good instead of
    // searching after each skill.
    BattleData::Instance().GuideSceneStep = "301_3";
    if (!icon) co_return;
    // The guide waits for the player, however long that takes.
    wait->IgnoreWaitingTimeout = true;
    // Raised before the guide opens and lowered in its callback, which keeps the count balanced
    // however soon the callback comes. The callback also puts the timeout back for the waits that
    // follow.
    wait->IncrementWaitCount();
    // The guide frames the marked enemy whole, with its mark at its edge beside its level.
    Tutorial::Current().GuideWithoutButton(301, 3, marked->Object().Position(),
                                           Bind(this,
                                                [wait](int, int) {
                                                    wait->IgnoreWaitingTimeout = false;
                                                    wait->DecrementWaitCount();
                                                }),
                                           &marked->Object());
    co_await WaitFor(wait);
}

void BattleFirePlayback::PlayAttackEffect(Ref<UIBattle_Card> owner, Ref<UIBattle_Card> target,
                                          const std::string& effect_id, const Shared<WaitEventDelegate>& wait,
                                          OnHit on_hit) {
    const Ref<UIBattle_Deck> deck = owner->GetDeck();
    // An effect already loaded is not loaded again. Otherwise it is loaded only if the deck lists
    // it; nothing is added to the list here, unlike for a skill.
    if (!mParts.effects.Loader().LoadEffectName().Contains(effect_id) && deck)
        if (const Shared<EffectInfo> info = deck->LoadEffectInfo().FindEffect(effect_id))
            mParts.effects.Loader()._LoadEffect(info);
    const auto property = MakeShared<FxEffectCallbackProperty>();
    property->m_Self = &owner->Object();
    // The flag follows the side of the card that is hit, whereas a skill's effect starts from the
    // caster's side.
    property->AddEmitterInfo("Hit", target->IsEnemy(), target->CardEffectScale(), {target->EffectTarget()}, false);
    wait->AddWaitTime(FxParticleCamera::Instance().PlayEffectEmitterProperty(effect_id, "Hit", property, on_hit));
}

void BattleFirePlayback::PlaySkillEffect(const SkillInfo& skill, Ref<UIBattle_Card> owner,
                                         const List<Ref<UIBattle_Card>>& targets, bool is_enemy, bool is_wide,
                                         const Shared<WaitEventDelegate>& wait, OnHit on_hit) {
    // Leaves on_hit uncalled, so callers need their own fallback. It also makes targets[0] valid
    // further down.
    if (targets.IsEmpty()) return;
    // With no effect to wait for, the hit is reported at once, inside this call, and the card
    // actions start before the caller's next wait.
    if (skill.EffectID.empty()) {
        if (on_hit) on_hit(eFxEventCallbackActionType::OnHit);
        return;
    }
    FxParticleCamera& fx = FxParticleCamera::Instance();
    const std::string& id = skill.EffectID;
    if (!mParts.effects.Loader().LoadEffectName().Contains(id)) {
        const Ref<UIBattle_Deck> deck = owner->GetDeck();
        Shared<EffectInfo> info = deck ? deck->LoadEffectInfo().FindEffect(id) : nullptr;
        // An effect that the deck did not foresee joins its list, and so goes with the deck at a wave change.
        if (!info)
            info =
                (deck ? deck->LoadEffectInfo() : mParts.effects.Loader().DefaultLoadEffects())
                    .AddEffect(id, is_wide ? eBattleEffectType::SkillWide : eBattleEffectType::Skill, targets.Count());
        mParts.effects.Loader()._LoadEffect(info);
    }
    // Picks the earliest stage the effect has. One with "Explosion" and "Hit" but no "Act" starts
    // at "Explosion"; one with neither of the first two starts at "Hit".
    const std::string first = fx.ContainEmitter(id, "Act")         ? "Act"
                              : fx.ContainEmitter(id, "Explosion") ? "Explosion"
                                                                   : "Hit";
    float hit_scale = 1;
    bool hit_reversed = is_enemy;
    List<Ref<SceneObject>> positions;
    Ref<SceneObject> owner_position = &owner->Object();
    switch (skill.TargetType) {
        case eSKILL_TARGET_TYPE::Friend_All:
        case eSKILL_TARGET_TYPE::Enemy_All:
            hit_scale = targets[0]->CardEffectScale();
            // An enemy's skill on its own side gives true, its skill on the player's side gives
            // false, and a player's skill gives false for both. Single skills keep the caster's
            // side set above.
            hit_reversed = skill.TargetType == eSKILL_TARGET_TYPE::Friend_All && is_enemy;
            for (const Ref<UIBattle_Card>& target : targets) positions.Add(target->EffectTarget());
            break;
        case eSKILL_TARGET_TYPE::Self:
        case eSKILL_TARGET_TYPE::Friend:
        case eSKILL_TARGET_TYPE::Enemy:
            // A timed skill with a single target type comes through here. Its effect plays on the
            // first target only, though the card actions run on all of them.
            if (is_wide) {
                hit_scale = targets[0]->CardEffectScale();
                positions.Add(targets[0]->EffectTarget());
            } else {
                // Cards moved to the front are shown by their large view, so the effect is
                // attached there for both target and caster and keeps a scale of 1. Without a
                // large view it falls back to the card on the board.
                const Ref<UIBattle_CardLarge> large = targets[0]->CardLarge();
                positions.Add(large ? Ref<SceneObject>(&large->Object()) : targets[0]->EffectTarget());
                if (const Ref<UIBattle_CardLarge> own = owner->CardLarge()) owner_position = &own->Object();
            }
            break;
        default: break;
    }
    const auto property = MakeShared<FxEffectCallbackProperty>();
    property->m_Self = owner_position;
    property->AddEmitterInfo("Act", is_enemy, hit_scale, {owner_position}, false);
    // Gets no positions and a fixed scale of 1, unlike the two stages around it, which are tied to
    // cards.
    property->AddEmitterInfo("Explosion", is_enemy, 1, {}, false);
    property->AddEmitterInfo("Hit", hit_reversed, hit_scale, positions, false);
    wait->AddWaitTime(fx.PlayEffectEmitterProperty(id, first, property, on_hit));
}

}  // namespace zqd
