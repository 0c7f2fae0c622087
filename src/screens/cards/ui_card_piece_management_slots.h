#pragma once

#include <optional>
#include <string>

#include "base/enum.h"
#include "base/routine.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "engine/toolkit/controls/ui_drag_drop_item.h"
#include "ui/anim/frame_numeric.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class ClipPlayer;
class PAGE_CardPieceManagement;
class UIIcon;
class UILabel;
class UISprite;
class UIWidget;
class UI_CardPiece;

// The surface around the extraction slots: a piece dropped there goes to the first free slot.
class UICardPieceManagementDragDropEquipArea : public Component {
    ZQD_COMPONENT(UICardPieceManagementDragDropEquipArea, Component);

public:
    void Init(Ref<PAGE_CardPieceManagement> page) { mPAGE_CardPieceManagement = std::move(page); }
    // Asks how many, then puts them into any slot.
    void AddCardPiece(int card_idn);

private:
    Ref<PAGE_CardPieceManagement> mPAGE_CardPieceManagement;
};

// One extraction slot: the piece placed there with its glow. Slots are dragged onto each other to swap and out of
// the slot area to empty them; the page holds what they show.
class UICardPieceManagementEquipedSlot : public UIDragDropItem {
    ZQD_COMPONENT(UICardPieceManagementEquipedSlot, UIDragDropItem);

public:
    void Init(Ref<PAGE_CardPieceManagement> page, int slot_index);
    void UnInit();
    void SetEmpty();
    void Setup(int card_idn, int count);
    void PlayEquipEffectImmediate();
    void HaltEffect();
    void OnClick();
    void DragAndDropCardPiece(int card_idn);
    void ShiftCardPiece(int card_idn);
    void RemoveCardPiece(int card_idn);

    int CardPieceIDN = 0;
    int PieceCount() const { return mPieceCount; }
    int SlotIndex() const { return mSlotIDX; }
    // The names of the running glow clones; empty when none runs.
    const std::string& EffectActName() const { return mEffectActName; }
    const std::string& EffectIdleName() const { return mEffectIdleName; }

    Ref<UIWidget> m_SlotWidget;
    Ref<SceneObject> m_Parent;

protected:
    void StartDragging() override;
    void OnDragDropStart() override;
    void OnDragDropRelease(Ref<SceneObject> surface) override;

private:
    Routine PlayEquipEffect();

    PooledUI<UI_CardPiece> mCardPiece;
    Ref<PAGE_CardPieceManagement> mPAGE_CardPieceManagement;
    int mPieceCount = 0;
    int mSlotIDX = 0;
    std::string mEffectActName;
    std::string mEffectIdleName;
    static inline Ref<UICardPieceManagementEquipedSlot> mDragAndDropCardPieceEqupiedSlot;
};

// The extraction gauge: a circle that fills towards the next guaranteed grade, the card of the grade reached, the
// percentage and the grade's fee. Its value's whole part is the grade, its fraction the way to the next.
class UICardPieceManagementExtractAnimation : public Component {
    ZQD_COMPONENT(UICardPieceManagementExtractAnimation, Component);

public:
    ZQD_NESTED_ENUM(eCardAnimation, int32_t, None = 0, Active = 1, InActive = 2, Change = 3, Idle = 4);

    static constexpr float CIRCLE_FILL_TIME = 0.5f;

    void Init();
    void UnInit();
    void StartAnim(float target, bool instant);
    // Whole units of the value, and the fraction left.
    static int GetGrade(float value, float& fraction);
    void PlayCardAnim(eCardAnimation clip);
    void PlayCircleAnimation(bool increase, float time);
    void UpdateFee(int grade);
    void UpdateFee() { UpdateFee(mCurrentGrade); }

    int CurrentGrade() const { return mCurrentGrade; }
    int LastFeeValue() const { return mLastFeeValue; }
    bool IsMoving() const { return mNumericSingle.has_value(); }

    Ref<UISprite> m_Card;
    Ref<UISprite> m_Circle;
    Ref<UISprite> m_CircleClone;
    Ref<ClipPlayer> m_CardAnimation;
    Ref<UIWidget> m_PercentBG;
    Ref<UILabel> m_PercentText;
    Ref<UIWidget> m_FeeBG;
    Ref<UIIcon> m_FeeType;
    Ref<UILabel> m_FeeText;

private:
    void OnUpdate() override;
    void _UpdateFee(int value, FrameNumericMonitoringType type);

    int mCurrentGrade = 0;
    int mTargetGrade = 0;
    float mCurrentCircleValue = 0;
    float mTargetCircleValue = 0;
    int mLastFeeValue = 0;
    Shared<FrameNumericMonitoringInt> mNumericFeeMonitor;
    FrameNumericMonitoringManager mNumericManager;
    std::optional<FrameNumericFloat> mNumericSingle;
};

}  // namespace zqd
