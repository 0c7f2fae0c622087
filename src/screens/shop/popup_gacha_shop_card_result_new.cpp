/*
 * Runs a card draw that waits for a touch, lets a skeleton figure cast while the view zooms, and
 * then reveals one large card or a grid of sealed slots. Init loads the figure, the voice and the
 * effects, and Begin plays the idle effect. A touch or a skip starts Casting, which removes the
 * figure and starts SingleReveal or MultiReveal. OnSkipClicked shares is_skip_clicked with
 * Casting, which tests it around its waits and so can be cut short.
 */
#include "screens/shop/popup_gacha_shop_card_result_new.h"

#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "qjlib/engine/qj_audio.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/engine/qjx_transform.h"
#include "screens/shop/gacha_results.h"
#include "screens/shop/ui_gacha_shop_card_reward.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_large.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_GachaShopCardResultNew) {
    ZQD_FIELDS(m_SkeletonEffectPanel, m_CardEffectPanel, m_SingleGacha, m_PackageGacha, m_BigCardParent,
               m_SmallCardParent, m_SubTitleText, m_PackageGrid, m_ScreenTouchText, m_PackageAllOpenButton,
               m_PackageAllOpenedButtons, m_FinishContinueBtn, m_SkipButton, m_TouchToStartTween, m_TouchFinger,
               m_BGImageLoader, m_BGData, m_BGRoot, m_SkeletonPanel, m_SkeletonModelRoot, m_ContinueLabelTable,
               m_ContinueDiscountText);
    ZQD_HANDLERS(OnOpenGachaClicked, OnSkipClicked, OnAllOpenClicked, OnContinueClicked);
}

namespace {

constexpr float kOpenAllFadeSeconds = 0.5f;
constexpr float kSpeakDelay = 0.5f;
constexpr float kZoomScale = 0.3f;
constexpr float kZoomShift = 100;

}  // namespace

