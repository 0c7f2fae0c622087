#pragma once

#include "base/routine.h"
#include "player/record_lists.h"
#include "ui/framework/page_base.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class CardInfo;
class UIPageCardBookCardContent;
class UIPageCardBookTab;
class UI_CardMiddle;

// Every card of the card book, one tab a race, as a grid of covers for cards never had, recorded enchants and piece
// gauges. A cell opens the card book detail, which walks through the cards of the tab. It sends nothing.
class PAGE_CardBook : public PageBase {
    ZQD_COMPONENT(PAGE_CardBook, PageBase);

public:
    // Lives as long as the application.
    struct CCardBookMemory {
        // The card whose card book detail is open over the page; 0 for none.
        int OpenPopupCardDetailIDN = 0;
    };
    static CCardBookMemory& CardBookMemory();

    Routine PostInit() override;
    void UnInit() override;
    void Refresh() override;
    void Begin() override;

    void OnTabClicked(Ref<UIPageCardBookTab> tab);
    void OnCardClicked(int card_idn);
    int OnPrevCardhandler(int card_idn);
    int OnNextCardHandler(int card_idn);
    void PopupCardBookClose(int button, const ValueList& params);

    const List<Ref<UIPageCardBookTab>>& CardBookTabList() const { return mCardBookTabList; }
    const Ref<UIPageCardBookTab>& CurrentTab() const { return mCurrentTab; }

    Ref<SceneObject> m_TabGrid;
    Ref<UIDraggablePanel2> m_CardScrollView;
    Ref<UIPageCardBookCardContent> m_CardTemplate;

private:
    void OpenDetail(int card_idn);
    // The tab flagged in the layout, or the first.
    Ref<UIPageCardBookTab> DefaultTab() const;
    const List<Shared<CardInfo>>& CurrentCards() const;
    void OnItemInit(const UIDraggablePanel2::Items& items);
    void OnItemRemove(const UIDraggablePanel2::Items& items);
    void OnScrollChangeCallback(const UIDraggablePanel2::Items& items);

    List<Ref<UIPageCardBookTab>> mCardBookTabList;
    Ref<UIPageCardBookTab> mCurrentTab;
    PooledUI<UI_CardMiddle> mCardMiddle;
};

}  // namespace zqd
