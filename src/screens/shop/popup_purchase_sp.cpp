/*
 * Sells stamina for points, with one or several price options, a multiplier and, when enabled, an
 * advert as another way to get it. PostInit picks the layout from the price list, Begin shows the
 * matching currencies in the menu and UpdateCount writes prices and amounts from mSPConfig and
 * mCurrMultiply. Some prices rise with each purchase of the day, so a window from midnight to
 * midnight drives a countdown and a redraw when it ends. A purchase goes from confirmation through
 * the payment check to the request, and its reply plays an effect before the points are updated.
 * Close puts the menu's currencies back and UnInit releases what was loaded.
 */
#include "screens/shop/popup_purchase_sp.h"

#include "screens/shop/charge_prices.h"

#include "base/checked.h"
#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "flows/ui_ad_reward.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/currency.h"
#include "net/packets/reward.h"
#include "player/player_ad_reward_data.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/url_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/game_menu.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_arrange.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_PurchaseSP::ChargeObject) {
    ZQD_FIELDS(m_IconRoot, m_PriceIcon, m_NeedPrice, m_SPIcon, m_GetSPText);
    // Layouts may leave these out, so the code here tests each for null, or for its count, before
    // use.
    ZQD_OPTIONAL_FIELDS(m_PriceArrange, m_SPArrange, m_PriceBtnPostionWithAd, m_PriceBtnTrans, m_PriceIconBtn,
                        m_PricePlusCountText);
}

ZQD_DESCRIBE(POPUP_PurchaseSP) {
    ZQD_FIELDS(m_Imageloader, m_EffectPanel, m_StaminaPotParent, m_SingelRoot, m_SingleCharge, m_MultiRoot,
               m_MultiCharge, m_AdBtnObject, m_AdReward, m_AmountNormal, m_MultiplyXRoot, m_MultiplyXCount,
               m_MultiplyOneRoot, m_MultiplyOneIcon, m_MultiplyOneCount, m_AmountWithAd, m_MultiplyAdIcon,
               m_MultiplayAdCount, m_TimeProgress, m_TimeProgressText);
    ZQD_HANDLERS(OnClikedPurchaseSP, OnClickedPurchaseSP2, OnDecreaseClicked, OnIncreaseClicked, OnHelpTooltipClicked,
                 OnSPIconClicked, OnClickedAd);
}

namespace {

// Shared by the idle effect and the purchase effect, so the pot keeps its size when one follows
// the other.
constexpr float kEffectScale = 0.55f;

// The day count, the reset window and the countdown all read this one clock, so they agree on when
// the day changes.
DateTime Now() {
    return HalvTime::REAL_TIME();
}

// The presence of the list decides, not its contents: an empty charge_plus_list still marks the
// price as rising.
bool HasRisingPrices(const CS_PointChargePriceData& entry) {
    return entry.charge_plus_list != nullptr;
}

// The purchases of the option today, counting this one.
int DayCount(const CS_PointChargePriceData& entry) {
    return PlayerData::Instance().GetDailyCountCheckCount(entry.charge_plus_dailt_count_checktype, Now());
}

}  // namespace

void POPUP_PurchaseSP::ChargeObject::IconsDisable() {
    m_IconRoot->Object().SetActive(false);
}

// Moves the button along x only. Entry 0 is the place without an advert and entry 1 the one with
// it; with fewer than two entries the button stays where it is.
void POPUP_PurchaseSP::ChargeObject::PriceBtnRepostion(bool with_ad) {
    if (!m_PriceBtnTrans || m_PriceBtnPostionWithAd.Count() < 2) return;
    Vector3 position = m_PriceBtnTrans->LocalPosition();
    position.x = m_PriceBtnPostionWithAd[with_ad ? 1 : 0];
    m_PriceBtnTrans->SetLocalPosition(position);
}

void POPUP_PurchaseSP::OpenPopup(delegatePopupCallback callback) {
    // Without a config there is nothing to sell, so the popup does not open.
    if (!PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::SP)) return;
    PopupManager::Instance().OpenPopup("POPUP_PurchaseSP", std::move(callback));
}

// Opening

void POPUP_PurchaseSP::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    const URLData::Image image = URLData::GetUIImage("bg_getsp");
    m_Imageloader->UnSet();
    m_Imageloader->Setup(image.tag, image.url, image.file_path);
}

