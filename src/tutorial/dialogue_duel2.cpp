/*
 * Introduces three parts of the second duel page, each started by an event named in kParts.
 * CustomEvent keeps the name of the running introduction in mRunGuide, and while that is set no
 * other one starts. A finished talk points at the part's first anchor, and OnGuideFinished walks
 * through the steps after it. Both look up the page's anchors first, and two flags keep the steps
 * tied to popups from being shown twice.
 */
#include "tutorial/dialogue_duel2.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_button.h"
#include "player/player_duel2_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/pvp/duel2/page_duel2.h"
#include "screens/pvp/duel2/ui_page_duel2_popup_battle.h"
#include "screens/pvp/duel2/ui_page_duel2_step_enter.h"
#include "screens/pvp/duel2/ui_page_duel2_step_round.h"
#include "tutorial/current_page.h"
#include "tutorial/introductions.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

// Each row joins an event name, a flag and a scene number. CustomEvent also compares mRunGuide
// with the first name, and OnDialogueTalkFinished switches on the scene numbers, so a change here
// has to be made there too.
const Introduction kParts[] = {
    {"EnterStepEnter", eClientDialogueFlagV2::Duel2Introduce1, 20011},
    {"EnterStepRound", eClientDialogueFlagV2::Duel2Introduce2, 20012},
    {"EnterPopupBattle", eClientDialogueFlagV2::Duel2Introduce3, 20013},
};

Vector3 PositionOf(const Ref<SceneObject>& object) {
    return object ? object->Position() : Vector3();
}

}  // namespace

