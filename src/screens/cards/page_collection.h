#pragma once

#include "base/routine.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/page_base.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class UIPageCollectionConditionTooltip;
class UIPageCollectionContent;
class UIPageCollectionSummary;
class UISprite;
struct CollectionInfoPairData;

// Every collection with the player's progress, completed ones that no longer hold first, a tooltip of one
// collection's cards against their requirements, and the effects of the completed ones summed. A card of the tooltip
// opens its detail, or offers to make it from pieces.
class PAGE_Collection : public PageBase {
    ZQD_COMPONENT(PAGE_Collection, PageBase);

public:
    // Lives as long as the application.
    struct CPageCollectionMemory {
        int LastOpenCollectionIDN = 0;
        int LastOpenCardDetailIDN = 0;
    };
    static CPageCollectionMemory& PageCollectionMemory();

    bool ProcessWhenPageBack() override;
    Routine PostInit() override;
    void UnInit() override;
    void Refresh() override;
    void Begin() override;
    bool HandleBackKeyClicked() override;
    void OnReActive(const std::string& prevPopupName, bool hasInteraction) override;

    void RefreshCollectionList();
    void OnlyShowCompletedClicked();
    void OnClickedCollectionItem(Ref<UIPageCollectionContent> content);
    void CloseConditionContent();
    void OnClickedCard(int card_idn, bool check_card_piece_count);
    void OpenCardBookDetail(int card_idn);

    const Records<CollectionInfoPairData>& CollectionPairDataList() const { return mCollectionPairDataList; }
    bool OnlyShowCompleted() const { return mOnlyShowCompleted; }

    Ref<UISprite> m_OnlyShowCompleted;
    Ref<UIDraggablePanel2> m_CollectionReusableScroll;
    Ref<UIPageCollectionConditionTooltip> m_CollectionConditionTooltip;
    Ref<UIPageCollectionSummary> m_Summary;

private:
    void G2C_CardMakeAckHandler(const G2C_CardMakeAck& packet);
    void OnPOPUP_CardMakeClosed(int button, const ValueList& params);
    void InitCollectionCallback(const UIDraggablePanel2::Items& items);
    void ChangeCollectionCallback(const UIDraggablePanel2::Items& items);

    Records<CollectionInfoPairData> mCollectionPairDataList;
    bool mOnlyShowCompleted = false;
    bool mNeedResetPosition = false;
    Ref<UIPageCollectionContent> mSelectedCollectionContent;
};

}  // namespace zqd
