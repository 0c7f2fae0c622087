/*
 * Show takes a command and places the marker on it at once, OnUpdate then goes on copying
 * position, scale and alpha through Follow, and Hide lets go of the command.
 */
#include "screens/battle/ui_battle_command_alarm.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "screens/battle/ui_battle_command.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_CommandAlarm) {
    ZQD_FIELDS(m_Alarm, m_AlarmAnim);
}

void UIBattle_CommandAlarm::Show(Ref<UIBattle_Command> command) {
    mTrans = &Object();
    Object().SetActive(true);
    mCommand = std::move(command);
    // Forced, because the cached position and scale may equal the command's while the marker
    // itself has never been placed by them.
    Follow(true);
    m_AlarmAnim->Play();
}

void UIBattle_CommandAlarm::Hide() {
    // Without a command Follow returns at once, so updates do nothing until the next Show.
    mCommand = nullptr;
    mRelativePos = {};
    mRelativeScale = Vector3::One();
    m_AlarmAnim->Stop();
}

void UIBattle_CommandAlarm::Follow(bool forced) {
    if (!mCommand) return;
    tmpVec3 = mCommand->AlarmPosition()->Position();
    if (forced || tmpVec3 != mRelativePos) {
        mRelativePos = tmpVec3;
        mTrans->SetPosition(mRelativePos);
    }
    tmpVec3 = mCommand->Group()->LocalScale();
    if (forced || tmpVec3 != mRelativeScale) {
        mRelativeScale = tmpVec3;
        mTrans->SetLocalScale(mRelativeScale);
    }
    if (const Ref<UIWidget> widget = mCommand->Widget()) m_Alarm->SetAlpha(widget->Alpha());
}

void UIBattle_CommandAlarm::OnUpdate() {
    Follow(false);
}

}  // namespace zqd