void POPUP_GachaShopCardResultNew::OpenPopup(List<Shared<CS_GachaProductReward>> products,
                                             const Shared<CS_RewardApplyData>& apply_data,
                                             List<Shared<CS_RewardData>> bonus, float continue_discount,
                                             ePOINT_TYPE point_type, delegatePopupCallback callback) {
    const auto request = MakeShared<GachaShopCardResultNewProperty>();
    request->m_GachaProductList = std::move(products);
    request->m_RewardApplyData = apply_data;
    request->m_BonusShowList = std::move(bonus);
    request->m_ContinueDiscount = continue_discount;
    request->m_PointType = point_type;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// One product with the special event flag is enough to change the casting for the whole draw. An
// empty draw is not special.
bool POPUP_GachaShopCardResultNew::IsSpecialCardContained() const {
    return mProp->m_GachaProductList.Exists(
        [](const auto& product) { return product->HasEventFlag(eGachaEventValueFlag::HasSpecialEvent); });
}

// Without apply data a card counts as newly gained.
bool POPUP_GachaShopCardResultNew::IsCardToPiece(int card_idn) const {
    return mProp->m_RewardApplyData && mProp->m_RewardApplyData->IsCardToPiece(card_idn);
}

void POPUP_GachaShopCardResultNew::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mBonusList = mProp->m_BonusShowList;
    // The point type picks the voice and the figure as a pair. Other point types set neither, so
    // the code below tests both the names and the model before using them.
    if (mProp->m_PointType == ePOINT_TYPE::BlueGem) {
        mVoiceName = BLUE_GEM_VOICE_ID;
        mModelName = BLUE_GEM_SKELETON_MODEL_ID;
    } else if (mProp->m_PointType == ePOINT_TYPE::Gem) {
        mVoiceName = RED_GEM_VOICE_ID;
        mModelName = RED_GEM_SKELETON_MODEL_ID;
    }
    if (!mVoiceName.empty()) SoundManager::Instance().LoadVoice({mVoiceName});

    if (!m_BGData.empty()) {
        const Vector2 size = m_BGRoot->Size();
        // The image is loaded at the size of its root, with fractions cut off by the casts.
        m_BGImageLoader->SetupByResource(static_cast<int>(size.x), static_cast<int>(size.y), m_BGData, true, false);
        if (m_BGImageLoader->GetTexture()) {
            Vector3 position = m_BGImageLoader->Object().LocalPosition();
            // Puts the image half the root's height up: for a root 720 high, y becomes 360.
            // Without a texture the position is left alone.
            position.y = size.y / 2;
            m_BGImageLoader->Object().SetLocalPosition(position);
        }
    }
    if (!mModelName.empty()) mModel = PrefabManager::Instance().GetSkeleton(mModelName);
    if (mModel) {
        // Parented first, because the local position and scale set next are relative to the new
        // parent.
        QJX_Transform::SetUniformParent(mModel, m_SkeletonModelRoot);
        mModel->SetLocalPosition({});
        mModel->SetLocalScale({1, 1, 1});
        mAnimation = mModel->GetComponentInChildren<SkeletonAnimation>();
        // Must be matched by a removal before the figure goes: Casting does it when it releases
        // the figure, UnInit when Casting never got that far.
        if (mAnimation) mAnimation->on_event += Bind(this, &POPUP_GachaShopCardResultNew::HandleSkeletonEvent);
    }
    FxParticleCamera& fx = FxParticleCamera::Instance();
    fx.LoadEffectImmediate(CARD_WIZARD_EFFECT_ID, m_SkeletonEffectPanel->StartingRenderQueue());

    const auto& products = mProp->m_GachaProductList;
    const int card_queue = m_CardEffectPanel->StartingRenderQueue();
    // Just the effect is chosen here. The large card is made in SingleReveal, after the casting.
    if (IsSingleGacha() && !products.IsEmpty()) {
        const auto& product = products[0];
        mSingleBackGroundEffectID =
            IsCardToPiece(product->reward_value)
                ? std::string(SINGLE_CARD_TO_PIECE_EFFECT_ID)
                : GachaResults::NumberedEffect(NEW_SINGLE_CARD_EFFECT_ID, product->special_effect_value);
    } else {
        // Products that find no slot go to mBonusList, so the loop runs over the slots and not
        // over the products.
        mCardRewardList = GachaResults::FillSlots(m_PackageGrid, products.Count(), mBonusList, products);
        const List<bool> pieces = GachaResults::PiecesFlags(products, mProp->m_RewardApplyData);
        for (int i = 0; i < mCardRewardList.Count(); ++i) {
            const Ref<UIGachaShopCardRewardNew> slot = Cast<UIGachaShopCardRewardNew>(mCardRewardList[i]);
            slot->Init(this, products[i], pieces[i]);
            slot->Object().SetLocalScale({0, 0, 0});
        }
        fx.LoadEffectImmediate(PACKAGE_CARD_GOOD_EFFET_ID, card_queue);
        fx.LoadEffectImmediate(PACKAGE_TURN_CARD_EFFECT_ID, card_queue);
        // The grid reuses the single card's field for its opening effect, so that the one load
        // below serves both layouts.
        mSingleBackGroundEffectID = PACKAGE_CARD_OPEN_EFFECT_ID;
    }
    fx.LoadEffectImmediate(mSingleBackGroundEffectID, card_queue);

    // A tween without the opening animation goes straight to the idle one; otherwise the idle one
    // follows through the callback.
    if (m_TouchToStartTween->GetAnim("start_show")) {
        m_TouchToStartTween->Play("start_show", Bind(this, &POPUP_GachaShopCardResultNew::OnStartFinished));
    } else {
        OnStartFinished();
    }
    // A continue that the server has disabled is not offered.
    const bool no_continue = HasAnyFlag(mProp->m_GachaFlags, eGachaShopFlag::DisableContinue);
    m_FinishContinueBtn->Object().SetActive(!no_continue);
    GachaResults::SetupContinueDiscount(m_ContinueLabelTable, m_ContinueDiscountText,
                                        "POPUP_GachaShopResultNew_ContinueDiscount", mProp->m_ContinueDiscount);
    // These wait at 0 until Casting or a reveal raises them. Until the touch, the prompt set below
    // is what invites the player on.
    for (const auto& widget :
         {m_SingleGacha, m_PackageGacha, m_PackageAllOpenButton, m_PackageAllOpenedButtons, m_SkipButton}) {
        widget->SetAlpha(0);
    }
    m_ScreenTouchText->SetAlpha(1);
    finger_toggle = true;
    mFingerSeconds = 0;
}

