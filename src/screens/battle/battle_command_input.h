#pragma once

#include "base/list.h"
#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"
#include "screens/battle/battle_part.h"

namespace zqd {

class ActiveSkill;
class Card;
class UIBattle_Card;
class UIBattle_Command;
enum class eCOMMAND_TYPE : uint8_t;
struct C2CS_BattleCommandSelect;

// What the player commands and what the battle chooses by itself: a command chosen, a card touched, the command fired
// at the aimed card, the automatic choice and fire of a card, and automatic play switched. The actions controller owns
// it and holds the command's state; the tutorials and the servers are its host's.
class BattleCommandInput : public Trackable {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // The tutorials' guides once a skill command is chosen.
        virtual void GuideSkillCommand() = 0;
        // A guided command fired at the card that the guide aimed at.
        virtual void GuideFireOnAimed() = 0;
        // A card aimed at, where a guide waits for it.
        virtual void GuideAim(const Ref<UIBattle_Card>& card) = 0;
        // The prologue's fixed choice for a guided skill; returns whether one was made.
        virtual bool PrologGuideChoice(const Card& card, Shared<ActiveSkill>& ai_skill,
                                       List<Ref<UIBattle_Card>>& ai_targetList, eCOMMAND_TYPE& fire_command) = 0;
        // Automatic play switched on where its guide waits for it; returns whether the guide took the switch.
        virtual bool TakeAutoBattleGuide(bool on) = 0;
        virtual void SendCommandSelect(const C2CS_BattleCommandSelect& request) = 0;
        virtual void SendSyncDataToServerOneSeconds() = 0;
        // Runs a routine under the page's frame loop.
        virtual Routine StartRoutine(Routine routine, const char* name) = 0;
    };

    using Parts = BattlePartsWith<Host>;

    explicit BattleCommandInput(Parts parts) : mParts(parts) {}

    // `by_code` for a choice that the battle makes itself, such as the auto battle's.
    void OnCommandSelected(Ref<UIBattle_Command> cmd, bool by_code);
    void CommandFire();
    void OnCardSelected(Ref<UIBattle_Card> card);
    void OnBackgroundClicked();
    // A card that dies while the player chooses a command: the choice is opened again, so that it aims at a card that
    // still stands and the dead one takes no touch.
    void OnCardDied(const Card& card);
    Routine AI_Fire(Ref<UIBattle_Card> activeCard);
    void SetAutoBattle(bool bAuto);

private:
    const Shared<Battle>& Model() const { return mParts.Model(); }
    // The target choice that a command opens, by its kind.
    void OpenTargetChoice(const UIBattle_Command& cmd);
    // The automatic choice, shown on the player's side as though it were tapped.
    Routine ShowAutoChoice(Ref<UIBattle_Card> activeCard, eCOMMAND_TYPE fire_command, Shared<ActiveSkill> ai_skill,
                           List<Ref<UIBattle_Card>> ai_targetList, Ref<UIBattle_Card> fireTarget);

    Parts mParts;
};

}  // namespace zqd
