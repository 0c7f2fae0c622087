/*
 * Runs the result popup for draws that hold items, from packing the request to tearing down its
 * effects. OpenPopup fills a property object, Init builds the hidden layout and loads effects from
 * it, and Begin starts one of two coroutines: SingleReveal for one reward, BoxReveal for a grid of
 * sealed slots. In the box path UpdateSeal decides when the finish buttons replace the open-all
 * button, and the bonus rewards follow from there. Close halts the effects and UnInit destroys
 * them, so the two belong to different stages. Steps common to draw results are left to
 * GachaResults.
 */
#include "screens/shop/popup_gacha_shop_item_result.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "screens/shop/gacha_results.h"
#include "screens/shop/ui_gacha_shop_item_reward.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_GachaShopItemResult) {
    ZQD_FIELDS(m_BackGroundEffectPanel, m_FrontEffectPanel, m_SingeGachaGroup, m_SingleGachaTween, m_ItemText,
               m_OneItemRewardListItem, m_PackageGachaGroup, m_PackageGrid, m_PackageAllOpenButton, m_FinishButtons,
               m_FinishButtonGrid, m_FinishContinueBtn, m_ContinueLabelTable, m_ContinueDiscountText);
    ZQD_HANDLERS(OnContinueClicked, OnAllOpenClicked);
}

namespace {

constexpr float kOpenAllFadeSeconds = 0.5f;

}  // namespace

void POPUP_GachaShopItemResult::OpenPopup(List<Shared<CS_GachaProductReward>> products,
                                          const Shared<CS_RewardApplyData>& apply_data,
                                          List<Shared<CS_RewardData>> bonus, float continue_discount,
                                          eGachaShopFlag flags, delegatePopupCallback callback) {
    // Everything the popup needs later travels in this object; Init and the handlers read it back
    // through mProp, so a new argument needs a field there as well.
    const auto request = MakeShared<GachaShopItemResultProperty>();
    request->m_GachaProductList = std::move(products);
    request->m_RewardApplyData = apply_data;
    request->m_BonusShowList = std::move(bonus);
    request->m_ContinueDiscount = continue_discount;
    request->m_GachaFlags = flags;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

List<int> POPUP_GachaShopItemResult::PiecesCounts(const List<Shared<CS_GachaProductReward>>& products,
                                                  const Shared<CS_RewardApplyData>& apply_data) {
    // The result runs parallel to products: entry i is the piece count for product i, and 0 means
    // it shows as itself. With flags false, true and a CPMake of 10 on the second card, the list
    // is 0, 10.
    const List<bool> pieces = GachaResults::PiecesFlags(products, apply_data);
    List<int> counts;
    for (int i = 0; i < products.Count(); ++i) {
        // The table lookup happens only for flagged entries, because reward_value is a card key
        // just for those. A key without a table entry gives null and falls back to 0 below.
        const auto card = pieces[i] ? CardInfoManager::Instance().GetInfoByIntKey(products[i]->reward_value) : nullptr;
        counts.Add(card ? card->CPMake : 0);
    }
    return counts;
}

void POPUP_GachaShopItemResult::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mBonusList = mProp->m_BonusShowList;
    // Alpha hides the button while its object stays active, which lets BoxReveal fade it in later
    // with TweenAlpha.
    m_PackageAllOpenButton->SetAlpha(0);
    const bool no_continue = HasAnyFlag(mProp->m_GachaFlags, eGachaShopFlag::DisableContinue);
    m_FinishContinueBtn->Object().SetActive(!no_continue);
    m_FinishButtons->SetAlpha(0);
    const auto& products = mProp->m_GachaProductList;
    const List<int> pieces = PiecesCounts(products, mProp->m_RewardApplyData);
    FxParticleCamera& fx = FxParticleCamera::Instance();
    // Effects are placed by the panel's render queue as it stands now; Begin reads the queue again
    // and passes the newer value on.
    const int front = m_FrontEffectPanel->StartingRenderQueue();
    if (IsSingleGacha() && !products.IsEmpty()) {
        // Only a card that this draw turned into pieces shows as pieces.
        const auto& product = products[0];
        // The reward type is tested first because reward_value is a card number only for cards.
        // Without apply data the answer is false, so the slot gets 0 even when PiecesCounts found
        // a number.
        const bool turned = GachaResults::IsCard(product->reward_type) && mProp->m_RewardApplyData &&
                            mProp->m_RewardApplyData->IsCardToPiece(product->reward_value);
        m_OneItemRewardListItem->Init(this, product, turned ? pieces[0] : 0);
        m_ItemText->SetText(GlobalData::GetRewardText(product, false));
        m_SingeGachaGroup->SetAlpha(0);
        m_PackageGachaGroup->SetAlpha(0);
        fx.LoadEffectImmediate(SINGLE_GACHA_EFFECT_ID, front);
        // The one slot opens at once, turning over as a slot of a box does.
        fx.LoadEffectImmediate(SLOT_CLICKED_EFFECT_ID, front);
        fx.LoadEffectImmediate(GOOD_EQUIPMENT_EFFECT_ID, front);
    } else {
        m_SingeGachaGroup->SetAlpha(0);
        m_PackageGachaGroup->SetAlpha(1);
        // Slot i must match products[i] and pieces[i], since the loop below indexes all three
        // alike. The list is kept as sealed rewards, so each slot is cast to the item type before
        // its Init.
        mItemRewardList = GachaResults::FillSlots(m_PackageGrid, products.Count(), mBonusList, products);
        for (int i = 0; i < mItemRewardList.Count(); ++i) {
            const Ref<UIGachaShopItemReward> slot = Cast<UIGachaShopItemReward>(mItemRewardList[i]);
            slot->Init(this, products[i], pieces[i]);
            // Scale zero keeps the slots out of sight while the box opens; they come in later
            // through AppearOneByOne.
            slot->m_Tween->Object().SetLocalScale({0, 0, 0});
        }
        fx.LoadEffectImmediate(PACKAGE_GACHA_EFFECT_ID, m_BackGroundEffectPanel->StartingRenderQueue());
        fx.LoadEffectImmediate(SLOT_CLICKED_EFFECT_ID, front);
        fx.LoadEffectImmediate(GOOD_EQUIPMENT_EFFECT_ID, front);
        if (HasAnyFlag(mProp->m_GachaFlags, eGachaShopFlag::UseBackEffectNew)) {
            // A non-empty mBackEffectID also tells Begin that the back effect was loaded and needs
            // its render queue updated.
            mBackEffectID = GOOD_EQUIPMENT_BACK_EFFECT_ID;
            fx.LoadEffectImmediate(GOOD_EQUIPMENT_BACK_EFFECT_ID, front);
        }
    }
    SoundManager::Instance().Load<eSound>();
    // Without a continue button there is no label to fill, so the discount setup is skipped.
    if (!no_continue) {
        GachaResults::SetupContinueDiscount(m_ContinueLabelTable, m_ContinueDiscountText,
                                            "POPUP_GachaResult_ContinueDiscount", mProp->m_ContinueDiscount);
    }
}