void POPUP_GachaShopCardResultNew::OnStartFinished() {
    m_TouchToStartTween->Play("start_idle");
}

void POPUP_GachaShopCardResultNew::OnFingerPingPong() {
    // The exchange returns the old value while flipping the toggle. Init leaves it true, so the
    // first flip shows FINGER_SPRITE_2, the next FINGER_SPRITE_1, and so on.
    const bool was = std::exchange(finger_toggle, !finger_toggle);
    m_TouchFinger->SetSpriteName(was ? FINGER_SPRITE_2 : FINGER_SPRITE_1);
}

void POPUP_GachaShopCardResultNew::OnLateUpdate() {
    mFingerSeconds += Time::UnscaledDelta();
    // Subtracting instead of resetting keeps the remainder, so the rhythm does not drift. A frame
    // of 2.5 half cycles, counted from zero, flips twice and carries half a cycle over.
    // FINGER_HALF_CYCLE must be above zero, or the loop would not end.
    while (mFingerSeconds >= FINGER_HALF_CYCLE) {
        mFingerSeconds -= FINGER_HALF_CYCLE;
        OnFingerPingPong();
    }
}

void POPUP_GachaShopCardResultNew::Begin() {
    PopupBase::Begin();
    // This is the shared material, so the render queue changes for everything that uses it, not
    // for this figure alone.
    if (mAnimation) mAnimation->SharedMaterial()->SetRenderQueue(m_SkeletonPanel->StartingRenderQueue());
    FxParticleCamera::UpdateRenderQueue(CARD_WIZARD_EFFECT_ID, m_SkeletonEffectPanel->StartingRenderQueue());
    GachaResults::Play(CARD_WIZARD_EFFECT_ID, "Idle");
}

void POPUP_GachaShopCardResultNew::OnOpenGachaClicked() {
    // Once casting has begun, further touches on the screen do nothing, not even the sound.
    if (card_opened) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    StartRoutine(Casting());
}

void POPUP_GachaShopCardResultNew::OnSkipClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Set before Casting starts, so that a skip before the first touch passes over the whole
    // performance. If Casting is already running, it sees the flag at its next test and no second
    // coroutine is started.
    is_skip_clicked = true;
    if (!card_opened) StartRoutine(Casting());
}

void POPUP_GachaShopCardResultNew::HandleSkeletonEvent(std::string) {
    // The event's own text is not looked at. What counts is that it comes while the speaking
    // animation plays; events of the other animations are ignored.
    if (mAnimation && mAnimation->AnimationName() == SPECIAL_CARD_LIPS_SKELETON_ANIMATION_ID) special_card_1_end = true;
}

// The panel is scaled and also moved left and up by the shift, while the background is scaled in
// place.
void POPUP_GachaShopCardResultNew::SetZoom(float scale, float shift) {
    m_SkeletonPanel->Object().SetLocalScale({scale, scale, scale});
    m_BGImageLoader->Object().SetLocalScale({scale, scale, scale});
    m_SkeletonPanel->Object().SetLocalPosition({-shift, shift, 0});
}

