/*
 * Leads the player through the arena page and supplies a first deck. CheckForcedDialogue only arms
 * the controller by filling mRunGuide; the page's events then arrive in CustomEvent, which starts
 * the talk, builds the deck and follows the search. Talks and guides hand over to each other
 * through their finish callbacks. The first search is held until step 1 has been acknowledged, and
 * the acknowledgement handler then starts it.
 */
#include "tutorial/dialogue_arena.h"

#include <tuple>

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "net/packets/account.h"
#include "net/packets/arena.h"
#include "net/packets/card_data.h"
#include "net/packets/config.h"
#include "net/packets/guild_battle.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/pvp/page_arena.h"
#include "screens/pvp/ui_arena_deck.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tutorial/current_page.h"

namespace zqd {

namespace {

constexpr auto kArena = eFORCED_DIALOGUE_TYPE::PvP_Arena;

int ArenaStep() {
    return PlayerData::Instance().GetForcedDialogueLastStep(kArena);
}

// A missing guide object gives a default position, so the guide step can still be shown and the
// chain goes on.
Vector3 PositionOf(const Ref<SceneObject>& object) {
    return object ? object->Position() : Vector3();
}

}  // namespace

ZQD_DESCRIBE(Dialogue_Arena) {
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_Arena::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (!DialogueManager::CheckForcedDialogue(forced_dialogue)) return false;
    // The arena's reply brings the talk.
    mRunGuide = EnumName(forced_dialogue);
    return true;
}

void Dialogue_Arena::CustomEvent(const std::string& callScriptName, const Value& script) {
    const Ref<PAGE_Arena> page = CurrentPageAs<PAGE_Arena>();
    // Events are ignored until CheckForcedDialogue has filled mRunGuide, and whenever another page
    // is shown.
    if (mRunGuide.empty() || !page || callScriptName.empty()) return;
    if (callScriptName == "RefreshAreanInfo") {
        // A closed arena moves the tutorial straight to its configured complete step, or to 0
        // without a config, and skips both the talk and the deck.
        if (PlayerArenaData::Instance().IsArenaClosed()) {
            const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
            PlayerData::Instance().UpdateForcedDialogueStep(kArena,
                                                            config ? config->GetForcedDialogueCompleteStep(kArena) : 0);
            return;
        }
        if (ArenaStep() == 0) {
            Talk(1001, &Object(), true, false, false, Bind(this, &Dialogue_Arena::DelegateCheckTalkCallback));
        }
        // Checked whatever the step, so a player past the talk also gets a deck when the selected
        // one is missing or empty.
        const Shared<SaveUserData::DeckData> selected = SaveData::Instance().GetArenaSelected();
        if (!selected || selected->IsEmpty()) BuildDefaultDeck();
    } else if (callScriptName == "OnBeginSearch") {
        // Reset for each search, so that one of its progress events can act again.
        mAlreadySendPacket = false;
        GameMain::LockInput(false, false);
    } else if (callScriptName == "UpdateSearching") {
        // A value that is not a number counts as 0 and keeps waiting. Progress 0.01 returns here,
        // while 0.03 goes on.
        const double progress = script.ToDouble().value_or(0);
        if (mAlreadySendPacket || progress <= 0.02) return;
        // Set before acting, because progress events keep coming and the search must be started
        // only once.
        mAlreadySendPacket = true;
        // Past step 0 the search starts directly. At step 0 the step is recorded first, and
        // G2C_ForcedDialogueCompleteStepAckHandler starts the search.
        if (ArenaStep() != 0) return page->OnStartEnermySerach();
        SetForcedDialogueStep(kArena, 1, true);
    } else if (callScriptName == "CancelSearching") {
        // Only a cancel event that carries true ends the tutorial; a missing value counts as
        // false.
        if (!script.GetOr<bool>(false)) return;
        const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
        SetForcedDialogueStep(kArena, config ? config->GetForcedDialogueCompleteStep(kArena) : 0, false);
    }
}

void Dialogue_Arena::G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) {
    DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
    // Acknowledgements for other tutorials or other steps must not start a search. The base
    // handler has already dealt with them.
    if (packet.dialogue_type != kArena || packet.complete_step != 1) return;
    if (const Ref<PAGE_Arena> page = CurrentPageAs<PAGE_Arena>()) page->OnStartEnermySerach();
}

