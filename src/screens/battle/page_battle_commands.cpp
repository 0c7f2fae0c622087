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

constexpr float kToastSeconds = 0.2f;
constexpr float kAutoChoiceSeconds = 0.4f;
constexpr uint8_t kNoSkill = 255;
constexpr int kAutoBattleGuideRow = 9971;
constexpr int kAutoBattleTalk = 342;
constexpr int kGuidedCommandTalk = 301;
// The arena tutorial: the play time, the time gauge, then the command that the server is told of.
constexpr int kArenaPlayTimeTalk = 1003;
constexpr int kArenaTimeGaugeTalk = 1004;
constexpr int kArenaCommandTalk = 1005;

bool IsOnEnemy(eSKILL_TARGET_TYPE type) {
    return type == eSKILL_TARGET_TYPE::Enemy || type == eSKILL_TARGET_TYPE::Enemy_All;
}

// The enemy card whose card id the guide row names.
Ref<UIBattle_Card> GuidedEnemyCard(const UIBattle_Deck& enemy_view, int card_idn) {
    for (const Ref<UIBattle_Card>& card : enemy_view.GetBattleCards()) {
        if (card->GetCard()->m_CardInfo->IDN == card_idn) return card;
    }
    return nullptr;
}

}  // namespace

void PAGE_Battle::TalkOnPage(int scene) {
    Tutorial::TalkOptions options;
    options.target = &Object();
    options.useBlackBG = true;
    options.useName = true;
    options.is_battle_talk = false;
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
    return camera ? camera->Object().Position() * -1.f : Vector3{};
}

void PAGE_Battle::OnCommandSelected(Ref<UIBattle_Command> cmd, bool by_code) {
    if (!mActionsControl.BackgroundClickEnable() || !mActionsControl.CommandSelectEnable() || !cmd) return;
    if (cmd == mActionsControl.SelectedCommand()) {
        CommandFire();
        return;
    }
    SoundManager& sounds = SoundManager::Instance();
    by_code ? sounds.PlayOneShotUnlessTapSounded(eSoundPreload::UI_Button_E)
            : sounds.PlayOneShot(eSoundPreload::UI_Button_E);
    if (mActionsControl.SelectedCommand()) mActionsControl.SelectedCommand()->SetSelected(false, true);
    mActionsControl.SetSelectedCommand(cmd);
    cmd->SetSelected(true, true);

    const eCOMMAND_TYPE type = cmd->CommandType();
    switch (type) {
        case eCOMMAND_TYPE::Attack:
            TargetSelectionActive(mActionsControl.ActiveCard(), eSKILL_TARGET_TYPE::Enemy, nullptr);
            break;
        case eCOMMAND_TYPE::Skill:
        case eCOMMAND_TYPE::UseItem:
            TargetSelectionActive(mActionsControl.ActiveCard(), cmd->Skill()->m_SkillInfo->TargetType, cmd->Skill());
            break;
        case eCOMMAND_TYPE::Defense:
            TargetSelectionActive(mActionsControl.ActiveCard(), eSKILL_TARGET_TYPE::Self, nullptr);
            break;
        default: break;
    }
    if (type != eCOMMAND_TYPE::Skill) return;

    BattleData& data = BattleData::Instance();
    if (GetBattle()->BattleMode() == eBattleMode::Prolog) {
        struct PrologGuide {
            const char* step;
            int scene;
            int guide_step;
            bool aimed;
            const char* next;
        };
        static constexpr PrologGuide guides[] = {
            {"103_1", 103, 2, false, "103_2"}, {"103_3", 103, 4, false, "103_4"}, {"104_1", 104, 2, true, "104_2"}};
        for (const PrologGuide& guide : guides) {
            if (data.PrologSceneStep != guide.step) continue;
            Ref<UIBattle_Card> pointed = mActionsControl.EnemyTargetedCard();
            if (!guide.aimed) {
                const Shared<DialogueGuideInfo> row =
                    DialogueGuideInfoManager::Instance().GetDialogueGuide(guide.scene, guide.guide_step);
                pointed = row ? GuidedEnemyCard(*GetEnemyDeck(), row->GuideValue) : nullptr;
                if (!pointed) return;
            }
            GuideOnCard(guide.scene, guide.guide_step, pointed, guide.aimed);
            data.PrologSceneStep = guide.next;
            return;
        }
        return;
    }
    if (!IsGuideEnable(2)) return;
    if (data.GuideSceneStep == "301_1") {
        TalkOnPage(301);
    } else if (data.GuideSceneStep == "301_4") {
        const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(301, 5);
        const Ref<UIBattle_Card> pointed = row ? GuidedEnemyCard(*GetEnemyDeck(), row->GuideValue) : nullptr;
        GuideOnCard(301, 5, pointed, true);
        data.GuideSceneStep = "302_0";
    }
}

