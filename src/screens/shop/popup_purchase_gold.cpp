/*
 * Sells gold for another currency, with a multiplier that the plus and minus buttons move between
 * 1 and the configuration's limit. The number of price options decides which of two layouts is
 * shown, and UpdateCount redraws its prices and amounts whenever the multiplier, the configuration
 * or the player's points may have changed. A purchase goes through the payment check to the
 * server. The reply starts a routine that shakes the tree, shows the result, books the gold and
 * only then gives the input back.
 */
#include "screens/shop/popup_purchase_gold.h"

#include "base/format.h"
#include "base/log.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/currency.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/shop/charge_prices.h"
#include "screens/shop/popup_gem_store.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/url_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_arrange.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_PurchaseGold::ChargeObject) {
    ZQD_FIELDS(m_PriceIcon, m_NeedPrice, m_GoldIcon, m_WillGetGold);
    // These parts may be missing from a layout. SetupCharge tests the two arranges itself and
    // hands the button icon on to ShowPrice.
    ZQD_OPTIONAL_FIELDS(m_PriceIconBtn, m_PriceArrange, m_GoldArrange);
}

ZQD_DESCRIBE(POPUP_PurchaseGold) {
    ZQD_FIELDS(m_Imageloader, m_EffectPanel, m_TreeIdleParent, m_TreeActParent, m_SingelRoot, m_SingleCharge,
               m_MultiRoot, m_MultiCharge, m_MultiplyCount);
    ZQD_HANDLERS(OnClikedPurchaseGold, OnClikedPurchaseGold2, OnDecreaseClicked, OnIncreaseClicked);
}

namespace {

constexpr float kEffectScale = 0.75f;

}  // namespace

void POPUP_PurchaseGold::OpenPopup(delegatePopupCallback callback) {
    const auto config = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold);
    if (!config) return;
    // A limit of 0 with at least one price goes to the gem store, which takes over the callback. A
    // limit of 0 with an empty price list still opens this popup.
    if (config->charge_multiply_max < 1 && !OrEmpty(config->charge_price_list).IsEmpty()) {
        return POPUP_GemStore::OpenPopupForPoint(ePOINT_TYPE::Gold, std::move(callback));
    }
    PopupManager::Instance().OpenPopup("POPUP_PurchaseGold", std::move(callback));
}

void POPUP_PurchaseGold::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    const URLData::Image image = URLData::GetUIImage("bg_getgold");
    m_Imageloader->UnSet();
    m_Imageloader->Setup(image.tag, image.url, image.file_path);
    // The tree's sound, played when a reply arrives, belongs to this popup's own set. It is loaded
    // here and unloaded in UnInit.
    SoundManager::Instance().Load<eSound>();
}

void POPUP_PurchaseGold::PostInit() {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    effects.LoadEffectImmediate(EFFECT_ID, m_EffectPanel->StartingRenderQueue());
    FxParticleCamera::UpdateRenderQueue(EFFECT_ID, m_EffectPanel->StartingRenderQueue());
    mMultiCharge = false;
    mGoldCFG = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold);
    // A missing configuration or list counts as 0 options.
    const int count = mGoldCFG ? OrEmpty(mGoldCFG->charge_price_list).Count() : 0;
    mMultiCharge = count > 1;
    // One option shows the single layout and two or more the multiple one. With none, both stay
    // hidden.
    m_SingelRoot->Object().SetActive(count == 1);
    m_MultiRoot->Object().SetActive(count > 1);
}

void POPUP_PurchaseGold::Begin() {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    effects.PlayEffectEmitterStaticName(EFFECT_ID, "Act", "Act", kEffectScale, false, m_TreeIdleParent, true);
    effects.PlayEffectEmitterStaticName(EFFECT_ID, "Idle", "Idle", kEffectScale, false, m_TreeIdleParent, true);
    // When the configuration is due for renewal, nothing is filled in yet. The prices are drawn
    // from OnConfigRefreshed, so the player does not see outdated ones first.
    if (ChargePrices::IsDue(mGoldCFG)) {
        ChargePrices::RequestAnew(ePOINT_TYPE::Gold, Bind(this, &POPUP_PurchaseGold::OnConfigRefreshed));
        return;
    }
    UpdateCount();
}

void POPUP_PurchaseGold::OnConfigRefreshed() {
    // The pointer taken in PostInit may still refer to the configuration from before the request,
    // so it is fetched again before drawing.
    mGoldCFG = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold);
    UpdateCount();
}

void POPUP_PurchaseGold::UpdateCount() {
    if (mGoldCFG) {
        // Fill is given both layouts and the flag that tells them apart, and calls back with a
        // price entry and the widgets to fill from it.
        ChargePrices::Fill(
            *mGoldCFG, mMultiCharge, m_MultiCharge, m_SingleCharge,
            [this](const CS_PointChargePriceData& entry, ChargeObject& charge) { SetupCharge(entry, charge); });
    }
    m_MultiplyCount->SetText(Format("x{0}", mMultiply));
}