// Settles once which parts of the popup are shown. Texts that depend on the multiplier are left to
// UpdateCount, which Begin calls or has called when new prices arrive.
void POPUP_PurchaseSP::PostInit() {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    // The effect takes the render queue of its panel, so that it is drawn at that panel's place
    // among the widgets.
    effects.LoadEffectImmediate(EFFECT_ID, m_EffectPanel->StartingRenderQueue());
    FxParticleCamera::UpdateRenderQueue(EFFECT_ID, m_EffectPanel->StartingRenderQueue());
    // Paired with the Unload in UnInit; the reply handler plays one of these sounds.
    SoundManager::Instance().Load<eSound>();

    mMultiCharge = false;
    mSPConfig = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::SP);
    if (!mSPConfig) return;
    mEnabledAdType = PlayerAdRewardData::Instance().IsAdEnabled(mSPConfig->ad_idn);
    const bool with_ad = mEnabledAdType != eAdType::None;
    // Doubles as a flag: None means that no price rises, otherwise it holds the point type of the
    // first option that does, which the countdown text names.
    mHasResetTimeForPoint = ePOINT_TYPE::None;
    mMultiplyMax = mSPConfig->charge_multiply_max;

    const List<Shared<CS_PointChargePriceData>>& prices = OrEmpty(mSPConfig->charge_price_list);
    if (!prices.IsEmpty()) {
        if (const auto rising = prices.Find([](const auto& entry) { return HasRisingPrices(*entry); }))
            mHasResetTimeForPoint = rising->point_type;
        // One rising option hides the icons of all the options, including those with a flat price,
        // because the amount then moves to the shared labels.
        const auto prepare = [&](ChargeObject& charge) {
            if (mHasResetTimeForPoint != ePOINT_TYPE::None) charge.IconsDisable();
            charge.PriceBtnRepostion(with_ad);
        };
        if (prices.Count() > 1) {
            mMultiCharge = true;
            for (ChargeObject& charge : m_MultiCharge) prepare(charge);
        } else {
            prepare(m_SingleCharge);
        }
    }
    // An empty price list leaves both roots hidden, as the count is neither 1 nor more than 1.
    m_SingelRoot->Object().SetActive(prices.Count() == 1);
    m_MultiRoot->Object().SetActive(prices.Count() > 1);
    m_TimeProgress->Object().SetActive(mHasResetTimeForPoint != ePOINT_TYPE::None);
    m_AdBtnObject->Object().SetActive(with_ad);
    m_AmountWithAd->Object().SetActive(with_ad);
    m_AmountNormal->Object().SetActive(!with_ad);

    if (mHasResetTimeForPoint != ePOINT_TYPE::None) {
        m_TimeProgress->SetValue(0);
        m_TimeProgressText->SetText("");
        // Must come before UpdateResetTime, which reads both ends of the window and the point name
        // set here.
        RestartResetWindow();
        mHasResetTimePointText = GlobalData::GetPointNameText(mHasResetTimeForPoint, false);
        UpdateResetTime();
    }
    // Picks one of three ways to show the amount: beside the advert, as a multiplier when more
    // than one charge can be bought at once, or as a single amount. The last two share the normal
    // root and are switched by alpha.
    if (with_ad) {
        m_AdReward->Setup(mSPConfig->ad_idn, mEnabledAdType, Bind(this, &POPUP_PurchaseSP::OnAdViewCallback), {},
                          Bind(this, &POPUP_PurchaseSP::OnPreCheckAD), {});
        m_MultiplyAdIcon->SetupPointIcon(ePOINT_TYPE::SP);
    } else if (mMultiplyMax > 1) {
        m_MultiplyXRoot->SetAlpha(1);
        m_MultiplyOneRoot->SetAlpha(0);
    } else {
        m_MultiplyXRoot->SetAlpha(0);
        m_MultiplyOneIcon->SetupPointIcon(ePOINT_TYPE::SP);
        m_MultiplyOneRoot->SetAlpha(1);
    }
}

