#pragma once

#include <string>

#include "base/date_time.h"
#include "base/delegate.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/reward_enums.h"
#include "ui/anim/frame_numeric.h"

namespace zqd {

class UIIcon;
class UILabel;
class UISprite;
class UISpriteMulti;

// One currency of the menu bar: its icon with a shine, the amount counting to each new value, the purchase button and
// a line below that counts down to the next recharge or marks a gem-store event.
class UIMenuPoint : public Component {
    ZQD_COMPONENT(UIMenuPoint, Component);

public:
    using delegateAddButtonClickedCallback = Delegate<void(ePOINT_TYPE)>;

    static constexpr float POINT_ANIM_SCALE = 1.1f;

    ePOINT_TYPE PointType() const { return mPointType; }

    void Init(delegateAddButtonClickedCallback callback);
    void UnInit();
    void SetShow(ePOINT_TYPE point_type);
    void OnUpdatePoint(ePOINT_TYPE pointType, int value, int max);
    void CheckIconAlarm();
    void CheckUpdate();
    void CheckSubFrame();

    void OnClickedAdd();
    void OnIconClicked();
    void Tooltip_Draw(bool bShow);

    Ref<UISprite> m_Frame;
    Ref<UIIcon> m_Icon;
    Ref<UILabel> m_PointText;
    Ref<SceneObject> m_PointAddBtn;
    Vector2 m_FrameWidths{340, 260};
    Vector2 m_TextWidths{160, 140};
    Ref<UISprite> m_SubFrame;
    Ref<UISpriteMulti> m_SubIcon;
    Ref<UILabel> m_SubText;
    Ref<UISprite> m_IconAlarm;
    Ref<UISprite> m_DropdownIcon;

private:
    void OnUpdate() override;
    void StopShine();
    void StartShine();
    void Bump();
    void OpenTooltip();
    bool HasMaximum() const;

    ePOINT_TYPE mPointType = ePOINT_TYPE::None;
    Shared<FrameNumericMonitoringInt> mPointMonitor;
    int mPoint = 0;
    int mPointMax = 0;
    DateTime mLastChargeTime = DateTime::UtcNow();
    DateTime mNextChargeTime = DateTime::UtcNow();
    std::string mEffectName;
    std::string mEffectCloneName;
    bool mChargeTimeEnabled = false;
    DateTime mSubFrameShowEndTime = DateTime::MaxValue();
    delegateAddButtonClickedCallback mAddButtonClickedCallback;
    float tmpSeconds = 0;
};

}  // namespace zqd
