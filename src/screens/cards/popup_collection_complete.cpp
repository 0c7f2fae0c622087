/*
 * Shows a list of completed collections one by one in a frame that opens and shuts. Begin fills
 * the first entry and opens the frame; when it is open, OnAnimFinished allows clicks and starts
 * the reward display. Each allowed click moves mCurrentShowIndex on, and PlayAnim then shuts the
 * frame, changes the texts through Setup and opens it again, until the list runs out and the popup
 * closes.
 */
#include "screens/cards/popup_collection_complete.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/tween.h"
#include "net/packets/reward.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "system/localize_text.h"
#include "tables/collection_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_CollectionComplete) {
    ZQD_FIELDS(m_OpenAnimTime, m_OpenAnimEasy, m_CenterFrameMinMax, m_CenterFrame, m_CollectionName, m_Description);
    ZQD_HANDLERS(OnClickedFrame);
}

void POPUP_CollectionComplete::OpenPopup(List<int> collection_ids, Shared<CS_RewardApplyData> apply_data,
                                         delegatePopupCallback callback) {
    const auto request = MakeShared<PopupCollectionCompleteProperty>();
    request->m_CollectionCompleteList = std::move(collection_ids);
    request->m_RewardApplyAata = std::move(apply_data);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_CollectionComplete::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    property->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
    property->m_PopupBlockAlpha = 0.5f;
    PopupBase::Init(addedPanelDepth, property);
    mCollectionCompleteList = mProp->m_CollectionCompleteList;
    mCurrentShowIndex = 0;
    m_CenterFrame->SetHeight(FrameHeight(0));
    SoundManager::Instance().Load<eSound>();
}

void POPUP_CollectionComplete::Begin() {
    PopupBase::Begin();
    SoundManager::Instance().PlayOneShot(eSound::UI_OpenContents);
    Setup(0);
    // Setup closes the popup when the first id has no row, so the opening must not start then.
    if (!IsClosed()) PlayAnim(true);
}

void POPUP_CollectionComplete::UnInit() {
    // The tweens call back into this object and its frame, so they are stopped before the rest is
    // torn down.
    Tween::KillOf(this);
    SoundManager::Instance().Unload<eSound>();
    mCollectionCompleteList.Clear();
    PopupBase::UnInit();
}

int POPUP_CollectionComplete::FrameHeight(int which) const {
    // Entry 0 is the shut height and entry 1 the open one; a missing entry counts as 0.
    return ToInt(m_CenterFrameMinMax.AtOr(which, 0.0f));
}

// A collection without a row closes the popup, and nothing of it runs after that.
void POPUP_CollectionComplete::Setup(int index) {
    if (index >= mCollectionCompleteList.Count()) return;
    mCurrentCollectionInfo = CollectionInfoManager::Instance().GetInfoByIntKey(mCollectionCompleteList[index]);
    if (!mCurrentCollectionInfo) {
        // When the frame shuts between two entries, its reopening tween is already queued;
        // stopping it keeps OnAnimFinished from running for the missing entry.
        Tween::KillOf(this);
        Close();
        return;
    }
    m_CollectionName->SetText(mCurrentCollectionInfo->TitleKey);
    m_Description->SetText(PlayerCollectionData::GetCollectionCompleteTooltip(mCurrentCollectionInfo, 1.0f, false));
}

void POPUP_CollectionComplete::AnimateHeight(int height, float duration, float delay, Action finished) {
    const Ref<UIWidget> frame = m_CenterFrame;
    Tween::To<float>(this, Bind(this, [frame]() { return static_cast<float>(frame->Height()); }),
                     Bind(this, [frame](float value) { frame->SetHeight(ToInt(value)); }), static_cast<float>(height),
                     duration)
        .SetEase(m_OpenAnimEasy)
        .SetDelay(delay)
        .OnComplete(std::move(finished));
}

void POPUP_CollectionComplete::PlayAnim(bool is_begin) {
    // Clicks stay off until OnAnimFinished, so the index cannot move on while the frame is between
    // two entries.
    mAllowClick = false;
    const int closed = FrameHeight(0);
    const int open = FrameHeight(1);
    if (is_begin) {
        AnimateHeight(open, 0.4f, 0, Bind(this, &POPUP_CollectionComplete::OnAnimFinished));
        return;
    }
    // The texts change while the frame is shut.
    AnimateHeight(closed, 0.1f, 0, Bind(this, [this] { Setup(mCurrentShowIndex); }));
    // Both tweens are created together and the delay of 0.1 s matches the shutting time, so this
    // one starts when the frame is shut. With m_OpenAnimTime at 0.5 the change takes 0.6 s in all.
    AnimateHeight(open, m_OpenAnimTime, 0.1f, Bind(this, &POPUP_CollectionComplete::OnAnimFinished));
}

// A notice without ids shows nothing but still takes the click that closes it.
void POPUP_CollectionComplete::OnAnimFinished() {
    if (IsClosed()) return;
    mAllowClick = true;
    if (!mCurrentCollectionInfo) return;
    const SharedList<Shared<CollectionInfo::Complete_Reward>>& rewards = mCurrentCollectionInfo->Complete_RewardList;
    if (!mProp->m_RewardApplyAata || !rewards || rewards->IsEmpty()) return;
    const SharedRecords<CS_RewardData> list = ShareList<Shared<CS_RewardData>>();
    for (const Shared<CollectionInfo::Complete_Reward>& reward : *rewards) list->Add(reward->RewardData);
    StartRoutine(
        PlayerData::Instance().RealRewardProcess(list, mProp->m_RewardApplyAata, false, eREWARD_EFFECT_ID::UI_GetItem));
}

void POPUP_CollectionComplete::OnClickedFrame() {
    if (!mAllowClick) {
        SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
        return;
    }
    // With two ids the first click goes from 0 to 1 and shows the second; the next click reaches
    // 2, the count, and closes. With no ids the first click already closes.
    ++mCurrentShowIndex;
    if (mCurrentShowIndex >= mCollectionCompleteList.Count()) {
        mDefaultPlaySoundWhenClosed = false;
        Close();
        return;
    }
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    PlayAnim(false);
}

}  // namespace zqd