void PAGE_Battle::CommandFire() {
    if (!mActionsControl.SelectedCommand() || !mActionsControl.ActiveCard()) return;
    const Ref<UIBattle_Card> target = IsOnEnemy(mActionsControl.LastTargetType()) ? mActionsControl.EnemyTargetedCard()
                                                                                  : mActionsControl.TargetedCard();
    if (!target) {
        AlarmManager::Instance().ShowWithTime(kToastSeconds, kToastSeconds, kToastSeconds, "Battle_TargetEmptyAlarm");
        return;
    }
    mActionsControl.SelectedCommand()->Fire();
    const eCOMMAND_TYPE type = mActionsControl.SelectedCommand()->CommandType();
    const Shared<ActiveSkillBase>& skill = mActionsControl.SelectedCommand()->Skill();
    Card& owner = *mActionsControl.ActiveCard()->GetCard();
    Card& target_card = *target->GetCard();
    if (GetBattle()->WithServerSide()) {
        C2CS_BattleCommandSelect request;
        request.battle_mode = GetBattle()->BattleMode();
        request.battle_key = GetBattle()->BattleKey();
        request.owner_battle_idx = Narrow<uint8_t>(owner.m_CardDeck->m_BattleIndex);
        request.owner_card_idx = Narrow<uint8_t>(owner.m_Index);
        request.target_battle_idx = Narrow<uint8_t>(target_card.m_CardDeck->m_BattleIndex);
        request.target_card_idx = Narrow<uint8_t>(target_card.m_Index);
        request.command_type = type;
        request.skill_idx = skill ? Narrow<uint8_t>(skill->Index()) : kNoSkill;
        NetworkContent::Instance().SendBattlePacket(request, request.battle_mode);
    } else {
        switch (type) {
            case eCOMMAND_TYPE::Attack: GetBattle()->FireAttack(owner, target_card); break;
            case eCOMMAND_TYPE::Skill:
            case eCOMMAND_TYPE::UseItem: GetBattle()->FireSkill(owner, skill->Index(), &target_card); break;
            case eCOMMAND_TYPE::Defense: GetBattle()->FireDefense(owner); break;
            default: break;
        }
        SendSyncDataToServerOneSeconds();
    }
    CommandUnSelect();
}

