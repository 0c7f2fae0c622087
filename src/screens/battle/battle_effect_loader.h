#pragma once

#include <string>

#include "base/enum.h"
#include "base/list.h"
#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"

namespace zqd {

class PAGE_Battle;
class UIBattle_Deck;
enum class eBattleMode : uint8_t;

// Loads the battle's effects into the effect camera, each with the render queues and the layer of its kind, and
// remembers every id that it loaded, so that the page can load a missing one on demand and unload them all at its end.
class BattleEffectLoader : public Trackable {
public:
    // Where an effect is drawn: with which render queues and on which effect layer it is loaded.
    ZQD_NESTED_ENUM(eBattleEffectType, int32_t, None, NormalAttack, Skill, SkillWide, Buff, UI_UnderBoardTop,
                    UI_UnderTop, UI_UIFront, UI_CommandFront);

    struct EffectInfo {
        std::string m_ID;
        eBattleEffectType m_EffectType = eBattleEffectType::None;
        // Loads the effect a second time under this id, to be drawn otherwise.
        std::string m_CustomID;
        int m_MaxEmitterCount = 1;
    };

    // The effects that a deck, a card or the page needs, in the order in which they are loaded.
    class LoadEffectInfo {
    public:
        // An entry of the same id and custom id stays where it is; only its emitter count can grow.
        Shared<EffectInfo> AddEffect(const std::string& id, eBattleEffectType effect_type, int max_emitter_count = 1,
                                     const std::string& custom_id = {});
        Shared<EffectInfo> FindEffect(const std::string& effect_id) const;
        void Clear() { mEffectInfoList.Clear(); }
        const List<Shared<EffectInfo>>& EffectInfoList() const { return mEffectInfoList; }

    private:
        List<Shared<EffectInfo>> mEffectInfoList;
    };

    // The page's panels give the render queues.
    explicit BattleEffectLoader(Ref<PAGE_Battle> page);

    // Loads one effect now. The id is remembered even when the kind is not drawn.
    void _LoadEffect(const std::string& id, eBattleEffectType effect_type, const std::string& custom_id = {});
    void _LoadEffect(const Shared<EffectInfo>& info);
    // Copies of each emitter, so that that many can play at once.
    void _LoadEffectClone(const std::string& id, int max_emitter);
    void DestroyEffects(const List<std::string>& destroy_effect);
    // Destroys first; then loads one effect, and up to `yield_count` in each later frame, serving the connections
    // between two loads.
    Routine _Process_LoadEffect_Async(LoadEffectInfo load_info, List<std::string> destroy_effect, int yield_count,
                                      bool remove_only);
    Routine _Process_LoadEffectClone_Async(LoadEffectInfo load_info, int yield_count);
    void _Process_LoadEffect_Sync(const LoadEffectInfo& load_info, const List<std::string>& destroy_effect,
                                  bool destroy_only);
    void _Process_LoadEffectClone_Sync(const LoadEffectInfo& load_info);

    // The default set: what every battle plays, what its mode adds, and the boss scene's two effects.
    void CollectDefaultEffects(eBattleMode mode, const Ref<UIBattle_Deck>& own_deck,
                               const std::string& specific_card_effect, const std::string& boss_scene_start,
                               const std::string& boss_scene_end);
    // Loads the default set with its clones, and then, unless the battle configuration says otherwise, what the
    // decks need.
    Routine LoadDefaultEffect(List<Ref<UIBattle_Deck>> decks);
    // Destroys what was loaded, unless the next battle page keeps it, and forgets it.
    void UnloadAll();

    const List<std::string>& LoadEffectName() const { return mLoadedEffectNames; }
    const LoadEffectInfo& DefaultLoadEffects() const { return mDefaultLoadEffects; }
    // A skill whose effect no deck lists adds it here.
    LoadEffectInfo& DefaultLoadEffects() { return mDefaultLoadEffects; }
    // Skips the emitter clones: the effects are still loaded from the previous battle page.
    void SetEffectCloneIgnore(bool value) { mEffectCloneIgnore = value; }
    // Keeps the effects when the page goes, for the battle page that comes next.
    void SetEffectDestroyIgnore(bool value) { mEffectDestroyIgnore = value; }

private:
    Ref<PAGE_Battle> mPage;
    LoadEffectInfo mDefaultLoadEffects;
    List<std::string> mLoadedEffectNames;
    bool mEffectCloneIgnore = false;
    bool mEffectDestroyIgnore = false;
};

}  // namespace zqd
