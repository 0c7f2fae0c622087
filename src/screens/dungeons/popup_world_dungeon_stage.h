/*
 * Declares the stage popup's public calls, its scene parts and the state they work on. The current
 * difficulty, the stage number and the selected icon are separate fields, so code that changes the
 * selection has to keep them in step. Clicks and server answers each have private handlers, and
 * the stage information, sweep and bonus answers come as three different packets. Read-only
 * getters expose part of the state to outside code.
 */
#pragma once

#include <map>

#include "net/packets/dungeon_enums.h"
#include "player/battle_data.h"
#include "tables/dungeon_drop_info.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/dungeon.h"

namespace zqd {

// Declarations are enough here because these types appear only inside Ref, Shared and List or as
// reference parameters. A source file that uses their members has to include their own headers.
class DP2ListItemBase;
class DungeonInfo;
class LocalizeText;
class QJUI_ImageLoader;
class TweenScale;
class UIBase;
class UIButton;
class UIDraggablePanel2;
class UILabel;
class UIPanel;
class UIPopupWorldDungeonStageDifficultyButton;
class UIPopupWorldDungeonStageIcon;
class UIScrollView;
class UISprite;
class UISpriteMulti;
class UIWidget;
struct G2C_DungeonBonusAck;
struct G2C_WorldDungeonStageInfoGetAck;
struct G2C_WorldDungeonSweepDirectAck;

// The stages of one first-world dungeon: a difficulty and a stage are chosen here, with their drops, monsters, plays
// left today and cost, and then fought through battle preparation or swept with tickets. It also opens the dungeon's
// bonus chests and steps to the dungeon before or after, unless the drop guide opened it for its marked stages.
class POPUP_WorldDungeonStage : public PopupOf<PopupWorldDungeonStageProperty> {
    ZQD_COMPONENT(POPUP_WorldDungeonStage, PopupBase);

public:
    ZQD_NESTED_ENUM(eAppearShowType, int32_t, Reward, Monster);
    ZQD_NESTED_ENUM(eSound, int32_t, UI_SelectStage);

    // Which information tab was shown last, while the application runs.
    struct CPopupWorldDungeonStageMemory {
        eAppearShowType InformationShowType = eAppearShowType::Reward;
    };
    // Gives a reference that can be written through, so a tab stored here is what later readers of
    // the memory get, including another instance of the popup.
    static CPopupWorldDungeonStageMemory& PopupWorldDungeonStageMemory();

    static constexpr int SweepTicketResizeFreelyMaxLength = 3;
    static constexpr int SweepTicketResizeFreelyMaxWidth = 86;

    // Static, so the caller needs no popup of its own. The stages to mark come as shared pointers,
    // so the list refers to the same items the caller holds.
    static void OpenPopup(int dungeon_idn, delegatePopupCallback callback, bool new_open,
                          eDUNGEON_DIFFICULTY open_difficulty, List<Shared<DungeonDropItemInfo>> target_drop_stages,
                          float block_alpha, ValueList callback_params);
    // Shows a sweep's answer: its result popup of that mode, which calls `closed` when it closes,
    // or the toast of a refusal. Both worlds' stages sweep through it.
    static void ShowSweepAnswer(const G2C_WorldDungeonSweepDirectAck& packet, eBattleMode mode,
                                delegatePopupCallback closed);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void UnInit() override;

    void Setting(int dungeon_idn);
    void BeginDungeonStage();
    void OnStageSelected(const Ref<UIPopupWorldDungeonStageIcon>& icon);
    void OnDungeonDifficultyStageSelect(eDUNGEON_DIFFICULTY difficulty);
    void UpdateSweepTicket();
    void UpdateInformationList(bool refresh);
    void UpdateStory();
    void UpdatePrevNextBTN();
    bool CheckDungeonEntry();
    // The star requirement is passed in and the method is const, so asking leaves the popup's
    // selection as it was. The private IsDifficultyOpen takes the difficulty alone.
    bool CheckDifficultyOpen(eDUNGEON_DIFFICULTY difficulty, int required_stars) const;
    bool IsTargetStage(uint8_t stage_idx) const;
    void UseSweepTicket(int count);

