/*
 * Carries the shared part of a page's life, with each step recording the state it has reached.
 * `Init` installs the tutorial, loads atlases and subscribes to screen resizes, and `UnInit`
 * undoes these. The recorded state tells `UnInit` whether the page ever left `Awake`.
 */
#include "ui/framework/page_base.h"
#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_root.h"
#include "qjlib/engine/qjx_transform.h"
#include "system/bundles/skin_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/loading_manager.h"
#include "ui/services/tutorial.h"

namespace zqd {

ZQD_DESCRIBE(PageBase) {
    ZQD_FIELDS(m_PageName);
}

Routine PageBase::Init() {
    mCurrentState = ePageCurrentState::Init;
    Object().SetActive(true);
    // Installed first, since the next line reaches it through `Current`.
    Tutorial::Install(GetComponentInChildren<Tutorial>(Inactive::Include));
    Tutorial::Current().Init();
    mCachedAtlases = SkinManager::InitBytesImageAtlasLoad(&Object());
    UIRoot::ScreenResized().AddUnique(Bind(this, &PageBase::OnScreenResized));
    // `Init` is no coroutine itself: all the above has run when it returns, and the caller steps
    // only the routine of `PostInit`.
    return PostInit();
}

Routine PageBase::PostInit() {
    co_await NextFrame();
}

void PageBase::ShowPage(const Shared<WaitEventDelegate>&, const Ref<SceneObject>& parent) {
    mCurrentState = ePageCurrentState::Show;
    QJX_Transform::SetUniformParent(&Object(), parent);
}

void PageBase::Begin() {
    mCurrentState = ePageCurrentState::Begin;
    // An override that wants no main music must clear the flag before it calls this.
    if (mPlayMainMusic) SoundManager::Instance().PlayMainMusic();
}

void PageBase::HidePage(const Shared<WaitEventDelegate>&) {
    mCurrentState = ePageCurrentState::Hide;
    Object().SetActive(false);
}

void PageBase::UnInit() {
    UIRoot::ScreenResized() -= Bind(this, &PageBase::OnScreenResized);
    // The exchange empties the field, so a second call does not release the atlases again.
    if (mCachedAtlases) SkinManager::UnInitAtlasBytesImage(std::exchange(mCachedAtlases, nullptr));
    // The controller is the shown page's, and not that of a copy whose load was refused.
    if (std::exchange(mCurrentState, ePageCurrentState::UnInit) == ePageCurrentState::Awake) return;
    Tutorial::Current().UnInit();
    Tutorial::Install(nullptr);
}

void PageBase::LoadingStep() {
    // With a maximum of 4, the first step shows `Ratio(1, 4)` and a fifth shows 1. A maximum of 0
    // also shows 1, without reaching `Ratio`.
    const bool within = ++mLoadingGaugeStep <= mLoadingGaugeMax;
    LoadingManager::Instance().SetLoadingGaugeValue(within ? Ratio(mLoadingGaugeStep, mLoadingGaugeMax) : 1);
}

}  // namespace zqd