// Notes which currencies the menu shows before replacing them, so that Close can put them back.
void POPUP_PurchaseSP::Begin() {
    GameMenu& menu = GameMenu::Current();
    const auto& prices = mSPConfig ? OrEmpty(mSPConfig->charge_price_list) : List<Shared<CS_PointChargePriceData>>();
    if (mMultiCharge) {
        mPrevPointType01 = {menu.GetCurrentPointType(0), menu.GetCurrentPointType(1)};
        // With several options, slot 0 shows stamina and slot 1 the currency of the second option.
        // A slot that already shows the right one is left alone.
        if (mPrevPointType01[0] != ePOINT_TYPE::SP) menu.SetPointShow(0, ePOINT_TYPE::SP, true);
        if (const auto second = prices.AtOr(1); second && mPrevPointType01[1] != second->point_type)
            menu.SetPointShow(1, second->point_type, true);
    } else {
        mPrevPointType01[0] = menu.GetCurrentPointType(0);
        // With a single option, stamina replaces slot 0 only if no slot shows it yet. Slot 1 is
        // neither noted nor changed.
        if (!menu.HasCurrentPointType(ePOINT_TYPE::SP)) menu.SetPointShow(0, ePOINT_TYPE::SP, true);
    }
    FxParticleCamera::Instance().PlayEffectEmitterStaticName(EFFECT_ID, "Idle", "Idle", kEffectScale, false,
                                                             m_StaminaPotParent, true);
    // Prices that are due are requested again and not drawn from the old config; OnConfigRefreshed
    // calls UpdateCount in their place.
    if (ChargePrices::IsDue(mSPConfig)) {
        ChargePrices::RequestAnew(ePOINT_TYPE::SP, Bind(this, &POPUP_PurchaseSP::OnConfigRefreshed));
        return;
    }
    UpdateCount();
}

void POPUP_PurchaseSP::OnConfigRefreshed() {
    // Fetches the config again, as mSPConfig still holds the one that was found due.
    mSPConfig = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::SP);
    UpdateCount();
}

// Prices

void POPUP_PurchaseSP::RestartResetWindow() {
    mHasResetTime = true;
    mHasPrevResetTime = Now().Date();
    mHasNextResetTime = mHasPrevResetTime + TimeSpan::FromDays(1);
}

// Redraws everything that depends on the multiplier, the day count or the config. Call it after a
// change to any of them.
void POPUP_PurchaseSP::UpdateCount() {
    if (mSPConfig) {
        ChargePrices::Fill(
            *mSPConfig, mMultiCharge, m_MultiCharge, m_SingleCharge,
            [this](const CS_PointChargePriceData& entry, ChargeObject& charge) { SetupCharge(entry, charge); });
        // Renews the window on each redraw, which is also how the countdown goes on after
        // OnLateUpdate has ended the old day.
        if (OrEmpty(mSPConfig->charge_price_list).Exists([](const auto& entry) { return HasRisingPrices(*entry); }))
            RestartResetWindow();
    }
    const std::string times = Format("x{0}", mCurrMultiply);
    m_MultiplyXCount->SetText(times);
    // With a maximum of 1 these labels can hold the stamina amount written by SetupCharge, which
    // "x1" must not replace.
    if (mMultiplyMax >= 2) {
        m_MultiplyOneCount->SetText(times);
        m_MultiplayAdCount->SetText(times);
    }
}

void POPUP_PurchaseSP::SetupCharge(const CS_PointChargePriceData& entry, ChargeObject& charge) {
    std::string plus_text;
    // A flat price counts as the first purchase of the day, so it gets no plus text. A rising one
    // gets it from the second purchase on.
    const int day_count = HasRisingPrices(entry) ? DayCount(entry) : 1;
    if (HasRisingPrices(entry) && day_count > 1)
        plus_text = GlobalData::GetLocalizeText("POPUP_PurchaseSP_ChargePlusCount", day_count);
    // The price can be empty, which counts as not enough; the test must come before *price is
    // read.
    const std::optional<int> price = ChargePrices::TotalPrice(entry, mCurrMultiply, day_count);
    const bool enough =
        price && PlayerData::Instance().IsEnoughPoint(entry.point_type, *price, ePointMixDisableContents::PurchaseSP);
    ChargePrices::ShowPrice({charge.m_PriceIcon, charge.m_PriceIconBtn, charge.m_NeedPrice}, entry.point_type, price,
                            enough);
    // Set even when empty, so that a count from yesterday disappears after the day changes.
    if (charge.m_PricePlusCountText) charge.m_PricePlusCountText->SetText(plus_text);

    PlayerData& player = PlayerData::Instance();
    // With the flag, one charge is worth a full stamina bar and not the option's own amount: a
    // maximum of 120 at x3 shows 360. The multiplication stops at the limit of int and does not
    // wrap.
    const int per = player.HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::ChargeByFullStamina)
                        ? player.GetMaxPoint(ePOINT_TYPE::SP)
                        : entry.charge_count_per;
    const std::string amount = ToText(SaturatingMul(per, mCurrMultiply), "N0");
    // With flat prices each option shows its own amount. With a rising price the amount goes to
    // the shared labels, but only when the multiplier cannot exceed 1, since otherwise UpdateCount
    // writes the multiplier there.
    if (mHasResetTimeForPoint == ePOINT_TYPE::None) {
        charge.m_GetSPText->SetText(amount);
        charge.m_SPIcon->SetupPointIcon(ePOINT_TYPE::SP);
    } else if (mMultiplyMax <= 1) {
        m_MultiplyOneCount->SetText(amount);
        m_MultiplayAdCount->SetText(amount);
    }
    // Arranged last, once the texts and icons that take up the space are set.
    if (charge.m_PriceArrange) charge.m_PriceArrange->UpdateArrange(true);
    if (charge.m_SPArrange) charge.m_SPArrange->UpdateArrange(true);
}

