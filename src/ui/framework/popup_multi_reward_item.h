#pragma once

#include "base/routine.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/reward.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;

// Shows a whole list of rewards in a scrolling list, those of one kind summed. Rewards that were just taken come with
// an effect and are closed with the popup's button: the back key and a touch outside close only a list on offer.
class POPUP_MultiRewardItem : public PopupOf<PopupMultiRewardItemProperty> {
    ZQD_COMPONENT(POPUP_MultiRewardItem, PopupBase);

public:
    static constexpr const char* MULTI_EFFECT_ID = "UI_GetItem2";

    static void OpenPopup(List<Shared<CS_RewardData>> rewards, List<eREWARD_TYPE> ignoreRewards, bool fromTake,
                          delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void HandleBackKeyClicked() override;
    void UnInit() override;

    const List<Shared<CS_RewardData>>& RewardList() const { return mRewardList; }

    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_DragPanel;
    Ref<UIPanel> m_EffectBackPanel;

private:
    void OnLateUpdate() override;
    Routine PlayEffect();
    void OnItemsMade(const UIDraggablePanel2::Items& items);
    void OnItemsRemoved(const UIDraggablePanel2::Items& items);
    void OnItemsChanged(const UIDraggablePanel2::Items& items);

    List<Shared<CS_RewardData>> mRewardList;
    int mLastUpdatedEffectRenderQ = -1;
    bool mFromTake = true;
};

}  // namespace zqd
