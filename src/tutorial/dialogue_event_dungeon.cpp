/*
 * Runs the special-dungeon introduction as a chain of events. CheckAllDialogue names the run in
 * mRunGuide, the dungeon list's reply starts talk 9905, and the end of that talk points at the
 * dungeon from row 9941/1. In NE and CN, a selection after that fills the first event deck and
 * points at m_EnterDungeonBtn. mRunGuide gates the events, and mIsOnSelectedDungeon holds the
 * second pointer back until the first was shown.
 */
#include "tutorial/dialogue_event_dungeon.h"

#include "base/enum.h"
#include "engine/scene/describe.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "player/player_event_dungeon_data.h"
#include "screens/event_dungeon/page_event_dungeon.h"
#include "screens/event_dungeon/uied_dungeon_list.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/dialogue_guide_info.h"
#include "tutorial/current_page.h"

namespace zqd {

namespace {

constexpr auto kSpecialDungeon = eClientDialogueType::SpecialDungeon;

Shared<DialogueGuideInfo> Row(int scene, int step) {
    return DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, step);
}

// Only these editions prepare the first deck and point at Ready.
bool PreparesDeck() {
    return GlobalData::IsGlobal(List<eGlobalType>{eGlobalType::NE, eGlobalType::CN});
}

}  // namespace

ZQD_DESCRIBE(Dialogue_EventDungeon) {
    ZQD_FIELDS(m_EnterDungeonBtn);
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_EventDungeon::CheckAllDialogue() {
    if (!CheckClientDialogue(kSpecialDungeon)) return DialogueManager::CheckAllDialogue();
    // The talk waits for the dungeon list, which then opens on the dungeon that the guide names rather than on its
    // first, which may be far beyond a new account.
    if (const Shared<DialogueGuideInfo> row = Row(9941, 1))
        PlayerEventDungeonData::Instance().LAST_SELECTED_LIST_DUNGEON_IDN = row->GuideValue;
    mRunGuide = EnumName(kSpecialDungeon);
    return true;
}

void Dialogue_EventDungeon::CustomEvent(const std::string& callScriptName, const Value&) {
    if (callScriptName.empty() || mRunGuide != EnumName(kSpecialDungeon)) return;
    if (callScriptName == "EventDungeonListGetAck") {
        // Other editions end the tutorial before the talk: the cleared mRunGuide makes CustomEvent
        // ignore the later selection, while talk 9905 and the first pointer still follow, since
        // OnDialogueTalkFinished does not check the run.
        if (!PreparesDeck()) EndTutorial();
        if (const Ref<DialogueManager> current = Instance()) current->Talk(9905, &Object(), true, false, false);
    } else if (callScriptName == "OnSelectedDungeon") {
        // A selection before the first pointer is ignored. Row 9941/2 is looked up before the deck
        // is touched, so without it the saved decks stay as they are.
        if (!mIsOnSelectedDungeon || !Row(9941, 2)) return;
        PrepareFirstDeck();
        if (const Ref<DialogueManager> current = Instance()) current->Guide(9941, 2, m_EnterDungeonBtn, true);
    }
}

void Dialogue_EventDungeon::OnDialogueTalkFinished(int finished_talk_scene) {
    const Shared<DialogueGuideInfo> row = Row(9941, 1);
    if (finished_talk_scene != 9905 || !row) return;
    const Ref<PAGE_EventDungeon> page = CurrentPageAs<PAGE_EventDungeon>();
    const Ref<SceneObject> dungeon =
        page && page->m_DungeonList ? page->m_DungeonList->GetDungeonGameObject(row->GuideValue) : nullptr;
    // The page, its list or the named dungeon may be missing. With nothing to point at, the
    // tutorial ends, and closing the unlock popup leads to the lobby.
    if (!dungeon) {
        EndTutorial();
        CheckAllUnlockedPopup(Bind(this, &Dialogue_EventDungeon::OnCloseUnlockPopup));
        return;
    }
    if (const Ref<DialogueManager> current = Instance()) current->Guide(9941, 1, dungeon, true);
    mIsOnSelectedDungeon = true;
}

void Dialogue_EventDungeon::OnCloseUnlockPopup(int, const ValueList&) {
    GameMain::Instance().LoadPage("PAGE_Main");
}

void Dialogue_EventDungeon::EndTutorial() {
    SaveData::Instance().RemoveClientDialogue(kSpecialDungeon);
    mRunGuide.clear();
}

// The first event-dungeon deck takes the three cards of the first deck, and becomes the chosen one.
void Dialogue_EventDungeon::PrepareFirstDeck() {
    SaveUserData& save = SaveData::Instance();
    save.SetEventDungeonLastSelectedDeckIdx(1);
    const Shared<CS_CardDeckData> deck = PlayerCardData::Instance().GetCardDeck(1);
    // Without a first deck the three card slots are written as zeros.
    List<int> cards = deck ? List<int>{deck->card_idn_1, deck->card_idn_2, deck->card_idn_3} : List<int>{0, 0, 0};
    const SaveUserData::DeckList decks = save.EventDungeonDeckList();
    // Index and name come from the first saved event deck, or from GetEventDungoneDeck(1) when the
    // list is empty; only the cards are new.
    const Shared<SaveUserData::DeckData> first = decks.IsEmpty() ? save.GetEventDungoneDeck(1) : decks[0];
    save.EventDungeonDeckUpdate(first->deck_idx, first->deckname, std::move(cards));
}

}  // namespace zqd
