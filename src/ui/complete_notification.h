#pragma once

#include <string>
#include "base/enum.h"
#include "engine/math/bounds.h"
#include "engine/scene/component.h"

namespace zqd {

class ClipPlayer;
class LocalizeText;
class UIIcon;
class UIWidget;
struct CompleteNotificationData;

// The banner for a completed mission or achievement. It comes in, stays a while and goes.
class CompleteNotification : public Component {
    ZQD_COMPONENT(CompleteNotification, Component);

public:
    ZQD_NESTED_ENUM(eNOTIFICATION_TYPE, int32_t, Achievement, Mission);
    ZQD_NESTED_ENUM(eNOTIFICATION_STATE, int32_t, None, Appear, KeepShow, Disappear);
    // Gets the banner's index.
    using delClosedHandler = Delegate<void(int)>;

    void Init(delClosedHandler closedHandler);
    void Setup(const CompleteNotificationData& data);
    void Close(bool noCallback);
    bool IsClosed() const { return mState == eNOTIFICATION_STATE::None; }

private:
    void OnLateUpdate() override;
    // How far from its rest, in the world's units, the banner stands to cover nothing that the current popup shows.
    Vector3 OffThePopup(const Bounds& rest) const;
    void MoveBy(Vector3 shift);

    // With the clips "Show" and "Hide".
    Ref<ClipPlayer> m_AniContaniner;
    Ref<UIWidget> m_Frame;
    Ref<UIIcon> m_AchieveIcon;
    Ref<UIIcon> m_MissionIcon;
    Ref<LocalizeText> m_CompleteText;
    Ref<LocalizeText> m_CompleteTitle;
    Ref<LocalizeText> m_CompleteDescription;
    float m_KeepShowTime = 2;
    // Where the banner rests while hidden, whatever an animation that was cut short left.
    Ref<SceneObject> m_DeActivePosition;

    eNOTIFICATION_STATE mState = eNOTIFICATION_STATE::None;
    float mTime = 0;
    delClosedHandler mOnClosedHandler;
    int mNotificationIdx = 0;
    // How far from its rest the banner stands.
    Vector3 mShift;
};

struct CompleteNotificationData {
    int m_Idx = 0;
    CompleteNotification::eNOTIFICATION_TYPE m_Type{};
    std::string m_IconName;
    std::string m_Title;
    std::string m_Description;
};

}  // namespace zqd