void PAGE_Battle::OnCardSelected(Ref<UIBattle_Card> card) {
    if (!card || !mActionsControl.BattleClickEnable() || !mActionsControl.CardSelectEnable() ||
        mHudControl.IsCurrentAutoBattle())
        return;
    const Card& model = *card->GetCard();
    if (GetBattle()->HasBattleFlag(eBattleFlags::CanActivatedCardChange) && !mActionsControl.SelectedCommand() &&
        model.m_BattleCardType == eBATTLE_CARD_TYPE::Self && model.IsActivated()) {
        mActionsControl.SetCardSelectEnable(false);
        if (card == mActionsControl.ActiveCard()) {
            EnqueueActionProcess(Process_AcitveCardDeactive());
        } else if (mActionsControl.ActiveCard()) {
            EnqueueActionProcess(Process_ActiveCardChange(model.m_CardDeck->m_BattleIndex, model.m_Index));
        } else {
            EnqueueActionProcess(Process_CardActivated(model.m_CardDeck->m_BattleIndex, model.m_Index, nullptr));
        }
        mFlowControl.SetTimePause(true);
        return;
    }
    if (!mActionsControl.SelectedCommand() || !mActionsControl.TargetCardSelectEnable()) return;
    if (!card->TargetSelectionEnabled()) {
        AlarmManager::Instance().ShowWithTime(kToastSeconds, kToastSeconds, kToastSeconds, "Battle_InvalidTargetAlarm");
        return;
    }
    BattleData& data = BattleData::Instance();
    const bool prolog = GetBattle()->BattleMode() == eBattleMode::Prolog;
    const bool aimed = mActionsControl.TargetedCard() || mActionsControl.EnemyTargetedCard();
    if (aimed && (card == mActionsControl.EnemyTargetedCard() || mActionsControl.TargetedCardAll() ||
                  card == mActionsControl.TargetedCard())) {
        if (prolog && data.PrologSceneStep == "103_2") {
            Tutorial::Current().CloseGuide();
            data.PrologSceneStep = "103_2_1";
        }
        CommandFire();
        return;
    }
    if (mActionsControl.TargetedCard()) mActionsControl.TargetedCard()->SetTarget(false);
    if (mActionsControl.EnemyTargetedCard()) mActionsControl.EnemyTargetedCard()->SetTarget(false);
    if (card->IsEnemy()) {
        mActionsControl.SetEnemyTargetedCard(card);
    } else {
        mActionsControl.SetTargetedCard(card);
    }
    card->SetTarget(true);
    mActionsControl.ChangeTargetCurveEnd(card->WorldPosition());
    if (prolog && data.PrologSceneStep == "103_4") {
        GuideOnCard(103, 5, card, true);
        data.PrologSceneStep = "103_5";
    }
}

void PAGE_Battle::OnBackgroundClicked() {
    if (m_BattleUI->IsOpenUIBattleCardInfo()) {
        m_BattleUI->HideBattleCardInfo();
        return;
    }
    if (!mActionsControl.BattleClickEnable() || !mActionsControl.BackgroundClickEnable() ||
        !mFlowControl.BattleBegun() || !mFlowControl.TimePause())
        return;
    if (GetBattle()->HasBattleFlag(eBattleFlags::CannotCommandCancel) || !mActionsControl.SelectedCommand()) return;
    mActionsControl.CancelCommand();
}

// The prologue's fixed choices for its guided skills, in place of the enemy's own; returns whether one was made.
bool PAGE_Battle::PrologGuideChoice(const Card& card, Shared<ActiveSkill>& ai_skill,
                                    List<Ref<UIBattle_Card>>& ai_targetList, eCOMMAND_TYPE& fire_command) {
    BattleData& data = BattleData::Instance();
    bool is_guide_success = false;
    const auto guide_row = [](int scene) { return DialogueGuideInfoManager::Instance().GetDialogueGuide(scene, 1); };
    if (data.PrologSceneStep == "101_0" || data.PrologSceneStep == "102_0") {
        const bool first = data.PrologSceneStep == "101_0";
        if (const Shared<DialogueGuideInfo> row = guide_row(first ? 101 : 102)) {
            ai_skill = As<ActiveSkill>(card.FindActiveSkill(row->GuideValue2));
            Ref<UIBattle_Card> target;
            for (const Ref<UIBattle_Card>& own : GetSelfDeck()->GetBattleCards()) {
                if (own->GetCard()->m_CardInfo->IDN == row->GuideValue) target = own;
            }
            if (ai_skill && target) {
                fire_command = eCOMMAND_TYPE::Skill;
                is_guide_success = true;
                ai_targetList = {target};
            }
        }
        data.PrologSceneStep = first ? "101_1" : "102_1";
    } else if (data.PrologSceneStep == "105_0") {
        // A card without the row's skill acts as it would have.
        if (const Shared<DialogueGuideInfo> row = guide_row(105)) {
            ai_skill = As<ActiveSkill>(card.FindActiveSkill(row->GuideValue));
            if (ai_skill) {
                fire_command = eCOMMAND_TYPE::Skill;
                is_guide_success = true;
                ai_targetList = GetSelfDeck()->GetBattleCards();
            }
        }
        data.PrologSceneStep = "105_1";
    }
    return is_guide_success;
}

