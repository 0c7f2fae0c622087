#pragma once

#include <cstdint>

#include "base/list.h"
#include "engine/scene/component.h"

namespace zqd {

class UILabel;
class UIPanel;
class UIWidget;

// The test scene of render queues: it shows, once a frame, where every panel below the root draws, and for each
// chosen widget the queue of its draw call beside that of the first label below it.
class WidgetTest_RenderQueue : public Component {
    ZQD_COMPONENT(WidgetTest_RenderQueue, Component);

public:
    struct Pair {
        Ref<UIWidget> m_Widget;
        Ref<UILabel> m_Label;
    };

    // The queue that the widget's draw call goes into, or none when it draws nothing.
    static std::optional<int> DrawCallQueue(const UIWidget& widget);
    int UpdateCount() const { return mUpdateCount; }

    Ref<UILabel> m_PanelInfo;
    Ref<UIPanel> m_RootPanel;
    // Three places, filled in the scene; an empty one is left out.
    List<Ref<UIWidget>> m_Widgets{nullptr, nullptr, nullptr};

protected:
    void OnStart() override;

private:
    void OnLateUpdate() override;
    void ShowQueues();

    int64_t mUpdateFrame = -1;
    int mUpdateCount = 0;
    List<Pair> mPairList;
    List<Ref<UIPanel>> mChildPanelList;
};

}  // namespace zqd