void POPUP_PurchaseGold::SetupCharge(const CS_PointChargePriceData& entry, ChargeObject& charge) {
    const std::optional<int> price = ChargePrices::TotalPrice(entry, mMultiply, 1);
    // The price is optional. When there is none, the player counts as not having enough, whatever
    // they hold.
    const bool enough = price && PlayerData::Instance().GetPoint(entry.point_type) >= *price;
    ChargePrices::ShowPrice({charge.m_PriceIcon, charge.m_PriceIconBtn, charge.m_NeedPrice}, entry.point_type, price,
                            enough);
    charge.m_GoldIcon->SetupPointIcon(ePOINT_TYPE::Gold);
    // With 1000 gold per charge and a multiplier of 3, for example, the label shows 3000. A
    // multiple paid by the server is not part of this figure.
    charge.m_WillGetGold->SetText(ToText(SaturatingMul(entry.charge_count_per, mMultiply), "N0"));
    // The arranges are updated last because the new texts can change the widths they have to
    // place.
    if (charge.m_PriceArrange) charge.m_PriceArrange->UpdateArrange(true);
    if (charge.m_GoldArrange) charge.m_GoldArrange->UpdateArrange(true);
}

void POPUP_PurchaseGold::PurchaseGold(int index) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!mGoldCFG) return;
    // The two buttons pass 0 and 1. An index without an entry gives null and the click ends here.
    const Shared<CS_PointChargePriceData> entry = OrEmpty(mGoldCFG->charge_price_list).AtOr(index);
    if (!entry) return;
    // The total comes from the same calculation as in SetupCharge, so the player is charged for
    // the price shown.
    ChargePrices::CheckAndPay(*entry, ChargePrices::TotalPrice(*entry, mMultiply, 1),
                              ePointMixDisableContents::GoldPurchase, Bind(this, [this, entry] {
                                  // Until the reply the popup shows the gems and the day's shakes as they were:
                                  // another purchase from them would be paid from gems the player may no longer
                                  // hold, which the server refuses.
                                  if (NetworkHandler::Instance().IsAwaited_G2C<G2C_GoldChargeByGemAck>()) return;
                                  C2G_GoldChargeByGem request;
                                  request.price_type = entry->point_type;
                                  // The multiplier is read when the payment check calls back, not
                                  // when the button was pressed.
                                  request.multiply = mMultiply;
                                  request.price_idx = 0;
                                  // This lock mode leaves the input locked after the handler has
                                  // returned. The UnlockInput at the end of Jackpot is what
                                  // releases it, so each way through that routine has to reach it.
                                  Network::Instance().Ask(
                                      request, Bind(this, &POPUP_PurchaseGold::G2C_GoldChargeByGemAckHandler),
                                      eAskLock::UntilHandlerUnlocks);
                              }));
}

// The reply carries no result: every one is a purchase. The gold arrives when the tree has shown the jackpot.
void POPUP_PurchaseGold::G2C_GoldChargeByGemAckHandler(const G2C_GoldChargeByGemAck& packet) {
    SoundManager::Instance().PlayOneShot(eSound::UI_UseGoldTree);
    SetHasInteraction();
    // The packet is copied into shared ownership because the routine still reads it after the
    // wait, when the reference is no longer good.
    StartRoutine(Jackpot(MakeShared<G2C_GoldChargeByGemAck>(packet)));
    UpdateCount();
}

Routine POPUP_PurchaseGold::Jackpot(Shared<G2C_GoldChargeByGemAck> reply) {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    // The idle effect is stopped for the length of the shake and started again after it.
    effects.HaltEffect(EFFECT_ID, "Idle");
    // The multiple picks the effect, so 5 plays Act_5. The returned length sets how long the
    // routine waits before it shows the result.
    const float length = effects.PlayEffectEmitterStaticName(
        EFFECT_ID, Format("{0}_{1}", "Act", reply->jackpot_multiply), {}, kEffectScale, false, m_TreeActParent, true);
    co_await WaitSeconds(length);
    FxParticleCamera::Instance().PlayEffectEmitterStaticName(EFFECT_ID, "Idle", "Idle", kEffectScale, false,
                                                             m_TreeIdleParent, false);
    const std::string gold = ToText(reply->get_gold, "N0");
    // A multiple of 1 is an ordinary purchase with the plain message. For a larger one the reply's
    // own text completes the message key.
    if (reply->jackpot_multiply > 1) {
        AlarmManager::Instance().Show("POPUP_PurchaseGold_" + reply->jackpot_text, gold);
    } else {
        AlarmManager::Instance().Show("POPUP_PurchaseGold_ChargeGoldAlarm", gold);
    }
    PlayerData& player = PlayerData::Instance();
    // The player's data changes only now, after the shake and the toast, so the gold does not give
    // the result away early.
    player.ApplyReward(reply->apply_reward_data);
    player.UpdatePoint(ePOINT_TYPE::Gold, reply->update_gold);
    // The input is released after the points are booked, so the next purchase is checked against
    // the new amounts.
    GameMain::UnlockInput();
    UpdateCount();
}

void POPUP_PurchaseGold::OnDecreaseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The multiplier stops at 1. The redraw follows even when nothing changed.
    if (mMultiply > 1) --mMultiply;
    UpdateCount();
}

void POPUP_PurchaseGold::OnIncreaseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // With a limit of 10, a click at 10 leaves it there. Without a configuration there is no limit
    // to go by, and the multiplier is not raised.
    if (mGoldCFG && mMultiply < mGoldCFG->charge_multiply_max) ++mMultiply;
    UpdateCount();
}

void POPUP_PurchaseGold::Close() {
    // Closing only stops the effect. It is destroyed in UnInit, together with the release of the
    // image and the sounds.
    FxParticleCamera::Instance().HaltEffect(EFFECT_ID);
    PopupBase::Close();
}

void POPUP_PurchaseGold::UnInit() {
    m_Imageloader->UnSet();
    FxParticleCamera::Instance().DestroyEffect(EFFECT_ID);
    SoundManager::Instance().Unload<eSound>();
    PopupBase::UnInit();
}

}  // namespace zqd
