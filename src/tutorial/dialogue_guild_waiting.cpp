/*
 * Reports step 1 of the guild tutorial and starts talk 1201 straight away; its end places a
 * buttonless pointer, whose end starts talk 1202.
 */
#include "tutorial/dialogue_guild_waiting.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "tutorial/current_page.h"

namespace zqd {

ZQD_DESCRIBE(Dialogue_GuildWaiting) {
    ZQD_FIELDS(m_Guide_CreateBtn);
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_GuildWaiting::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (!CurrentPageIs("PAGE_GuildWaiting") || !DialogueManager::CheckForcedDialogue(forced_dialogue) ||
        forced_dialogue != eFORCED_DIALOGUE_TYPE::Guild)
        return false;
    SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Guild, 1, true);
    Talk(1201, &Object(), true, false, false);
    // False even though the talk has begun: mRunGuide is not set here either.
    return false;
}

void Dialogue_GuildWaiting::OnDialogueTalkFinished(int finished_talk_scene) {
    if (finished_talk_scene != 1201) return;
    // Without the button the pointer uses a default position, so that talk 1202 can still follow.
    const Vector3 at = m_Guide_CreateBtn ? m_Guide_CreateBtn->Position() : Vector3();
    GuideWithoutButton(1201, 2, at, Bind(this, &Dialogue_GuildWaiting::OnGuideFinished));
}

void Dialogue_GuildWaiting::OnGuideFinished(int, int) {
    Talk(1202, &Object(), true, false, false);
}

}  // namespace zqd
