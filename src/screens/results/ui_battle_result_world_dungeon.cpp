/*
 * Presents a won dungeon battle: stars, account and hero experience, the reward row, and then
 * whichever guide, talk or popup is due. Init reads the previous battle's records, which the
 * setters use for their before values, so it must run first; the setters in turn come before
 * SetShow, whose opening animation starts PlayAnimation. That routine ends by fading in the
 * buttons and calling AfterButtons, which picks the follow-up. Guides then go on through the
 * dialogue callbacks, and the buttons lead to the map, the lobby, a retry or the next stage.
 * Uninit undoes the input lock, routines, effects and battle records.
 */
#include "screens/results/ui_battle_result_world_dungeon.h"

#include "screens/results/result_panel_parts.h"

#include <algorithm>
#include <utility>

#include "base/checked.h"
#include "base/format.h"
#include "battle/battle.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/account_enums.h"
#include "net/packets/card_data.h"
#include "net/packets/config.h"
#include "net/packets/dungeon.h"
#include "net/packets/mission.h"
#include "net/packets/purchase_enums.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_package_data.h"
#include "qjlib/qjx_text.h"
#include "shell/game_main.h"
#include "shell/popup_account_level_up.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/achievement_info.h"
#include "tables/dialogue_guide_info.h"
#include "tables/dungeon_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/frame_numeric.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/reward.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/uipwdr_card_result_group.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {

namespace {

constexpr float kButtonFadeSeconds = 0.5f;
constexpr const char* kExpLoopId = "UI_WorldDungeonResult_Exp";

using Parts = ResultPanelParts;

// PlayAnimation and AfterButtons read the same flag: while it is set, the card and achievement
// presentations and some guides are passed over.
void StopLoop() {
    BattleData::Instance().mLoopBattle = false;
}

// Whether a popup lies over the result's own, such as the message that a battle cannot go on after a full sign-in
// (while the connection comes back a request locks no input, and the tutorial's step may come only with that sign-in).
// A guide lets only its object take a touch, or lays its shade over the message, so none begins then: the message
// leads to the lobby, which brings the tutorial back at the step that the server holds.
bool IsCovered(const SceneObject& panel) {
    const PopupManager& popups = PopupManager::Instance();
    // Loading counts as covered by itself, whichever popup is current.
    if (popups.LoadingPopup()) return true;
    const Ref<PopupBase> shown = popups.CurrentPopup();
    // The panel lies inside a popup of its own, and that one does not count as a cover. With no
    // popup shown the result is false.
    return shown && shown != panel.GetComponentInParent<PopupBase>();
}

// A talk over the result tells of its rewards, and leaves in sight what the battle gave besides: the account's
// experience, in its panel, and the heroes with theirs. It may lie over the title and the stars, seen before it.
Tutorial::TalkOptions ResultTalk(UI_BattleResult_WorldDungeon& result) {
    Tutorial::TalkOptions options;
    options.target = &result.Object();
    options.callback = Bind(&result, &UI_BattleResult_WorldDungeon::OnDialogueTalkFinished);
    // The account panel is found as the grandparent of the name label, so moving that label in the
    // layout changes what the talk keeps in sight.
    const Ref<SceneObject> account = result.m_PlayerName->Object().Parent()->Parent();
    options.tells_of = {account, &result.m_CardPanel->Object(), &result.m_RewardPanel->Object()};
    options.stands_within = &result.Object();
    return options;
}

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleResult_WorldDungeon, "UI_BattleResult_WorldDungeon");
ZQD_DESCRIBE(UI_BattleResult_WorldDungeon) {
    ZQD_FIELDS(m_Root, m_Animation, m_StarAnimations, m_StarSprites, m_ButtonWidget, m_RewardScroll, m_RewardGrid,
               m_RewardResultSrc, m_GameBuffTips, m_PlayerName, m_PlayerLevel, m_PlusExp, m_ExpPercent,
               m_ExpProgressBar, m_NextStageButton, m_CardList, m_EffectPanel, m_StarPanel, m_CardPanel, m_RewardPanel,
               m_Guide_GoToWorldDungeon, m_Guide_GoToMainLobby, m_Guide_NextDungeon);
    ZQD_HANDLERS(OnWorldMapClick, OnMainLobbyClick, OnRetryClick, OnNextStageClick);
}

// --- Set-up ---

