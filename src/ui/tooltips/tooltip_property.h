#pragma once

#include "base/enum.h"
#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"
#include "base/vector.h"

namespace zqd {

class Tooltip;
class TooltipFrameBase;
class UIWidget;

// The content of one tooltip and where it goes. Idle ones wait in one pool for all kinds: a caller takes one with
// `POP`, fills it and hands it to `TooltipManager::Open`; the host puts it back when the tooltip closes.
class TooltipProperty {
public:
    // `Auto` lies beside the pressed widget, or at the finger without one.
    ZQD_NESTED_ENUM(eTooltipPosition, int32_t, Auto, Custom);
    // The point of the frame that lies at a custom position; `Auto` places it at the finger.
    ZQD_NESTED_ENUM(eTooltipPivot, int32_t, None, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom,
                    BottomRight, Auto);

    virtual ~TooltipProperty() = default;

    // The first idle one of that kind, or a new one.
    template <class T>
    static Shared<T> POP() {
        for (int i = 0; i < _property_pool.Count(); ++i) {
            if (const Shared<T> found = As<T>(_property_pool[i])) {
                _property_pool.RemoveAt(i);
                return found;
            }
        }
        return MakeShared<T>();
    }
    static void PUSH(const Shared<TooltipProperty>& property);

    virtual void Setup(const Ref<UIWidget>& clicked_widget);
    // Empties it for the pool. The custom position and pivot stay.
    virtual void Unset();
    // Finds its frame in the host and fills it; false when there is nothing to show.
    virtual bool CreateTooltip(Tooltip& host) = 0;

    void SetCustomPosition(Vector3 world_position, eTooltipPivot pivot);
    void SetMaxDescriptionWidth(int width) { mCustomMaxWidth = width; }

    const Ref<UIWidget>& ClickedWidget() const { return mClickedWidget; }
    eTooltipPosition TooltipPosition() const { return mTooltipPosition; }
    Vector3 CustomWorldPosition() const { return mCustomWorldPosition; }
    eTooltipPivot CustomPivot() const { return mCustomPivot; }
    int CustomMaxWidth() const { return mCustomMaxWidth; }
    const Ref<TooltipFrameBase>& GetTooltipFrame() const { return mTooltipFrame; }

protected:
    Ref<UIWidget> mClickedWidget;
    eTooltipPosition mTooltipPosition = eTooltipPosition::Auto;
    Vector3 mCustomWorldPosition;
    eTooltipPivot mCustomPivot = eTooltipPivot::None;
    int mCustomMaxWidth = 0;
    Ref<TooltipFrameBase> mTooltipFrame;

private:
    static inline List<Shared<TooltipProperty>> _property_pool;
};

}  // namespace zqd
