/*
 * Runs the slots that take pieces for extraction and the gauge that goes with them. A drop on a
 * slot or on the area around the slots opens a count picker, and the confirmed count goes to the
 * page; a slot changes when its Setup or SetEmpty is called, not by the drop itself. The gauge
 * splits a value into a grade, its whole part, and a ring fill, its fraction. StartAnim sets the
 * target, and OnUpdate moves towards it and switches card and fee as the grade changes. Slots and
 * gauge need their Init before use.
 */
#include "screens/cards/ui_card_piece_management_slots.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "qjlib/qjx_text.h"
#include "screens/cards/page_card_piece_management.h"
#include "screens/inventory/popup_pick_up_item.h"
#include "system/global_data.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UICardPieceManagementDragDropEquipArea) {}

ZQD_DESCRIBE(UICardPieceManagementEquipedSlot) {
    ZQD_FIELDS(m_SlotWidget, m_Parent);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UICardPieceManagementExtractAnimation) {
    ZQD_FIELDS(m_Card, m_Circle, m_CircleClone, m_CardAnimation, m_PercentBG, m_PercentText, m_FeeBG, m_FeeType,
               m_FeeText);
}

namespace {

constexpr float kHoldToDrag = 0.2f;
constexpr float kLiftSeconds = 0.1f;
constexpr float kLiftScale = 1.3f;
constexpr const char* kEquipEffectRoutine = "EquipEffect";

// The count picker of a piece; only a confirmed count is put into `slot_index` (-1: any).
void PickCount(const Ref<Component>& owner, const Ref<PAGE_CardPieceManagement>& page, int card_idn, int slot_index) {
    POPUP_PickUpItem::OpenPopup(eSELLABLE_ITEM_TYPE::CardPiece, card_idn, 0, true,
                                Bind(owner.Get(), [page, card_idn, slot_index](int button, const ValueList& params) {
                                    // The page is checked when the popup answers, not when it
                                    // opens. A missing count is read as 0, the count that
                                    // RemoveCardPiece uses to take a piece out.
                                    if (button != kYes || !page) return;
                                    page->PushSlot(card_idn, params.AtOr(0).GetOr<int>(0), slot_index);
                                }));
}

}  // namespace

// The drop area

void UICardPieceManagementDragDropEquipArea::AddCardPiece(int card_idn) {
    PickCount(Ref<Component>(this), mPAGE_CardPieceManagement, card_idn, -1);
}

// A slot

void UICardPieceManagementEquipedSlot::Init(Ref<PAGE_CardPieceManagement> page, int slot_index) {
    mPAGE_CardPieceManagement = std::move(page);
    mSlotIDX = slot_index;
    // A second Init keeps the pooled piece; SetEmpty then hides it and clears the slot's state.
    if (!mCardPiece) {
        mCardPiece = PrefabManager::Instance().TakeUI<UI_CardPiece>(m_Parent);
        mCardPiece->AddWidgetsDepth(20, 50);
    }
    SetEmpty();
    DragCopyAfterHold(kHoldToDrag, true);
}

void UICardPieceManagementEquipedSlot::UnInit() {
    StopRoutines(kEquipEffectRoutine);
    mCardPiece.Reset();
}

// Stops the glow routine too: an emptied slot never starts its "Finish" glow afterwards.
void UICardPieceManagementEquipedSlot::SetEmpty() {
    StopRoutines(kEquipEffectRoutine);
    FxParticleCamera& fx = FxParticleCamera::Instance();
    // The effects are stopped by the names of this slot's clones, as the slots share one effect
    // id. Once the names are cleared a second call skips both stops.
    if (!mEffectActName.empty()) fx.StopEffect(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID, mEffectActName);
    if (!mEffectIdleName.empty()) fx.StopEffect(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID, mEffectIdleName);
    mEffectActName.clear();
    mEffectIdleName.clear();
    if (mCardPiece) mCardPiece->SetShow(false);
    // An id of 0 marks the slot as empty: StartDragging refuses it, and the next Setup plays the
    // equip effect.
    CardPieceIDN = 0;
    mPieceCount = 0;
}

void UICardPieceManagementEquipedSlot::Setup(int card_idn, int count) {
    if (mCardPiece) {
        mCardPiece->SetShow(true);
        mCardPiece->SetupCardPiece(card_idn, count);
    }
    // Tested before the id is stored, so the effect plays just when an empty slot is filled.
    // Setup(12, 3) on an empty slot starts it; Setup(12, 5) after that changes the count alone.
    if (CardPieceIDN == 0) StartRoutine(PlayEquipEffect(), kEquipEffectRoutine);
    CardPieceIDN = card_idn;
    mPieceCount = count;
}

