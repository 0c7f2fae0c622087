#pragma once

#include <optional>
#include <string>
#include "engine/math/bounds.h"
#include "engine/scene/component.h"
#include "ui/requests/popup_property.h"

namespace zqd {

class ClipPlayer;
class UIAtlas;
class UIButton;
class UIPanel;
class UIWidget;
class WaitEventDelegate;

// A dialog over a page. `PopupManager` makes it from the template of its name, for one opening, and calls its steps in
// the order in which they stand here. An override of a step that has a body calls that too.
class PopupBase : public Component {
    ZQD_COMPONENT(PopupBase, Component);

public:
    // Opening

    // False for a request that it cannot use, and then it is not opened.
    virtual bool TakeRequest(const Shared<PopupProperty>& property);
    // Turns the request's `m_CustomParams` into fields.
    virtual void ConvertStringParam() {}
    virtual void Init(int addedPanelDepth, const Shared<PopupProperty>& property);
    // It stays unseen until `Open`.
    void SetParent(const Ref<SceneObject>& parent);
    // Everything has been laid out by now.
    virtual void PostInit() {}
    virtual void Open(const Shared<WaitEventDelegate>& wait, const Ref<SceneObject>& parent);
    virtual void PlayOpenAnimation(const Shared<WaitEventDelegate>& wait, Action callback);
    virtual void OnOpenAnimFinished() {}
    virtual void Begin() {}
    void BeginFinished();

    // While it is shown

    virtual bool AutoEnableCompleteNotification() { return true; }
    virtual bool AutoEnableCollectionNotificaiton() { return true; }
    // The popup above this one has closed.
    virtual void OnReActive(const std::string& /*prevPopupName*/, bool /*hasInteraction*/) {}
    // Only without a close button, which the back key stands for.
    virtual void HandleBackKeyClicked();
    // Out of sight and out of reach while another popup stands over it, so that nothing of it, its buttons least of
    // all, stands beside that popup as if it were its own; the manager decides. A popup that keeps in sight beneath
    // is only out of reach.
    void SetCovered(bool covered);
    bool IsCovered() const { return mCovered; }

    // Closing

    void OnCloseClicked() { Close(); }
    // Only the first call counts.
    virtual void Close();
    virtual void CloseDontCallback();
    // Closes with a result for the request's callback.
    void CloseWith(int button);
    void CloseWith(int button, ValueList params);
    virtual bool PlayCloseAnimation(Action callback);
    virtual void OnCloseAnimFinished();
    virtual void UnInit();
    virtual void OnDestroyPopup() {}

    const Shared<PopupProperty>& GetProperty() const { return mProperty; }
    std::string PopupName() const { return mProperty ? mProperty->m_PopupName : std::string(); }
    int AddedPanelDepth() const { return mAddedPanelDepth; }
    // What the depths of its panels were raised by. A panel that is added after `Init` needs the same.
    int PanelDepth() const;
    bool HasCloseButton() const { return static_cast<bool>(m_CloseButton); }
    // The frame that holds the popup's content, when it has one.
    const Ref<UIWidget>& FrameRoot() const { return m_FrameRoot; }
    bool IsClosed() const { return mClosed; }
    // A frame that would lie over the menu bar's counters, `counters` in the units of `root`, stands lower, in the
    // middle of the room below them, where it fits there. One that would lie over what a popup beneath it keeps in
    // sight, `beneath`, stands higher, in the middle of the room above it, where it fits there. Elsewhere, and without
    // either, it stands where its template puts it. It keeps its place while its opening or closing plays.
    void StandClearOf(const std::optional<Bounds>& counters, const std::optional<Bounds>& beneath,
                      const SceneObject& root);
    // What the popups that stand over it leave in sight where they have room, or none.
    const Ref<SceneObject>& KeptInSight() const { return mKeptInSight; }
    void SetDefaultPlaySoundWhenClosed(bool play) { mDefaultPlaySoundWhenClosed = play; }
    bool WebViewCheckIgnore() const { return mWebViewCheckIgnore; }
    bool PackagePopupCheckIgnore() const { return mPackagePopupCheckIgnore; }
    // Whether the player did something that the screen below has to react to.
    bool HasInteraction() const { return mHasInteraction; }
    void SetHasInteraction() { mHasInteraction = true; }

protected:
    Ref<UIWidget> m_PopupBlock;
    Ref<UIWidget> m_PopupRoot;
    Ref<UIWidget> m_ContentsRoot;
    Ref<UIWidget> m_FrameRoot;
    Ref<UIWidget> m_AnimationTarget;
    Ref<UIButton> m_CloseButton;
    bool m_CloseWhenFrameOutside = true;

    Shared<PopupProperty> mProperty;
    bool mDefaultPlaySoundWhenClosed = true;
    // Set these three before `Init`.
    bool mWebViewCheckIgnore = false;
    bool mPackagePopupCheckIgnore = false;
    bool mHasOnlyCloseButton = false;
    // Stays in sight, dimmed by the shade of the popup above, as a battle's result does beneath the level-up and the
    // notices that it opens.
    bool mInSightBeneath = false;
    // Of a popup that stays in sight beneath, what the popups over it leave uncovered, as a battle's rewards.
    Ref<SceneObject> mKeptInSight;

private:
    void SetUpBlock();
    void SetUpAnimation();
    void ShiftPanels(int depth);

    int mAddedPanelDepth = 0;
    // How far it stands below its place, in the root's units.
    float mLowered = 0;
    bool mHasInteraction = false;
    bool mClosed = false;
    bool mCovered = false;
    List<Ref<UIPanel>> mCachedChildPanels;
    Ref<ClipPlayer> mPopupAnimation;
    SharedList<Shared<UIAtlas>> mCachedAtlases;
};

// The base of a popup that needs a request of its own type, which it finds in `mProp`.
template <class Request>
class PopupOf : public PopupBase {
public:
    bool TakeRequest(const Shared<PopupProperty>& property) override {
        mProp = As<Request>(property);
        return mProp && PopupBase::TakeRequest(property);
    }

protected:
    Shared<Request> mProp;
};

}  // namespace zqd
