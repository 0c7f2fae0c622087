#pragma once

#include "base/date_time.h"
#include "engine/scene/component.h"
#include "net/packets/dungeon_enums.h"

namespace zqd {

class ClickArea;
class FrameAnimate;
class UILabel;
class POPUP_WorldDungeonStage;
class UISprite;
class UISpriteMulti;
class UIWidget;

// One stage of the stage popup: locked or open, a boss's stage or not, its stars and the plays left today, with the
// portal effects of a stage that can be played and the mark of a stage that the drop guide points at.
class UIPopupWorldDungeonStageIcon : public Component {
    ZQD_COMPONENT(UIPopupWorldDungeonStageIcon, Component);

public:
    static constexpr const char* kBossOpenEffect = "UI_BossStageOpen";
    static constexpr const char* kBossDecoEffect = "UI_BossStageDeco";
    static constexpr const char* kNormalOpenEffect = "UI_NormalStageOpen";

    void Setup(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, bool complete, bool playable,
               bool boss, int daily_play_count, int daily_max, int stars, DateTime last_start_check_time,
               const Ref<POPUP_WorldDungeonStage>& parent, bool target);
    void UnSet();
    // Its place in the grid, from 1: its name, and the number that it shows until a stage is set up on it.
    void SetPlace(int number);
    void Hide(bool boss);
    void SetActive(bool active);
    void ClickEnable(bool enable);
    // At the server's midnight.
    void ResetPlayCount();
    void UpdatePlayCount();
    void OnStageIconClicked();

    uint8_t StageIdx() const { return mStageIdx; }
    int StarCount() const { return mStarCount; }
    bool IsBossStage() const { return mIsBossStage; }
    int MaxPlayCount() const { return mMaxPlayCount; }
    int LeftDailyPlayCount() const { return std::max(mMaxPlayCount - mDailyPlayCount, 0); }
    DateTime LastStageStartCheckTime() const { return mLastStageStartCheckTime; }
    int DailyPlayCount() const { return mDailyPlayCount; }
    int DungeonIDN() const { return mDungeonIDN; }
    eDUNGEON_DIFFICULTY Difficulty() const { return mDifficulty; }

    Ref<UIWidget> m_StageTable;
    Ref<UISpriteMulti> m_StageSprite;
    Ref<UISprite> m_AlertSprite;
    Ref<FrameAnimate> m_AlertAnimation;
    Ref<ClickArea> m_Collider;
    Ref<SceneObject> m_BossFireEffectParent;
    Ref<SceneObject> m_NormalPortalEffectParent;
    Ref<SceneObject> m_BossPortalEffectParent;
    Ref<SceneObject> m_SelectedIconParent;
    Ref<UILabel> m_StagePassState;
    // The stage's number, which an icon added for a long dungeon must not take from the one it was copied from.
    Ref<UILabel> m_StageNumber;
    Ref<UIWidget> m_StarGroup;
    List<Ref<UISpriteMulti>> m_Stars;

private:
    void HaltEffects(bool boss);
    void ShowPlayCount();
    std::string PlayClone(const char* effect, const char* emitter, const Ref<SceneObject>& parent) const;

    uint8_t mStageIdx = 0;
    int mStarCount = 0;
    bool mIsBossStage = false;
    int mMaxPlayCount = 0;
    int mDailyPlayCount = 0;
    DateTime mLastStageStartCheckTime = DateTime::MinValue();
    Ref<POPUP_WorldDungeonStage> mParent;
    int mDungeonIDN = 0;
    eDUNGEON_DIFFICULTY mDifficulty = eDUNGEON_DIFFICULTY::Normal;
    bool mPlayable = false;
    std::string mEffectActEmitterName;
    std::string mEffectIdleEmitterName;
    std::string mEffectIdleEmitterName2;
};

}  // namespace zqd
