#pragma once

#include "engine/scene/component.h"
#include "qjlib/engine/qjx_component_pool.h"

namespace zqd {

class ClipPlayer;
class UIChangeCover;
class UIWidget;

// The pulsing frame over one slot.
class UIChangeFocus : public Component {
    ZQD_COMPONENT(UIChangeFocus, Component);

public:
    void Init(Ref<UIChangeCover> cover) { mCover = std::move(cover); }
    void SetShow(bool show, const Ref<UIWidget>& target, int slot);

    // From the frame's top edge up to the pointer.
    float OFFSET_FOCUS_IMG = -20;
    Ref<UIWidget> m_FocusWidget;
    Ref<ClipPlayer> m_FocusAnimation;
    Ref<SceneObject> m_FocusPivot;

private:
    void OnClick();

    Ref<UIChangeCover> mCover;
    int mClickIDX = 0;
};

// Catches the touches beside the frames. Its template stretches it over the screen.
class UIChangeRoot : public Component {
    ZQD_COMPONENT(UIChangeRoot, Component);

public:
    void Init(Ref<UIChangeCover> cover) { mChangeCover = std::move(cover); }

private:
    void OnClick();

    Ref<UIChangeCover> mChangeCover;
};

// Asks which of some slots is to be changed. Each `Setup` reports at most once.
class UIChangeCover : public Component {
    ZQD_COMPONENT(UIChangeCover, Component);

public:
    // The slots count from 1; a touch beside them is 0.
    using DelOnClickedChaneSlot = Delegate<void(int slot)>;

    void Init();
    void UnInit();
    void Setup(const List<Ref<UIWidget>>& slots, DelOnClickedChaneSlot clicked);
    // Hiding it cancels without a report.
    void SetShow(bool show);
    void OnClickedChange(int slot);
    // From 0. None where no frame is shown.
    Ref<SceneObject> GetFocusCover(int position) const;

    Ref<UIChangeRoot> m_MyRootwidget;
    Ref<UIChangeFocus> m_FocusTamplate;

private:
    Ref<SceneObject> delegateInstantiateFocus(Ref<SceneObject> source);

    DelOnClickedChaneSlot mDelOnClicked;
    QJX_ComponentPool<UIChangeFocus> mFocusPool;
    List<Ref<UIChangeFocus>> mShowFocuslist;
};

}  // namespace zqd