void POPUP_PurchaseSP::UpdateResetTime() {
    const DateTime now = Now();
    m_TimeProgressText->SetText(GlobalData::GetLocalizeText("POPUP_PurchaseSP_ChargeResetProgressText",
                                                            mHasResetTimePointText,
                                                            HalvTime::Parser(mHasNextResetTime - now, false)));
    m_TimeProgress->SetValue(HalvTime::CalcRemainTimeValue(mHasPrevResetTime, mHasNextResetTime, true));
}

// Updates the countdown about once a second, in unscaled time, so that a changed time scale does
// not slow it. Nothing runs while no window is open.
void POPUP_PurchaseSP::OnLateUpdate() {
    if (!mHasResetTime) return;
    tmpSeconds += Time::UnscaledDelta();
    if (tmpSeconds < 1) return;
    tmpSeconds = 0;
    UpdateResetTime();
    // The window is closed before the redraw. If a price still rises, UpdateCount opens the window
    // of the new day; if none does, the countdown stops.
    if (Now() > mHasNextResetTime) {
        mHasResetTime = false;
        UpdateCount();
    }
}

// Buttons

void POPUP_PurchaseSP::OnDecreaseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The multiplier does not go below 1, so a charge is never bought zero times.
    if (mCurrMultiply > 1) --mCurrMultiply;
    UpdateCount();
}

void POPUP_PurchaseSP::OnIncreaseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Stops at the config's maximum: with 5, a click at x5 leaves it at x5 and only redraws.
    if (mSPConfig && mCurrMultiply < mMultiplyMax) ++mCurrMultiply;
    UpdateCount();
}

void POPUP_PurchaseSP::OnHelpTooltipClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().ShowHelpTooltip(GlobalData::GetLocalizeText("POPUP_PurchaseSP_HelpTooltip"));
}

// Answers only when a charge is worth a full bar, and names the same amount that SetupCharge works
// out in that case.
void POPUP_PurchaseSP::OnSPIconClicked() {
    PlayerData& player = PlayerData::Instance();
    if (!player.HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::ChargeByFullStamina)) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    AlarmManager::Instance().Show("POPUP_PurchaseSP_ChargeSPOneAlarm",
                                  SaturatingMul(player.GetMaxPoint(ePOINT_TYPE::SP), mCurrMultiply));
}

void POPUP_PurchaseSP::OnPurchaseSP(int index) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Until the reply the popup shows the price of the purchase before it, which rises with each: another one would
    // be charged what it does not show.
    if (!mSPConfig || NetworkHandler::Instance().IsAwaited_G2C<G2C_SPChargeByGemAck>()) return;
    // The index is the option's place in the price list; one past its end gives no entry and the
    // click ends there.
    const Shared<CS_PointChargePriceData> entry = OrEmpty(mSPConfig->charge_price_list).AtOr(index);
    if (!entry) return;
    // Worked out from the same inputs as the price in SetupCharge: the option, the multiplier and
    // the day count.
    const std::optional<int> total =
        ChargePrices::TotalPrice(*entry, mCurrMultiply, HasRisingPrices(*entry) ? DayCount(*entry) : 1);

    const Shared<PopupMessageProperty> request = POPUP_Message::CreatePropertyCancelOk();
    request->m_Message = GlobalData::GetLocalizeText("POPUP_PurchaseSP_Confirm");
    POPUP_Message::OpenPopupProperty(
        request, Bind(this, [this, entry, total](int button) {
            if (button != kYes) return;
            // The request is sent from the callback of the payment check, so a check that does not
            // pass sends nothing. It names the currency and the multiplier but not the price.
            ChargePrices::CheckAndPay(*entry, total, ePointMixDisableContents::PurchaseSP, Bind(this, [this, entry] {
                C2G_SPChargeByGem purchase;
                purchase.price_type = entry->point_type;
                purchase.multiply = mCurrMultiply;
                // Input is not released when the reply arrives: RecoveryStaminaEffect has to
                // unlock it at its end.
                Network::Instance().Ask(purchase, Bind(this, &POPUP_PurchaseSP::G2C_SPChargeByGemAckHandler),
                                        eAskLock::UntilHandlerUnlocks);
            }));
        }));
}

