/*
 * Plays the opening of a reward pack in stages. Init fills a slot for each card pack and plain
 * reward behind a closed box; touching the box runs OpenBox, which moves it aside and reveals the
 * plain rewards, and the button then opens the remaining cards or closes the popup. mAnimating
 * keeps OpenBox and OpenAll from being started over each other. Cards from the packs come back
 * through AddNormalCard as further plain slots. CardMakeEffectTiny shows one card large: PrePlay
 * chooses the card and effect, Play runs it, and OK ends it.
 */
#include "ui/framework/popup_reward_pack.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/tween.h"
#include "net/packets/arena_lab.h"
#include "net/packets/reward.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/card_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/anim/widget_tween_shortcuts.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/card.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_popup_reward_pack_card.h"
#include "ui/widgets/ui_sprite_multi.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {

namespace {

constexpr char kPieceEffect[] = "UI_CardMakePiece";

}  // namespace

ZQD_DESCRIBE(POPUP_RewardPack::CardMakeEffectTiny) {
    ZQD_FIELDS(m_Root, m_BigCardParent, m_SmallCardParent, m_OkBtn, m_TopPanel, m_TitleText, m_SubTitleText);
}

ZQD_DESCRIBE(POPUP_RewardPack) {
    ZQD_FIELDS(m_BoxImageParent, m_BoxImage, m_BoxAnims, m_BoxRoot, m_BoxGuideFingerAnim, m_BoxGuideFinger,
               m_RewardRoot, m_RewardOpenAnim, m_TitleRoot, m_TitleFrames, m_TitleText, m_BoxRewardPosition,
               m_GridCardReward, m_TemplateCardReward, m_RewardScroll, m_GridNormalReward, m_TemplateNormalReward,
               m_ButtonRoot, m_CloseButtonText, m_CardMake);
    ZQD_HANDLERS(ClickedBoxToOpen, OnClickedAllOpen);
}

void POPUP_RewardPack::OpenPopup(std::string title, Shared<CS_RewardPackListData> pack,
                                 Shared<CS_RewardApplyData> applied, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupRewardPackProperty>();
    request->m_Title = std::move(title);
    request->m_RewardPackList = std::move(pack);
    request->m_ApplyData = std::move(applied);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_RewardPack::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mProp->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
    PopupBase::Init(addedPanelDepth, property);
    SoundManager::Instance().Load<eSound>();
    mPackList = mProp->m_RewardPackList;

    const URLData::Image box = URLData::GetUIImage(mPackList->pack_box_id);
    // The image is reloaded only when its tag differs, and the old one is let go before the new
    // one is set up.
    if (m_BoxImage->ImageTag() != box.tag) {
        m_BoxImage->UnSet();
        m_BoxImage->Setup(box.tag, box.url, box.file_path);
    }
    for (const Ref<UISpriteMulti>& frame : m_TitleFrames) frame->SetActiveIndex(mPackList->title_frame_idx);
    m_TitleText->SetText(mProp->m_Title);

    // Stays without a value when there are no card packs, so that m_CardMake loads no effects.
    // Even an empty list would make it load the piece effect.
    std::optional<List<int>> grades;
    const SharedList<Shared<CS_RewardPackCardData>>& packs = mPackList->card_pack_reward_list;
    if (packs && !packs->IsEmpty()) {
        grades.emplace();
        for (int i = 0; i < packs->Count(); ++i) {
            // The first pack uses the template itself and later ones are copies, so three packs
            // mean the template and two clones. UnInit relies on index 0 being the template.
            const Ref<UIPopupRewardPackCard> card_pack =
                i == 0 ? m_TemplateCardReward : CloneObjectOf(m_TemplateCardReward, &m_GridCardReward->Object());
            card_pack->Init(this, (*packs)[i], i + 1, packs->Count());
            mRewardCardList.Add(card_pack);
            for (const Shared<CS_RewardData>& card : (*packs)[i]->card_reward_list) {
                const int grade = CardInfoManager::Instance().GetCardGrade(card->reward_value);
                // Keeps each grade once: cards of grades 5, 5 and 7 leave 5 and 7.
                if (!grades->Contains(grade)) grades->Add(grade);
            }
        }
        m_GridCardReward->Reposition();
    } else {
        m_TemplateCardReward->Object().SetActive(false);
    }

    const SharedList<Shared<CS_RewardData>>& rewards = mPackList->normal_reward_list;
    if (rewards && !rewards->IsEmpty()) {
        // All slots are made before any is filled, so the copies are taken from a template that
        // does not yet hold this pack's first reward.
        for (int i = 0; i < rewards->Count(); ++i) NextNormalSlot();
        for (int i = 0; i < rewards->Count(); ++i) mNormalRewardList[i]->Init((*rewards)[i]);
        m_GridNormalReward->Reposition();
    } else {
        // NextNormalSlot switches the template back on when the first opened card needs a slot.
        m_TemplateNormalReward->Object().SetActive(false);
    }

    m_BoxRoot->SetAlpha(1);
    m_BoxGuideFinger->SetAlpha(0);
    m_RewardRoot->SetAlpha(0);
    m_ButtonRoot->SetAlpha(0);
    for (const Ref<ClipPlayer>& animation : m_BoxAnims) animation->Object().SetActive(false);
    m_CardMake.Init(this, grades);
}

