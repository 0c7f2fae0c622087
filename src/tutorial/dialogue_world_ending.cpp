/*
 * Runs the ending as a chain of events. CheckForcedDialogue fills the page and starts it; the
 * page's text event starts the background animation; the background's event opens talk 1303; the
 * end of that talk starts the closing animation, whose event loads PAGE_Main. CustomEvent ignores
 * events until mRunGuide has been set by a successful start.
 */
#include "tutorial/dialogue_world_ending.h"

#include "engine/scene/describe.h"
#include "screens/dungeons/page_world_ending.h"
#include "tables/talk_info.h"
#include "tutorial/current_page.h"

namespace zqd {

namespace {

constexpr auto kEnding = eFORCED_DIALOGUE_TYPE::World1_Ending;

Ref<PAGE_WorldEnding> EndingPage() {
    return CurrentPageIs("PAGE_WorldEnding") ? CurrentPageAs<PAGE_WorldEnding>() : nullptr;
}

}  // namespace

ZQD_DESCRIBE(Dialogue_WorldEnding) {
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_WorldEnding::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    const Ref<PAGE_WorldEnding> page = EndingPage();
    // The page is tested first, so the base's check is not even run while another page is current.
    if (!page || !DialogueManager::CheckForcedDialogue(forced_dialogue) || forced_dialogue != kEnding) return false;
    // The step is set before the talk is looked up, so it is already set when a missing talk sends
    // the player to PAGE_Main.
    SetForcedDialogueStep(kEnding, 1, true);
    const Shared<TalkInfo> talk = TalkInfoManager::Instance().GetInfoByIntKey(kEndingTalk);
    if (!talk) {
        GameMain::Instance().LoadPage("PAGE_Main");
        return false;
    }
    // The ending's lines are those of its talk, in their order, written over the picture.
    List<Shared<TalkSequenceInfo>> sequence = talk->SequenceList();
    sequence.Sort([](const auto& a, const auto& b) { return a->Sequence < b->Sequence; });
    List<std::string> lines;
    for (const Shared<TalkSequenceInfo>& line : sequence) lines.Add(line->ActorDialogueKey);
    page->Setup(kEndingImage, std::move(lines));
    page->Play();
    mRunGuide = EnumName(kEnding);
    return true;
}

void Dialogue_WorldEnding::CustomEvent(const std::string& callScriptName, const Value&) {
    if (mRunGuide.empty()) return;
    const Ref<PAGE_WorldEnding> page = EndingPage();
    if (callScriptName == "UIEnding_TextAniFinish" && page) {
        page->PlayBackgroundAni();
        page->Setup("VurizEnding_Heaven");
    } else if (callScriptName == "UIEnding_BackgroundAniFinish" && page) {
        // The number has to match the one OnDialogueTalkFinished compares with, or the closing
        // animation is not started.
        Talk(1303, &Object(), true, false, false);
    } else if (callScriptName == "UIEnding_BackgroundEndAniFinish") {
        GameMain::Instance().LoadPage("PAGE_Main");
    }
}

void Dialogue_WorldEnding::OnDialogueTalkFinished(int finished_talk_scene) {
    if (finished_talk_scene != 1303) return;
    if (const Ref<PAGE_WorldEnding> page = EndingPage()) page->PlayBackgroundEndAni();
}

}  // namespace zqd