    // What the tutorial and tests read.
    const List<Ref<UIPopupWorldDungeonStageDifficultyButton>>& StageDifficultyButton() const {
        // This and the other list getters return the popup's own list, not a copy. A reference
        // that is held on to shows later changes and must not outlive the popup.
        return mStageDifficultyButton;
    }
    const List<Ref<UIPopupWorldDungeonStageIcon>>& StageIconList() const { return mStageIconList; }
    const Shared<DungeonInfo>& GetDungeonInfo() const { return mDungeonInfo; }
    const Ref<UIPopupWorldDungeonStageIcon>& SelectedStage() const { return mSelectedStage; }
    int DungeonBunusPoint() const { return mDungeonBonusPoint; }
    int MaxPointPerDungeonBunus() const { return mMaxPointPerDungeonBonus; }
    eDUNGEON_DIFFICULTY CurrentSelectDifficulty() const { return mCurrentSelectDifficulty; }
    eDUNGEON_DIFFICULTY MaxStageDifficulty() const { return mMaxStageDifficulty; }
    bool ReadyEnable() const { return mReadyEnable; }
    const List<std::string>& AppearMonsterList() const { return mAppearMonsterList; }
    const List<DungeonDropEquipInfo>& DropEquipmentList() const { return mDropEquipmentList; }

    // The m_ fields are the popup's scene parts and are public; the state the popup keeps for
    // itself has the plain m prefix and is private.
    Ref<LocalizeText> m_DungeonName;
    Ref<QJUI_ImageLoader> m_DungeonImage;
    Ref<SceneObject> m_DifficultyGrid;
    Ref<SceneObject> m_StageGrid;
    Ref<UISprite> m_SelectedMarker;
    Ref<UIPanel> m_PopupPanel;
    Ref<UIPanel> m_EffectPanel;
    Ref<UIWidget> m_StaminaTable;
    Ref<UILabel> m_SPLabel;
    Ref<UIButton> m_DungeonBonusObject;
    Ref<UISprite> m_BonusGauge;
    Ref<UILabel> m_BonusGaugeText;
    Ref<UIWidget> m_ChestEnableIcon;
    Ref<UIWidget> m_BonusAlarm;
    Ref<UILabel> m_BonusAlarmCount;
    Ref<TweenScale> m_BonusAlarmTween;
    Ref<UISpriteMulti> m_StoryButton;
    Ref<UISpriteMulti> m_StoryIcon;
    Ref<UIWidget> m_StoryBackground;
    Ref<UIScrollView> m_StoryScroll;
    Ref<LocalizeText> m_StoryText;
    Ref<UISpriteMulti> m_RewardTab;
    Ref<UILabel> m_RewardTabLabel;
    Ref<UISpriteMulti> m_MonsterTab;
    Ref<UILabel> m_MonsterTabLabel;
    Ref<UIDraggablePanel2> m_InformationList;
    Ref<UIWidget> m_SweepPossible;
    Ref<UIWidget> m_ImpossibleStageSweep;
    Ref<UIWidget> m_TicketTable;
    Ref<UILabel> m_TicketCount;
    Ref<LocalizeText> m_MultiSweepText;
    Ref<UIButton> m_PrevButton;
    Ref<UIButton> m_NextButton;
    Ref<UIButton> m_Guide_ReadyBtn;
    Ref<UIButton> m_Guide_ReadyBtnWithSweep;
    Ref<UIButton> m_Guide_CloseBtn;
    Ref<SceneObject> m_SweepBuffTip;

protected:
    void OnLateUpdate() override;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    void UpdateStep();
    void UpdateStage();
    void UpdateDungeonBonus();
    void ShowDifficulty(eDUNGEON_DIFFICULTY difficulty);
    bool IsDifficultyOpen(eDUNGEON_DIFFICULTY difficulty) const;
    int RequiredStars() const;
    int LeftDailyPlays() const;
    bool IsNextDungeonEnable() const;
    void ToastDifficultyShort(eDUNGEON_DIFFICULTY short_difficulty);
    void SendDungeonBonus(int open_count);
    void AppearInitDelegate(const Items& items);
    void AppearChangeIndexDelegate(const Items& items);
    void AppearRemoveDelegate(const Items& items);
    void UpdateEffectRenderQueue(int render_queue);

