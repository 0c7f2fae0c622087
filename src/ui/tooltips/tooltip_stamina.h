#pragma once

#include "base/routine.h"
#include "ui/tooltips/tooltip_frame_base.h"
#include "ui/tooltips/tooltip_property.h"

namespace zqd {

class LocalizeText;
class UIGrid;

// The stamina layout, which refreshes itself once a second while it is shown. Its labels keep what the template
// gives them.
class Tooltip_Stamina : public TooltipFrameBase {
    ZQD_COMPONENT(Tooltip_Stamina, TooltipFrameBase);

public:
    void SetEnable() override;
    void Clear() override;
    void UpdateTooltip() { UpdateTooltip(false); }
    void UpdateTooltip(bool /*forced*/) { ++mRefreshCount; }
    // How often it has refreshed while shown.
    int RefreshCount() const { return mRefreshCount; }

    int m_BackGround4ContentsHeight = 180;
    int m_BackGround3ContentsHeight = 150;
    Ref<UIGrid> m_Grid;
    Ref<UILabel> m_NowRealTime;
    Ref<UILabel> m_PurchaseSP_Time;
    Ref<UILabel> m_NextRecoverySP_Time;
    Ref<UILabel> m_MaxRecoverySP_Time;
    Ref<SceneObject> m_NextRecovery;
    Ref<LocalizeText> m_MaxRecoverySP;

private:
    Routine RefreshEverySecond();

    int mRefreshCount = 0;
};

// The content of the stamina layout.
class TooltipStaminaProperty : public TooltipProperty {
public:
    bool CreateTooltip(Tooltip& host) override;
};

}  // namespace zqd