void POPUP_GachaShopItemResult::Begin() {
    PopupBase::Begin();
    const int front = m_FrontEffectPanel->StartingRenderQueue();
    if (IsSingleGacha()) {
        FxParticleCamera::UpdateRenderQueue(SINGLE_GACHA_EFFECT_ID, front);
        FxParticleCamera::UpdateRenderQueue(SLOT_CLICKED_EFFECT_ID, front);
        FxParticleCamera::UpdateRenderQueue(GOOD_EQUIPMENT_EFFECT_ID, front);
        m_SingeGachaGroup->SetAlpha(1);
        // A single reward is never offered for opening by touch: its seal is taken off here,
        // before the coroutine starts.
        m_OneItemRewardListItem->SetSeal(false, true);
        StartRoutine(SingleReveal());
        return;
    }
    FxParticleCamera::UpdateRenderQueue(PACKAGE_GACHA_EFFECT_ID, m_BackGroundEffectPanel->StartingRenderQueue());
    FxParticleCamera::UpdateRenderQueue(SLOT_CLICKED_EFFECT_ID, front);
    FxParticleCamera::UpdateRenderQueue(GOOD_EQUIPMENT_EFFECT_ID, front);
    if (!mBackEffectID.empty()) FxParticleCamera::UpdateRenderQueue(mBackEffectID, front);
    StartRoutine(BoxReveal());
}

Routine POPUP_GachaShopItemResult::SingleReveal() {
    // The finish buttons appear when the Open tween ends. If Play reports false, the line below
    // shows them at once, so the player isn't left without a way out.
    if (!m_SingleGachaTween->Play("Open", Bind(this, [this] { m_FinishButtons->SetAlpha(1); }))) {
        m_FinishButtons->SetAlpha(1);
    }
    // Play returns the length of the clip, and waiting that long lets Act end before Finish takes
    // over. The bonus rewards come after both calls.
    co_await WaitSeconds(GachaResults::Play(SINGLE_GACHA_EFFECT_ID, "Act"));
    GachaResults::Play(SINGLE_GACHA_EFFECT_ID, "Finish");
    ShowBonusRewards();
}

