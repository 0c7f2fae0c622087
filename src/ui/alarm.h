#pragma once

#include <optional>
#include <string>
#include "base/vector.h"
#include "engine/scene/component.h"
#include "ui/alarm_manager.h"

namespace zqd {

class UILabel;
class UIWidget;

// The toast: one text that fades in, stays and fades out, on unscaled time.
class Alarm : public Component {
    ZQD_COMPONENT(Alarm, Component);

public:
    ZQD_NESTED_ENUM(eALARAM_STATE, int32_t, None, FadeIn, KeepShow, FadeOut);

    void Init();
    // A negative count repeats it until it is closed.
    // Without a place the toast stands in the middle of the screen, unless that covers what the popup on top or the
    // tutorial's guide shows.
    void Show(const std::string& text, std::optional<Vector3> world, eAlarmAnchor anchor, int repeatCount);
    void Show(const std::string& text, float keep, float fadeIn, float fadeOut, std::optional<Vector3> world,
              eAlarmAnchor anchor, int repeatCount);
    void Close();

    const std::string& Text() const;
    float DefaultTime() const { return m_FadeInTime + m_KeepShowTime + m_FadeOutTime; }

private:
    void OnUpdate() override;
    void FitFrame(const std::string& text);
    void Align(eAlarmAnchor anchor);
    // The place nearest the middle, up or down, that covers nothing that the popup on top or the guide shows.
    Vector3 OffThePopup() const;
    void Enter(eALARAM_STATE state, float seconds);

    Ref<UIWidget> m_Frame;
    Ref<UILabel> m_Text;
    float m_FadeInTime = 0.5f;
    float m_KeepShowTime = 1;
    float m_FadeOutTime = 0.5f;
    Vector2 m_LeftRightSpace{50, 50};
    Vector2 m_TopBottomSpace{20, 20};
    int m_SingleLineFrameHeight = 100;

    int mMaxWidth = 1440;
    float mfKeepShow = 0;
    float mfFadeInTime = 0;
    float mfFadeOutTime = 0;
    eALARAM_STATE mState = eALARAM_STATE::None;
    // The toast was given no place, and so keeps clear of the popup on top.
    bool mPlacedByPopup = false;
    // The length of the phase, and the time spent in it.
    float mfProgressTime = 0;
    float mTime = 0;
    // Showings left; negative for no end.
    int mCurrRepeatedCount = 0;
};

}  // namespace zqd
