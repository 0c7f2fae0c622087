#pragma once

#include "base/shared_list.h"
#include "engine/scene/component.h"

namespace zqd {

class UIAtlas;
class UIPanel;
class UIWidget;

// The base of the reusable widgets, on the root of their templates. `PrefabManager` calls `Init` when it hands one out,
// and `Uninit`, which gives back the template's depths and alpha, and `OnDestroyUI` when it takes it back.
class UIBase : public Component {
    ZQD_COMPONENT(UIBase, Component);

public:
    virtual void Init();
    virtual void PostInit() {}
    virtual void Uninit();
    virtual void OnDestroyUI() {}
    virtual bool DestroyWhenRelease() const { return true; }
    virtual void ClickEnable(bool /*enable*/, Delegate<void(Ref<UIBase>)> /*clicked*/) {}
    virtual void SetShow(bool /*show*/) {}
    virtual void HandleBackKeyClicked() {}

    // Lifts every widget by `step`. A forced depth of 1 or more becomes that of every label instead.
    void AddWidgetsDepth(int step, int forced_label_depth);
    void ResetWidgetsDepth(int depth);
    // With `fromBase`, `depth` is the whole offset, whatever was added before.
    virtual void AddPanelsDepth(int depth, bool fromBase);
    void ResetPanelsDepth(int depth);
    int AddedWidgetDepth() const { return mAddedWidgetDepth; }
    int AddedPanelDepth() const { return mAddedPanelDepth; }
    // -1 for none.
    int ForcedLabelDepth() const { return mForcedLabelDepth; }

    void SetAlpha(float alpha);
    void SetActiveUI(bool active);

    // Whether a long press opens the widget's tooltip.
    bool TooltipEnable = false;

protected:
    // The widget on the widget's own object, if any.
    const Ref<UIWidget>& RootWidget() const { return mRootWidget; }

    bool mBackKeyPossible = false;

private:
    void Tooltip_PreDraw();
    bool HasForcedDepth(const UIWidget& widget) const;
    void ShiftPanels(int step);

    Ref<UIPanel> mRootPanel;
    Ref<UIWidget> mRootWidget;
    int mAddedWidgetDepth = 0;
    int mForcedLabelDepth = -1;
    int mAddedPanelDepth = 0;
    float mTooltipDelayTime = 0;
    // Not copied: the original holds these atlases, a copy does not.
    SharedList<Shared<UIAtlas>> mCachedAtlases;
};

}  // namespace zqd