ZQD_DESCRIBE(Dialogue_Duel2) {
    ZQD_OPTIONAL_FIELDS(m_ScrollInStepEnter, m_EnterBtnInStepEnter, m_ScrollInPopupBattle,
                        m_StartBattleBtnInPoupBattle);
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

void Dialogue_Duel2::CustomEvent(const std::string& callScriptName, const Value& script) {
    if (!CurrentPageAs<PAGE_Duel2>()) return;
    if (!mRunGuide.empty()) {
        // During an introduction one event still counts: the first card detail opened while the
        // enter step is being introduced.
        if (mRunGuide != "EnterStepEnter" || callScriptName != "POPUP_CardDetail_Begin" || mPopupDetailIsAlreadyShow)
            return;
        const auto popup = script.GetOr<Ref<POPUP_CardDetail>>();
        if (!popup) return;
        // Set before the branch below, so that a second detail popup repeats neither the equip
        // pointer nor the jump past it.
        mPopupDetailIsAlreadyShow = true;
        // A detail without its equip button goes on to the entry's pointer at once.
        if (!popup->m_EquipBtn) return OnGuideFinished(20011, 3);
        Guide(20011, 3, &popup->m_EquipBtn->Object(), true);
        return;
    }
    if (callScriptName.empty()) return;
    // The name is kept only if an introduction really started; otherwise the next event can still
    // start one.
    if (StartIntroduction(*this, kParts, callScriptName)) mRunGuide = callScriptName;
}

void Dialogue_Duel2::OnDialogueTalkFinished(int finished_talk_scene) {
    const Ref<PAGE_Duel2> page = CurrentPageAs<PAGE_Duel2>();
    if (!page) return;
    FindStepAnchors(*page);
    switch (finished_talk_scene) {
        case 20011: {
            const auto& rows = m_ScrollInStepEnter ? m_ScrollInStepEnter->GetList() : UIDraggablePanel2::Items();
            // With no deck to show, the introduction ends here, and clearing the name lets another
            // part's event start its own.
            if (rows.IsEmpty()) return mRunGuide.clear();
            // The row with index 0 need not stand first in the list, so it is looked for; the
            // list's first row is the fallback.
            Shared<DP2ListItemBase> row = rows.Find([](const auto& item) { return item && item->Index() == 0; });
            if (!row) row = rows.First();
            const auto deck = row ? row->ItemComponent<UIPageDuel2StepEnterDeckContent>() : nullptr;
            if (deck) Guide(20011, 1, deck->m_FirstSlot, true);
            return;
        }
        case 20012: {
            const auto round = page->m_StepRound ? page->m_StepRound->GetCurrentRoundContent() : nullptr;
            if (round && round->m_UserFace) Guide(20012, 1, &round->m_UserFace->Object(), true);
            // The rounds have a single pointer with no follow-up in OnGuideFinished, so the
            // introduction is over as soon as it is shown, or when there is no face to point at.
            mRunGuide.clear();
            return;
        }
        case 20013: {
            const auto& rows = m_ScrollInPopupBattle ? m_ScrollInPopupBattle->GetList() : UIDraggablePanel2::Items();
            if (rows.IsEmpty()) return mRunGuide.clear();
            for (const Shared<DP2ListItemBase>& row : rows) {
                const auto deck = row ? row->ItemComponent<UIPageDuel2PopupBattleDeckContent>() : nullptr;
                // Passes over decks that cannot battle, so that the pointer lands on the first one
                // that can be chosen.
                if (!deck || !PlayerDuel2Data::Instance().IsEnableBattle(deck->DeckGroupIdx())) continue;
                const Ref<SceneObject> button = deck->m_ButtonSelected ? &deck->m_ButtonSelected->Object() : nullptr;
                return FreeGuide(20013, 1, PositionOf(button), button);
            }
            return;
        }
        default: return;
    }
}

void Dialogue_Duel2::OnGuideFinished(int scene, int step) {
    if (const Ref<PAGE_Duel2> page = CurrentPageAs<PAGE_Duel2>()) FindStepAnchors(*page);
    // Scene and step are packed into one number: scene 20011 with step 3 gives 200113. This holds
    // for steps 0 to 9 only, since step 10 would give 200120, the same as scene 20012 with step 0.
    switch (scene * 10 + step) {
        case 200111:
            // Step 2 is shown once in this controller's life, however often step 1 ends. It has no
            // object to ring and stands at the zero position.
            if (mPopupQuickSelectionIsAlreadyShow) return;
            mPopupQuickSelectionIsAlreadyShow = true;
            return FreeGuide(20011, 2, Vector3());
        // Nothing follows step 4, so the name is cleared before it is shown, and another
        // introduction may start from then on.
        case 200113: mRunGuide.clear(); return FreeGuide(20011, 4, PositionOf(m_EnterBtnInStepEnter));
        case 200131: return FreeGuide(20013, 2, PositionOf(m_StartBattleBtnInPoupBattle));
        case 200132:
            // Scene 20014 is a closing talk: OnDialogueTalkFinished has no case for it, so the
            // chain stops there.
            Talk(20014, &Object(), true, false, false);
            mRunGuide.clear();
            return;
        default: return;
    }
}

// Called before each use, since a part may have been built since the last call. An anchor already
// set is kept, and a part not yet built is left for a later call. The two buttons are found by
// object name, so renaming "Enter" or "StartBattle" in the scene would leave them null and their
// pointers at the zero position.
void Dialogue_Duel2::FindStepAnchors(const PAGE_Duel2& page) {
    const Ref<UIPageDuel2StepEnter>& enter = page.m_StepEnter;
    if (enter && enter->Object().IsBuilt()) {
        if (!m_ScrollInStepEnter) m_ScrollInStepEnter = enter->m_ScrollDeck;
        if (!m_EnterBtnInStepEnter) m_EnterBtnInStepEnter = enter->Object().FindDescendant("Enter");
    }
    const Ref<UIPageDuel2PopupBattle>& battle = page.m_PopupBattle;
    if (battle && battle->Object().IsBuilt()) {
        if (!m_ScrollInPopupBattle) m_ScrollInPopupBattle = battle->m_ScrollDeck;
        if (!m_StartBattleBtnInPoupBattle)
            m_StartBattleBtnInPoupBattle = battle->Object().FindDescendant("StartBattle");
    }
}

void Dialogue_Duel2::FreeGuide(int scene, int step, Vector3 at, const Ref<SceneObject>& pointed) {
    GuideWithoutButton(scene, step, at, Bind(this, &Dialogue_Duel2::OnGuideFinished), pointed);
}

}  // namespace zqd