Ref<UIPWDR_RewardResult> POPUP_RewardPack::NextNormalSlot() {
    const Ref<UIPWDR_RewardResult> slot = mNormalRewardList.IsEmpty()
                                              ? m_TemplateNormalReward
                                              : CloneObjectOf(m_TemplateNormalReward, &m_GridNormalReward->Object());
    // Needed for the template, which Init switches off when there are no plain rewards.
    slot->Object().SetActive(true);
    mNormalRewardList.Add(slot);
    return slot;
}

void POPUP_RewardPack::Begin() {
    SoundManager::Instance().PlayOneShot(eSound::UI_RewardGet);
    m_BoxGuideFinger->SetAlpha(1);
    m_BoxGuideFingerAnim->Play();
    const int box_animation = mPackList->pack_box_anim_idx;
    // The index counts from 1. With three animations, 3 plays the last one, while 0 or 4 leaves
    // the box without any.
    if (box_animation > 0 && box_animation <= m_BoxAnims.Count()) {
        const Ref<ClipPlayer>& animation = m_BoxAnims[box_animation - 1];
        animation->Object().SetActive(true);
        animation->Play();
    }
}

void POPUP_RewardPack::ClickedBoxToOpen() {
    if (mAnimating) return;
    SoundManager::Instance().PlayOneShot(eSound::UI_OpenContents);
    m_BoxGuideFingerAnim->Stop();
    WidgetTweenShortcuts::TweenFadeTo(m_BoxRoot, 0, 0.2f);
    // mAnimating blocks the box only until OpenBox ends. The faded box is still there afterwards,
    // so its click area is turned off for good to keep it from being opened twice.
    if (const Ref<ClickArea> collider = m_BoxImageParent->GetComponent<ClickArea>()) collider->SetEnabled(false);
    mAnimating = true;
    StartRoutine(OpenBox());
}

float POPUP_RewardPack::ClipWidth() const {
    const Ref<UIPanel> panel = m_RewardScroll->GetComponent<UIPanel>();
    // The z of the clip region is its width. Without a panel the width counts as 0, so every slot
    // with a positive cell width is treated as overflowing.
    return panel ? panel->BaseClipRegion().z : 0;
}

void POPUP_RewardPack::ScrollOneCell() {
    m_RewardScroll->MoveRelative({-m_GridNormalReward->cell.x, 0, 0});
}

Routine POPUP_RewardPack::OpenBox() {
    const Vector3 target = m_BoxRewardPosition->LocalPosition();
    const Vector3 target_scale = m_BoxRewardPosition->LocalScale();
    Tween::Sequence(this)
        .Append(Tween::Scale(m_BoxImageParent, 1.2f, 0.1f))
        .Append(Tween::LocalMove(m_BoxImageParent, target, 0.5f).SetEase(Ease::InExpo).SetDelay(0.1f))
        .Join(Tween::Scale(m_BoxImageParent, target_scale, 0.5f).SetDelay(0.1f));
    // Shorter than the tweens above, which need 0.1 s to grow and then 0.5 s to fly, so the
    // rewards appear while the box is still moving.
    co_await WaitSeconds(0.5f);

    m_RewardRoot->SetAlpha(1);
    const Shared<WaitEventDelegate> reveal = WaitEventDelegate::POP();
    // If the clip does not start, its callback can't be counted on to end the wait below, so the
    // delegate is reset instead.
    if (!m_RewardOpenAnim->Play({}, reveal->GetCallback())) reveal->Reset();
    while (reveal->IsWaitting()) co_await NextFrame();
    WaitEventDelegate::Release(reveal);

    float width = 0;
    for (const Ref<UIPWDR_RewardResult>& slot : mNormalRewardList) {
        width += m_GridNormalReward->cell.x;
        // Scrolls before the slot lights up, once the row is wider than the view. With cells of
        // 100 and a view of 350, the first three slots stay put, and the fourth, at 400, and each
        // later one move the row by a cell.
        if (width > ClipWidth()) ScrollOneCell();
        slot->PlayActive(0);
        co_await WaitSeconds(0.2f);
    }

    UpdateCloseButtonText();
    WidgetTweenShortcuts::TweenFadeTo(m_ButtonRoot, 1, 0.3f);
    // Released last, so that presses on the button are ignored until the whole reveal is over.
    mAnimating = false;
}