Routine UICardPieceManagementEquipedSlot::PlayEquipEffect() {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    const Ref<SceneObject> target(&m_SlotWidget->Object());
    Ref<ParticleEmitter> played;
    const float length = fx.PlayEffectEmitterClone(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID, "Act", 1,
                                                   false, target, false, 0, &played);
    // SetEmpty and HaltEffect find the clone by this name. An effect that gave no emitter leaves
    // it empty, and they pass over it.
    mEffectActName = played ? std::string(played->Object().Name()) : std::string();
    co_await WaitSeconds(length);
    PlayEquipEffectImmediate();
}

void UICardPieceManagementEquipedSlot::PlayEquipEffectImmediate() {
    Ref<ParticleEmitter> played;
    FxParticleCamera::Instance().PlayEffectEmitterClone(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID, "Finish",
                                                        1, false, Ref<SceneObject>(&m_SlotWidget->Object()), false, 0,
                                                        &played);
    mEffectIdleName = played ? std::string(played->Object().Name()) : std::string();
}

// Ends the recorded effects but, unlike SetEmpty, keeps the piece and its count. As the id stays
// set, a later Setup does not play the equip effect again.
void UICardPieceManagementEquipedSlot::HaltEffect() {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    if (!mEffectActName.empty()) fx.HaltEffect(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID, mEffectActName);
    if (!mEffectIdleName.empty()) fx.HaltEffect(PAGE_CardPieceManagement::CARD_PIECE_READY_EFFECT_ID, mEffectIdleName);
    mEffectActName.clear();
    mEffectIdleName.clear();
}

void UICardPieceManagementEquipedSlot::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (CardPieceIDN > 0 && mPieceCount > 0 && mPAGE_CardPieceManagement)
        mPAGE_CardPieceManagement->OnCardPieceClicked(CardPieceIDN);
}

void UICardPieceManagementEquipedSlot::DragAndDropCardPiece(int card_idn) {
    // Names this slot as the target, where the drop area passes -1.
    PickCount(Ref<Component>(this), mPAGE_CardPieceManagement, card_idn, mSlotIDX);
}

void UICardPieceManagementEquipedSlot::ShiftCardPiece(int card_idn) {
    // Called on the slot that is dropped on, so the index is the target's while `card_idn` is the
    // piece being dragged.
    if (mPAGE_CardPieceManagement) mPAGE_CardPieceManagement->ShiftCardPieceSlot(card_idn, mSlotIDX);
}

void UICardPieceManagementEquipedSlot::RemoveCardPiece(int card_idn) {
    // The count of 0 is what takes the piece out of the slots; the page goes by the card id, so no
    // slot is named.
    if (mPAGE_CardPieceManagement) mPAGE_CardPieceManagement->PushSlot(card_idn, 0, -1);
}

void UICardPieceManagementEquipedSlot::StartDragging() {
    if (CardPieceIDN == 0) return;
    // Recorded before the drag starts, because the release reads from here which slot the piece
    // came from.
    mDragAndDropCardPieceEqupiedSlot = this;
    UIDragDropItem::StartDragging();
}

void UICardPieceManagementEquipedSlot::OnDragDropStart() {
    if (m_Parent) TweenScale::Begin(m_Parent, kLiftSeconds, Vector3(kLiftScale, kLiftScale, 1));
    UIDragDropItem::OnDragDropStart();
}

// Onto another slot the two swap; off the slot area the piece leaves the slots; onto the area itself nothing moves.
void UICardPieceManagementEquipedSlot::OnDragDropRelease(Ref<SceneObject> surface) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const Ref<UICardPieceManagementEquipedSlot> dragged = mDragAndDropCardPieceEqupiedSlot;
    if (surface && dragged) {
        // The slot is looked for first, so a surface that is both slot and area counts as a slot.
        // With no surface at all the piece stays where it was.
        if (const auto slot = surface->GetComponent<UICardPieceManagementEquipedSlot>()) {
            slot->ShiftCardPiece(dragged->CardPieceIDN);
        } else if (!surface->GetComponent<UICardPieceManagementDragDropEquipArea>()) {
            dragged->RemoveCardPiece(dragged->CardPieceIDN);
        }
    }
    mDragAndDropCardPieceEqupiedSlot = nullptr;
    UIDragDropItem::OnDragDropRelease(surface);
}

// The gauge