// The reply carries no result: every one is a purchase. Input stays locked until the stamina has arrived.
void POPUP_PurchaseSP::G2C_SPChargeByGemAckHandler(const G2C_SPChargeByGemAck& packet) {
    SoundManager::Instance().PlayOneShot(eSound::UI_UseSPPot);
    SetHasInteraction();
    // The routine goes on after this handler returns, so it gets its own shared copy of the packet
    // and not the reference.
    StartRoutine(RecoveryStaminaEffect(MakeShared<G2C_SPChargeByGemAck>(packet)));
    UpdateCount();
}

// Holds back the new stamina until the effect has played, then applies it and redraws.
Routine POPUP_PurchaseSP::RecoveryStaminaEffect(Shared<G2C_SPChargeByGemAck> reply) {
    // Matched by UnlockInput below. A return added between the two would leave the popup without
    // input.
    GameMain::LockInput(false, false);
    const float length = FxParticleCamera::Instance().PlayEffectEmitterClone(EFFECT_ID, "Act", kEffectScale, false,
                                                                             m_StaminaPotParent, true);
    // Waits for the length that the effect reported, so a longer or shorter effect needs no change
    // here.
    co_await WaitSeconds(length);
    AlarmManager::Instance().Show("POPUP_PurchaseSP_ChargeSuccessAlarm");
    PlayerData& player = PlayerData::Instance();
    player.ApplyReward(reply->apply_reward_data);
    // Comes after the rewards, so the stamina and its last charge time end at the values the reply
    // gives.
    player.UpdatePoint(ePOINT_TYPE::SP, reply->update_sp, reply->sp_last_charge_time);
    GameMain::UnlockInput();
    UpdateCount();
}

// The advert

void POPUP_PurchaseSP::OnClickedAd() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    m_AdReward->OnAdClicked();
}

// Counts as an interaction only when the view succeeded and also gave its reward.
void POPUP_PurchaseSP::OnAdViewCallback(bool success, bool rewarded) {
    if (success && rewarded) SetHasInteraction();
}

// True lets the advert go on. It is refused only for this popup's own advert, when the config asks
// for the check and stamina is full: 120 of 120 is refused, 119 is allowed. The alarm appears only
// if the caller wants it.
bool POPUP_PurchaseSP::OnPreCheckAD(int ad_idn, eAdType /*ad_type*/, bool show_alarm) {
    if (!mSPConfig || ad_idn != mSPConfig->ad_idn) return true;
    if (!HasAnyFlag(mSPConfig->charge_flags, ePointChargeFlag::AD_CheckMax)) return true;
    PlayerData& player = PlayerData::Instance();
    if (player.GetPoint(ePOINT_TYPE::SP) < player.GetMaxPoint(ePOINT_TYPE::SP)) return true;
    if (show_alarm) AlarmManager::Instance().Show("POPUP_PurchaseSP_AdViewCheckMaxAlarm");
    return false;
}

// Closing

void POPUP_PurchaseSP::Close() {
    // Stops the effect here but leaves it loaded; UnInit destroys it.
    FxParticleCamera::Instance().HaltEffect(EFFECT_ID);
    GameMenu& menu = GameMenu::Current();
    // Mirrors Begin: two slots were noted with several options, one otherwise. A slot noted as
    // None is not put back.
    if (mMultiCharge) {
        if (mPrevPointType01[0] != ePOINT_TYPE::None) menu.SetPointShow(0, mPrevPointType01[0], true);
        if (mPrevPointType01[1] != ePOINT_TYPE::None) menu.SetPointShow(1, mPrevPointType01[1], true);
    } else if (mPrevPointType01[0] != ePOINT_TYPE::None) {
        menu.SetPointShow(0, mPrevPointType01[0], true);
    }
    PopupBase::Close();
}

// Releases what Init and PostInit set up, the image, the effect and the sounds, before the base
// class is taken down.
void POPUP_PurchaseSP::UnInit() {
    m_Imageloader->UnSet();
    FxParticleCamera::Instance().DestroyEffect(EFFECT_ID);
    SoundManager::Instance().Unload<eSound>();
    PopupBase::UnInit();
}

}  // namespace zqd
