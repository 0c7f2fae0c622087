#pragma once

#include <string>
#include "base/enum.h"
#include "base/shared.h"
#include "base/value.h"
#include "engine/scene/component.h"

namespace zqd {

class UIAtlas;
class WaitEventDelegate;

// A full screen of the game. `GameMain` makes it from the template of its name and calls its steps in the order in
// which they stand here. An override of a step that has a body calls that too.
class PageBase : public Component {
    ZQD_COMPONENT(PageBase, Component);

public:
    ZQD_NESTED_ENUM(ePageCurrentState, int32_t, Awake, Init, Show, Begin, Hide, UnInit);
    ZQD_NESTED_ENUM(ePageExitConfirmType, int32_t, None, Confirm, Cannot);

    // Arriving

    // The result goes in front of the given parameters.
    virtual ValueList ConvertShortcutParams(const std::string& /*text*/) { return {}; }
    virtual bool CheckValidParam(const ValueList& /*params*/) { return true; }
    // Chooses among the page's loading screens.
    virtual std::string GetLoadingParam() { return {}; }
    // Whether the loading screen stays up for the page that this one loads.
    virtual bool IsRelayLoading() { return false; }
    Routine Init();
    // Loads the contents, unseen. It is stepped once a frame, whatever it waits for.
    virtual Routine PostInit();
    virtual void EndInit() {}
    // A callback that is counted on the waiter holds `Begin` back.
    virtual void ShowPage(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>& parent);
    virtual void Begin();
    virtual void CheckMenu() {}
    // Also runs again when the page that is shown is asked for.
    virtual void BeginFinished() {}

    // While it is shown

    virtual bool AutoEnableCompleteNotification() { return true; }
    virtual bool AutoEnableCollectionNotification() { return true; }
    virtual bool GlobalNotifyIgnore() { return false; }
    virtual bool PvPAvailable() { return true; }
    virtual void Refresh() {}
    // The last popup over the page has closed.
    virtual void OnReActive(const std::string& /*prevPopupName*/, bool /*hasInteraction*/) {}
    // Both return whether the page has dealt with it.
    virtual bool HandleBackKeyClicked() { return false; }
    virtual bool ProcessWhenPageBack() { return false; }

    // Leaving

    // Asked only if the page's attribute has `ConfirmPageExit`.
    virtual ePageExitConfirmType PageExitConfirmType(bool /*isBack*/) { return ePageExitConfirmType::None; }
    virtual std::string GetPageExitConfirmMessage(bool /*isBack*/) { return {}; }
    virtual void HidePage(const Shared<WaitEventDelegate>& wait);
    // These two also come to a page whose load was refused, without `Init`.
    virtual void UnInit();
    virtual void OnDestroyPage() {}
    // Layouts follow a new screen size by themselves; a page that fits something to the screen in code does so again
    // here.
    virtual void OnScreenResized() {}

    const ValueList& Params() const { return mParams; }
    void SetParams(ValueList params) { mParams = std::move(params); }
    ePageCurrentState CurrentState() const { return mCurrentState; }
    void SetCurrentState(ePageCurrentState state) { mCurrentState = state; }
    bool WebViewCheckIgnore() const { return mWebViewCheckIgnore; }
    bool PackagePopupCheckIgnore() const { return mPackagePopupCheckIgnore; }

    // Reports one of `mLoadingGaugeMax` parts of `PostInit` to the loading screen.
    void LoadingStep();

    // The name of its template, unless that sets another.
    std::string m_PageName;

protected:
    ValueList mParams;
    int mLoadingGaugeMax = 0;
    int mLoadingGaugeStep = 0;
    bool mPlayMainMusic = true;
    bool mWebViewCheckIgnore = false;
    bool mPackagePopupCheckIgnore = false;

private:
    ePageCurrentState mCurrentState = ePageCurrentState::Awake;
    SharedList<Shared<UIAtlas>> mCachedAtlases;
};

}  // namespace zqd