void UI_BattleResult_WorldDungeon::Init() {
    UIBase::Init();
    // AddReward fills these two in order and tests them for null, so references left from an
    // earlier showing would keep new rows out.
    mGuide_Reward = nullptr;
    mGuide_Reward2 = nullptr;
    BattleData& data = BattleData::Instance();
    mPrevBattleInfo = data.GetPrevBattleInfo();
    mPrevStageInfo = data.GetPrevStageInfo();
    // The button is shown by default; the checks below can hide it just after a dungeon's last
    // stage.
    m_NextStageButton->SetActive(true);
    if (mPrevStageInfo && mPrevBattleInfo) {
        const DungeonInfoManager& table = DungeonInfoManager::Instance();
        const Shared<DungeonInfo> dungeon = table.GetInfoByIntKey(mPrevStageInfo->m_DungeonIdn);
        const int next = mPrevStageInfo->m_DungeonIdn + 1;
        if (dungeon && mPrevStageInfo->m_StageIdx >= dungeon->GetLastStage()) {
            // The next dungeon must exist in the table and be within the player's reach. After
            // dungeon 7, for example, row 8 has to exist and the highest dungeon open to the
            // player has to be at least 8.
            const auto can_enter = [&](ePORTAL_CONTENS contents) {
                return table.GetInfoByIntKey(next) && PlayerDungeonData::Instance().GetMaxDungeonIDN(contents) >= next;
            };
            // Battle modes other than the two below keep the button.
            bool shown = true;
            if (mPrevBattleInfo->m_BattleMode == eBattleMode::ZuriredirDungeon) {
                shown = can_enter(ePORTAL_CONTENS::Zuriredir);
            } else if (mPrevBattleInfo->m_BattleMode == eBattleMode::WorldDungeon) {
                // Past the last stage of a world dungeon, the button leads on for Normal
                // difficulty alone.
                shown = mPrevStageInfo->m_Difficulty == eDUNGEON_DIFFICULTY::Normal &&
                        can_enter(ePORTAL_CONTENS::WorldDungeon);
            }
            m_NextStageButton->SetActive(shown);
        }
    }
    for (const Ref<UISprite>& star : m_StarSprites) star->SetAlpha(0);
}

bool UI_BattleResult_WorldDungeon::IsNextStageShown() const {
    // Reads the button itself, so the answer holds once Init has decided it.
    return m_NextStageButton->ActiveSelf();
}

void UI_BattleResult_WorldDungeon::AddPanelsDepth(int depth, bool fromBase) {
    UIBase::AddPanelsDepth(depth, fromBase);
    // Read after the base call. With 100 added, the card and reward panels get 110 and the stars
    // 111, which keeps the stars in front.
    const int added = AddedPanelDepth();
    m_CardPanel->SetDepth(added + 10);
    m_RewardPanel->SetDepth(added + 10);
    m_StarPanel->SetDepth(added + 11);
}

void UI_BattleResult_WorldDungeon::SetGradeInfo(int star_count) {
    // Kept as given; PlayAnimation limits it to the stars that the layout has.
    m_StarCount = star_count;
}

// Needs Init first, because the account's level, experience and heroes are drawn as they stood
// before the battle. PlayExpAni and UpdateCardResult later move them to their new values.
void UI_BattleResult_WorldDungeon::SetPlayerInfo(const Shared<CS_ExpData>& exp_data, eBattleMode battle_mode) {
    mCardExpData = exp_data;
    mBattleMode = battle_mode;
    Parts::ShowAccountBefore(AccountBar(), m_PlayerName, mPrevBattleInfo);

    int gain = exp_data ? exp_data->reward_exp : 0;
    // With this flag the gain is the real change in the account's experience, not the amount in
    // the packet. An account that stays at 1000 shows +0 even if the battle's reward says 50.
    if (Parts::HasConfigFlag(eGameConfigFlag::DisableShowRewardExpWhenAccountMax) && mPrevBattleInfo)
        gain = PlayerData::Instance().AccountExp() - mPrevBattleInfo->m_AccountExp;
    m_PlusExp->SetText(Format("+{0}", gain));
    UIGameBuffTip::CheckGameBuffTip(&m_PlusExp->Object(), 0, true,
                                    {eGameBuffType::DungeonExpUp, eGameBuffType::DungeonBattleExpUp});

    Parts::InitCardList(*m_CardList, this, mPrevBattleInfo);
}

