/*
 * Runs the tutorials that are woven into giving commands in battle, and carries on when one of
 * their talks ends. Progress is kept as step strings in BattleData; a handler acts when the string
 * matches its own step, then writes the next one. Talks started with TalkOnPage are followed up in
 * OnDialogueTalkFinished, which shows the next guide, turns on automatic play or sends the arena
 * command. ShowCommandGuides handles the steps at which the commands open, so the two chains
 * interlock.
 */
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "client/network_content.h"
#include "engine/render/camera.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/content_server.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_target_curve.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_arena_mode.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/card_info.h"
#include "tables/dialogue_guide_info.h"
#include "tables/skill_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

// The scene number of the guide row that holds the dungeon and stage where the auto battle guide
// appears.
constexpr int kAutoBattleGuideRow = 9971;
constexpr int kAutoBattleTalk = 342;
constexpr int kGuidedCommandTalk = 301;
// The arena tutorial: the play time, the time gauge, then the command that the server is told of.
constexpr int kArenaPlayTimeTalk = 1003;
constexpr int kArenaTimeGaugeTalk = 1004;
constexpr int kArenaCommandTalk = 1005;

// The enemy card whose card id the guide row names.
Ref<UIBattle_Card> GuidedEnemyCard(const UIBattle_Deck& enemy_view, int card_idn) {
    // The first match wins when several enemies share the id.
    for (const Ref<UIBattle_Card>& card : enemy_view.GetBattleCards()) {
        if (card->GetCard()->m_CardInfo->IDN == card_idn) return card;
    }
    return nullptr;
}

}  // namespace

// A scene that has a follow-up needs its own case in OnDialogueTalkFinished, as 301, 342, 1004 and
// 1005 have.
void PAGE_Battle::TalkOnPage(int scene) {
    Tutorial::TalkOptions options;
    options.target = &Object();
    options.useBlackBG = true;
    options.useName = true;
    options.is_battle_talk = false;
    // A talk leaves the enemies in sight: the one before the mark tells of them, one of which the guide points at next,
    // and the one after the touch on Auto stands beside that button rather than over the fight it hands over. The
    // tutorial keeps the heroes in sight too, as on every talk on the page.
    if (GetEnemyDeck()) {
        for (const Ref<UIBattle_Card>& card : GetEnemyDeck()->GetBattleCards()) options.tells_of.Add(&card->Object());
    }
    Tutorial::Current().Talk(scene, options);
}

// The guide points at the card's picture; the touch that it waits for reaches the card.
void PAGE_Battle::GuideOnCard(int scene, int step, const Ref<UIBattle_Card>& card, bool auto_close) {
    const Ref<SceneObject> picture = card ? Ref<SceneObject>(&card->MiddleRoot()->Object()) : nullptr;
    Tutorial::Current().Guide(scene, step, picture, card ? Ref<SceneObject>(&card->Object()) : nullptr, GuideOffset(),
                              auto_close);
}

Vector3 PAGE_Battle::GuideOffset() const {
    const Ref<Camera>& camera = mEffectsControl.BattleCamera();
    // The offset is the camera's position negated: a camera at (3, -2, 10) gives (-3, 2, -10).
    // Without a camera it is zero.
    return camera ? camera->Object().Position() * -1.f : Vector3{};
}

// What the commands ask of the page: the tutorials' guides on the way and the servers.

void PAGE_Battle::CommandInputHost::GuideSkillCommand() {
    BattleData& data = BattleData::Instance();
    if (mPage.GetBattle()->BattleMode() == eBattleMode::Prolog) {
        struct PrologGuide {
            const char* step;
            int scene;
            int guide_step;
            bool aimed;
            const char* next;
        };
        // With aimed false, the guide row names the enemy and the guide opens with auto_close
        // false; with aimed true, the enemy now targeted is pointed at and auto_close is true. At
        // 103_1, for example, guide step 2 of scene 103 names the card and the step becomes 103_2.
        static constexpr PrologGuide guides[] = {
            {"103_1", 103, 2, false, "103_2"}, {"103_3", 103, 4, false, "103_4"}, {"104_1", 104, 2, true, "104_2"}};
        for (const PrologGuide& guide : guides) {
            if (data.PrologSceneStep != guide.step) continue;
            Ref<UIBattle_Card> pointed = mPage.mActionsControl.EnemyTargetedCard();
            if (!guide.aimed) {
                const Shared<DialogueGuideInfo> row =
                    DialogueGuideInfoManager::Instance().GetDialogueGuide(guide.scene, guide.guide_step);
                pointed = row ? GuidedEnemyCard(*mPage.GetEnemyDeck(), row->GuideValue) : nullptr;
                // Leaving before the step is written keeps it at, say, 103_1, so the guide is
                // tried again at the next call.
                if (!pointed) return;
            }
            mPage.GuideOnCard(guide.scene, guide.guide_step, pointed, guide.aimed);
            data.PrologSceneStep = guide.next;
            return;
        }
        return;
    }
    if (!IsGuideEnable(2)) return;
    if (data.GuideSceneStep == "301_1") {
        // The step stays at 301_1 while the talk runs; OnDialogueTalkFinished sets 301_2 and
        // points at the enemy once it ends.
        mPage.TalkOnPage(301);
    } else if (data.GuideSceneStep == "301_4") {
        const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(301, 5);
        const Ref<UIBattle_Card> pointed = row ? GuidedEnemyCard(*mPage.GetEnemyDeck(), row->GuideValue) : nullptr;
        mPage.GuideOnCard(301, 5, pointed, true);
        data.GuideSceneStep = "302_0";
    }
}

