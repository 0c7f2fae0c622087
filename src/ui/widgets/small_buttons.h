#pragma once

#include "base/enum.h"
#include "base/value.h"
#include "engine/scene/component.h"

namespace zqd {

class LocalizeText;
class UISpriteMulti;

// A button with a text, an icon and a callback, all set by code.
class UIButtonText : public Component {
    ZQD_COMPONENT(UIButtonText, Component);

public:
    using delOnClick = Action;

    void SetEnable(bool enable);
    void SetText(const std::string& key, ValueList arguments = {});
    std::string GetText() const;
    void SetSpriteMultiActiveIcon(int index);
    void SetSpriteMultiActiveIconName(std::string name);
    void SetCallback(delOnClick callback) { mOnClick = std::move(callback); }
    int Width() const;
    void SetWidth(int width);

    Ref<LocalizeText> m_Text;
    Ref<UISpriteMulti> m_SpriteMulti;

private:
    void OnClick() { mOnClick(); }

    delOnClick mOnClick;
};

// Opens the popup or loads the page that its template names.
class UIButtonAction : public Component {
    ZQD_COMPONENT(UIButtonAction, Component);

public:
    ZQD_NESTED_ENUM(eActionType, uint8_t, None, OpenPOPUP, LoadPage);

    eActionType actionType = eActionType::None;
    std::string pageName;
    std::string popupName;

private:
    void OnClick();
};

// One of a row of things that are selected by a tap or by a drag across them. Without a handler it toggles itself.
class UIDragSelectObject : public Component {
    ZQD_COMPONENT(UIDragSelectObject, Component);

public:
    ZQD_NESTED_ENUM(eDragType, uint8_t, Start, Over, Out, End, Clicked);
    using Handler = Delegate<void(Ref<UIDragSelectObject>, eDragType)>;

    void Init(int index, bool selected, Handler handler);
    void SetSelect(bool select);
    void UpdateToggle() { SetSelect(!selected_); }
    bool IsSelected() const { return selected_; }
    int Index() const { return mIndex; }

    bool m_ClickEnable = true;
    bool m_DragEnable = true;

private:
    void OnClick() { Report(eDragType::Clicked); }
    void OnDragStart() { Report(eDragType::Start); }
    void OnDragOver() { Report(eDragType::Over); }
    void OnDragOut() { Report(eDragType::Out); }
    void OnDragEnd() { Report(eDragType::End); }
    void Report(eDragType type);

    bool selected_ = false;
    int mIndex = 0;
    Handler mDragHandler;
};

}  // namespace zqd