// The automatic choice, shown on the player's side as though it were tapped: the command and the target curves.
Routine PAGE_Battle::ShowAutoChoice(Ref<UIBattle_Card> activeCard, eCOMMAND_TYPE fire_command,
                                    Shared<ActiveSkill> ai_skill, List<Ref<UIBattle_Card>> ai_targetList,
                                    Ref<UIBattle_Card> fireTarget) {
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    m_CommandContainer->Open(activeCard, wait, true);
    while (wait->IsWaitting()) co_await NextFrame();
    const Ref<UIBattle_Command> shown = m_CommandContainer->SetSelectedCommand(fire_command, ai_skill, false, false);
    if (shown) {
        const Vector3 from = activeCard->WorldPosition();
        if (fire_command == eCOMMAND_TYPE::Attack || fire_command == eCOMMAND_TYPE::Defense) {
            TargetSelection_Draw(from, fireTarget->WorldPosition());
        } else if (fire_command == eCOMMAND_TYPE::Skill) {
            if (ai_skill->m_SkillInfo->TargetIsAll()) {
                List<Vector3> ends;
                for (const Ref<UIBattle_Card>& target : ai_targetList) ends.Add(target->WorldPosition());
                TargetSelection_Draw(from, ends);
            } else {
                TargetSelection_Draw(from, fireTarget->WorldPosition());
            }
        }
    }
    wait->AddWaitTime(kAutoChoiceSeconds);
    while (wait->IsWaitting()) co_await NextFrame();
    WaitEventDelegate::Release(wait);
}

Routine PAGE_Battle::AI_Fire(Ref<UIBattle_Card> activeCard) {
    if (!activeCard) co_return;
    m_BattleUI->SetBattleCardInfoUpdatePause(true);
    Shared<ActiveSkill> ai_skill;
    List<Ref<UIBattle_Card>> ai_targetList;
    eCOMMAND_TYPE fire_command = eCOMMAND_TYPE::None;
    const bool is_guide_success = GetBattle()->BattleMode() == eBattleMode::Prolog &&
                                  PrologGuideChoice(*activeCard->GetCard(), ai_skill, ai_targetList, fire_command);
    if (!is_guide_success) fire_command = activeCard->FindAI_Fire(ai_skill, ai_targetList);
    const bool bEnemy = activeCard->IsEnemy();

    if (ai_targetList.IsEmpty()) {
        activeCard->SetSelected(false);
        activeCard->SetTarget(false);
        m_BattleUI->SetBattleCardInfoUpdatePause(false);
        m_CommandContainer->Close(nullptr);
        CommandUnSelect();
        if (!GetBattle()->WithServerSide()) mFlowControl.SetTimePause(false);
        co_return;
    }
    // The one draw of the battle's own generator on this page: client and server make it at the same moment.
    const Ref<UIBattle_Card> fireTarget =
        ai_targetList[GetBattle()->RandomModule().NextRange(0, ai_targetList.Count() - 1)];

    if (!bEnemy) co_await ShowAutoChoice(activeCard, fire_command, ai_skill, ai_targetList, fireTarget);

    Card& card = *activeCard->GetCard();
    switch (fire_command) {
        case eCOMMAND_TYPE::Attack: GetBattle()->FireAttack(card, *fireTarget->GetCard()); break;
        case eCOMMAND_TYPE::Skill: GetBattle()->FireSkill(card, ai_skill->Index(), fireTarget->GetCard().Get()); break;
        case eCOMMAND_TYPE::Defense: GetBattle()->FireDefense(card); break;
        default: break;
    }
    SendSyncDataToServerOneSeconds();
}