void PAGE_Battle::CommandInputHost::GuideFireOnAimed() {
    BattleData& data = BattleData::Instance();
    if (mPage.GetBattle()->BattleMode() == eBattleMode::Prolog && data.PrologSceneStep == "103_2") {
        // The guide shown at 103_1 was opened with auto_close false, so it is closed here. Step
        // 103_2_1 then lets ShowCommandGuides point at the next skill.
        Tutorial::Current().CloseGuide();
        data.PrologSceneStep = "103_2_1";
    }
}

// Takes over from step 103_4, which GuideSkillCommand sets, and leaves 103_5, at which
// ShowCommandGuides plays talk 104.
void PAGE_Battle::CommandInputHost::GuideAim(const Ref<UIBattle_Card>& card) {
    BattleData& data = BattleData::Instance();
    if (mPage.GetBattle()->BattleMode() == eBattleMode::Prolog && data.PrologSceneStep == "103_4") {
        mPage.GuideOnCard(103, 5, card, true);
        data.PrologSceneStep = "103_5";
    }
}

// Returns true when the tutorial has handled the switch to Auto itself; switching off is never
// taken. The page is marked as automatic and the button refreshed at once, but SetAutoBattle(true)
// follows only when talk 342 ends.
bool PAGE_Battle::CommandInputHost::TakeAutoBattleGuide(bool on) {
    BattleData& data = BattleData::Instance();
    if (!on || data.GuideSceneStep != "341_1" || !mPage.IsAutoBattleGuideEnable()) return false;
    mPage.TalkOnPage(kAutoBattleTalk);
    data.GuideSceneStep = "341_2";
    SaveData::Instance().RemoveClientDialogue(eClientDialogueType::AutoBattle);
    mPage.SetIsCurrentAutoBattle(true);
    mPage.m_BattleUI->AutoButtonUpdateAll();
    return true;
}

void PAGE_Battle::CommandInputHost::SendCommandSelect(const C2CS_BattleCommandSelect& request) {
    NetworkContent::Instance().SendBattlePacket(request, request.battle_mode);
}

// The prologue's fixed choices for its guided skills, in place of the enemy's own; returns whether one was made.
bool PAGE_Battle::CommandInputHost::PrologGuideChoice(const Card& card, Shared<ActiveSkill>& ai_skill,
                                                      List<Ref<UIBattle_Card>>& ai_targetList,
                                                      eCOMMAND_TYPE& fire_command) {
    BattleData& data = BattleData::Instance();
    bool is_guide_success = false;
    const auto guide_row = [](int scene) { return DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, 1); };
    // At 101_0 and 102_0 the row gives the target card in GuideValue and the skill in GuideValue2.
    // At 105_0 GuideValue is the skill instead, and the whole own deck is the target.
    if (data.PrologSceneStep == "101_0" || data.PrologSceneStep == "102_0") {
        const bool first = data.PrologSceneStep == "101_0";
        if (const Shared<DialogueGuideInfo> row = guide_row(first ? 101 : 102)) {
            ai_skill = As<ActiveSkill>(card.FindActiveSkill(row->GuideValue2));
            Ref<UIBattle_Card> target;
            for (const Ref<UIBattle_Card>& own : mPage.GetSelfDeck()->GetBattleCards()) {
                if (own->GetCard()->m_CardInfo->IDN == row->GuideValue) target = own;
            }
            if (ai_skill && target) {
                fire_command = eCOMMAND_TYPE::Skill;
                is_guide_success = true;
                ai_targetList = {target};
            }
        }
        // The step moves on whether or not a choice was made, so a failed lookup is not repeated
        // at the next call.
        data.PrologSceneStep = first ? "101_1" : "102_1";
    } else if (data.PrologSceneStep == "105_0") {
        // A card without the row's skill acts as it would have.
        if (const Shared<DialogueGuideInfo> row = guide_row(105)) {
            ai_skill = As<ActiveSkill>(card.FindActiveSkill(row->GuideValue));
            if (ai_skill) {
                fire_command = eCOMMAND_TYPE::Skill;
                is_guide_success = true;
                ai_targetList = mPage.GetSelfDeck()->GetBattleCards();
            }
        }
        data.PrologSceneStep = "105_1";
    }
    return is_guide_success;
}

