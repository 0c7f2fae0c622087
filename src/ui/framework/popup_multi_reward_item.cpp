/*
 * Shows a list of rewards in a draggable panel, with an effect if they were just taken. Init
 * settles the final list and registers the row handlers, and PostInit asks the panel for as many
 * rows as the list has. The panel then calls back to prepare, fill and release rows. The effect is
 * loaded in PostInit, played from Begin, kept at the panel's render queue in OnLateUpdate and
 * destroyed in UnInit; mFromTake guards each of these steps.
 */
#include "ui/framework/popup_multi_reward_item.h"
#include "ui/widgets/list_rows.h"

#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/config.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "system/localize_text.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_multi_reward_item_list_content.h"

namespace zqd {

namespace {

// Before login there is no configuration, and the flag counts as clear.
bool SumsRewards() {
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    return !config || !config->HasFlag(eGameConfigFlag::DisableMultiRewardPopupSum);
}

}  // namespace

ZQD_DESCRIBE(POPUP_MultiRewardItem) {
    ZQD_FIELDS(m_Title, m_DragPanel, m_EffectBackPanel);
}

void POPUP_MultiRewardItem::OpenPopup(List<Shared<CS_RewardData>> rewards, List<eREWARD_TYPE> ignoreRewards,
                                      bool fromTake, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupMultiRewardItemProperty>();
    request->m_RewardDataList = std::move(rewards);
    request->m_IgnoreRewards = std::move(ignoreRewards);
    request->m_FromTake = fromTake;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_MultiRewardItem::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    mHasOnlyCloseButton = true;
    mProp->m_AnimationType = ePOPUP_ANIMATION_TYPE::None;
    // Set before PopupBase::Init, and only for a list on offer; for taken rewards the value is
    // left as it was.
    if (!mProp->m_FromTake) m_CloseWhenFrameOutside = true;
    PopupBase::Init(addedPanelDepth, property);

    if (SumsRewards()) {
        const SharedList<Shared<CS_RewardData>> summed =
            GameCalculator::RealRewardSum(ShareList(mProp->m_RewardDataList), {eREWARD_TYPE::CardIDN});
        // From here on rows and title use mRewardList, not the request's list, so their indexes
        // and count agree. OrEmpty turns a missing result into an empty list.
        mRewardList = OrEmpty(summed);
    } else {
        mRewardList = mProp->m_RewardDataList;
    }
    mFromTake = mProp->m_FromTake;
    // The handlers have to be in place before PostInit calls Refresh, which asks for the rows.
    m_DragPanel->Init(1, Bind(this, &POPUP_MultiRewardItem::OnItemsMade),
                      Bind(this, &POPUP_MultiRewardItem::OnItemsRemoved),
                      Bind(this, &POPUP_MultiRewardItem::OnItemsChanged));
}

// Gives a new row the types to ignore. Its reward comes later, in OnItemsChanged.
void POPUP_MultiRewardItem::OnItemsMade(const UIDraggablePanel2::Items& items) {
    for (const auto& item : items) {
        if (const auto row = item->ItemComponent<UIMultiRewardItemListContent>()) row->Init(mProp->m_IgnoreRewards);
    }
}

void POPUP_MultiRewardItem::OnItemsRemoved(const UIDraggablePanel2::Items& items) {
    EachRow<UIMultiRewardItemListContent>(items, [](UIMultiRewardItemListContent& row) { row.UnInit(); });
}

// Fills the rows that the panel has marked for refresh and leaves the others as they are. A row
// finds its reward by its index, so a change to mRewardList needs a refresh to show.
void POPUP_MultiRewardItem::OnItemsChanged(const UIDraggablePanel2::Items& items) {
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        if (const auto row = item->ItemComponent<UIMultiRewardItemListContent>()) {
            row->Setup(mRewardList.AtOr(item->Index()));
        }
    }
}

void POPUP_MultiRewardItem::PostInit() {
    m_DragPanel->Refresh(mRewardList.Count());
    // One above the panel's own queue draws the effect after the panel: a panel at 3000 puts it at
    // 3001. The value is kept so that OnLateUpdate can tell when the panel has moved.
    mLastUpdatedEffectRenderQ = m_EffectBackPanel->StartingRenderQueue() + 1;
    // Loaded ahead of Begin, so that the effect is there when PlayEffect starts it.
    if (mFromTake) FxParticleCamera::Instance().LoadEffectImmediate(MULTI_EFFECT_ID, mLastUpdatedEffectRenderQ);
}

void POPUP_MultiRewardItem::Begin() {
    // The number counts the rows after summing, which can be fewer than the rewards handed in.
    m_Title->SetText("POPUP_MultiRewardItem_Title", {mRewardList.Count()});
    if (mFromTake) StartRoutine(PlayEffect());
}

// Playing "Act" returns the seconds to wait, and "Finish" starts once they have passed.
Routine POPUP_MultiRewardItem::PlayEffect() {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    const Ref<SceneObject> at = &m_EffectBackPanel->Object();
    co_await WaitSeconds(effects.PlayEffectEmitterStaticName(MULTI_EFFECT_ID, "Act", {}, 1, false, at, false));
    effects.PlayEffectEmitterStaticName(MULTI_EFFECT_ID, "Finish", {}, 1, false, at, false);
}

// The panel's queue can change while the popup is open. The effect follows it, but is updated only
// in frames where the value differs from the last one.
void POPUP_MultiRewardItem::OnLateUpdate() {
    if (!mFromTake || !m_EffectBackPanel) return;
    const int queue = m_EffectBackPanel->StartingRenderQueue() + 1;
    if (queue == mLastUpdatedEffectRenderQ) return;
    mLastUpdatedEffectRenderQ = queue;
    FxParticleCamera::UpdateRenderQueue(MULTI_EFFECT_ID, queue);
}

void POPUP_MultiRewardItem::HandleBackKeyClicked() {
    if (!mFromTake) Close();
}

void POPUP_MultiRewardItem::UnInit() {
    // The effect is held by the effect camera under its id, not by this popup, so it has to be
    // destroyed explicitly. The condition matches the one under which it was loaded.
    if (mFromTake) FxParticleCamera::Instance().DestroyEffect(MULTI_EFFECT_ID);
    m_DragPanel->ItemDestroy();
    PopupBase::UnInit();
}

}  // namespace zqd