Routine POPUP_GachaShopCardResultNew::Casting() {
    is_special_card = IsSpecialCardContained();
    // Set before the first wait, so that a touch or a skip during the casting cannot start it
    // again.
    card_opened = true;
    m_TouchToStartTween->StopAll();
    m_ScreenTouchText->SetAlpha(0);
    // Kept in a member because the same emitter name is needed to play the cast and later to halt
    // it.
    mCastingEmitter = is_special_card ? "Act_2" : "Act_1";
    m_SkipButton->SetAlpha(1);
    if (!is_skip_clicked) {
        // Without a figure nothing speaks, so nothing is waited for.
        if (is_special_card && mAnimation) {
            mAnimation->Play(SPECIAL_CARD_LIPS_SKELETON_ANIMATION_ID);
            // The lips move for half a second before the voice starts. A skip within that time
            // leaves the voice out.
            co_await WaitSeconds(kSpeakDelay);
            if (!mVoiceName.empty() && !is_skip_clicked) SoundManager::Instance().PlayVoice(mVoiceName);
            while (!special_card_1_end && !is_skip_clicked) co_await NextFrame();
        }
        // Tested again, since the skip may have come during the speech.
        if (!is_skip_clicked) {
            if (mAnimation) {
                mAnimation->Play(is_special_card ? SPECIAL_CARD_SKELETON_ANIMATION_ID
                                                 : NORMAL_CARD_SKELETON_ANIMATION_ID);
            }
            const float length = GachaResults::Play(CARD_WIZARD_EFFECT_ID, mCastingEmitter);
            // The zoom follows real time, whatever the game's speed.
            float elapsed = 0;
            while (elapsed < length && !is_skip_clicked) {
                // Scale and shift grow evenly with time. For a cast of 2 seconds, after 1 second
                // the scale is 1.15 and the shift 50; near the end they approach 1.3 and 100. A
                // length of 0 never enters the loop, so nothing is divided by zero.
                SetZoom(1 + elapsed * (kZoomScale / length), elapsed * (kZoomShift / length));
                co_await NextFrame();
                elapsed += Time::UnscaledDelta();
            }
        }
    }
    FxParticleCamera& fx = FxParticleCamera::Instance();
    // Both emitters are halted whether the cast ran out or was skipped, so neither plays on over
    // the cards.
    fx.HaltEffect(CARD_WIZARD_EFFECT_ID, "Idle");
    fx.HaltEffect(CARD_WIZARD_EFFECT_ID, mCastingEmitter);
    // One-shot sounds are cut off just for a skip; after a full cast they may ring out.
    if (is_skip_clicked) QJ_Audio::StopAllOneShotSound();
    if (mModel) {
        // The handler is taken off while the figure still exists. Clearing both references
        // afterwards tells UnInit that there is no handler left to remove.
        if (mAnimation) mAnimation->on_event -= Bind(this, &POPUP_GachaShopCardResultNew::HandleSkeletonEvent);
        PrefabManager::Instance().ReleaseSkeleton(mModelName);
        mModel = nullptr;
        mAnimation = nullptr;
    }
    m_SkipButton->SetAlpha(0);
    // Undoes the last SetZoom, which may have stopped at any point between the start and the full
    // zoom.
    m_SkeletonPanel->Object().SetLocalScale({1, 1, 1});
    m_SkeletonPanel->Object().SetLocalPosition({});
    m_BGImageLoader->Object().SetLocalScale({1, 1, 1});
    const bool single = IsSingleGacha();
    m_SingleGacha->SetAlpha(single ? 1.0f : 0.0f);
    m_PackageGacha->SetAlpha(single ? 0.0f : 1.0f);
    // The reveal runs as a coroutine of its own, and Casting ends here.
    StartRoutine(single ? SingleReveal() : MultiReveal());
}

Routine POPUP_GachaShopCardResultNew::SingleReveal() {
    // The product may be missing in an empty draw, and the card may have no table row; the lines
    // below allow for both, with 0 as the number of pieces.
    const auto product = mProp->m_GachaProductList.AtOr(0);
    const auto card = product ? CardInfoManager::Instance().GetInfoByIntKey(product->reward_value) : nullptr;
    Ref<SceneObject> parent = m_BigCardParent;
    if (product && IsCardToPiece(product->reward_value)) {
        parent = m_SmallCardParent;
        m_SubTitleText->SetText("POPUP_GachaShopResult_CardAlreadyHave", {card ? card->CPMake : 0});
    } else {
        m_SubTitleText->SetText("");
    }
    m_PackageAllOpenButton->SetAlpha(0);
    m_PackageAllOpenedButtons->SetAlpha(1);
    mCardLarge =
        GachaResults::ShowLargeCard(parent, card, Bind(this, &POPUP_GachaShopCardResultNew::OnGachaCardClicked));
    // Init loaded this effect before the casting, and the panel's render queue may have changed
    // since.
    FxParticleCamera::UpdateRenderQueue(mSingleBackGroundEffectID, m_CardEffectPanel->StartingRenderQueue());
    // The length returned by Play is waited out, so that Finish follows Act.
    co_await WaitSeconds(GachaResults::Play(mSingleBackGroundEffectID, "Act"));
    GachaResults::Play(mSingleBackGroundEffectID, "Finish");
    co_await NextFrame();
    ShowBonusRewards();
}