void UICardPieceManagementExtractAnimation::Init() {
    // The clips are in the template under the member names.
    m_CardAnimation->Object().SetLocalScale({0, 0, 0});
    m_PercentText->SetText("0 %");
    m_PercentBG->SetAlpha(0);
    m_Circle->SetFillAmount(0);
    mCurrentCircleValue = 0;
    mCurrentGrade = 0;
    m_CircleClone->SetAlpha(0);
    m_FeeBG->SetAlpha(0);
    m_FeeText->SetText("");
    mLastFeeValue = 0;
    // The monitor reads its goal from mLastFeeValue and reports to _UpdateFee. UpdateFee therefore
    // sets the field and leaves the number on show to the monitor.
    mNumericFeeMonitor =
        MakeShared<FrameNumericMonitoringInt>(Bind(this, [this] { return mLastFeeValue; }),
                                              Bind(this, &UICardPieceManagementExtractAnimation::_UpdateFee), 0.5f);
    // Cleared first, so that a repeated Init leaves one monitor and not two.
    mNumericManager.Clear();
    mNumericManager.Add(mNumericFeeMonitor);
}

void UICardPieceManagementExtractAnimation::UnInit() {
    mNumericManager.Clear();
}

int UICardPieceManagementExtractAnimation::GetGrade(float value, float& fraction) {
    int whole = 0;
    // 2.25 gives grade 2 and fraction 0.25. Exactly 1 gives grade 1 and fraction 0, so a ring that
    // has just filled shows as empty at the next grade.
    while (value >= 1) {
        value -= 1;
        ++whole;
    }
    fraction = value;
    return whole;
}

void UICardPieceManagementExtractAnimation::StartAnim(float target, bool instant) {
    // Repeating the current target does not restart a run or send its start event again.
    if (target == mTargetCircleValue) return;
    Tutorial::Current().CustomEvent("UICardPieceManagementExtractAnimation_Start", Ref(this));
    mTargetCircleValue = target;
    // The time grows with the distance: from 0.5 to 2.25 it is 1.75 times CIRCLE_FILL_TIME. The
    // run starts at the value on show, so a new target in mid-run carries on without a jump.
    const float duration = instant ? 0.0f : CIRCLE_FILL_TIME * std::abs(target - mCurrentCircleValue);
    mNumericSingle.emplace(mCurrentCircleValue, target, duration);
    float unused = 0;
    mTargetGrade = GetGrade(target, unused);
    // On the way down the clip for a drop starts ahead of it. From 2.25 to 0.5 the drop from grade
    // 2 starts here, with the ring copy given 0.25 of CIRCLE_FILL_TIME, the part of the turn still
    // to go. OnUpdate starts the drop from 1 to 0 when the grade reaches 1.
    if (mTargetGrade < mCurrentGrade) {
        float fraction = 0;
        GetGrade(mCurrentCircleValue, fraction);
        PlayCardAnim(mCurrentGrade == 1 ? eCardAnimation::InActive : eCardAnimation::Change);
        PlayCircleAnimation(false, fraction * CIRCLE_FILL_TIME);
    }
}

void UICardPieceManagementExtractAnimation::OnUpdate() {
    // Comes before the return below, since the fee number may still be moving after the gauge has
    // come to rest.
    mNumericManager.Update();
    if (!mNumericSingle) return;
    const bool done = mNumericSingle->Update();
    // The last step takes the exact target. An end value a hair below 2 would show grade 1 with a
    // full ring.
    const float value = done ? mTargetCircleValue : mNumericSingle->Value();
    mCurrentCircleValue = value;
    float fraction = 0;
    const int grade = GetGrade(value, fraction);
    m_PercentText->SetText(QJX_Text::PercentDetailString(fraction, 2));
    // Hidden just at the bottom of the scale: 0.0005 hides it, while a value of 1 has a fraction
    // of 0 but stays visible because of its grade.
    m_PercentBG->SetAlpha(fraction < 0.001f && grade == 0 ? 0.0f : 1.0f);
    m_Circle->SetFillAmount(fraction);
    if (grade != mCurrentGrade) {
        // Grade 0 keeps the last sprite, so the card does not change its face while it goes out.
        if (grade > 0) {
            m_Card->SetSpriteName(GlobalData::IsGlobal(eGlobalType::JP) ? Format("img_cardG{0}_{1}", grade, "JP")
                                                                        : Format("img_cardG{0}", grade));
        }
        if (mCurrentGrade < grade) {
            // On the way up the clip follows the change of grade, and one clip plays even if a
            // single step crosses several grades.
            PlayCardAnim(mCurrentGrade == 0 ? eCardAnimation::Active : eCardAnimation::Change);
            PlayCircleAnimation(true, CIRCLE_FILL_TIME);
        } else if (grade > 0 && grade > mTargetGrade) {
            // Starts the next drop, which is due only if the target lies below this grade. Coming
            // down to 1.5, grade 1 is the last stop and no further clip plays.
            PlayCardAnim(grade == 1 ? eCardAnimation::InActive : eCardAnimation::Change);
            PlayCircleAnimation(false, CIRCLE_FILL_TIME);
        }
        mCurrentGrade = grade;
        UpdateFee(grade);
    }
    if (done) {
        // Reset before the event, so that a listener which starts a new run does not have it
        // thrown away.
        mNumericSingle.reset();
        Tutorial::Current().CustomEvent("UICardPieceManagementExtractAnimation_AnimationEnd", Ref(this));
    }
}