// The order is talk 1001, guide steps 2 and 3 of scene 1001, talk 1002, then the guide on the
// start button. If the page has gone, the chain stops.
void Dialogue_Arena::OnDialogueTalkFinished(int finished_talk_scene) {
    const Ref<PAGE_Arena> page = CurrentPageAs<PAGE_Arena>();
    if (!page) return;
    if (finished_talk_scene == 1001) {
        GuideWithoutButton(1001, 2, PositionOf(page->m_Guide_League), Bind(this, &Dialogue_Arena::GuideFinished));
    } else if (finished_talk_scene == 1002) {
        Guide(1002, 1, page->m_Guide_Start, true);
    }
}

void Dialogue_Arena::GuideFinished(int scene, int step) {
    const Ref<PAGE_Arena> page = CurrentPageAs<PAGE_Arena>();
    if (!page || scene != 1001) return;
    if (step == 2) {
        // Passes itself as the callback again, so the end of step 3 comes back here and opens talk
        // 1002.
        GuideWithoutButton(1001, 3, PositionOf(page->m_Guide_Rank), Bind(this, &Dialogue_Arena::GuideFinished));
    } else if (step == 3) {
        Talk(1002, &Object(), true, false, false);
    }
}

void Dialogue_Arena::DelegateCheckTalkCallback(int scene, int step, std::string& talk) {
    const Ref<PAGE_Arena> page = CurrentPageAs<PAGE_Arena>();
    // Only step 3 of talk 1001 takes the tier text, which is formatted into the line in place.
    // Other lines pass unchanged.
    if (scene == 1001 && step == 3 && page) talk = Format(talk, page->CurrentTierTooltipText());
}

// Picks the strongest cards up to the limit. The tuple compares power first, then grade, level and
// card_idn, highest first: power 700 grade 1 comes before 500 grade 4, which comes before 500
// grade 3. Since card_idn comes last, cards that are otherwise equal keep a fixed order.
List<int> Dialogue_Arena::DefaultDeck(int deck_card_max) {
    Records<CardPairDataInfo> cards = PlayerCardData::Instance().CreatePairData(false, false);
    const auto key = [](const Shared<CardPairDataInfo>& pair) {
        const CS_CardData* card = pair->m_Card.Get();
        return std::tuple(card ? card->fighting_power : 0, pair->m_Info ? pair->m_Info->Grade : 0,
                          card ? card->level : 0, card ? card->card_idn : 0);
    };
    cards.Sort([&](const auto& a, const auto& b) { return key(a) > key(b); });
    const Records<CS_GuildSupporterSlot>& lent = PlayerGuildData::Instance().GuildSupporterSlotList();
    List<int> deck;
    for (const Shared<CardPairDataInfo>& pair : cards) {
        // Tested before adding, so a limit of 0 gives an empty deck.
        if (deck.Count() >= deck_card_max) break;
        if (!pair->m_Card) continue;
        const int idn = pair->m_Card->card_idn;
        // A card lent to the guild is passed over without using up a place, and the next strongest
        // takes its turn.
        if (lent.FindIndex([&](const Shared<CS_GuildSupporterSlot>& slot) { return slot && slot->card_idn == idn; }) >=
            0)
            continue;
        deck.Add(idn);
    }
    return deck;
}

void Dialogue_Arena::BuildDefaultDeck() {
    const Shared<CS_ArenaConfig>& config = PlayerArenaData::Instance().ArenaConfig();
    SaveUserData& save = SaveData::Instance();
    // Without an arena config the limit is 0 and an empty deck is stored. The deck is saved before
    // the page refreshes, so that the refresh can show it.
    save.ArenaDeckUpdate(1, Format(GlobalData::GetLocalizeText("PAGE_Arena_DefaultDeck"), 1),
                         DefaultDeck(config ? config->deck_card_max : 0));
    if (const Ref<PAGE_Arena> page = CurrentPageAs<PAGE_Arena>(); page && page->m_MyDeck)
        page->m_MyDeck->OnRefresh(save.ArenaLastSelectedDeckIdx());
}

}  // namespace zqd
