/*
 * Lets the player trade gems for blue gems and plays the trade on an animated figure. PostInit
 * reads the charge configuration and sets the number of gems to 1. Refresh then derives the
 * figure's size class, the blue gems to be gained and both labels from that number, so it has to
 * run after each change of it. A confirmed exchange is sent to the server, and the reply is either
 * booked at once or, when there is a figure, handed to a routine that books it when the figure's
 * effect event arrives or its wait runs out.
 */
#include "screens/shop/popup_purchase_blue_gem.h"

#include "screens/shop/charge_prices.h"

#include "base/checked.h"
#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/currency.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/engine/qjx_transform.h"
#include "shell/game_main.h"
#include "system/url_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_number_input.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_arrange.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_PurchaseBlueGem) {
    ZQD_FIELDS(m_Imageloader, m_EffectPanel, m_ModelPanel, m_ModelParent, m_SourceIcon, m_SourcePrice, m_TargetIcon,
               m_TargetPrice);
    // These two may be missing from the scene, so Refresh tests each before using it. The fields
    // above are used without a test.
    ZQD_OPTIONAL_FIELDS(m_SourceArrange, m_TargetArrange);
    ZQD_HANDLERS(OnClickCount, OnClikedExchange);
}

void POPUP_PurchaseBlueGem::OpenPopup(delegatePopupCallback callback) {
    // Returning here drops the callback without calling it, so a caller cannot wait for it as a
    // sign that the popup closed.
    if (!PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::BlueGem)) return;
    PopupManager::Instance().OpenPopup("POPUP_PurchaseBlueGem", std::move(callback));
}

void POPUP_PurchaseBlueGem::OpenPopup() {
    PopupManager::Instance().OpenPopup("POPUP_PurchaseBlueGem", delegatePopupCallback{});
}

// The class becomes the last part of the names Idle_red_, Act_ and Hit_, so another class would
// need animations and effects of that number. Zero and negative numbers fall into class 1.
int POPUP_PurchaseBlueGem::SizeClass(int gems) {
    if (gems <= 9) return 1;
    if (gems <= 99) return 2;
    if (gems <= 999) return 3;
    return 4;
}

void POPUP_PurchaseBlueGem::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    const URLData::Image image = URLData::GetUIImage("bg_getbluegem");
    m_Imageloader->UnSet();
    m_Imageloader->Setup(image.tag, image.url, image.file_path);
    mModel = PrefabManager::Instance().GetSkeleton(MODEL_NAME);
    // Without a skeleton mAnimation stays empty, and every later use of it is guarded. The
    // exchange still works, only without the show.
    if (mModel) {
        QJX_Transform::SetUniformParent(mModel, m_ModelParent);
        mModel->SetLocalPosition({});
        mModel->SetLocalScale(Vector3(1, 1, 1));
        mAnimation = mModel->GetComponentInChildren<SkeletonAnimation>();
        // UnInit takes this handler off again with the same binding, so the two lines have to
        // change together.
        if (mAnimation) mAnimation->on_event += Bind(this, &POPUP_PurchaseBlueGem::OnAnimationEvent);
    }
    m_SourceIcon->SetupPointIcon(ePOINT_TYPE::Gem);
    m_TargetIcon->SetupPointIcon(ePOINT_TYPE::BlueGem);
}

void POPUP_PurchaseBlueGem::PostInit() {
    FxParticleCamera::Instance().LoadEffectImmediate(EFFECT_ID, m_EffectPanel->StartingRenderQueue());
    FxParticleCamera::UpdateRenderQueue(EFFECT_ID, m_EffectPanel->StartingRenderQueue());
    mBlueGemCFG = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::BlueGem);
    // The number and the configuration must both be set before Refresh, which multiplies one by
    // the other.
    mGemMultiply = 1;
    Refresh();
}

void POPUP_PurchaseBlueGem::Refresh() {
    // The class is kept in a member because PlayEffect later builds its Act and Hit names from it.
    mGemAnimaionNumber = SizeClass(mGemMultiply);
    if (mAnimation) mAnimation->SetAnimationName(Format("Idle_red_{0}", mGemAnimaionNumber));
    // Without a configuration the rate is 0 and the target label shows 0, until Begin closes the
    // popup.
    const int rate = mBlueGemCFG ? mBlueGemCFG->GetChargeCountPer(ePOINT_TYPE::Gem) : 0;
    // At a rate of 10, for example, 25 gems give 250 blue gems, and the figure idles in
    // Idle_red_2.
    mUpdatedBlueGem = SaturatingMul(rate, mGemMultiply);
    m_SourcePrice->SetText(ToText(mGemMultiply, "N0"));
    m_TargetPrice->SetText(ToText(mUpdatedBlueGem, "N0"));
    if (m_SourceArrange) m_SourceArrange->UpdateArrange(true);
    if (m_TargetArrange) m_TargetArrange->UpdateArrange(true);
}

// A link may name the popup while the account sells no blue gems: then it closes at once.
void POPUP_PurchaseBlueGem::Begin() {
    if (!mBlueGemCFG) return Close();
    ApplyRenderQueue();
}

// The figure stays drawn just above its panel when popups stack.
void POPUP_PurchaseBlueGem::ApplyRenderQueue() {
    if (!mAnimation) return;
    mLastRenderQueue = m_ModelPanel->StartingRenderQueue();
    // The queue is set on the material two steps above the panel's own start, and the panel's
    // value is remembered for the comparison in OnLateUpdate.
    mAnimation->SharedMaterial()->SetRenderQueue(mLastRenderQueue + 2);
}

