/*
 * Covers a drawn card with a seal and turns it over when it is opened. Init of either widget takes
 * a middle card from the pool through InitCard and seals it; a tap or SetSeal(false, ...) then
 * hands ReleaseRoutine to Release, which runs it once. The base owns the sequence, and the
 * subclasses supply the seal's picture, the effect ids, the steps after the turn and the popup to
 * notify. InitCard has to come first, since the seal and the routine read what it stores.
 */
#include "screens/shop/ui_gacha_shop_card_reward.h"

#include <cmath>

#include "base/format.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "screens/cards/popup_card_book_detail.h"
#include "screens/shop/gacha_results.h"
#include "screens/shop/popup_gacha_shop_card_result.h"
#include "screens/shop/popup_gacha_shop_card_result_new.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIGachaShopCardBillBoard) {}

ZQD_DESCRIBE(UIGachaShopCardRewardBase) {
    ZQD_FIELDS(m_BillBoard, m_CardParent, m_CardPieceChanged);
    ZQD_HANDLERS(OnSealClicked, OnCardClicked);
}

ZQD_DESCRIBE(UIGachaShopCardReward) {
    ZQD_FIELDS(m_SealFrameIcon, m_MileageFrame, m_MileageText);
}

ZQD_DESCRIBE(UIGachaShopCardRewardNew) {
    ZQD_FIELDS(m_SealSprite);
}

namespace {

// How far the card turns before its face is shown.
constexpr float kTurnYaw = 90;

}  // namespace

// The bill board

void UIGachaShopCardBillBoard::Setup(float added_yaw) {
    // Used when the layer has no camera or the camera stands straight above or below, where no
    // horizontal direction exists. The 180 cancels out below and leaves just `added_yaw`.
    float yaw = 180;
    if (const Ref<Camera> camera = Camera::ForLayer(Object().Layer())) {
        const Vector3 towards = camera->Object().Position() - Object().Position();
        if (towards.x != 0 || towards.z != 0) yaw = std::atan2(towards.x, towards.z) * 180.0f / 3.14159265f;
    }
    // With the camera towards +x, atan2 gives 90, so an added yaw of 90 results in 90 + 90 - 180 =
    // 0.
    Object().SetLocalEulerAngles({0, yaw + added_yaw - 180, 0});
}

// Both card widgets

void UIGachaShopCardRewardBase::InitCard(const Shared<CS_GachaProductReward>& reward, bool card_piece_changed) {
    mGachaProductData = reward;
    mCardInfo = CardInfoManager::Instance().GetInfoByIntKey(reward->reward_value);
    mIsCardPieceChanged = card_piece_changed;
    mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_CardParent);
    mCardMiddle->AddWidgetsDepth(10, 50);
    // Without card info the middle card stays unfilled, and OnCardClicked ignores presses.
    if (mCardInfo) mCardMiddle->Setup(mCardInfo, 1, 0, false);
    mSpecialFrameValue = reward->special_frame_value;
}

// Opening goes through Release, so a repeated SetSeal(false, ...) does not start a second turn.
// The second argument has no effect here.
void UIGachaShopCardRewardBase::SetSeal(bool sealed, bool) {
    if (sealed) {
        Cover(true);
    } else {
        Release(ReleaseRoutine());
    }
    mIsSeal = sealed;
}

void UIGachaShopCardRewardBase::OnSealClicked() {
    if (!mIsSealReleaseEnable || !mIsSeal) return;
    Release(ReleaseRoutine());
    // Cleared before the popup is told, so that a check of IsSeal() from UpdateSeal finds this
    // card open. It also means that the card accepts OnCardClicked while it is still turning.
    mIsSeal = false;
    NotifyOpened();
}

void UIGachaShopCardRewardBase::OnCardClicked() {
    if (!mCardInfo || mIsSeal) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    POPUP_CardBookDetail::OpenPopup(mCardInfo->IDN, false, {}, {});
}

// The seal is opaque: the card under it is neither laid out nor drawn until the turn shows it.
void UIGachaShopCardRewardBase::Cover(bool sealed) {
    ShowSeal(sealed);
    if (mCardMiddle) mCardMiddle->Object().SetActive(!sealed);
}

// Runs the opening in order: "Turn" up to the edge-on angle, the swap of seal for card, "Return",
// then the reveal effect. A missing "Turn" goes straight to the swap.
Routine UIGachaShopCardRewardBase::ReleaseRoutine() {
    m_BillBoard->Setup(kTurnYaw);
    if (const Shared<GameTweenAnim> turn = m_Tween->GetAnim("Turn")) {
        // The tween's target is replaced at run time by the angles that Setup has just computed,
        // so Setup must run before this.
        if (const Shared<GameTween> rot = turn->GetTweenByCustomID("Rot"))
            rot->TweenArguments()["rotation"] = m_BillBoard->Object().LocalEulerAngles();
        // The flag is shared with the callback, so the callback can still write to it after UnInit
        // has stopped the routine.
        const auto turned = MakeShared<bool>(false);
        m_Tween->PlayAnim(turn, Unowned([turned] { *turned = true; }));
        while (!*turned) co_await NextFrame();
    }
    // The hook runs before the seal goes, so the older card's back glow is halted before its face
    // shows.
    AfterTurn();
    Cover(false);
    FxParticleCamera::Instance().PlayEffectEmitterClone(TurnEffectID(), mSpecialFrameValue < 2 ? "Act_1" : "Act_2", 1,
                                                        false, m_CardParent);
    const auto returned = MakeShared<bool>(false);
    // Waits just when "Return" has started; otherwise nothing would set the flag and the loop
    // would not end.
    if (m_Tween->Play("Return", Unowned([returned] { *returned = true; }))) {
        while (!*returned) co_await NextFrame();
    }
    AfterReturn();
    // 0 means no reveal effect; a value of 3 plays "Idle_3", and the routine stays alive for the
    // length that the effect reports.
    if (const int effect = mGachaProductData->special_effect_value; effect != 0) {
        const float length = FxParticleCamera::Instance().PlayEffectEmitterClone(GoodEffectID(), IdleEmitter(effect), 1,
                                                                                 false, m_CardParent);
        co_await WaitSeconds(length);
    }
    co_await NextFrame();
}