void POPUP_RewardPack::OnClickedAllOpen() {
    if (mAnimating) return;
    // UpdateCloseButtonText picks the label by the same test, so the two must change together or
    // the button will say one thing and do another.
    const bool closed_left = mRewardCardList.Exists([](const auto& pack) { return pack->Count() > 0; });
    if (!closed_left) return Close();
    mAnimating = true;
    StartRoutine(OpenAll());
}

Routine POPUP_RewardPack::OpenAll() {
    // Walks a copy, because the routine is suspended across frames and the popup's own list may
    // change meanwhile. Whether a pack still has closed cards is checked when its turn comes, so
    // packs already emptied are passed over.
    for (const Ref<UIPopupRewardPackCard>& pack : List(mRewardCardList)) {
        if (!pack || pack->Count() == 0) continue;
        // Stepped by hand once a frame until it ends, so the packs open strictly one after another
        // and mAnimating holds until the last is done.
        const Routine opening = pack->OpenAllCards();
        while (opening.Step()) co_await NextFrame();
    }
    mAnimating = false;
}

void POPUP_RewardPack::AddNormalCard(const Shared<CS_RewardData>& reward) {
    const Ref<UIPWDR_RewardResult> slot = NextNormalSlot();
    slot->Init(reward);
    m_GridNormalReward->Reposition();
    // The overflow rule of OpenBox, worked out from the slot count because just one slot is added.
    // NextNormalSlot has already put it in the list, so it is included.
    if (static_cast<float>(mNormalRewardList.Count()) * m_GridNormalReward->cell.x > ClipWidth()) ScrollOneCell();
    slot->PlayActive(0);
}

void POPUP_RewardPack::UpdateCloseButtonText() {
    const bool closed_left = mRewardCardList.Exists([](const auto& pack) { return pack->Count() > 0; });
    m_CloseButtonText->SetText(closed_left ? "POPUP_RewardPack_AllOpen" : "POPUP_RewardPack_Ok");
}

void POPUP_RewardPack::UnInit() {
    m_BoxImage->UnSet();
    m_CardMake.UnInit();
    SoundManager::Instance().Unload<eSound>();
    for (int i = 0; i < mRewardCardList.Count(); ++i) {
        mRewardCardList[i]->UnInit();
        // Index 0 is the template that the next opening fills and clones again, so it is released
        // but not destroyed.
        if (i > 0) mRewardCardList[i]->Object().Destroy();
    }
    mRewardCardList.Clear();
    for (int i = 0; i < mNormalRewardList.Count(); ++i) {
        mNormalRewardList[i]->UnInit();
        if (i > 0) mNormalRewardList[i]->Object().Destroy();
    }
    mNormalRewardList.Clear();
    PopupBase::UnInit();
}

Routine POPUP_RewardPack::PlayCardMake(int /*card_idn*/, int /*piece_count*/, Action finished) {
    CardMakeEffectTiny& effect = m_CardMake;
    effect.m_Root->SetAlpha(1);
    // Stored before the wait, so that OnCloseClicked finds it whenever OK is pressed. The effect
    // name is the one PrePlay set, so PrePlay must run first.
    effect.mCallback = std::move(finished);
    const float length = FxParticleCamera::Instance().PlayEffectEmitterStaticName(effect.mEffectID, "Act", {}, 1, false,
                                                                                  &effect.m_Root->Object());
    co_await WaitSeconds(length);
    FxParticleCamera::Instance().PlayEffectEmitterStaticName(effect.mEffectID, "Finish", {}, 1, false,
                                                             &effect.m_Root->Object());
    // The top panel, with its texts, shows only after the "Act" part has run its length.
    effect.m_TopPanel->SetAlpha(1);
}

// --- The card shown large ---

// Just below the top panel, so that the card and its texts stand over the effect.
int POPUP_RewardPack::CardMakeEffectTiny::EffectQueue() const {
    return m_TopPanel->StartingRenderQueue() - 5;
}

std::string POPUP_RewardPack::CardMakeEffectTiny::EffectOfGrade(int grade) {
    if (grade <= 5) return "UI_CardMake";
    // The numbers in the names don't follow the grades: 5 and below use UI_CardMake, 6 uses
    // UI_CardMake3, and 7 and above use UI_CardMake2.
    return grade == 6 ? "UI_CardMake3" : "UI_CardMake2";
}

