/*
 * Reveals drawn cards in timed steps and then offers the finish buttons. Init prepares one of two
 * layouts, a large card or a grid of sealed slots, and loads the effects for it. Begin starts the
 * coroutine that fits, SingleReveal or MultiReveal. In the grid, UpdateSeal checks whether the
 * seals are open and, when they are, leads to the bonus rewards. Effects loaded in Init are halted
 * in Close and destroyed in UnInit, so a new effect has to be added in all these places.
 */
#include "screens/shop/popup_gacha_shop_card_result.h"

#include "base/shared_list.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "screens/shop/gacha_results.h"
#include "screens/shop/ui_gacha_shop_card_reward.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_large.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_GachaShopCardResult) {
    ZQD_FIELDS(m_FrontEffectPanel, m_SingleGacha, m_PackageGacha, m_BigCardParent, m_SmallCardParent,
               m_BigCardMileageFrame, m_BigCardMileageText, m_SmallCardMileageFrame, m_SmallCardMileageText,
               m_SubTitleText, m_PackageGrid, m_ButtonsPanel, m_PackageAllOpenButton, m_FinishButtons,
               m_FinishButtonGrid, m_FinishContinueBtn, m_ContinueLabelTable, m_ContinueDiscountText);
    ZQD_HANDLERS(OnContinueClicked, OnAllOpenClicked);
}

namespace {

constexpr float kOpenAllFadeSeconds = 0.5f;

}  // namespace

// Packs the arguments into a request; the popup later reads them through mProp. Clearing
// m_RewardOnly makes a draw of several cards start with the pack opening.
void POPUP_GachaShopCardResult::OpenPopup(const Shared<CS_GachaShopGoods>& goods,
                                          List<Shared<CS_GachaProductReward>> products,
                                          const Shared<CS_RewardApplyData>& apply_data,
                                          List<Shared<CS_RewardData>> bonus, float continue_discount,
                                          eGachaShopFlag flags, delegatePopupCallback callback) {
    const auto request = MakeShared<GachaShopCardResultProperty>();
    request->m_GachaGoods = goods;
    request->m_GachaProductList = std::move(products);
    request->m_RewardApplyData = apply_data;
    request->m_BonusShowList = std::move(bonus);
    request->m_ContinueDiscount = continue_discount;
    request->m_RewardOnly = false;
    request->m_GachaFlags = flags;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// An empty id means that there is no effect to load. Others are loaded at the front panel's render
// queue, so that they draw at that panel's level.
void POPUP_GachaShopCardResult::LoadEffect(const std::string& id) {
    if (!id.empty()) FxParticleCamera::Instance().LoadEffectImmediate(id, m_FrontEffectPanel->StartingRenderQueue());
}

void POPUP_GachaShopCardResult::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    all_open_item_processing = false;
    SoundManager::Instance().Load<eSound>();
    const bool no_continue = HasAnyFlag(mProp->m_GachaFlags, eGachaShopFlag::DisableContinue);
    m_FinishContinueBtn->Object().SetActive(!no_continue);
    // Taken into a member because FillSlots below can add to it the products that found no slot.
    mBonusList = mProp->m_BonusShowList;
    const auto& products = mProp->m_GachaProductList;

    // IsSingleGacha is also true for an empty draw, so the list is tested before its first element
    // is read.
    if (IsSingleGacha() && !products.IsEmpty()) {
        const auto& product = products[0];
        m_SingleGacha->SetAlpha(1);
        m_PackageGacha->SetAlpha(0);
        const auto card = CardInfoManager::Instance().GetInfoByIntKey(product->reward_value);
        // Without apply data the card counts as newly gained and takes the large layout.
        const bool pieces = mProp->m_RewardApplyData && mProp->m_RewardApplyData->IsCardToPiece(product->reward_value);
        Ref<SceneObject> parent = m_BigCardParent;
        if (pieces) {
            parent = m_SmallCardParent;
            mSingleBackGroundEffectID = SINGLE_CARD_TO_PIECE_EFFECT_ID;
            // The text names the pieces the card became, taken from its table row, or 0 if the
            // card has no row.
            m_SubTitleText->SetText("POPUP_GachaShopResult_CardAlreadyHave", {card ? card->CPMake : 0});
        } else {
            // Picks the mileage text here and the mileage frame in SingleReveal. Both choices must
            // use this flag, or the text would be set in one frame and the other one shown.
            mIsSingleCardIsBig = true;
            mSingleBackGroundEffectID =
                GachaResults::NumberedEffect(NEW_SINGLE_CARD_EFFECT_ID, product->special_effect_value);
            m_SubTitleText->SetText("");
        }
        if (product->mileage_reward) {
            (mIsSingleCardIsBig ? m_BigCardMileageText : m_SmallCardMileageText)
                ->SetText("POPUP_GachaShopResult_GainMileage", {product->mileage_reward->reward_count});
        }
        // Both frames stay hidden until SingleReveal shows the one that belongs to the card's
        // size, and then just for a product with a mileage reward.
        m_BigCardMileageFrame->SetAlpha(0);
        m_SmallCardMileageFrame->SetAlpha(0);
        m_PackageAllOpenButton->SetAlpha(0);
        m_FinishButtons->SetAlpha(1);
        mCardLarge =
            GachaResults::ShowLargeCard(parent, card, Bind(this, &POPUP_GachaShopCardResult::OnGachaCardClicked));
        LoadEffect(mSingleBackGroundEffectID);
    } else {
        // There can be fewer slots than products. With 12 products and 10 slots, the loop below
        // fills slots 0 to 9 from the products of the same index, and the other two go to
        // mBonusList.
        mCardRewardList = GachaResults::FillSlots(m_PackageGrid, products.Count(), mBonusList, products);
        const List<bool> pieces = GachaResults::PiecesFlags(products, mProp->m_RewardApplyData);
        for (int i = 0; i < mCardRewardList.Count(); ++i) {
            const Ref<UIGachaShopCardReward> slot = Cast<UIGachaShopCardReward>(mCardRewardList[i]);
            slot->Init(this, products[i], pieces[i]);
            // Scaled to nothing, so the slots are not seen before MultiReveal brings them in.
            slot->Object().SetLocalScale({0, 0, 0});
        }
        m_SingleGacha->SetAlpha(0);
        m_PackageGacha->SetAlpha(1);
        m_PackageAllOpenButton->SetAlpha(0);
        m_FinishButtons->SetAlpha(0);
        if (!mProp->m_RewardOnly) {
            // The default pack effect gives way to the goods' own, if they name one. For a
            // reward-only request the id stays empty, which is why later uses test for that.
            mPackOpenEffect = PACKAGE_CARD_PACK_OPEN;
            if (mProp->m_GachaGoods && !mProp->m_GachaGoods->pack_open_effect.empty())
                mPackOpenEffect = mProp->m_GachaGoods->pack_open_effect;
            LoadEffect(mPackOpenEffect);
        }
        mBackEffectID = PACKAGE_CARD_GOOD_EFFET_ID;
        LoadEffect(PACKAGE_CARD_GOOD_EFFET_ID);
        if (HasAnyFlag(mProp->m_GachaFlags, eGachaShopFlag::UseBackEffectNew)) {
            // BackEffectID() hands this choice out. The plain effect above stays loaded as well.
            mBackEffectID = PACKAGE_CARD_GOOD_BACK_EFFET_ID;
            LoadEffect(PACKAGE_CARD_GOOD_BACK_EFFET_ID);
        }
        LoadEffect(TURN_CARD_EFFECT_ID);
    }
    if (!no_continue) {
        GachaResults::SetupContinueDiscount(m_ContinueLabelTable, m_ContinueDiscountText,
                                            "POPUP_GachaShopResult_ContinueDiscount", mProp->m_ContinueDiscount);
    }
    // Hides the buttons until a reveal raises the panel to 1. HandleBackKeyClicked reads this
    // alpha to tell whether the reveal is still running.
    m_ButtonsPanel->SetAlpha(0);
}

