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
    // One of the banner's two forms: wide, along the top or the bottom, or upright at a side.
    struct Face {
        Ref<UIWidget> frame;
        Ref<ClipPlayer> animations;
        Ref<UIIcon> achieve_icon;
        Ref<UIIcon> mission_icon;
        Ref<LocalizeText> heading;
        Ref<LocalizeText> title;
        Ref<LocalizeText> description;
    };
    // Where the banner stands: the wide form this far from its rest, or the upright one with its centre here.
    struct Place {
        bool at_side = false;
        Vector3 shift;
        Vector3 side_center;
    };

    void OnLateUpdate() override;
    Face Wide() const;
    Face Side() const;
    void Fill(const Face& face, const CompleteNotificationData& data) const;
    // Where, in the world's units, the banner stands to cover nothing that the current popup shows. `rest` is the wide
    // form's rectangle at its rest.
    Place OffThePopup(const Bounds& rest) const;
    void MoveBy(Vector3 shift);
    // Shows the form that the place asks for, there, and hides the other.
    void StandAt(const Place& place);
    Face Shown() const { return mAtSide ? Side() : Wide(); }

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
    // The upright form, with "Show" and "Hide" of its own.
    Ref<UIWidget> m_SideFrame;
    Ref<ClipPlayer> m_SideAnimations;
    Ref<UIIcon> m_SideAchieveIcon;
    Ref<UIIcon> m_SideMissionIcon;
    Ref<LocalizeText> m_SideCompleteText;
    Ref<LocalizeText> m_SideCompleteTitle;
    Ref<LocalizeText> m_SideCompleteDescription;

    eNOTIFICATION_STATE mState = eNOTIFICATION_STATE::None;
    float mTime = 0;
    delClosedHandler mOnClosedHandler;
    int mNotificationIdx = 0;
    // How far from its rest the wide form stands.
    Vector3 mShift;
    bool mAtSide = false;
};

struct CompleteNotificationData {
    int m_Idx = 0;
    CompleteNotification::eNOTIFICATION_TYPE m_Type{};
    std::string m_IconName;
    std::string m_Title;
    std::string m_Description;
};

}  // namespace zqd
