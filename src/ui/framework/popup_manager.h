#pragma once

#include <map>
#include <string>
#include "engine/scene/component.h"
#include "ui/requests/popup_property.h"

namespace zqd {

class AnimationClip;

// Opens popups one at a time in the order of their requests, stacks each over the one before, and takes them away.
class PopupManager : public Component {
    ZQD_COMPONENT(PopupManager, Component);

public:
    using ePOPUP_ANIMATION_TYPE = zqd::ePOPUP_ANIMATION_TYPE;
    ZQD_NESTED_ENUM(ePOPUP_ANIMATION_OPEN_TYPE, int32_t, Close, Open);

    static constexpr int BASE_POPUP_DEPTH = 500;
    static constexpr int ADD_PANEL_DEPTH = 50;
    static constexpr const char* ANIMATIONCLIP_PATH = "AnimationClip";

    // Without a manager in the scene both warn; the first then gives none and the second throws.
    static Ref<PopupManager> Find();
    static PopupManager& Instance() { return *Find(); }

    // A request without a name is ignored.
    void OpenPopup(const Shared<PopupProperty>& property);
    // For a popup without arguments.
    void OpenPopup(std::string name, delegatePopupCallback callback);
    // Starts the next load, if there is one and none is running.
    bool CheckPopupAndLoad();
    // Open, covered or waiting; the popup that is being loaded does not count.
    bool IsAlreadyOpen(std::string_view name) const;

    // Takes a popup away at once and runs its callback. Screens call `PopupBase::Close`.
    void ClosePopup(Ref<PopupBase> popup);
    void CloseCurrentPopupByName(std::string_view name);
    // The popup of that request, shown, on its way or waiting, taken away at once; its callback runs.
    void ClosePopupOf(const Shared<PopupProperty>& request);
    // Drops every popup and request without its result. A load that is running goes on.
    void CloseAll(bool forcedDestroy = true);

    Ref<PopupBase> CurrentPopup() const;
    Ref<PopupBase> LoadingPopup() const { return mLoadingPopup; }
    // The popups that are shown, from the lowest to the top, and the one on its way once it has begun to show. Those
    // beneath the top one may show only through its backdrop, or not at all.
    List<Ref<PopupBase>> ShownPopups() const;
    bool PopupLoadProgress() const { return mPopupLoadProgress; }
    // For a panel that is to lie above the current popup.
    int NextPopupPanelDepth() const { return BASE_POPUP_DEPTH + NextAddedDepth(); }
    Shared<AnimationClip> GetPopupAnim(ePOPUP_ANIMATION_TYPE type, ePOPUP_ANIMATION_OPEN_TYPE openType) const;
    // Each frame, once it is laid out: the popups that are shown, and the one on its way, stand clear of the menu bar's
    // counters.
    void KeepClearOfMenu() const;

protected:
    void OnCreated() override;

private:
    struct Arrival;

    int NextAddedDepth() const;
    Routine RunLoad(Shared<PopupProperty> property);
    Routine Load(Shared<PopupProperty> property, Shared<Arrival> arrival);
    Ref<PopupBase> MakePopup(const Shared<PopupProperty>& property);
    void FailLoad(const Shared<PopupProperty>& property);
    void EnableBanners();
    void ShowOnlyTheTop();

    Ref<SceneObject> m_PopupRoot;
    std::map<std::pair<ePOPUP_ANIMATION_TYPE, ePOPUP_ANIMATION_OPEN_TYPE>, Shared<AnimationClip>> mAnimations;
    // The popups that are shown; the last is the current one.
    List<Ref<PopupBase>> mPopupStack;
    List<Shared<PopupProperty>> mPopupQueue;
    Ref<PopupBase> mLoadingPopup;
    // The loading popup has begun to show, over the current one.
    bool mLoadingShown = false;
    bool mPopupLoadProgress = false;
};

}  // namespace zqd
