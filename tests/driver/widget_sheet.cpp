#include "base/format.h"
#include "engine/scene/describe.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_marquee_label.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd::driver {

// A list of numbered recruits, whose length the tabs choose and whose order the combo box.
class WidgetSheet : public Component {
    ZQD_COMPONENT(WidgetSheet, Component);

    enum Order { kOldestFirst, kNewestFirst, kEveryTenth };

    void OnStart() override {
        m_List->Init(0, {}, {}, Bind(this, &WidgetSheet::Draw));
        m_Order->Init(kOldestFirst,
                      {.keys = List<int>{kOldestFirst, kNewestFirst, kEveryTenth},
                       .titles = {"Oldest first", "Newest first", "Every tenth"},
                       .dynamic = true},
                      Bind(this, [this](int, bool) { m_List->Refresh(); }));
        m_Tabs->Init(Bind(this, [this](Ref<UITabButton> tab, bool) {
            count_ = tab == m_Tabs->m_TabButtons.First() ? 5000 : 3;
            m_List->Refresh(count_);
        }));
        m_Tabs->Begin(0);
        m_News->Setup(
            "The north gate is closed until the first thaw. Travellers for the coast should take the river road, "
            "and bring their own lanterns.",
            true);
    }

    void Draw(const UIDraggablePanel2::Items& items) {
        const int order = m_Order->NowKey();
        for (const auto& item : items) {
            if (!item->NeedRefresh) continue;
            const int number =
                order == kNewestFirst ? count_ - item->Index() : (item->Index() + 1) * (order == kEveryTenth ? 10 : 1);
            item->Target->GetComponentInChildren<UILabel>()->SetText(Format("Recruit no. {0}.", number));
        }
    }

    Ref<UIDraggablePanel2> m_List;
    Ref<UIComboBox> m_Order;
    Ref<UITabManager> m_Tabs;
    Ref<UIMarqueeLabel> m_News;
    int count_ = 0;
};

ZQD_DESCRIBE(WidgetSheet) {
    ZQD_FIELDS(m_List, m_Order, m_Tabs, m_News);
}

}  // namespace zqd::driver