void PAGE_Battle::ShowBattleCardInfo(Ref<UIBattle_Card> battle_card) {
    // The last check can also write to the save data, since IsAutoBattleGuideEnable drops the
    // AutoBattle entry once the battle is past the guide's stage.
    if (GetBattle()->BattleMode() == eBattleMode::Prolog || IsGuideEnable(2) || IsAutoBattleGuideEnable()) return;
    // A hidden card ends the request in a normal build; a development build shows the notice and
    // still opens the info.
    if (battle_card->GetCard()->IsContainSecretValue(eCardSecretValueFlag::BattleCardInfoHidden)) {
        if (GlobalData::g_IsDevVersion()) {
            AlarmManager::Instance().Show("!! DEV VERSION ONLY !!");
        } else {
            return;
        }
    }
    m_BattleUI->ShowBattleCardInfo(battle_card);
}

// The last step must equal the one asked for: with a last step of 3, both IsGuideEnable(2) and
// IsGuideEnable(5) are false.
bool PAGE_Battle::IsGuideEnable(int step) {
    const PlayerData& player = PlayerData::Instance();
    return player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) &&
           player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide) == step;
}

bool PAGE_Battle::IsAutoBattleGuideEnable() const {
    // Outside NE and CN the guide depends on step 5 of the basic guide alone; within them it
    // depends on the client dialogue entry and the battle's stage.
    if (!GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN})) return IsGuideEnable(5);
    if (!Tutorial::Current().CheckClientDialogue(eClientDialogueType::AutoBattle)) return false;
    const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(kAutoBattleGuideRow, 1);
    if (!row || !GetBattle()) return false;
    const int dungeon = GetBattle()->DungeonIDN;
    const int stage = GetBattle()->DungeonStageIdx;
    if (dungeon == row->GuideValue && stage == row->GuideValue2) return true;
    // With a row of dungeon 5, stage 3, a battle at 5/3 gets the guide. One at 5/4 or 6/1 is past
    // it, so the entry is removed, while 5/2 or 4/9 comes before it and the entry is kept.
    if (dungeon > row->GuideValue || (dungeon == row->GuideValue && stage > row->GuideValue2))
        SaveData::Instance().RemoveClientDialogue(eClientDialogueType::AutoBattle);
    return false;
}

void PAGE_Battle::OnDialogueTalkFinished(int finished_talk_scene) {
    switch (finished_talk_scene) {
        case kGuidedCommandTalk: {
            // Written before the lookups, so the step leaves 301_1 even when no row or enemy is
            // found, and GuideSkillCommand does not start the talk again.
            BattleData::Instance().GuideSceneStep = "301_2";
            const Shared<DialogueGuideInfo> guide =
                DialogueGuideInfoManager::Instance().GetDialogueGuide(kGuidedCommandTalk, 2);
            if (!guide) return;
            const Ref<UIBattle_Card> card = GuidedEnemyCard(*GetEnemyDeck(), guide->GuideValue);
            if (!card) return;
            GuideOnCard(kGuidedCommandTalk, 2, card, true);
            return;
        }
        // TakeAutoBattleGuide has already moved the step to 341_2 when it starts this talk, so it
        // declines any further switch to Auto.
        case kAutoBattleTalk: return SetAutoBattle(true);
        case kArenaPlayTimeTalk:
        case kArenaTimeGaugeTalk: {
            // The guide points at the play time, then at the time gauge; each leads to the next talk.
            const Ref<UIBattle_UIArenaMode> arena = As<UIBattle_UIArenaMode>(m_BattleUI->ArenaMode());
            if (!arena) return;
            // After talk 1003 the guide points at m_guide_playertime and leads to talk 1004; after
            // 1004 it points at m_guide_timegauge and leads to 1005.
            const bool play_time = finished_talk_scene == kArenaPlayTimeTalk;
            const Ref<SceneObject>& point = play_time ? arena->m_guide_playertime : arena->m_guide_timegauge;
            const int next_talk = play_time ? kArenaTimeGaugeTalk : kArenaCommandTalk;
            // A missing point object gives the zero position, and the callback to the next talk is
            // still passed.
            Tutorial::Current().GuideWithoutButton(finished_talk_scene, 1, point ? point->Position() : Vector3{},
                                                   Bind(this, [this, next_talk](int, int) { TalkOnPage(next_talk); }));
            return;
        }
        case kArenaCommandTalk: {
            C2CS_BattleCommandSelect request;
            request.battle_mode = GetBattle()->BattleMode();
            request.battle_key = GetBattle()->BattleKey();
            // The owner fields are filled only while a card is active; otherwise they keep what
            // the new request holds. Both indexes are narrowed to 8 bits, which hold 0 to 255.
            if (mActionsControl.ActiveCard()) {
                const Shared<Card> card = mActionsControl.ActiveCard()->GetCard();
                request.owner_battle_idx =
                    static_cast<uint8_t>(mActionsControl.ActiveCard()->GetDeck()->GetCardDeck()->m_BattleIndex);
                request.owner_card_idx = static_cast<uint8_t>(card->m_Index);
            }
            request.command_type = eCOMMAND_TYPE::None;
            NetworkContent::Instance().SendBattlePacket(request, request.battle_mode);
            Tutorial::Current().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::PvP_Arena, 2, false);
            return;
        }
        default: return;
    }
}

}  // namespace zqd