ResultPanelParts::ExpBar UI_BattleResult_WorldDungeon::AccountBar() const {
    return {m_PlayerLevel, m_ExpProgressBar, m_ExpPercent, "POPUP_BattleResult_WorldDungeon_Level",
            "POPUP_BattleResult_WorldDungeon_MAXLevel"};
}

void UI_BattleResult_WorldDungeon::SetReward(int dungeon_rune_count, const SharedList<Shared<CS_RewardData>>& rewards,
                                             const Shared<CS_RewardApplyData>& apply_data,
                                             const SharedList<Shared<CS_AchievementReward>>& achievements) {
    // Leaving here skips the guide rewards too, so no guide row exists and no tutorial step moves
    // on.
    if (!Parts::ShowRewardRow(*m_RewardScroll, rewards)) return;
    mRealRewardList = *rewards;
    mRewardApplyData = apply_data;
    mCompleteAchievementList = achievements;

    if (achievements) {
        // Achievement rewards become the first rows. OrEmpty lets an achievement without a reward
        // list pass as one with no rewards.
        for (const Shared<CS_AchievementReward>& achievement : *achievements) {
            for (const Shared<CS_RewardData>& reward : OrEmpty(achievement->real_reward_list)) AddReward(reward, false);
        }
    }
    // Without a previous record the count starts from 0. With 1 rune before and 3 now, the row
    // shows 2; an unchanged count leaves the rune null and adds no row.
    const int runes_before = mPrevBattleInfo ? mPrevBattleInfo->m_StageRuneCount : 0;
    Shared<CS_RewardData> rune;
    if (dungeon_rune_count > runes_before && mPrevStageInfo)
        rune = MakeShared<CS_RewardData>(eREWARD_TYPE::C_DungeonRune, mPrevStageInfo->m_StageIdx,
                                         dungeon_rune_count - runes_before);
    List<Shared<CS_RewardData>> rows;
    Parts::ListRewards(*rewards, rune, m_GameBuffTips, rows);
    for (const Shared<CS_RewardData>& reward : rows) AddReward(reward, false);

    // Must come before the layout below, so that the guide's rows are placed with the rest.
    AddGuideRewards();
    Parts::LayOutRewardRow(*m_RewardResultSrc, *m_RewardGrid);
}

// Adds rows for rewards that the tutorial gives, read from the dialogue guide table, and moves the
// tutorial's step on. AfterButtons relies on those new steps, 6 or 3, to choose which guide to
// begin.
void UI_BattleResult_WorldDungeon::AddGuideRewards() {
    PlayerData& player = PlayerData::Instance();
    Tutorial& tutorial = Tutorial::Current();
    const DialogueGuideInfoManager& guides = DialogueGuideInfoManager::Instance();
    const auto guide_reward = [&](int scene, int step, eREWARD_TYPE type) -> Shared<CS_RewardData> {
        const Shared<DialogueGuideInfo> row = guides.GetDialogueGuide(scene, step);
        // A missing table row gives null and no reward; the tutorial's step still moves on below.
        if (!row) return nullptr;
        const auto reward = MakeShared<CS_RewardData>(type, row->GuideValue, row->GuideValue2);
        AddReward(reward, true);
        return reward;
    };
    if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
        const int step = player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide);
        // Two rows are added here, which become mGuide_Reward and mGuide_Reward2. The guide of
        // scene 361 points at them one after the other.
        if (step == 5) {
            guide_reward(360, 1, eREWARD_TYPE::CardPieceIDN);
            guide_reward(360, 2, eREWARD_TYPE::CardPieceIDN);
            tutorial.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 6, false);
        } else if (step == 2) {
            guide_reward(321, 1, eREWARD_TYPE::CardPieceIDN);
            tutorial.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 3, false);
        }
        // While the basic guide is due, the world story guide below is not looked at.
        return;
    }
    if (!tutorial.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::World1_Story_1_Guide)) return;
    const Shared<CS_RewardData> card = guide_reward(10061, 2, eREWARD_TYPE::CardIDN);
    // A card that the player lacks is also entered in the new-card list handed to
    // PresentCardRewards. A card already owned gets its row but no such record.
    if (card && !PlayerCardData::Instance().IsExistCard(card->reward_value)) {
        if (!mRewardApplyData) mRewardApplyData = MakeShared<CS_RewardApplyData>();
        // Either level may be null, the apply data or its list, so both are made on demand before
        // the list is searched.
        if (!mRewardApplyData->new_card_list) mRewardApplyData->new_card_list = ShareList<Shared<CS_CardData>>();
        // The card may already be listed as new, and a second record for it is avoided.
        if (!FirstWith(*mRewardApplyData->new_card_list, &CS_CardData::card_idn, card->reward_value)) {
            const auto record = MakeShared<CS_CardData>();
            record->card_idn = card->reward_value;
            mRewardApplyData->new_card_list->Add(record);
        }
        // A non-empty condition makes PlayAnimation check the custom package popup in place of the
        // one for the finished stage.
        mCustomHardCodePackagePopupCondition = "World_Story_1_Guide_Complete";
    }
    tutorial.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::World1_Story_1_Guide, 1, false);
    // Joins the real rewards, so that PresentCardRewards gets this card along with those of the
    // battle.
    if (card) mRealRewardList.Add(card);
}

