#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"

namespace zqd {

class ClipPlayer;
class UIBattle_Command;
class UISprite;

// The small animated marker on a skill button whose skill's condition holds on the side it aims at. It follows its
// button's place, scale and fade.
class UIBattle_CommandAlarm : public Component {
    ZQD_COMPONENT(UIBattle_CommandAlarm, Component);

public:
    void Show(Ref<UIBattle_Command> command);
    void Hide();
    const Ref<UIBattle_Command>& Command() const { return mCommand; }

protected:
    void OnUpdate() override;

private:
    void Follow(bool forced);

    Ref<UISprite> m_Alarm;
    Ref<ClipPlayer> m_AlarmAnim;
    Vector3 mRelativePos;
    Vector3 mRelativeScale = Vector3::One();
    Ref<UIBattle_Command> mCommand;
    Ref<SceneObject> mTrans;
    Vector3 tmpVec3;
};

}  // namespace zqd
