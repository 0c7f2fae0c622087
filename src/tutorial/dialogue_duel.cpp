/*
 * Runs a tour of the duel page as a chain of talks and pointers. Scene 801 leads over two slots,
 * 802 over rank and history, and 803 to the start button. OnDialogueTalkFinished shows a scene's
 * first pointer, and OnGuideFinished shows the next pointer or starts the next talk. CustomEvent
 * works beside the chain while mRunGuide is set, reporting the step on a battle click and filling
 * the deck when duel information arrives.
 */
#include "tutorial/dialogue_duel.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "net/packets/account.h"
#include "net/packets/card_data.h"
#include "net/packets/config.h"
#include "net/packets/duel.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_duel_data.h"
#include "screens/pvp/duel/page_duel.h"
#include "screens/pvp/duel/ui_duel_other_user.h"
#include "tutorial/current_page.h"

namespace zqd {

namespace {

constexpr auto kDuel = eFORCED_DIALOGUE_TYPE::PvP_Duel;

}  // namespace

ZQD_DESCRIBE(Dialogue_Duel) {
    ZQD_HANDLERS(OnDialogueTalkFinished);
}

bool Dialogue_Duel::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
    if (!DialogueManager::CheckForcedDialogue(forced_dialogue)) return false;
    // Another type that the base accepts still sets mRunGuide and returns true, only without a
    // talk.
    if (forced_dialogue == kDuel) {
        if (const Ref<DialogueManager> current = Instance()) current->Talk(801, &Object(), true, false, false);
    }
    mRunGuide = EnumName(forced_dialogue);
    return true;
}

void Dialogue_Duel::OnDialogueTalkFinished(int finished_talk_scene) {
    const Ref<PAGE_Duel> page = CurrentPageAs<PAGE_Duel>();
    if (!page) return;
    switch (finished_talk_scene) {
        case 801: return FreeGuide(801, 2, page->m_Guide_Slot2);
        // The rank's place stands on its figure, which the rings ring.
        case 802:
            return FreeGuide(802, 1, page->m_Guide_Rank, page->m_Guide_Rank ? page->m_Guide_Rank->Parent() : nullptr);
        case 803: {
            const bool has_opponent =
                !page->m_OtherUsers.IsEmpty() && page->m_OtherUsers[0] && page->m_OtherUsers[0]->DuelUser();
            if (has_opponent) return Guide(803, 1, page->m_Guide_Start, true);
            // With no first opponent there is nobody to start against, so the guide's completing
            // step from the config is set instead of pointing at the button; without a config the
            // step is 0.
            const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
            return SetForcedDialogueStep(kDuel, config ? config->GetForcedDialogueCompleteStep(kDuel) : 0, false);
        }
        default: return;
    }
}

void Dialogue_Duel::OnGuideFinished(int scene, int step) {
    const Ref<PAGE_Duel> page = CurrentPageAs<PAGE_Duel>();
    if (!page) return;
    if (scene == 801 && step == 2) return FreeGuide(801, 3, page->m_Guide_Slot3);
    if (scene == 801 && step == 3) return Talk(802, &Object(), true, false, false);
    if (scene == 802 && step == 1) return FreeGuide(802, 2, page->m_Guide_History);
    // Step 1 has already returned, so this follows the pointer at the history.
    if (scene == 802) Talk(803, &Object(), true, false, false);
}

void Dialogue_Duel::CustomEvent(const std::string& callScriptName, const Value&) {
    if (mRunGuide.empty() || !CurrentPageAs<PAGE_Duel>() || callScriptName.empty()) return;
    if (callScriptName == "OnDuelBattleClickedCallback") {
        if (const Ref<DialogueManager> current = Instance()) current->SetForcedDialogueStep(kDuel, 1, false);
    } else if (callScriptName == "G2C_DuelInfoGetAckHandler") {
        const Shared<CS_DuelConfig>& config = PlayerDuelData::Instance().DuelConfig();
        // The deck is filled only for version 2 of the config, and only while a guide runs,
        // because of the test on mRunGuide above.
        if (config && config->version == 2) FillAttackDeck();
    }
}

void Dialogue_Duel::FillAttackDeck() {
    const Shared<CS_DuelConfig>& config = PlayerDuelData::Instance().DuelConfig();
    PlayerCardData& cards = PlayerCardData::Instance();
    const Records<CS_CardData> top = cards.GetTopCardList(cards.CardList().Count(), true);
    // Each position is written, so earlier entries do not remain. With a deck_card_max of 5 and
    // three cards in the list, positions 0 to 2 get cards and 3 and 4 get 0. Without a config the
    // loop does not run.
    for (int position = 0; position < (config ? config->deck_card_max : 0); ++position) {
        const int card_idn = top.HasIndex(position) && top[position] ? top[position]->card_idn : 0;
        PlayerDuelData::Instance().DuelDeckUpdate(eDuelDeckType::Attack, position, card_idn);
    }
}

void Dialogue_Duel::FreeGuide(int scene, int step, const Ref<SceneObject>& at, const Ref<SceneObject>& pointed) {
    // A missing anchor gives the zero position rather than no guide, because the tour only goes on
    // when this pointer's end calls OnGuideFinished.
    GuideWithoutButton(scene, step, at ? at->Position() : Vector3(), Bind(this, &Dialogue_Duel::OnGuideFinished),
                       pointed);
}

}  // namespace zqd