void UI_BattleResult_WorldDungeon::AddReward(const Shared<CS_RewardData>& reward, bool is_guide) {
    const Ref<UIPWDR_RewardResult> item = Parts::AddReward(*m_RewardResultSrc, *m_RewardGrid, reward);
    const Ref<SceneObject> copy = &item->Object();
    mRewardList.Add(item);
    // Ordinary rows end here; the first two guide rows are remembered as targets for the guide to
    // point at.
    if (!is_guide) return;
    if (!mGuide_Reward) {
        mGuide_Reward = copy;
    } else if (!mGuide_Reward2) {
        mGuide_Reward2 = copy;
    }
}

void UI_BattleResult_WorldDungeon::PostInit() {
    // Places both effects above the last render queue of the effect panel.
    const int queue = m_EffectPanel->LastRenderQueue() + 10;
    FxParticleCamera& effects = FxParticleCamera::Instance();
    effects.LoadEffectImmediate(LEVEL_UP_EFFECT_ID, queue);
    effects.LoadEffectImmediate(STAR_EFFECT_ID, queue);
}

// --- The presentation ---

void UI_BattleResult_WorldDungeon::SetShow(bool show) {
    UIBase::SetShow(show);
    ResultPanelParts::ShowPanel(show, m_Root, m_Animation, m_ButtonWidget,
                                Bind(this, &UI_BattleResult_WorldDungeon::OnOpenAnimFinished));
}

void UI_BattleResult_WorldDungeon::OnOpenAnimFinished() {
    // Started under a name, by which Uninit stops it if the panel closes early.
    StartRoutine(PlayAnimation(), "presentation");
}

