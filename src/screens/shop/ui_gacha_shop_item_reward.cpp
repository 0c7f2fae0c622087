/*
 * Shows a drawn item under a seal that fades away when opened, and can cross-fade a card into the
 * pieces it became. Init fills the list item, takes a card piece from the pool if needed and seals
 * the widget last. A tap goes through SetSeal to Release, which starts ReleaseRoutine once, and
 * then the popup is told. ChangeCardToPiece is a separate step that ReleaseRoutine does not call.
 */
#include "screens/shop/ui_gacha_shop_item_reward.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/shop.h"
#include "screens/shop/gacha_results.h"
#include "screens/shop/popup_gacha_shop_item_result.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIGachaShopItemReward) {
    ZQD_FIELDS(m_RewardListItem, m_CardPieceChanged);
    // A template may leave the seal out, hence the null checks on it below.
    ZQD_OPTIONAL_FIELDS(m_SealFrameIcon);
    ZQD_HANDLERS(OnSealClicked, ChangeCardToPiece);
}

namespace {

constexpr float kSealFadeSeconds = 0.3f;
constexpr float kPieceFadeSeconds = 0.5f;

}  // namespace

void UIGachaShopItemReward::Init(const Ref<POPUP_GachaShopItemResult>& popup,
                                 const Shared<CS_GachaProductReward>& reward, int card_piece_count) {
    mPOPUP_GachaShopItemResult = popup;
    mGachaProductData = reward;
    m_RewardListItem->Init(reward);
    m_RewardListItem->Setup(reward);
    m_CardPieceChanged->SetAlpha(0);
    // Pieces are taken just for a card with a positive piece count. They start invisible over the
    // list item, and ChangeCardToPiece fades them in.
    if (GachaResults::IsCard(reward->reward_type) && card_piece_count > 0) {
        mUICardPiece = PrefabManager::Instance().TakeUI<UI_CardPiece>(&Object());
        mUICardPiece->SetupCardPiece(reward->reward_value, card_piece_count);
        // Uses the list item's own depth offsets, so the pieces are layered as the item they
        // replace.
        mUICardPiece->AddWidgetsDepth(m_RewardListItem->m_AddWidgetDepth, m_RewardListItem->m_ForcedLabelDepth);
        mUICardPiece->ClickEnable(true, {});
        mUICardPiece->SetAlpha(0);
        m_CardPieceChanged->SetAlpha(1);
    }
    mSpecialFrameValue = reward->special_frame_value;
    if (m_SealFrameIcon) m_SealFrameIcon->SetupGachaShopItemIcon(mSpecialFrameValue);
    SetSeal(true, false);
}

// Without a seal icon a request to seal leaves the item open. Init passes `play` as false, so in
// that case no opening routine starts either.
void UIGachaShopItemReward::SetSeal(bool sealed, bool play) {
    const bool seal = sealed && m_SealFrameIcon;
    if (seal) {
        m_SealFrameIcon->SetAlpha(1);
    } else if (play) {
        Release(ReleaseRoutine());
    }
    mIsSeal = seal;
}

void UIGachaShopItemReward::OnSealClicked() {
    if (!mIsSealReleaseEnable || !mIsSeal) return;
    // Clears mIsSeal before UpdateSeal is called, so the popup can already count this item as
    // open.
    SetSeal(false, true);
    if (mPOPUP_GachaShopItemResult) mPOPUP_GachaShopItemResult->UpdateSeal();
}

void UIGachaShopItemReward::PlaySealBackEffect() {
    if (!mGachaProductData || !mGachaProductData->HasEventFlag(eGachaEventValueFlag::WithBackEffect)) return;
    // Both names are kept for ReleaseRoutine, which halts the glow with them.
    mBackEffectID = mPOPUP_GachaShopItemResult->BackEffectID();
    mBackEffectEmitterName = IdleEmitter(mGachaProductData->special_backeffect_value);
    if (mBackEffectEmitterName.empty() || mBackEffectID.empty()) return;
    FxParticleCamera::Instance().PlayEffectEmitterClone(mBackEffectID, mBackEffectEmitterName, 1, false,
                                                        &m_RewardListItem->Object());
}

Routine UIGachaShopItemReward::ReleaseRoutine() {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    if (m_SealFrameIcon) {
        fx.PlayEffectEmitterClone(POPUP_GachaShopItemResult::SLOT_CLICKED_EFFECT_ID,
                                  mSpecialFrameValue < 2 ? "Act_1" : "Act_2", 1, false, &m_RewardListItem->Object());
        TweenAlpha::Begin(&m_SealFrameIcon->Object(), kSealFadeSeconds, 0.0f);
        // Waits as long as the fade takes, so the glow behind stops once the seal is gone.
        co_await WaitSeconds(kSealFadeSeconds);
    }
    if (!mBackEffectEmitterName.empty()) fx.HaltEffect(mBackEffectID, mBackEffectEmitterName);
    const eREWARD_TYPE type = mGachaProductData->reward_type;
    const int effect = mGachaProductData->special_effect_value;
    // Of all reward types, just the two equipment types get the reveal effect, and not with a
    // value of 0.
    if ((type == eREWARD_TYPE::EquipmentGR || type == eREWARD_TYPE::EquipmentIDN) && effect != 0) {
        fx.PlayEffectEmitterClone(POPUP_GachaShopItemResult::GOOD_EQUIPMENT_EFFECT_ID, IdleEmitter(effect), 1, false,
                                  &m_RewardListItem->Object());
    }
    co_await NextFrame();
}

void UIGachaShopItemReward::ChangeCardToPiece() {
    // Does nothing for a reward that has no pieces, so it can be called on any item.
    if (!m_RewardListItem || !mUICardPiece) return;
    TweenAlpha::Begin(&m_RewardListItem->Object(), kPieceFadeSeconds, 0.0f);
    TweenAlpha::Begin(&mUICardPiece->Object(), kPieceFadeSeconds, 1.0f);
}

void UIGachaShopItemReward::UnInit() {
    // Comes before the product is cleared, because ReleaseRoutine reads it after the fade.
    StopAllRoutines();
    if (m_RewardListItem) m_RewardListItem->UnInit();
    mUICardPiece.Reset();
    mGachaProductData = nullptr;
}

}  // namespace zqd
