/*
 * Fills an event dungeon's result or sweep panel with the account, cards and rewards, then plays
 * them in order. The account bar and the cards are first set from the info kept before the battle,
 * so that the reveal has a state to move from. SetPlayerInfo and SetReward must have stored their
 * data before SetShow leads to Reveal. Reveal starts the experience and card updates, waits for
 * the reward row, presents the card rewards, may open the level-up popup, and at last fades in the
 * buttons. IsSweep switches texts, timing and order throughout.
 */
#include "screens/results/event_dungeon_reward_panel.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "screens/results/result_panel_parts.h"
#include "shell/popup_account_level_up.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/dialogue_guide_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/uipwdr_card_result_group.h"
#include "ui/widgets/uipwdr_reward_result.h"

namespace zqd {

namespace {

using Parts = ResultPanelParts;

constexpr float kButtonFadeSeconds = 0.5f;
constexpr float kBuffPause = 0.5f;
constexpr float kPlainExpSeconds = 1.0f;

}  // namespace

ZQD_DESCRIBE(EventDungeonRewardPanel) {
    ZQD_FIELDS(m_Root, m_Animation, m_ButtonWidget, m_RewardScoll, m_RewardGrid, m_RewardResultSrc, m_GameBuffTips,
               m_PlayerName, m_PlayerLevel, m_PlusExpIcon, m_PlusExp, m_ExpPercent, m_ExpProgressBar, m_CardScroll,
               m_EffectPanel, m_CardPanel, m_RewardPanel);
}

void EventDungeonRewardPanel::Init() {
    UIBase::Init();
    // Taken in Init because SetPlayerInfo and the reveal both read it; it may be null, and the
    // uses here check for that.
    mPrevBattleInfo = BattleData::Instance().GetPrevBattleInfo();
}

void EventDungeonRewardPanel::PostInit() {
    // Loaded ahead of the reveal under the id that UpdateCardResult passes on and Uninit destroys,
    // with a render queue 10 above the last one of the effect panel.
    FxParticleCamera::Instance().LoadEffectImmediate(LEVEL_UP_EFFECT_ID, m_EffectPanel->LastRenderQueue() + 10);
}

void EventDungeonRewardPanel::AddPanelsDepth(int depth, bool fromBase) {
    UIBase::AddPanelsDepth(depth, fromBase);
    // The base call comes first, so that AddedPanelDepth() is read after it. Cards and rewards
    // share one depth: an added depth of 30 puts both at 40.
    m_CardPanel->SetDepth(AddedPanelDepth() + 10);
    m_RewardPanel->SetDepth(AddedPanelDepth() + 10);
}

void EventDungeonRewardPanel::SetPlayerInfo(const Shared<CS_ExpData>& exp_data) {
    mCardExpData = exp_data;
    if (exp_data) {
        m_PlusExpIcon->SetAlpha(1);
        m_PlusExp->SetAlpha(1);
        int gain = exp_data->reward_exp;
        // With this flag the label shows how far the account's total really moved instead of the
        // reward: a total of 1000 before and after gives +0 even when reward_exp is 50.
        if (Parts::HasConfigFlag(eGameConfigFlag::DisableShowRewardExpWhenAccountMax))
            gain = exp_data->account_exp - (mPrevBattleInfo ? mPrevBattleInfo->m_AccountExp : 0);
        m_PlusExp->SetText(Format("+{0}", gain));
        UIGameBuffTip::CheckGameBuffTip(&m_PlusExp->Object(), 0, true, {eGameBuffType::EventDungeonDrop});
    } else {
        m_PlusExpIcon->SetAlpha(0);
        m_PlusExp->SetAlpha(0);
    }
    // Shows the state from before the battle; PlayExpAni later moves the bar on from there.
    Parts::ShowAccountBefore(AccountBar(), m_PlayerName, mPrevBattleInfo);
    Parts::InitCardList(*m_CardScroll, this, mPrevBattleInfo);
}

// Built anew on each call, for the first display and for the animation, so both use the same
// widgets and text ids. Sweep has its own level text, while the text for the highest level is
// shared.
ResultPanelParts::ExpBar EventDungeonRewardPanel::AccountBar() const {
    return {m_PlayerLevel, m_ExpProgressBar, m_ExpPercent,
            IsSweep() ? "POPUP_BattleResult_EventDungeonSweep_Level" : "POPUP_BattleResult_EventDungeon_Level",
            "POPUP_BattleResult_EventDungeon_MAXLevel"};
}

void EventDungeonRewardPanel::SetReward(const SharedList<Shared<CS_RewardData>>& rewards,
                                        const SharedList<Shared<CS_RewardData>>& battle_event_rewards,
                                        const Shared<CS_RewardApplyData>& apply_data) {
    // Without rewards of its own the row stays hidden, battle-event rewards too.
    if (!Parts::ShowRewardRow(*m_RewardScoll, rewards)) return;
    // Kept for Reveal, which presents card rewards from this list. After the early return above,
    // mHasRewardList stays false and that step is skipped.
    mRealRewardList = *rewards;
    mHasRewardList = true;
    mRewardApplyData = apply_data;
    const Records<CS_GameBuffData> buffs = PlayerGameBuffData::Instance().GetBuff(eGameBuffType::EventDungeonDrop);
    if (!buffs.IsEmpty() && !m_GameBuffTips.IsEmpty())
        m_GameBuffTips[0]->PreSetupBuffOnly(buffs, eGameBuffIconCategory::gamebuff_event);

    // Gold goes to the front and the loop below passes over it, so a list of card, gold, item
    // shows as gold, card, item.
    if (const Shared<CS_RewardData> gold = FirstWith(*rewards, &CS_RewardData::reward_type, eREWARD_TYPE::Gold))
        AddRow(gold, false);
    PlayerData& player = PlayerData::Instance();
    // During the forced guide, a sweep shows one more equipment reward, taken from the guide's
    // table. It is added to the row but not to mRealRewardList, so the presentation of card
    // rewards does not receive it.
    if (IsSweep() && player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
        if (const Shared<DialogueGuideInfo> row = DialogueGuideInfoManager::Instance().GetDialogueGuide(206, 5))
            AddRow(MakeShared<CS_RewardData>(eREWARD_TYPE::EquipmentIDN, row->GuideValue, 1), false);
    }
    for (const Shared<CS_RewardData>& reward : *rewards) {
        if (reward->reward_type != eREWARD_TYPE::Gold) AddRow(reward, false);
    }
    for (const Shared<CS_RewardData>& reward : OrEmpty(battle_event_rewards)) AddRow(reward, true);
    Parts::LayOutRewardRow(*m_RewardResultSrc, *m_RewardGrid);
}

// The order of the calls is the order in mRewardList, which Reveal hands on for the row's reveal
// and Uninit for its release.
void EventDungeonRewardPanel::AddRow(const Shared<CS_RewardData>& reward, bool is_battle_event) {
    const Ref<UIPWDR_RewardResult> item = Parts::AddReward(*m_RewardResultSrc, *m_RewardGrid, reward);
    item->InitReward(reward, is_battle_event);
    mRewardList.Add(item);
}

void EventDungeonRewardPanel::SetShow(bool show) {
    ResultPanelParts::ShowPanel(show, m_Root, m_Animation, m_ButtonWidget,
                                Bind(this, &EventDungeonRewardPanel::OnOpenAnimFinished));
}

void EventDungeonRewardPanel::OnOpenAnimFinished() {
    // The routines carry names because Uninit stops them by name.
    StartRoutine(Reveal(), "presentation");
}

Routine EventDungeonRewardPanel::Reveal() {
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // Neither order waits for the account bar: it runs as its own routine while Reveal goes on to
    // the rewards.
    if (IsSweep()) {
        StartRoutine(PlayExpAni(), "account_exp");
        UpdateCardResult();
    } else {
        UpdateCardResult();
        StartRoutine(PlayExpAni(), "account_exp");
    }
    co_await Parts::RevealRewards(m_RewardScoll, m_RewardGrid, mRewardList);
    for (const Ref<UIGameBuffTip>& tip : m_GameBuffTips) tip->SetupBuffOnly();
    // Holds the buff tips for half a second before the next step; the loop gives up the frame
    // until the time is over.
    wait->AddWaitTime(kBuffPause);
    while (wait->IsWaitting()) co_await NextFrame();

    if (mHasRewardList) co_await Parts::PresentCardRewards(mRealRewardList, mRewardApplyData);
    // The popup needs account_level_data as well as the info from before the battle, since it sets
    // old and new values side by side. Reveal does not wait for its answer and goes on to the
    // buttons.
    if (mCardExpData && mCardExpData->account_level_data && mPrevBattleInfo) {
        const CS_AccountLevelData& level = *mCardExpData->account_level_data;
        POPUP_AccountLevelUp::OpenPopup(mPrevBattleInfo->m_AccountLevel, level.account_level,
                                        mPrevBattleInfo->m_AccountNowSP, level.update_sp_by_levelup,
                                        mPrevBattleInfo->m_AccountMaxSP, level.update_maxsp_by_levelup, {},
                                        Bind(this, &EventDungeonRewardPanel::OnCloseUnlockPopup));
    }
    FadeInForBackKey(m_ButtonWidget, kButtonFadeSeconds);
    WaitEventDelegate::Release(wait);
}

void EventDungeonRewardPanel::UpdateCardResult() {
    Parts::UpdateCardResult(*m_CardScroll, mCardExpData, NUMERIC_COUNTING_TIME, LEVEL_UP_EFFECT_ID);
}

Routine EventDungeonRewardPanel::PlayExpAni() {
    if (!mCardExpData) co_return;
    const Parts::ExpMove move = Parts::AccountExpMove(mPrevBattleInfo, mCardExpData->account_level_data, mCardExpData);
    const int levels = move.levels;
    // The condition splits by mode: a sweep stops when `now` equals `begin`, any other panel when
    // `end` equals `begin` and no level was gained. The level test matters because a bar that
    // gains 1 level can end exactly where it began.
    if (IsSweep() ? move.now == move.begin : move.end == move.begin && levels <= 0) co_return;
    Parts::ExpTiming timing;
    timing.plain_seconds = kPlainExpSeconds;
    if (IsSweep()) {
        timing.fill_seconds = NUMERIC_COUNTING_TIME;
        timing.loop_id = "POPUP_BattleResult_EventDungeonSweep_Exp";
        timing.count_level = false;
        timing.whole_percent = true;
    } else {
        // The counting time is divided among the levels so that many levels take no longer than
        // one: 2 levels give 0.25 seconds each. The test keeps a gain of 0 levels out of the
        // division.
        timing.fill_seconds = levels > 0 ? NUMERIC_COUNTING_TIME / static_cast<float>(levels) : NUMERIC_COUNTING_TIME;
        timing.level_count_seconds = NUMERIC_COUNTING_TIME;
        timing.loop_id = "POPUP_BattleResult_EventDungeon_Exp";
    }
    co_await Parts::PlayExpAni(AccountBar(), timing, move.begin, move.end, move.level_before, levels);
}

void EventDungeonRewardPanel::OnCloseUnlockPopup(int /*button*/, const ValueList& /*params*/) {
    // Whichever button closed the level-up popup, the panel leaves for the main page.
    Leave("PAGE_Main");
}

void EventDungeonRewardPanel::HandleBackKeyClicked() {
    // Until the button fade in Reveal has ended, the key does nothing.
    if (mBackKeyPossible) OnBackKey();
}

void EventDungeonRewardPanel::Uninit() {
    // The routines stop first, because Reveal works on the reward items that are released next.
    // The base's Uninit comes last, after the panel has given up its own things.
    StopRoutines("presentation");
    StopRoutines("account_exp");
    Parts::ReleaseRewards(mRewardList);
    m_CardScroll->ItemDestroy();
    FxParticleCamera::Instance().DestroyEffect(LEVEL_UP_EFFECT_ID);
    UIBase::Uninit();
}

}  // namespace zqd