// Runs the whole show in order: stars one by one, experience and heroes alongside the reward rows,
// card and achievement presentations, then the buttons and what follows them. Input stays locked
// up to the buttons.
Routine UI_BattleResult_WorldDungeon::PlayAnimation() {
    GameMain::LockInput(false, false);
    // Uninit gives the input back according to this flag, so it has to change together with the
    // lock.
    mHoldsInput = true;
    FxParticleCamera& effects = FxParticleCamera::Instance();
    // The layout decides how many stars there are room for.
    const int stars = std::clamp(m_StarCount, 0, std::min(m_StarSprites.Count(), m_StarAnimations.Count()));
    for (int i = 0; i < stars; ++i) {
        m_StarSprites[i]->SetAlpha(1);
        m_StarAnimations[i]->Play();
        co_await WaitSeconds(m_StarAnimations[i]->Length());
        // Emitters are numbered from 1, so star 0 plays "Act_1". A star without an emitter still
        // gets its sprite and animation.
        if (effects.ContainEmitter(STAR_EFFECT_ID, Format("{0}_{1}", "Act", i + 1)))
            effects.PlayEffectEmitterAll(STAR_EFFECT_ID, Format("{0}_{1}", "Act", i + 1), false,
                                         &m_StarSprites[i]->Object());
        co_await WaitSeconds(DelayAniTime);
    }
    co_await WaitSeconds(0.1f);

    // Runs as a routine of its own, so the bar counts while the rows appear. Stopping
    // "presentation" therefore does not stop it, and Uninit stops it separately.
    StartRoutine(PlayExpAni(), "account_exp");
    UpdateCardResult();

    co_await Parts::RevealRewards(m_RewardScroll, m_RewardGrid, mRewardList);
    // The tips that SetReward prepared are set up once the rows are in place.
    for (const Ref<UIGameBuffTip>& tip : m_GameBuffTips) tip->SetupBuffOnly();
    co_await WaitSeconds(0.5f);

    // Read at this point rather than at the start, so a loop stopped during the reveal gets the
    // full presentations.
    if (!BattleData::Instance().mLoopBattle) {
        PlayerData& player = PlayerData::Instance();
        co_await Parts::PresentCardRewards(mRealRewardList, mRewardApplyData);
        if (mCompleteAchievementList) {
            for (const Shared<CS_AchievementReward>& achievement : *mCompleteAchievementList) {
                co_await player.RealRewardProcess(
                    achievement->real_reward_list, achievement->reward_data, false, eREWARD_EFFECT_ID::UI_GetItem,
                    AchievementInfoManager::Instance().GetInfoByIntKey(achievement->achievement_idn));
            }
        }
    }

    GameMain::UnlockInput();
    mHoldsInput = false;
    // Has to precede AfterButtons: HoldButtons looks for the running fade on this widget in order
    // to switch it off.
    FadeInForBackKey(m_ButtonWidget, kButtonFadeSeconds);
    AfterButtons();
    AlarmManager::Instance().SetEnabledCompleteNotification(true);

    PlayerPackageData& packages = PlayerPackageData::Instance();
    // One condition is checked per result: the custom one if AddGuideRewards set it, otherwise the
    // stage just played, provided its record exists.
    if (mCustomHardCodePackagePopupCondition.empty()) {
        if (mPrevStageInfo)
            packages.CheckPackagePopupShowCondition(
                eIAPPackagePopupCondition::WorldDungeonResult, mPrevStageInfo->m_DungeonIdn, mPrevStageInfo->m_StageIdx,
                static_cast<int>(mPrevStageInfo->m_Difficulty), std::string(), delegatePopupCallback{});
    } else {
        packages.CheckPackagePopupShowCondition(eIAPPackagePopupCondition::Custom_HardCode, 0, 0, 0,
                                                mCustomHardCodePackagePopupCondition, delegatePopupCallback{});
    }
}

// Due when the region, the pending client dialogue and the stage all match. Row 9931 names the
// dungeon and stage, and they are compared with the current battle, so without a battle the answer
// is false.
bool UI_BattleResult_WorldDungeon::IsFastNextDungeonGuideDue() const {
    if (!GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN})) return false;
    if (!Tutorial::Current().CheckClientDialogue(eClientDialogueType::FastNextDungeon)) return false;
    const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(9931, 1);
    const Shared<Battle>& battle = BattleData::Instance().GetBattle();
    if (!row || !battle) return false;
    return row->GuideValue == battle->DungeonIDN && row->GuideValue2 == battle->DungeonStageIdx;
}

