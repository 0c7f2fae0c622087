#pragma once

#include <string>

#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/vector.h"
#include "screens/battle/battle_effect_loader.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class Battle;
class Camera;
class CameraBlur;
class PAGE_Battle;
class QJ_CameraMove;
class UIBattle_Deck;
class UIBattle_UI;
class UI_CardLarge;
class WaitEventDelegate;
enum class eBattleMode : uint8_t;

// What the battle shows and plays besides its cards: the effects that the loader keeps, the sounds and the music of
// the mode, the battle camera with its glide and blur, and the boss scene with the boss's card and its two effects.
class BattleEffectsController : public Trackable {
public:
    // The loader takes the page's panels for its render queues.
    explicit BattleEffectsController(Ref<PAGE_Battle> page);

    BattleEffectLoader& Loader() { return mEffects; }
    const BattleEffectLoader& Loader() const { return mEffects; }

    // --- Sounds and music ---
    // Empty for a mode without battle sounds.
    static std::string BattleMusicOf(eBattleMode mode);
    // The page's own sounds and those of the mode.
    void SoundLoad(eBattleMode mode, bool is_load);
    void PlayMusic(eBattleMode mode, bool is_play, bool immediate_stop, bool is_destroy_when_stop);

    // --- The battle camera ---
    // A copy of the main camera that sees the battle layer, with a mover and a blur; none where there is no camera.
    void CreateBattleCamera(int layer);
    void DestroyBattleCamera();
    const Ref<Camera>& BattleCamera() const { return mBattleCamera; }
    const Ref<CameraBlur>& BattleCameraBlur() const { return mBattleCameraBlur; }
    void SetBattleCameraMover(Ref<QJ_CameraMove> mover) { mBattleCameraMover = std::move(mover); }
    // Both return how long the camera glides, or 0 without a camera mover.
    float BattleCameraMove(Vector3 target_position, float zscale, float duraton);
    float BattleCameraMoveReset(float duration);

    // --- The boss scene ---
    // Decides the boss scene and puts the boss on its card in the HUD's alert; needs the decks.
    void CheckBossScene(const Battle& battle, const Ref<UIBattle_UI>& hud);
    // Fills the default set: what every battle plays, and what its mode and boss scene add.
    void CollectDefaultEffects(const Battle& battle, const Ref<UIBattle_Deck>& own_deck);
    Routine PlayBossScene(Shared<WaitEventDelegate> wait, Ref<UIBattle_UI> hud);
    int BossSceneNumber() const { return mBossSceneNumber; }
    // Whether the boss scene plays as the battle begins.
    bool HasBossScene() const;
    void ReleaseBossScene();

    // The share of a card's offset from the middle that the camera glides towards it.
    float CAMERA_MOVE_RATIO = 0.2f;

private:
    BattleEffectLoader mEffects;

    Ref<Camera> mBattleCamera;
    Ref<QJ_CameraMove> mBattleCameraMover;
    Ref<CameraBlur> mBattleCameraBlur;

    int mBossSceneNumber = 0;
    PooledUI<UI_CardLarge> mBossSceneCard;
    std::string mBossSceneEffect_Start;
    std::string mBossSceneEffect_End;
};

}  // namespace zqd