Routine POPUP_GachaShopCardResultNew::MultiReveal() {
    // Its length is not waited for, so the opening effect plays while the slots come in.
    GachaResults::Play(PACKAGE_CARD_OPEN_EFFECT_ID, "Act");
    co_await GachaResults::AppearTogether(mCardRewardList);
    const int queue = m_CardEffectPanel->StartingRenderQueue();
    FxParticleCamera::UpdateRenderQueue(PACKAGE_CARD_GOOD_EFFET_ID, queue);
    FxParticleCamera::UpdateRenderQueue(PACKAGE_TURN_CARD_EFFECT_ID, queue);
    // Enabled after the slots have landed, so that no seal can be opened on its way in.
    for (const auto& slot : mCardRewardList) slot->SetSealClickEnable(true);
    TweenAlpha::Begin(&m_PackageAllOpenButton->Object(), kOpenAllFadeSeconds, 1.0f);
    // If nothing is left to open, no touch will follow to call UpdateSeal, so the state is brought
    // up to date here.
    if (GachaResults::AllOpen(mCardRewardList)) UpdateSeal();
}

void POPUP_GachaShopCardResultNew::UpdateSeal() {
    // The bonus rewards wait until ShowSealState reports that the draw is complete.
    if (GachaResults::ShowSealState(mCardRewardList, m_PackageAllOpenButton, m_PackageAllOpenedButtons))
        ShowBonusRewards();
}

void POPUP_GachaShopCardResultNew::OnAllOpenClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Keeps a second press from running another opening over the same slots while the first one
    // waits between cards.
    if (all_open_item_processing) return;
    StartRoutine(AllOpen());
}

Routine POPUP_GachaShopCardResultNew::AllOpen() {
    all_open_item_processing = true;
    co_await GachaResults::OpenAll(mCardRewardList, ALL_OPEN_TIME_DEALAY);
    // Checked after the last card, with the guard still up, so a press cannot slip in before the
    // buttons change.
    UpdateSeal();
    all_open_item_processing = false;
}

void POPUP_GachaShopCardResultNew::ShowBonusRewards() {
    // The member flag goes along because UpdateSeal can lead here repeatedly, and the bonus is
    // meant to appear once.
    GachaResults::ShowBonusRewards(*this, mTmpShowBonusRewardsCalled, mBonusList, mProp->m_RewardApplyData);
}

void POPUP_GachaShopCardResultNew::OnContinueClicked() {
    GachaResults::Continue(*this, mProp->m_GachaFlags);
}

void POPUP_GachaShopCardResultNew::OnGachaCardClicked(Ref<UIBase> card) {
    GachaResults::OpenCardDetail(card);
}

void POPUP_GachaShopCardResultNew::Close() {
    // Halts the effect that belongs to the layout shown: the card's own for a single draw, the
    // shared card effect for the grid.
    FxParticleCamera::Instance().HaltEffect(IsSingleGacha() ? mSingleBackGroundEffectID
                                                            : std::string(PACKAGE_CARD_GOOD_EFFET_ID));
    PopupBase::Close();
}

void POPUP_GachaShopCardResultNew::UnInit() {
    PopupBase::UnInit();
    // No coroutine may resume after this point, since the slots, the figure and the large card it
    // could use are released next.
    StopAllRoutines();
    for (const auto& slot : mCardRewardList) slot->UnInit();
    if (!mVoiceName.empty()) SoundManager::Instance().UnloadVoice({mVoiceName});
    // Still set if the popup goes away before Casting has released the figure, for example when it
    // was never touched.
    if (mAnimation) mAnimation->on_event -= Bind(this, &POPUP_GachaShopCardResultNew::HandleSkeletonEvent);
    PrefabManager::Instance().DestroySkeletonAll();
    mCardLarge.Reset();
    FxParticleCamera& fx = FxParticleCamera::Instance();
    // Lists the effects of both layouts. For the grid the first entry holds the same id as
    // PACKAGE_CARD_OPEN_EFFECT_ID, so that id is passed twice.
    for (const std::string& effect :
         {mSingleBackGroundEffectID, std::string(PACKAGE_CARD_GOOD_EFFET_ID), std::string(PACKAGE_TURN_CARD_EFFECT_ID),
          std::string(PACKAGE_CARD_OPEN_EFFECT_ID), std::string(CARD_WIZARD_EFFECT_ID)}) {
        if (!effect.empty()) fx.DestroyEffect(effect);
    }
}

}  // namespace zqd