// Chooses what follows the buttons. The first case that applies returns, so their order is their
// priority: basic guide, fast next dungeon, account level-up, world ending, achievement, and last
// the Zuriredir guide or the check for unlocks.
void UI_BattleResult_WorldDungeon::AfterButtons() {
    PlayerData& player = PlayerData::Instance();
    Tutorial& tutorial = Tutorial::Current();
    const DialogueGuideInfoManager& guides = DialogueGuideInfoManager::Instance();
    const bool looping = BattleData::Instance().mLoopBattle;
    const auto talk = [&](int scene) { tutorial.Talk(scene, ResultTalk(*this)); };
    const auto names_played = [&](const Shared<DialogueGuideInfo>& row) {
        // A missing table row or stage record counts as no match.
        return row && mPrevStageInfo && row->GuideValue == mPrevStageInfo->m_DungeonIdn &&
               row->GuideValue2 == mPrevStageInfo->m_StageIdx;
    };

    if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
        if (IsCovered(Object())) return;
        const int step = player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide);
        const auto callback = Bind(this, &UI_BattleResult_WorldDungeon::OnDialogueCallback);
        // The buttons are hidden just when a reward row exists to point at. The callbacks of that
        // guide lead to ReleaseButtons; without a row, no such chain would start.
        if ((step == 6 || step == 3) && mGuide_Reward) HoldButtons();
        if (step == 6 && mGuide_Reward) {
            tutorial.GuideWithoutButton(361, 1, mGuide_Reward->Position(), callback, mGuide_Reward);
        } else if (step == 3) {
            if (mGuide_Reward) {
                // Goes on through OnDialogueCallback to talk 321, and from there
                // OnDialogueTalkFinished points at the lobby button.
                tutorial.GuideWithoutButton(321, 1, mGuide_Reward->Position(), callback, mGuide_Reward);
            } else {
                // With no reward row to explain, the guide goes straight to its second step, the
                // lobby button.
                tutorial.Guide(321, 2, m_Guide_GoToMainLobby, false);
            }
        }
        // Other follow-ups wait while the basic guide is due, even if its current step has nothing
        // to show here.
        return;
    }
    if (IsFastNextDungeonGuideDue()) {
        // The talk tells of the button that the guide points at next, and leaves it in sight too.
        Tutorial::TalkOptions options = ResultTalk(*this);
        options.tells_of.Add(m_Guide_NextDungeon);
        tutorial.Talk(9917, options);
        // Removed as the talk begins, so a later result does not find it due again.
        SaveData::Instance().RemoveClientDialogue(eClientDialogueType::FastNextDungeon);
        return;
    }
    if (mCardExpData && mCardExpData->account_level_data && mPrevBattleInfo) {
        // The loop ends before the popup opens, so that the next battle does not start on its own
        // while the player reads it.
        StopLoop();
        const CS_AccountLevelData& level = *mCardExpData->account_level_data;
        POPUP_AccountLevelUp::OpenPopup(mPrevBattleInfo->m_AccountLevel, level.account_level,
                                        mPrevBattleInfo->m_AccountNowSP, level.update_sp_by_levelup,
                                        mPrevBattleInfo->m_AccountMaxSP, level.update_maxsp_by_levelup,
                                        Bind(this, &UI_BattleResult_WorldDungeon::AccountLevelUpClose),
                                        Bind(this, &UI_BattleResult_WorldDungeon::OnCloseUnlockPopup));
        // Later cases are skipped here; AccountLevelUpClose takes up the achievement and equipment
        // guides once the popup is gone.
        return;
    }
    if (tutorial.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::World1_Ending) && !looping) {
        tutorial.Guide(1301, 1, m_Guide_GoToMainLobby, false);
        return;
    }
    if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Achievement) && !looping) {
        const Shared<DialogueGuideInfo> row = guides.GetDialogueGuide(1101, 1);
        // The guide belongs to one stage, named by the table. After any other stage it stays
        // pending, and the usual check for unlocks runs instead.
        if (names_played(row)) {
            tutorial.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Achievement, 1, false);
            talk(1101);
            return;
        }
        CheckUnlock();
        return;
    }
    if (!player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::ZuriredirOpenGuide)) {
        CheckUnlock();
        return;
    }
    const Shared<DialogueGuideInfo> row = guides.GetDialogueGuide(9921, 1);
    if (!row) {
        // Without a table row the guide could not match a stage, so it is marked complete rather
        // than left pending.
        tutorial.ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE::ZuriredirOpenGuide);
    } else if (names_played(row)) {
        tutorial.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::ZuriredirOpenGuide, 1, false);
        talk(9921);
    }
}

void UI_BattleResult_WorldDungeon::CheckUnlock() {
    // The loop goes on unless a popup really opened.
    if (Tutorial::Current().CheckAllUnlockedPopup(Bind(this, &UI_BattleResult_WorldDungeon::OnCloseUnlockPopup)))
        StopLoop();
}

Routine UI_BattleResult_WorldDungeon::PlayExpAni() {
    const Parts::ExpMove move =
        Parts::AccountExpMove(mPrevBattleInfo, mCardExpData ? mCardExpData->account_level_data : nullptr, mCardExpData);
    const int levels = move.levels;
    // Nothing to move: the experience is unchanged and no level was gained.
    if (move.end == move.begin && levels <= 0) co_return;
    // The counting time is shared among the levels gained, so two levels fill the bar in half the
    // time each. The test also avoids dividing by zero.
    const float fill = levels > 0 ? NUMERIC_COUNTING_TIME / static_cast<float>(levels) : NUMERIC_COUNTING_TIME;
    const Parts::ExpTiming timing{NUMERIC_COUNTING_TIME, fill, NUMERIC_COUNTING_TIME, kExpLoopId};
    co_await Parts::PlayExpAni(AccountBar(), timing, move.begin, move.end, move.level_before, levels);
}