void PAGE_Battle::SetAutoBattle(bool bAuto) {
    BattleData& data = BattleData::Instance();
    if (bAuto && data.GuideSceneStep == "341_1" && IsAutoBattleGuideEnable()) {
        TalkOnPage(kAutoBattleTalk);
        data.GuideSceneStep = "341_2";
        SaveData::Instance().RemoveClientDialogue(eClientDialogueType::AutoBattle);
        SetIsCurrentAutoBattle(true);
        m_BattleUI->AutoButtonUpdateAll();
        return;
    }
    SetIsCurrentAutoBattle(bAuto);
    if (GetBattle()->WithServerSide()) return;
    if (!mHudControl.IsCurrentAutoBattle()) BattleCameraMoveReset(0.5f);
    // A card that waits for the player is played at once; keep it, since the choice is dropped first.
    const Ref<UIBattle_Card> waiting = mActionsControl.ActiveCard();
    if (mActionsControl.BattleClickEnable() && mHudControl.IsCurrentAutoBattle() && waiting) {
        mFlowControl.SetTimePause(true);
        CommandUnSelect();
        mActionsControl.StopAutoFire();
        mActionsControl.SetAutoFire(StartRoutine(AI_Fire(waiting), "AI_Fire"));
    }
}

void PAGE_Battle::ShowBattleCardInfo(Ref<UIBattle_Card> battle_card) {
    if (GetBattle()->BattleMode() == eBattleMode::Prolog || IsGuideEnable(2) || IsAutoBattleGuideEnable()) return;
    if (battle_card->GetCard()->IsContainSecretValue(eCardSecretValueFlag::BattleCardInfoHidden)) {
        if (GlobalData::g_IsDevVersion()) {
            AlarmManager::Instance().Show("!! DEV VERSION ONLY !!");
        } else {
            return;
        }
    }
    m_BattleUI->ShowBattleCardInfo(battle_card);
}

bool PAGE_Battle::IsGuideEnable(int step) {
    const PlayerData& player = PlayerData::Instance();
    return player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) &&
           player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide) == step;
}

bool PAGE_Battle::IsAutoBattleGuideEnable() const {
    if (!GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN})) return IsGuideEnable(5);
    if (!Tutorial::Current().CheckClientDialogue(eClientDialogueType::AutoBattle)) return false;
    const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(kAutoBattleGuideRow, 1);
    if (!row || !GetBattle()) return false;
    const int dungeon = GetBattle()->DungeonIDN;
    const int stage = GetBattle()->DungeonStageIdx;
    if (dungeon == row->GuideValue && stage == row->GuideValue2) return true;
    if (dungeon > row->GuideValue || (dungeon == row->GuideValue && stage > row->GuideValue2))
        SaveData::Instance().RemoveClientDialogue(eClientDialogueType::AutoBattle);
    return false;
}

void PAGE_Battle::OnDialogueTalkFinished(int finished_talk_scene) {
    switch (finished_talk_scene) {
        case kGuidedCommandTalk: {
            BattleData::Instance().GuideSceneStep = "301_2";
            const Shared<DialogueGuideInfo> guide =
                DialogueGuideInfoManager::Instance().GetDialogueGuide(kGuidedCommandTalk, 2);
            if (!guide) return;
            const Ref<UIBattle_Card> card = GuidedEnemyCard(*GetEnemyDeck(), guide->GuideValue);
            if (!card) return;
            GuideOnCard(kGuidedCommandTalk, 2, card, true);
            return;
        }
        case kAutoBattleTalk: return SetAutoBattle(true);
        case kArenaPlayTimeTalk:
        case kArenaTimeGaugeTalk: {
            // The guide points at the play time, then at the time gauge; each leads to the next talk.
            const Ref<UIBattle_UIArenaMode> arena = As<UIBattle_UIArenaMode>(m_BattleUI->ArenaMode());
            if (!arena) return;
            const bool play_time = finished_talk_scene == kArenaPlayTimeTalk;
            const Ref<SceneObject>& point = play_time ? arena->m_guide_playertime : arena->m_guide_timegauge;
            const int next_talk = play_time ? kArenaTimeGaugeTalk : kArenaCommandTalk;
            Tutorial::Current().GuideWithoutButton(finished_talk_scene, 1, point ? point->Position() : Vector3{},
                                                   Bind(this, [this, next_talk](int, int) { TalkOnPage(next_talk); }));
            return;
        }
        case kArenaCommandTalk: {
            C2CS_BattleCommandSelect request;
            request.battle_mode = GetBattle()->BattleMode();
            request.battle_key = GetBattle()->BattleKey();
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