void UICardPieceManagementExtractAnimation::PlayCardAnim(eCardAnimation clip) {
    Action finished;
    // The other clips lead into the idle one, but a card that has gone out stays out. Clips are
    // found by the enum names, so the two must match.
    if (clip != eCardAnimation::InActive)
        finished = Bind(this, [this] { m_CardAnimation->Play(EnumName(eCardAnimation::Idle)); });
    m_CardAnimation->Play(EnumName(clip), finished);
}

void UICardPieceManagementExtractAnimation::PlayCircleAnimation(bool increase, float time) {
    const Ref<SceneObject> clone(&m_CircleClone->Object());
    // Going up, the ring copy starts at full size and shrinks while it fades out. Going down, it
    // grows from nothing while it fades in, and is hidden when it is done.
    if (increase) {
        m_CircleClone->SetAlpha(1);
        clone->SetLocalScale({1, 1, 1});
        TweenScale::Begin(clone, time, Vector3(0, 0, 0));
        TweenAlpha::Begin(clone, time, 0.0f);
        return;
    }
    m_CircleClone->SetAlpha(0);
    clone->SetLocalScale({0, 0, 0});
    TweenScale::Begin(clone, time, Vector3(1, 1, 1));
    const Ref<TweenAlpha> fade = TweenAlpha::Begin(clone, time, 1.0f);
    // Drops any callback still held from an earlier run; a new one is set below just for a run
    // that takes time.
    fade->on_finished_once.Set({});
    // The time is 0 when StartAnim leaves a whole value such as 2, whose fraction is 0. The copy
    // is then hidden at once.
    if (time <= 0) {
        m_CircleClone->SetAlpha(0);
        return;
    }
    fade->on_finished_once.Set(Bind(this, [this] { m_CircleClone->SetAlpha(0); }));
}

void UICardPieceManagementExtractAnimation::UpdateFee(int grade) {
    const Shared<CS_CardPieceExtractionGuaranteeInfo> info =
        PlayerCardData::Instance().GetCardPieceExtractionGuranteeInfo(grade);
    if (!info || info->fee < 1) {
        mLastFeeValue = 0;
        m_FeeBG->SetAlpha(0);
        m_FeeText->SetText("");
        return;
    }
    m_FeeBG->SetAlpha(1);
    m_FeeType->SetupPointIcon(info->fee_type);
    mLastFeeValue = info->fee;
    const Ref<SceneObject> label(&m_FeeText->Object());
    // The old tip goes now; _UpdateFee asks for a new one when the number has reached the new fee.
    UIGameBuffTip::HideUI(label);
    const int discounted =
        PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::CardPieceExtractionDiscount, info->fee);
    // The colour goes by the price after the buff, though the text shows the full fee. With a fee
    // of 1000 that the buff brings to 800, a player with 900 points sees white.
    m_FeeText->SetColor(PlayerData::Instance().GetPoint(info->fee_type) < discounted ? Color::Red() : Color::White());
}

// Shows the undiscounted fee; the buff tip beside it tells of the discount.
void UICardPieceManagementExtractAnimation::_UpdateFee(int value, FrameNumericMonitoringType type) {
    m_FeeText->SetText(ToText(value, "N0"));
    // Waits for the last step, so the tip is worked out once for the final fee and not for the
    // numbers on the way.
    if (type == FrameNumericMonitoringType::Finish) {
        UIGameBuffTip::CheckGameBuffTip(Ref<SceneObject>(&m_FeeText->Object()), value, false,
                                        {eGameBuffType::CardPieceExtractionDiscount});
    }
}

}  // namespace zqd