void UI_BattleResult_WorldDungeon::UpdateCardResult() {
    // Uses the level-up effect that PostInit loaded, and the same counting time as the account's
    // bar.
    Parts::UpdateCardResult(*m_CardList, mCardExpData, NUMERIC_COUNTING_TIME, LEVEL_UP_EFFECT_ID);
}

// --- Buttons ---

void UI_BattleResult_WorldDungeon::OnWorldMapClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    StopLoop();
    Leave("PAGE_WorldDungeonMap");
}

void UI_BattleResult_WorldDungeon::OnMainLobbyClick() {
    // Forgets the page that the battle was entered from before closing, unlike the map button,
    // which names its page to Leave.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
    StopLoop();
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    InvokeClose();
}

void UI_BattleResult_WorldDungeon::RestartCheckForPlayed() {
    // Without a stage record there is nothing to repeat, and a retry does nothing.
    if (!mPrevStageInfo) return;
    CheckDungeonStart(mPrevStageInfo->m_DungeonIdn, mPrevStageInfo->m_StageIdx, mPrevStageInfo->m_Difficulty);
}

void UI_BattleResult_WorldDungeon::OnRetryClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    StopLoop();
    RestartCheckForPlayed();
}

// Starts the same stage as OnRetryClick, but without its sound and without ending the loop.
void UI_BattleResult_WorldDungeon::RetryDungeon() {
    RestartCheckForPlayed();
}

// Moves on by one stage, or from a dungeon's last stage to stage 1 of the next. With 10 stages,
// stage 4 leads to stage 5 of the same dungeon, and stage 10 of dungeon 7 leads to stage 1 of
// dungeon 8.
void UI_BattleResult_WorldDungeon::OnNextStageClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    StopLoop();
    if (!mPrevStageInfo) return;
    const int dungeon_idn = mPrevStageInfo->m_DungeonIdn;
    const DungeonInfoManager& table = DungeonInfoManager::Instance();
    const Shared<DungeonInfo> dungeon = table.GetInfoByIntKey(dungeon_idn);
    if (dungeon && mPrevStageInfo->m_StageIdx < dungeon->GetLastStage()) {
        // The sum is an int in C++, hence the cast back to the narrow stage type.
        CheckDungeonStart(dungeon_idn, static_cast<uint8_t>(mPrevStageInfo->m_StageIdx + 1),
                          mPrevStageInfo->m_Difficulty);
        return;
    }
    ePORTAL_CONTENS contents{};
    if (mBattleMode == eBattleMode::ZuriredirDungeon) {
        contents = ePORTAL_CONTENS::Zuriredir;
    } else if (mBattleMode == eBattleMode::WorldDungeon) {
        // With a world dungeon newly open, the player is taken to the map instead of straight into
        // a battle.
        if (PlayerDungeonData::Instance().WorldDungeonNewOpen()) {
            Leave("PAGE_WorldDungeonMap");
            return;
        }
        contents = ePORTAL_CONTENS::WorldDungeon;
    } else {
        return;
    }
    // The same two conditions as in Init: the dungeon exists in the table and the player has
    // reached it. Otherwise the click starts nothing.
    if (table.GetInfoByIntKey(dungeon_idn + 1) &&
        PlayerDungeonData::Instance().GetMaxDungeonIDN(contents) >= dungeon_idn + 1)
        CheckDungeonStart(dungeon_idn + 1, 1, mPrevStageInfo->m_Difficulty);
}

void UI_BattleResult_WorldDungeon::HandleBackKeyClicked() {
    // The back key acts as the map button, and is ignored until the buttons have come in.
    if (mBackKeyPossible) OnWorldMapClick();
}

// --- Tutorial and popups ---

void UI_BattleResult_WorldDungeon::AccountLevelUpClose() {
    PlayerData& player = PlayerData::Instance();
    Tutorial& tutorial = Tutorial::Current();
    const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(1101, 1);
    const bool names_played = row && mPrevStageInfo && row->GuideValue == mPrevStageInfo->m_DungeonIdn &&
                              row->GuideValue2 == mPrevStageInfo->m_StageIdx;
    const Tutorial::TalkOptions options = ResultTalk(*this);
    // The step is set before the talk, as in AfterButtons, and this guide goes ahead of the
    // equipment one.
    if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Achievement) && names_played) {
        tutorial.SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Achievement, 1, false);
        tutorial.Talk(1101, options);
    } else if (tutorial.CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::EquipmentUpgradeGuide)) {
        tutorial.Talk(521, options);
    }
}

