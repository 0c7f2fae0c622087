#pragma once

#include "base/ref.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class QJUI_ImageLoader;
class TextAsset;
class UIIcon;
class UILabel;
class UISprite;
class UITable;
class UIWidget;

// The first-ranked player's panel on the duel page: a congratulation, the wins kept at the top, how long the top place
// has been held, and the rewards of the top place.
class UIDuelTopInfo : public Component {
    ZQD_COMPONENT(UIDuelTopInfo, Component);

public:
    static constexpr float TITLE_SHOW_KEEP_TIME = 3;

    void Setup(const Shared<CS_DuelTopInfo>& top_info);
    void Unset();
    void OnTipClicked();
    void OnRewardMoreClicked();
    void OnKeepTimeClicked();
    void UpdateKeepTime();

    bool IsSetted() const { return mIsSetted; }

    Ref<UIWidget> m_Root;
    Ref<QJUI_ImageLoader> m_CongrateImageLoader;
    Shared<TextAsset> m_CongrateBytesImage;
    Ref<UILabel> m_KeepTimeText;
    Ref<LocalizeText> m_WinCountText;
    Ref<UITable> m_RewardTable;
    Ref<UILabel> m_RewardValueText;
    Ref<UIIcon> m_RewardIcon;
    Ref<UISprite> m_RewardMoreIcon;

private:
    void OnLateUpdate() override;
    void ShowTitle();

    bool mIsSetted = false;
    Shared<CS_DuelTopInfo> mTopInfo;
    bool mIsTitleShow = false;
    float tmp_seconds = 0;
};

}  // namespace zqd