void UIGachaShopCardRewardBase::UnInit() {
    // Stopped first, because ReleaseRoutine reads the product after its waits and the product is
    // cleared below.
    StopAllRoutines();
    mCardMiddle.Reset();
    mGachaProductData = nullptr;
    mCardInfo = nullptr;
}

// The older reveal's card

void UIGachaShopCardReward::Init(const Ref<POPUP_GachaShopCardResult>& popup,
                                 const Shared<CS_GachaProductReward>& reward, bool card_piece_changed) {
    mPOPUP_GachaShopCardResult = popup;
    // Sets the frame value and product that the lines below read, and takes the middle card that
    // SetSeal hides.
    InitCard(reward, card_piece_changed);
    // Hidden until AfterReturn, even for a card that became pieces.
    m_CardPieceChanged->SetAlpha(0);
    if (HasMileage()) {
        m_MileageText->SetText("POPUP_GachaShopResult_GainMileage", {reward->mileage_reward->reward_count});
    }
    m_MileageFrame->SetAlpha(0);
    m_SealFrameIcon->SetupGachaShopCardIcon(mSpecialFrameValue);
    SetSeal(true, false);
}

// Guards both the text in Init and the frame in AfterReturn; a mileage reward of another type
// counts as none.
bool UIGachaShopCardReward::HasMileage() const {
    return mGachaProductData && mGachaProductData->mileage_reward &&
           mGachaProductData->mileage_reward->reward_type == eREWARD_TYPE::MileagePoint;
}

void UIGachaShopCardReward::ShowSeal(bool shown) {
    m_SealFrameIcon->SetAlpha(shown ? 1.0f : 0.0f);
}

void UIGachaShopCardReward::PlaySealBackEffect() {
    if (!mGachaProductData || !mGachaProductData->HasEventFlag(eGachaEventValueFlag::WithBackEffect)) return;
    mBackEffectID = mPOPUP_GachaShopCardResult->BackEffectID();
    // Kept in members because AfterTurn halts the glow by the same id and emitter name. A back
    // effect value of 0 gives an empty name, which both places take as no glow.
    mBackEffectEmitterName = IdleEmitter(mGachaProductData->special_backeffect_value);
    if (mBackEffectEmitterName.empty()) return;
    FxParticleCamera::Instance().PlayEffectEmitterClone(mBackEffectID, mBackEffectEmitterName, 1, false, m_CardParent);
}

void UIGachaShopCardReward::AfterTurn() {
    if (!mBackEffectEmitterName.empty()) FxParticleCamera::Instance().HaltEffect(mBackEffectID, mBackEffectEmitterName);
}

void UIGachaShopCardReward::AfterReturn() {
    if (mIsCardPieceChanged) m_CardPieceChanged->SetAlpha(1);
    if (HasMileage()) m_MileageFrame->SetAlpha(1);
}

void UIGachaShopCardReward::NotifyOpened() {
    if (mPOPUP_GachaShopCardResult) mPOPUP_GachaShopCardResult->UpdateSeal();
}

std::string UIGachaShopCardReward::TurnEffectID() const {
    return POPUP_GachaShopCardResult::TURN_CARD_EFFECT_ID;
}

std::string UIGachaShopCardReward::GoodEffectID() const {
    return POPUP_GachaShopCardResult::PACKAGE_CARD_GOOD_EFFET_ID;
}

void UIGachaShopCardReward::UnInit() {
    UIGachaShopCardRewardBase::UnInit();
    mPOPUP_GachaShopCardResult = nullptr;
}

// The staged reveal's card

void UIGachaShopCardRewardNew::Init(const Ref<POPUP_GachaShopCardResultNew>& popup,
                                    const Shared<CS_GachaProductReward>& reward, bool card_piece_changed) {
    mPOPUP_GachaShopCardResultNew = popup;
    InitCard(reward, card_piece_changed);
    // Set at once, as this class has no AfterReturn step to show it later.
    m_CardPieceChanged->SetAlpha(card_piece_changed ? 1.0f : 0.0f);
    m_SealSprite->SetSpriteName(SEAL_SPRITE_PREFIX + ToText(mSpecialFrameValue, "0#"));
    SetSeal(true, false);
}

void UIGachaShopCardRewardNew::ShowSeal(bool shown) {
    m_SealSprite->SetAlpha(shown ? 1.0f : 0.0f);
}

void UIGachaShopCardRewardNew::NotifyOpened() {
    if (mPOPUP_GachaShopCardResultNew) mPOPUP_GachaShopCardResultNew->UpdateSeal();
}

std::string UIGachaShopCardRewardNew::TurnEffectID() const {
    return POPUP_GachaShopCardResultNew::PACKAGE_TURN_CARD_EFFECT_ID;
}

std::string UIGachaShopCardRewardNew::GoodEffectID() const {
    return POPUP_GachaShopCardResultNew::PACKAGE_CARD_GOOD_EFFET_ID;
}

void UIGachaShopCardRewardNew::UnInit() {
    UIGachaShopCardRewardBase::UnInit();
    mPOPUP_GachaShopCardResultNew = nullptr;
}

}  // namespace zqd