// Repeats the choices that Init made when loading. Keep the two in step, or an effect will miss
// its render queue update in Begin.
List<std::string> POPUP_GachaShopCardResult::LoadedEffects() const {
    if (IsSingleGacha()) return {mSingleBackGroundEffectID};
    List<std::string> effects = {mPackOpenEffect, PACKAGE_CARD_GOOD_EFFET_ID, TURN_CARD_EFFECT_ID};
    if (HasAnyFlag(mProp->m_GachaFlags, eGachaShopFlag::UseBackEffectNew)) effects.Add(PACKAGE_CARD_GOOD_BACK_EFFET_ID);
    return effects;
}

void POPUP_GachaShopCardResult::Begin() {
    PopupBase::Begin();
    // The panel's render queue may have changed since Init loaded the effects, so it is applied
    // again before anything plays.
    for (const std::string& effect : LoadedEffects()) {
        if (!effect.empty()) FxParticleCamera::UpdateRenderQueue(effect, m_FrontEffectPanel->StartingRenderQueue());
    }
    StartRoutine(IsSingleGacha() ? SingleReveal() : MultiReveal());
}

Routine POPUP_GachaShopCardResult::SingleReveal() {
    // Play returns the length of the emitter, which is waited out so that Finish starts when Act
    // is over.
    co_await WaitSeconds(GachaResults::Play(mSingleBackGroundEffectID, "Act"));
    GachaResults::Play(mSingleBackGroundEffectID, "Finish");
    m_ButtonsPanel->SetAlpha(1);
    // The product is tested for null because a draw may be empty.
    const auto& product = mProp->m_GachaProductList.AtOr(0);
    if (product && product->mileage_reward) {
        (mIsSingleCardIsBig ? m_BigCardMileageFrame : m_SmallCardMileageFrame)->SetAlpha(1);
    }
    ShowBonusRewards();
}

