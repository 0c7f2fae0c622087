#pragma once

#include "base/routine.h"
#include "net/packets/fwd.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class PAGE_UEvent;
class UILabel;
class UIWidget;

// The detail of a user event whose objectives stand in a list, as the mileage and the step events show it: the title
// and the time left, the list set up when the widget is first shown, and the time left counted down once a second
// while the event is shown.
class UEventObjectList : public Component {
    ZQD_COMPONENT(UEventObjectList, Component);

public:
    void Init(const Ref<PAGE_UEvent>& page);
    void SetHide();
    virtual void UnInit();
    void UpdateRemainText();
    bool IsShow() const { return mIsShow; }

    Ref<UIWidget> m_Root;
    Ref<UILabel> m_Title;
    Ref<UILabel> m_RemainTimeText;
    Ref<UIDraggablePanel2> m_Scroll;

protected:
    using Items = UIDraggablePanel2::Items;

    void OnLateUpdate() override;
    // After the time left, each frame while the event is shown.
    virtual void OnShownFrame() {}

    // The start of a `Setup`: the content set up, the root shown and the detail kept.
    void BeginShow(const Shared<CS_UEventDetailData>& detail);
    // Its end: the updates on.
    void EndShow();
    // Once, at the first show: the content is built then, and the list takes its rows.
    void SetUpContent();
    virtual void OnContentBuilt() {}
    // What the widget made beside the list, let go before the list's rows at the end.
    virtual void ReleaseContent() {}

    virtual void ScrollInitDelegate(const Items& items) = 0;
    virtual void ScrollRemoveDelegate(const Items& items) = 0;
    virtual void ScrollChangeIndexDelegate(const Items& items) = 0;

    // The rows in view that wait for their objective get it by `setup`.
    template <class Row, class Objects, class Setup>
    void SetupRows(const Items& items, const Objects& objects, Setup&& setup) const {
        if (mData) FillFoundRows<Row>(items, objects, setup);
    }

    bool mUpdateEnable = false;
    bool mContentSetUp = false;
    Shared<CS_UEventDetailData> mData;
    Ref<PAGE_UEvent> mPage;
    bool mIsShow = false;
    float mSeconds = 0;
};

}  // namespace zqd