// Second half of a talk: once it ends, the guide points at the button to press next. A covered
// panel starts no guide.
void UI_BattleResult_WorldDungeon::OnDialogueTalkFinished(int scene) {
    if (IsCovered(Object())) return;
    Tutorial& tutorial = Tutorial::Current();
    switch (scene) {
        case 321:
            // The buttons were hidden for this scene, so they must be visible again before the
            // guide points at one of them.
            ReleaseButtons();
            tutorial.Guide(321, 2, m_Guide_GoToMainLobby, false);
            return;
        case 361:
            ReleaseButtons();
            tutorial.Guide(361, 3, m_Guide_GoToMainLobby, false);
            return;
        case 521: tutorial.Guide(521, 1, m_Guide_GoToMainLobby, false); return;
        case 1101: tutorial.Guide(1101, 1, m_Guide_GoToMainLobby, false); return;
        // Talk 9917 has its guide under another scene number, 9931, the one whose row
        // IsFastNextDungeonGuideDue compares.
        case 9917: tutorial.Guide(9931, 1, m_Guide_NextDungeon, false); return;
        case 9921: tutorial.Guide(9921, 2, m_Guide_GoToMainLobby, false); return;
        default: return;
    }
}

// While the guide tells of the pieces the buttons wait, so that its words take their place below the rewards rather
// than lie over the heroes; they come with the guide to the lobby.
void UI_BattleResult_WorldDungeon::HoldButtons() {
    // A fade left running would raise the alpha again right after it is set to 0.
    if (const Ref<TweenAlpha> fade = m_ButtonWidget->GetComponent<TweenAlpha>()) fade->SetEnabled(false);
    m_ButtonWidget->SetAlpha(0);
}

void UI_BattleResult_WorldDungeon::ReleaseButtons() {
    m_ButtonWidget->SetAlpha(1);
    // A fade of zero length, so the buttons are there at once and still pass through the same step
    // that serves the back key.
    FadeInForBackKey(m_ButtonWidget, 0);
}

// Carries a guide from one step to the next. Scene 321 goes from its reward to its talk; scene 361
// goes from the first reward to the second, and then to its talk.
void UI_BattleResult_WorldDungeon::OnDialogueCallback(int scene, int step) {
    if (IsCovered(Object())) return;
    Tutorial& tutorial = Tutorial::Current();
    const Tutorial::TalkOptions options = ResultTalk(*this);
    if (scene == 321 && step == 1) return tutorial.Talk(321, options);
    if (scene == 361 && step == 1) {
        // The second step needs a second guide row to point at.
        if (mGuide_Reward2)
            tutorial.GuideWithoutButton(361, 2, mGuide_Reward2->Position(),
                                        Bind(this, &UI_BattleResult_WorldDungeon::OnDialogueCallback), mGuide_Reward2);
        return;
    }
    if (scene == 361 && step == 2) tutorial.Talk(361, options);
}

void UI_BattleResult_WorldDungeon::OnCloseUnlockPopup() {
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
    InvokeClose();
}

void UI_BattleResult_WorldDungeon::Uninit() {
    // Stopped before the lock is tested, so the routine cannot change the flag or touch the rows
    // afterwards.
    StopRoutines("presentation");
    // The loop's retry may close the popup while the presentation still holds the input.
    if (std::exchange(mHoldsInput, false)) GameMain::UnlockInput();
    StopRoutines("account_exp");
    // The rows go after both routines have stopped, since the presentation works on them.
    Parts::ReleaseRewards(mRewardList);
    m_CardList->ItemDestroy();
    FxParticleCamera& effects = FxParticleCamera::Instance();
    effects.DestroyEffect(LEVEL_UP_EFFECT_ID);
    effects.DestroyEffect(STAR_EFFECT_ID);
    // Init of the next result reads these records, so those of this battle must not linger.
    BattleData::Instance().ClearPrevBattleInfo();
    mRealRewardList.Clear();
    mRewardApplyData = nullptr;
    mCompleteAchievementList = nullptr;
    UIBase::Uninit();
}

}  // namespace zqd