Routine POPUP_GachaShopItemResult::BoxReveal() {
    co_await WaitSeconds(GachaResults::Play(PACKAGE_GACHA_EFFECT_ID, "Act"));
    GachaResults::Play(PACKAGE_GACHA_EFFECT_ID, "Finish");
    co_await GachaResults::AppearOneByOne(mItemRewardList, EnumName(eSound::UI_ItemDrop));
    // Touch is enabled only after every slot has dropped in, so no seal can be opened while others
    // are still arriving.
    for (const auto& slot : mItemRewardList) {
        slot->SetSealClickEnable(true);
        slot->PlaySealBackEffect();
    }
    TweenAlpha::Begin(&m_PackageAllOpenButton->Object(), kOpenAllFadeSeconds, 1.0f);
    // If nothing is left sealed at this point, no touch will come to trigger UpdateSeal, so it is
    // called here to bring up the finish buttons.
    if (GachaResults::AllOpen(mItemRewardList)) UpdateSeal();
}

void POPUP_GachaShopItemResult::UpdateSeal() {
    // Can be reached several times in one draw: after the drop and at the end of each open-all
    // pass. The bonus step therefore takes mTmpShowBonusRewardsCalled along, which SingleReveal's
    // path shares.
    if (GachaResults::ShowSealState(mItemRewardList, m_PackageAllOpenButton, m_FinishButtons)) ShowBonusRewards();
}

// A second press starts a second pass beside the first; each slot still opens once.
void POPUP_GachaShopItemResult::OnAllOpenClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    StartRoutine(AllOpen());
}

Routine POPUP_GachaShopItemResult::AllOpen() {
    // UpdateSeal has to wait for the whole pass, since it judges the state of all slots together.
    co_await GachaResults::OpenAll(mItemRewardList, ALL_OPEN_TIME_DEALAY);
    UpdateSeal();
}

void POPUP_GachaShopItemResult::ShowBonusRewards() {
    GachaResults::ShowBonusRewards(*this, mTmpShowBonusRewardsCalled, mBonusList, mProp->m_RewardApplyData);
}

void POPUP_GachaShopItemResult::OnContinueClicked() {
    GachaResults::Continue(*this, mProp->m_GachaFlags);
}

void POPUP_GachaShopItemResult::HandleBackKeyClicked() {
    // The back key does nothing until the finish buttons are visible, so it can't cut a reveal
    // short. Any alpha above 0 is enough.
    if (m_FinishButtons->Alpha() > 0) Close();
}

// Halts only the effects of the current mode and then lets the base close. Their destruction waits
// for UnInit.
void POPUP_GachaShopItemResult::Close() {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    if (IsSingleGacha()) {
        fx.HaltEffect(SINGLE_GACHA_EFFECT_ID);
        fx.HaltEffect(GOOD_EQUIPMENT_EFFECT_ID);
    } else {
        fx.HaltEffect(PACKAGE_GACHA_EFFECT_ID);
        fx.HaltEffect(GOOD_EQUIPMENT_EFFECT_ID);
        fx.HaltEffect(GOOD_EQUIPMENT_BACK_EFFECT_ID);
    }
    PopupBase::Close();
}

void POPUP_GachaShopItemResult::UnInit() {
    PopupBase::UnInit();
    // The single slot and the grid slots are both released, whichever mode was shown; in single
    // mode the grid list is empty and the loop does nothing.
    m_OneItemRewardListItem->UnInit();
    for (const auto& slot : mItemRewardList) slot->UnInit();
    mItemRewardList.Clear();
    // Pairs with the Load of the same enum in Init.
    SoundManager::Instance().Unload<eSound>();
    FxParticleCamera& fx = FxParticleCamera::Instance();
    // The list covers both modes, though one Init loads only part of it. An effect newly loaded in
    // Init needs an entry here too.
    for (const char* effect : {SINGLE_GACHA_EFFECT_ID, PACKAGE_GACHA_EFFECT_ID, GOOD_EQUIPMENT_EFFECT_ID,
                               GOOD_EQUIPMENT_BACK_EFFECT_ID, SLOT_CLICKED_EFFECT_ID}) {
        fx.DestroyEffect(effect);
    }
}

}  // namespace zqd
