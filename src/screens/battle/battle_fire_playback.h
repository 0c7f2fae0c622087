#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"
#include "screens/battle/battle_part.h"

namespace zqd {

class ActiveSkillBase;
class GameTweenContainer;
class SkillInfo;
class UIBattle_BattleFront;
class UIBattle_Card;
class UIBattle_UI;
class WaitEventDelegate;
enum class eFxEventCallbackActionType : int32_t;
struct BattleAction;

// The playback of a fired command: an attack, a defence and a skill, with the camera, the effects, the cards in front
// of the board and the card actions that the model left on the cards, in their waves; then the talks and guides that
// follow a skill. The actions controller owns it; it works on the battle, the deck views, the camera and the HUD
// through their controllers, and asks its host for what only the page knows.
class BattleFirePlayback : public Trackable {
public:
    using OnHit = Delegate<void(eFxEventCallbackActionType)>;

    // What the playback needs of the page: the battle server, the camera's zoom, the crack boss's hit drops and the
    // basic guide.
    class Host : public BattleRoutineHost {
    public:
        // How far the camera zooms in on an attacked card.
        virtual float CameraCardZoomIn() const = 0;
        // One queued hit drop of the crack boss flies out of the hit card.
        virtual Routine PlayHitDrop(Ref<UIBattle_Card> card) = 0;
        // The basic guide's step.
        virtual bool IsGuideEnable(int step) const = 0;
    };

    using Parts = BattlePartsWith<Host>;

    explicit BattleFirePlayback(Parts parts) : mParts(parts) {}

    Routine Process_FireAttack(Shared<BattleAction> action);
    Routine Process_FireDefense(Shared<BattleAction> action);
    Routine Process_FireSkill(Shared<BattleAction> action);
    // The effects of an attack and of a skill, loaded on demand; `on_hit` hears their hit.
    void PlayAttackEffect(Ref<UIBattle_Card> owner, Ref<UIBattle_Card> target, const std::string& effect_id,
                          const Shared<WaitEventDelegate>& wait, OnHit on_hit);
    void PlaySkillEffect(const SkillInfo& skill, Ref<UIBattle_Card> owner, const List<Ref<UIBattle_Card>>& targets,
                         bool is_enemy, bool is_wide, const Shared<WaitEventDelegate>& wait, OnHit on_hit);

private:
    // What a skill's playback works on. The hit may come after the routine has gone on: copies share whether the
    // card actions have run and when the next text may start.
    struct SkillPlayback {
        Ref<UIBattle_Card> owner;
        Shared<SkillInfo> info;
        List<Ref<UIBattle_Card>> targets;
        // The one target of a skill that does not reach a whole side.
        Ref<UIBattle_Card> single;
        int skill_idx = 0;
        // A timed skill, which the battle fires by itself at a whole side.
        bool dynamic = false;
        bool wide = false;
        bool valid = false;
        Shared<WaitEventDelegate> wait;
        Shared<bool> actions_run = MakeShared<bool>(false);
        Shared<float> text_delay = MakeShared<float>(0.f);
    };

    const Shared<Battle>& Model() const { return mParts.Model(); }
    // The HUD's widgets that the playback works on; any may be missing.
    const Ref<UIBattle_UI>& Ui() const;
    const Ref<GameTweenContainer>& BoardTween() const;
    const Ref<UIBattle_BattleFront>& Front() const;
    Ref<UIBattle_Card> ViewAt(int battle_index, int card_index) const;
    // The opening and the closing that the fire routines share.
    void OpenFireAction(const BattleAction& action, Shared<WaitEventDelegate>& wait, bool close_commands);
    void CloseFireAction(const Shared<BattleAction>& action, const Shared<WaitEventDelegate>& wait,
                         const std::string& name);
    Shared<ActiveSkillBase> SkillOf(const UIBattle_Card& owner, int skill_idx) const;
    // The skill's row and targets; puts the cards in front and ends the owner's activation, as the playback begins.
    SkillPlayback ResolveSkillPlayback(const BattleAction& action, Ref<UIBattle_Card> owner);
    void PlaySkillCardActions(const SkillPlayback& play);
    Routine PlayWideSkill(SkillPlayback play, OnHit on_hit);
    Routine PlaySingleSkill(SkillPlayback play, OnHit on_hit);
    // The prologue's talks, the raid boss's announcements and the skill guides, after any skill.
    Routine PlayAfterSkillTalks(Shared<WaitEventDelegate> wait);
    Routine PlayBuffIconGuide(Shared<WaitEventDelegate> wait);

    Parts mParts;
};

}  // namespace zqd