void POPUP_RewardPack::CardMakeEffectTiny::Init(const Ref<POPUP_RewardPack>& owner,
                                                const std::optional<List<int>>& grades) {
    mOwner = owner;
    if (grades) {
        for (const int grade : grades.value()) {
            const std::string effect = EffectOfGrade(grade);
            // Several grades can share an effect: 4, 5 and 6 need just UI_CardMake and
            // UI_CardMake3. The piece effect is added once after them, and UnInit destroys exactly
            // what this list holds.
            if (!mPreloadEffects.Contains(effect)) mPreloadEffects.Add(effect);
        }
        mPreloadEffects.Add(kPieceEffect);
        for (const std::string& effect : mPreloadEffects) {
            FxParticleCamera::Instance().LoadEffectImmediate(effect, EffectQueue());
        }
    }
    PrefabManager& prefabs = PrefabManager::Instance();
    owner->mCardMakeLarge = prefabs.TakeUI<UI_CardLarge>(m_BigCardParent);
    owner->mCardMakeLargeSmall = prefabs.TakeUI<UI_CardLarge>(m_SmallCardParent);
    for (const Ref<UI_CardLarge>& card : {owner->mCardMakeLarge.Get(), owner->mCardMakeLargeSmall.Get()}) {
        if (!card) continue;
        // The handler reaches the record through the owner instead of holding this record's
        // address, which would point into another popup if the record were copied.
        card->ClickEnable(
            true, Bind(owner.Get(), [owner](Ref<UIBase> widget) { owner->m_CardMake.OnLargeCardClicked(widget); }));
        card->AddWidgetsDepth(30, 50);
    }
    m_OkBtn->click += Bind(owner.Get(), [owner] { owner->m_CardMake.OnCloseClicked(); });
    m_Root->SetAlpha(0);
    m_TopPanel->SetAlpha(0);
}

void POPUP_RewardPack::CardMakeEffectTiny::PrePlay(int card_idn, int piece_count) {
    // A count of 0 means a new card, with the large card and the effect of its grade. A count of
    // 10 shows the small card, the text for 10 pieces and the piece effect, whatever the grade.
    const bool new_card = piece_count < 1;
    mEffectID = new_card ? EffectOfGrade(CardInfoManager::Instance().GetCardGrade(card_idn)) : kPieceEffect;
    m_TitleText->SetText(new_card ? "POPUP_CardMake_NewCard" : "POPUP_CardMake_CardToPiece");
    if (new_card) {
        m_SubTitleText->SetText("");
    } else {
        m_SubTitleText->SetText("POPUP_CardMake_CardAlreadyHave", {piece_count});
    }
    const Ref<UI_CardLarge>& large = mOwner->mCardMakeLarge;
    const Ref<UI_CardLarge>& small = mOwner->mCardMakeLargeSmall;
    const Ref<UI_CardLarge>& shown = new_card ? large : small;
    const Ref<UI_CardLarge>& hidden = new_card ? small : large;
    if (hidden) hidden->SetShow(false);
    if (shown) {
        shown->SetShow(true);
        shown->Setup(card_idn, 1, 0, false);
    }
    // The queue is read from the top panel again, as it may differ from what it was when the
    // effect was loaded.
    FxParticleCamera::UpdateRenderQueue(mEffectID, EffectQueue());
}

Routine POPUP_RewardPack::CardMakeEffectTiny::Play(int card_idn, int piece_count, Action finished) {
    return mOwner->PlayCardMake(card_idn, piece_count, std::move(finished));
}

void POPUP_RewardPack::CardMakeEffectTiny::OnCloseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    FxParticleCamera::Instance().HaltEffect(mEffectID);
    m_Root->SetAlpha(0);
    m_TopPanel->SetAlpha(0);
    // The callback is taken out before it runs, so a second press finds nothing to call, and a
    // callback that starts the next card can store its own without losing it. The panels are
    // hidden first for the same reason.
    if (const Action callback = std::exchange(mCallback, {})) callback();
}

void POPUP_RewardPack::CardMakeEffectTiny::OnLargeCardClicked(const Ref<UIBase>& widget) {
    const Ref<UI_CardLarge> card = As<UI_CardLarge>(widget);
    if (!card) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Neither the effect nor mCallback is touched, so the large card stays up behind the detail
    // popup and still waits for OK.
    const auto request = MakeShared<PopupCardBookDetailProperty>();
    request->m_CardIDN = card->CardIDN();
    request->m_EnableRootButton = false;
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_RewardPack::CardMakeEffectTiny::UnInit() {
    // The owner is null if Init never ran. The cards are held by the popup, so they are given back
    // through it.
    if (mOwner) {
        mOwner->mCardMakeLarge.Reset();
        mOwner->mCardMakeLargeSmall.Reset();
    }
    // Emptying the list as it is read makes a second UnInit destroy nothing and lets the next Init
    // collect its effects afresh.
    for (const std::string& effect : std::exchange(mPreloadEffects, {}))
        FxParticleCamera::Instance().DestroyEffect(effect);
}

}  // namespace zqd
