/*
 * Walks the player through three introductions, each a talk followed by a chain of pointers at
 * parts of the current lab step. A page event starts one through CustomEvent, which keeps its name
 * in mRunGuide so that no second one begins meanwhile. The end of the talk shows the first
 * pointer, and a finished pointer comes back to OnGuideFinished, which shows the next or, after
 * the last, clears mRunGuide.
 */
#include "tutorial/dialogue_arena_lab.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "screens/pvp/arena_lab/page_arena_lab.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_card.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_element_deck.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_step.h"
#include "tutorial/current_page.h"
#include "tutorial/introductions.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

namespace {

// The last number is the scene that OnDialogueTalkFinished and OnGuideFinished switch on, so a new
// row needs cases in both.
const Introduction kIntroductions[] = {
    {"EnterEnterStep", eClientDialogueFlagV2::ArenaLabIntroduce1, 20001},
    {"EnterReadyStep", eClientDialogueFlagV2::ArenaLabIntroduce2, 20002},
    {"EnterInbattleStep", eClientDialogueFlagV2::ArenaLabIntroduce3, 20003},
};

}  // namespace

ZQD_DESCRIBE(Dialogue_ArenaLab) {
    ZQD_FIELDS(m_BattleRuleOnEnterStep, m_EnterBattleBtnOnEnterStep);
    ZQD_OPTIONAL_FIELDS(m_VoteBanCardBtnOnReadyStep, m_DefeatCountInfoOnInBattleStep, m_StopBattleBtnOnInBattleStep);
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

void Dialogue_ArenaLab::CustomEvent(const std::string& callScriptName, const Value&) {
    if (!mRunGuide.empty() || !CurrentPageAs<PAGE_ArenaLab>()) return;
    if (StartIntroduction(*this, kIntroductions, callScriptName)) mRunGuide = callScriptName;
}

void Dialogue_ArenaLab::OnDialogueTalkFinished(int finished_talk_scene) {
    if (!CurrentPageAs<PAGE_ArenaLab>()) return;
    FindStepAnchors();
    switch (finished_talk_scene) {
        case 20001: return FreeGuide(20001, 1, m_BattleRuleOnEnterStep);
        case 20002: {
            const Ref<UIPageArenaLabCard> card = GetCardOnReadyStep(0);
            // Without a card both card pointers are skipped: this call meets case 200021, which
            // finds no card either and goes on to 200022, the vote-ban button.
            if (!card) return OnGuideFinished(20002, 1);
            return FreeGuide(20002, 1, card->m_ParentCard);
        }
        case 20003: return FreeGuide(20003, 1, m_DefeatCountInfoOnInBattleStep);
        default: return;
    }
}

void Dialogue_ArenaLab::OnGuideFinished(int scene, int step) {
    FindStepAnchors();
    // Scene and step become one number, 20002 and 3 giving 200023, which is unambiguous as long as
    // steps have one digit.
    switch (scene * 10 + step) {
        case 200011: return FreeGuide(20001, 2, m_EnterBattleBtnOnEnterStep);
        case 200021: {
            const Ref<UIPageArenaLabCard> card = GetCardOnReadyStep(0);
            if (!card) return OnGuideFinished(20002, 2);
            return FreeGuide(20002, 2, card->m_ParentWeapon);
        }
        case 200022: return FreeGuide(20002, 3, m_VoteBanCardBtnOnReadyStep);
        case 200031: return FreeGuide(20003, 2, m_StopBattleBtnOnInBattleStep);
        case 200012:
        case 200023:
        case 200032: mRunGuide.clear(); return;
        default: return;
    }
}

Ref<UIPageArenaLabCard> Dialogue_ArenaLab::GetCardOnReadyStep(int card_position) const {
    const Ref<PAGE_ArenaLab> page = CurrentPageAs<PAGE_ArenaLab>();
    if (!page || !page->m_StepReady || !page->m_StepReady->m_Deck || !page->m_StepReady->m_Deck->m_DeckScroll)
        return {};
    const auto& rows = page->m_StepReady->m_Deck->m_DeckScroll->GetList();
    Shared<DP2ListItemBase> first;
    // The list's own order is not relied on: rows held as 2, 0, 1 still give row 0.
    for (const Shared<DP2ListItemBase>& row : rows) {
        if (row && (!first || row->Index() < first->Index())) first = row;
    }
    const auto content = first ? first->ItemComponent<UIPageArenaLabElementDeckContent>() : nullptr;
    return content ? content->GetCard(card_position) : nullptr;
}

void Dialogue_ArenaLab::FindStepAnchors() {
    const Ref<PAGE_ArenaLab> page = CurrentPageAs<PAGE_ArenaLab>();
    if (!page) return;
    const auto find = [](Ref<SceneObject>& anchor, const Component* step, std::string_view name) {
        // An anchor once found is kept, and a step not built yet is left for the next call, which
        // is why the search is repeated before the pointers.
        if (!anchor && step && step->Object().IsBuilt()) anchor = step->Object().FindDescendant(name);
    };
    find(m_VoteBanCardBtnOnReadyStep, page->m_StepReady.Get(), "VoteBan");
    find(m_DefeatCountInfoOnInBattleStep, page->m_StepInBattle.Get(), "Defeats");
    find(m_StopBattleBtnOnInBattleStep, page->m_StepInBattle.Get(), "StopBattle");
}

void Dialogue_ArenaLab::FreeGuide(int scene, int step, const Ref<SceneObject>& at) {
    // Without an anchor the position is zero, but the callback is passed all the same, so the
    // chain is not cut here.
    GuideWithoutButton(scene, step, at ? at->Position() : Vector3(), Bind(this, &Dialogue_ArenaLab::OnGuideFinished),
                       at);
}

}  // namespace zqd
