#pragma once

#include <functional>
#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "qjlib/engine/qjx_component_pool.h"
#include "screens/battle/ui_battle_text.h"

namespace zqd {

class Card;
struct CardAction;
enum class eCARD_STATE_TYPE : int32_t;

// Shows the floating texts of the card actions that a card receives, staggered so that they do not overlap, from a
// pool of texts under one parent: the board has one for the cards of the decks, the top layer one for the card shown
// large.
class UIBattle_TextContainer : public Component {
    ZQD_COMPONENT(UIBattle_TextContainer, Component);

public:
    // Where the texts of one card go, and what of the card they need.
    struct TextTarget {
        // The object that the texts follow.
        Ref<SceneObject> transform;
        // The scale of the texts (`TextScaleOf`).
        float scale = 1;
        // The large view whose shrinking shrinks the texts to `dynamic_end`; none for a card on the board.
        Ref<SceneObject> dynamic_scale;
        float dynamic_end = 0;
        // The card's model, for its skills and its kind.
        Shared<Card> card;
        // Plays the card's mark effect of a state and its count after the delay, and returns how long it takes.
        std::function<float(eCARD_STATE_TYPE state, int count, float delay)> play_mark_effect;
        // Lets the card's bars take a hit after the delay.
        std::function<void(int hit, float delay)> take_hit;
    };

    void Init();
    void UnInit();

    // 1 for the card shown large; otherwise the middle scale, smaller for an enemy.
    float TextScaleOf(bool card_large, bool enemy) const;
    // The scale that a text of the large view shrinks to as the view goes back to the board.
    float DynamicScaleEnd(bool enemy) const;

    // Shows the texts of one card action from `delay` on and returns the delay at which the next text may start. Sets
    // `forced_text_waiting` when the card's mark effect takes time, and leaves it as it is otherwise.
    float ShowBattleText(const TextTarget& target, const CardAction& action, float delay, bool& forced_text_waiting);
    // One word text, without icon.
    float ShowBattleTextDirect(const TextTarget& target, FontStyle style, eBattleTextType type, const std::string& text,
                               float delay);
    // Gold that flies out of a card. The delay is not used.
    float ShowRewardGoldText(const Ref<SceneObject>& card_object, int gold, float delay);
    // Experience that flies to the player's cards; the amount is not shown.
    float ShowRewardExpText(const List<Ref<SceneObject>>& self_card_objects, int exp, float delay);
    void OnBattleTextFinished(Ref<UIBattle_Text> text);

    float TextDelayTime() const { return m_TextDelayTime; }
    // The idle texts, those still to be made ahead among them.
    int PoolSize() const;

private:
    Ref<SceneObject> CallbackBattleTextInstantiate(Ref<SceneObject> source);
    Ref<UIBattle_Text> MakeText(const Ref<SceneObject>& source, int depth);
    Ref<UIBattle_Text> TakeText(const TextTarget& target);
    void ShowWords(const TextTarget& target, const std::string& text, eBattleTextType type, float delay,
                   eBattleTextType icon = eBattleTextType::None);
    void ShowNumber(const TextTarget& target, int number, eBattleTextType type, bool hide_number, float delay);
    // The texts of each kind of action; each returns the next delay.
    float ShowDamageTexts(const TextTarget& target, const CardAction& action, float delay);
    float ShowHealTexts(const TextTarget& target, const CardAction& action, float delay);
    float ShowAddBuffTexts(const TextTarget& target, const CardAction& action, float delay);
    float ShowCoolTimeTexts(const TextTarget& target, const CardAction& action, float delay);
    float ShowImmuneTexts(const TextTarget& target, const CardAction& action, float delay);
    float ShowSkillFunctionTexts(const TextTarget& target, const CardAction& action, float delay);

    Ref<SceneObject> m_BattleTextParent;
    Ref<UIBattle_Text> m_BattleTextSource;
    int m_TextDefaultPoolCount = 10;
    float m_TextDelayTime = 0.5f;
    float m_TextMiddleScale = 0.8f;
    QJX_ComponentPool<UIBattle_Text> mBattleTextPool;
    // How many of the texts to make ahead have not been taken yet.
    int mTextsAhead = 0;
};

}  // namespace zqd