Routine POPUP_GachaShopCardResult::MultiReveal() {
    // The order matters: the pack opens, the slots land, and only then do the seals take touches,
    // so no card can be opened in flight.
    if (!mProp->m_RewardOnly) co_await WaitSeconds(GachaResults::Play(mPackOpenEffect, "Act"));
    co_await GachaResults::AppearTogether(mCardRewardList);
    for (const auto& slot : mCardRewardList) {
        slot->SetSealClickEnable(true);
        slot->PlaySealBackEffect();
    }
    m_ButtonsPanel->SetAlpha(1);
    m_PackageAllOpenButton->SetAlpha(0);
    // Fades the button in from 0 to 1 over half a second.
    TweenAlpha::Begin(&m_PackageAllOpenButton->Object(), kOpenAllFadeSeconds, 1.0f);
    // A draw of more products than slots, or none, is complete as soon as it has landed.
    if (GachaResults::AllOpen(mCardRewardList)) UpdateSeal();
}

void POPUP_GachaShopCardResult::UpdateSeal() {
    // ShowSealState switches between the open-all button and the finish buttons, and its true
    // result lets the bonus rewards follow.
    if (GachaResults::ShowSealState(mCardRewardList, m_PackageAllOpenButton, m_FinishButtons)) ShowBonusRewards();
}

void POPUP_GachaShopCardResult::OnAllOpenClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // A second press while the cards are still being opened would start a second coroutine over
    // the same slots. The button sound plays even then.
    if (all_open_item_processing) return;
    StartRoutine(AllOpen());
}

Routine POPUP_GachaShopCardResult::AllOpen() {
    all_open_item_processing = true;
    co_await GachaResults::OpenAll(mCardRewardList, ALL_OPEN_TIME_DEALAY);
    // The seals are checked once, after the last card, and the guard is released after that.
    UpdateSeal();
    all_open_item_processing = false;
}

void POPUP_GachaShopCardResult::ShowBonusRewards() {
    // The flag goes along to record that the bonus was shown; UpdateSeal can get here more than
    // once.
    GachaResults::ShowBonusRewards(*this, mTmpShowBonusRewardsCalled, mBonusList, mProp->m_RewardApplyData);
}

void POPUP_GachaShopCardResult::OnContinueClicked() {
    GachaResults::Continue(*this, mProp->m_GachaFlags);
}

void POPUP_GachaShopCardResult::OnGachaCardClicked(Ref<UIBase> card) {
    GachaResults::OpenCardDetail(card);
}

void POPUP_GachaShopCardResult::HandleBackKeyClicked() {
    // Both must be visible. In a draw of several cards the panel is up while the seals are closed,
    // but the finish buttons are still at 0, so the back key does nothing until the cards are
    // open.
    if (m_ButtonsPanel->Alpha() > 0 && m_FinishButtons->Alpha() > 0) Close();
}

void POPUP_GachaShopCardResult::Close() {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    if (IsSingleGacha()) {
        if (!mSingleBackGroundEffectID.empty()) fx.HaltEffect(mSingleBackGroundEffectID);
    } else {
        if (!mPackOpenEffect.empty()) fx.HaltEffect(mPackOpenEffect);
        fx.HaltEffect(PACKAGE_CARD_GOOD_EFFET_ID);
        fx.HaltEffect(PACKAGE_CARD_GOOD_BACK_EFFET_ID);
    }
    // Turned on by hand, because AutoEnableCollectionNotificaiton returns false for this popup.
    AlarmManager::Instance().SetEnabledCollectionNotification(true);
    PopupBase::Close();
}

void POPUP_GachaShopCardResult::UnInit() {
    PopupBase::UnInit();
    // Stopped before the slots and the large card are released, since a waiting coroutine would
    // use them when it resumes.
    StopAllRoutines();
    for (const auto& slot : mCardRewardList) slot->UnInit();
    SoundManager::Instance().Unload<eSound>();
    mCardLarge.Reset();
    FxParticleCamera& fx = FxParticleCamera::Instance();
    // Covers the ids of both layouts, so UnInit need not know which one Init took. Ids that were
    // never chosen are empty and are skipped.
    for (const std::string& effect :
         {mSingleBackGroundEffectID, mPackOpenEffect, std::string(PACKAGE_CARD_GOOD_EFFET_ID),
          std::string(PACKAGE_CARD_GOOD_BACK_EFFET_ID), std::string(TURN_CARD_EFFECT_ID)}) {
        if (!effect.empty()) fx.DestroyEffect(effect);
    }
}

}  // namespace zqd