void POPUP_PurchaseBlueGem::OnLateUpdate() {
    // The panel's queue is compared each time, but the material is touched only when the value has
    // moved.
    if (mAnimation && m_ModelPanel->StartingRenderQueue() != mLastRenderQueue) ApplyRenderQueue();
}

void POPUP_PurchaseBlueGem::OnClickCount() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The input starts from the present number and is bounded by 1 and the gems the player holds
    // now.
    POPUP_NumberInput::OpenPopup(mGemMultiply, 1, PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), {},
                                 Bind(this, [this](int button, const ValueList& params) {
                                     // Any other button, or an answer without an integer, leaves
                                     // the number and the labels as they were.
                                     if (button != kYes || params.IsEmpty() || !params[0].Is<int>()) return;
                                     mGemMultiply = params[0].Get<int>();
                                     Refresh();
                                 }));
}

void POPUP_PurchaseBlueGem::OnClikedExchange() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // As for gold: no exchange from the gems shown while one waits.
    if (!mBlueGemCFG || NetworkHandler::Instance().IsAwaited_G2C<G2C_BlueGemChargeByGemAck>()) return;
    // Only the first price option is used here, and an empty or absent list ends the click without
    // a request.
    const Shared<CS_PointChargePriceData> entry = OrEmpty(mBlueGemCFG->charge_price_list).AtOr(0);
    if (!entry) return;
    // The callback holds its own share of the entry, so the price type stays readable even if the
    // configuration is replaced while the payment check is open.
    ChargePrices::CheckAndPay(*entry, ChargePrices::TotalPrice(*entry, mGemMultiply, 1),
                              ePointMixDisableContents::BlueGemPurchase, Bind(this, [this, entry] {
                                  C2G_BlueGemChargeByGem request;
                                  request.price_type = entry->point_type;
                                  request.multiply = mGemMultiply;
                                  Network::Instance().Ask(
                                      request, Bind(this, &POPUP_PurchaseBlueGem::G2C_BlueGemChargeByGemAckHandler));
                              }));
}

void POPUP_PurchaseBlueGem::OnAnimationEvent(std::string name) {
    // The events only raise flags. PlayEffect looks at them once a frame and does the work itself.
    if (name == "EffectEvent") mEffectEventArrived = true;
    if (name == "EndEvent") mEndEventArrived = true;
}

void POPUP_PurchaseBlueGem::Apply(const G2C_BlueGemChargeByGemAck& reply) {
    PlayerData& player = PlayerData::Instance();
    player.ApplyReward(reply.apply_reward_data);
    player.UpdatePoint(ePOINT_TYPE::BlueGem, reply.update_bluegem);
}

void POPUP_PurchaseBlueGem::G2C_BlueGemChargeByGemAckHandler(const G2C_BlueGemChargeByGemAck& packet) {
    // With no figure there are no events to wait for, so the reply is booked at once and the
    // number goes back to 1.
    if (!mAnimation) {
        Apply(packet);
        mGemMultiply = 1;
        Refresh();
        return;
    }
    // The routine runs on after this handler has returned, so it gets a shared copy instead of the
    // reference.
    StartRoutine(PlayEffect(MakeShared<G2C_BlueGemChargeByGemAck>(packet)));
}

// An animation that never sends its events does not keep the reply or the input: each wait ends after a while.
Routine POPUP_PurchaseBlueGem::PlayEffect(Shared<G2C_BlueGemChargeByGemAck> reply) {
    GameMain::LockInput(false, false);
    // Both flags are cleared before the animation starts. One left from an earlier exchange would
    // end its wait at once.
    mEffectEventArrived = false;
    mEndEventArrived = false;
    mAnimation->Play(Format("Act_{0}", mGemAnimaionNumber));
    FxParticleCamera::Instance().PlayEffectEmitterAll(EFFECT_ID, "Act");
    float waited = 0;
    // The wait ends with the event or after 5 seconds, so the two waits together hold the input
    // for about 10 seconds at most.
    while (!mEffectEventArrived && waited < kAnimationEventTimeout) {
        co_await NextFrame();
        waited += Time::Delta();
    }
    Apply(*reply);
    FxParticleCamera::Instance().PlayEffectEmitterAll(EFFECT_ID, Format("Hit_{0}", mGemAnimaionNumber));
    // The toast reads the amount worked out for this exchange, so it must come before the Refresh
    // below, which recalculates it for a single gem.
    AlarmManager::Instance().Show("POPUP_PurchaseBlueGem_ChargeBlueGemAlarm", ToText(mUpdatedBlueGem, "N0"));
    waited = 0;
    while (!mEndEventArrived && waited < kAnimationEventTimeout) {
        co_await NextFrame();
        waited += Time::Delta();
    }
    mGemMultiply = 1;
    // This also puts the figure back into its idle animation, now of class 1.
    Refresh();
    GameMain::UnlockInput();
}

void POPUP_PurchaseBlueGem::Close() {
    FxParticleCamera::Instance().HaltEffect(EFFECT_ID);
    PopupBase::Close();
}

void POPUP_PurchaseBlueGem::UnInit() {
    // The handler comes off while the animation still exists, before the skeletons are destroyed.
    if (mAnimation) mAnimation->on_event -= Bind(this, &POPUP_PurchaseBlueGem::OnAnimationEvent);
    PrefabManager::Instance().DestroySkeletonAll();
    FxParticleCamera::Instance().DestroyEffect(EFFECT_ID);
    m_Imageloader->UnSet();
    PopupBase::UnInit();
}

}  // namespace zqd
