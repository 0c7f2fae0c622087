#pragma once

#include "base/enum.h"
#include "engine/tween/ease.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"

namespace zqd {

class CollectionInfo;
class LocalizeText;
class UILabel;
class UIWidget;

// Announces collections that the server has just recorded as completed, one after another: each one's title and
// effects while its frame opens, then its rewards, which the notice has already applied.
class POPUP_CollectionComplete : public PopupOf<PopupCollectionCompleteProperty> {
    ZQD_COMPONENT(POPUP_CollectionComplete, PopupBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_OpenContents);

    static void OpenPopup(List<int> collection_ids, Shared<CS_RewardApplyData> apply_data,
                          delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    void Setup(int index);
    void PlayAnim(bool is_begin);
    void OnAnimFinished();
    void OnClickedFrame();

    int CurrentShowIndex() const { return mCurrentShowIndex; }
    bool AllowClick() const { return mAllowClick; }

    float m_OpenAnimTime = 0.5f;
    Ease m_OpenAnimEasy = Ease::Linear;
    List<float> m_CenterFrameMinMax;
    Ref<UIWidget> m_CenterFrame;
    Ref<LocalizeText> m_CollectionName;
    Ref<UILabel> m_Description;

private:
    int FrameHeight(int which) const;
    void AnimateHeight(int height, float duration, float delay, Action finished);

    List<int> mCollectionCompleteList;
    int mCurrentShowIndex = 0;
    Shared<CollectionInfo> mCurrentCollectionInfo;
    bool mAllowClick = false;
};

}  // namespace zqd