    void OnReadyClicked();
    void OnClickStageSweep();
    void OnClickMultiStageSweep();
    void Sweep(bool multi);
    void OnClickDifficultyLeftArrow();
    void OnClickDifficultyRightArrow();
    void OnStageDifficultyTooltip(Ref<UIWidget> widget);
    void OnClickedPrevStage();
    void OnClickedNextStage();
    void OnDungeonBonusClicked();
    void OnAppearListRewardClicked();
    void OnAppearListMonsterClicked();
    void OnStoryButtonClicked();

    void AddStageIcons(int stages);
    void FitStageGrid();
    // The packet is borrowed by const reference, so anything needed after the handler returns must
    // be copied into a field. The same holds for the two handlers below.
    void G2C_WorldDungeonStageInfoGetAckHandler(const G2C_WorldDungeonStageInfoGetAck& packet);
    void G2C_WorldDungeonSweepDirectAckHandler(const G2C_WorldDungeonSweepDirectAck& packet);
    void G2C_DungeonBonusAckHandler(const G2C_DungeonBonusAck& packet);
    void OnPOPUP_SweepResult(int button, const ValueList& params);

    List<Ref<UIPopupWorldDungeonStageDifficultyButton>> mStageDifficultyButton;
    List<Ref<UIPopupWorldDungeonStageIcon>> mStageIconList;
    // Empty until a dungeon is set, and GetDungeonInfo returns it as it is, so a caller that may
    // come early has to check it before use.
    Shared<DungeonInfo> mDungeonInfo;
    bool mReadyEnable = false;
    Ref<UIPopupWorldDungeonStageIcon> mSelectedStage;
    // None marks that no difficulty has been chosen yet; the highest difficulty below starts the
    // same way.
    eDUNGEON_DIFFICULTY mCurrentSelectDifficulty = eDUNGEON_DIFFICULTY::None;
    eDUNGEON_DIFFICULTY mMaxStageDifficulty = eDUNGEON_DIFFICULTY::None;
    // Starts at 1 while mLastStage starts at 0, so a walk from 1 to mLastStage covers no stage
    // until the last one is filled in. Both are uint8_t: storing 255 + 1 gives 0.
    uint8_t mCurrentStageIdx = 1;
    int mMaxStep = 1;
    uint8_t mLastStage = 0;
    int mCurrentStageSP = 0;
    // Stars are counted apart for normal and hard, so a requirement has to be compared with the
    // right one of the two.
    int mNormalStarCount = 0;
    int mHardStarCount = 0;
    int mDungeonBonusPoint = 0;
    // Starts at 0, so it must be filled before anything divides by it, such as a gauge ratio. With
    // 30 points and a maximum of 120 the ratio is 0.25, but only in floating point; int division
    // gives 0.
    int mMaxPointPerDungeonBonus = 0;
    Shared<BattleData::PrevStageInfo> mPrevStageInfo;
    // Look up with find or at when a difficulty may be missing: operator[] would add it with stage
    // 0, and it cannot be used in a const method.
    std::map<eDUNGEON_DIFFICULTY, uint8_t> mMaxPlayableStageIdx;
    eAppearShowType mCurrentAppearShowType = eAppearShowType::Reward;
    bool mIsShowStory = false;
    // Both pools hold plain UIBase, so the type does not tell an equipment row from a monster row.
    // A row has to go back to the pool it came from.
    PooledUI<UIBase> mAppearEquipment;
    PooledUI<UIBase> mAppearMonster;
    List<std::string> mAppearMonsterList;
    // Held by value, which is why the header includes the drop table's header instead of only
    // declaring the type.
    List<DungeonDropEquipInfo> mDropEquipmentList;
    // Starts at -1, so a first render queue of 0 or more counts as a change when compared with it.
    int mLastEffectRenderQUpdate = -1;
};

}  // namespace zqd
