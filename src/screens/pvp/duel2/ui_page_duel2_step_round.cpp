/*
 * Draws the duel's rounds as a scrolling list and handles the taps on it, the offer to resume a
 * battle and the reset of the challenge. Init binds the list to OnRowsChanged, which fills each
 * row from the player's duel data or marks it as hidden. Begin shows the panel and starts a check
 * about once a second, run by OnLateUpdate, that keeps the reset button and its countdown current;
 * End and UnInit stop it. Rows hold no rules of their own: a tap goes back to the step, which
 * opens the battle popup. Server requests return through the two G2C handlers, which load the
 * battle page or go back to the enter step.
 */
#include "screens/pvp/duel2/ui_page_duel2_step_round.h"

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/text/markup.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/duel.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/pvp/duel2/page_duel2.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/card_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_cost_button.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_guild_emblem.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPageDuel2StepRoundContent) {
    ZQD_FIELDS(m_Elite, m_RoundText, m_DisableCover, m_UserFace, m_UnknownUser, m_NickName, m_GuildTable,
               m_ParentGuildEmblem, m_GuildName, m_Reward, m_UnknownReward, m_MarkClear, m_MarkGotReward, m_DisableFace,
               m_DisableReward);
    ZQD_HANDLERS(OnRoundClicked);
}

ZQD_DESCRIBE(UIPageDuel2StepRound) {
    ZQD_FIELDS(m_Panel, m_ScrollRound, m_Description, m_DisableResetChallengeButton, m_ResetChallngeButton);
    ZQD_HANDLERS(OnResetChallengeClicked, OnHelpTooltipClicked);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

PlayerDuel2Data& Duel2() {
    return PlayerDuel2Data::Instance();
}

// The row of the first round not yet won; none when every known round is won.
std::optional<int> FirstOpenRound() {
    const auto& rounds = Duel2().RoundContainerList();
    // A missing list also gives no row, so callers cannot tell it from a list where all is won.
    // With the first two rounds won and the third open, the result is 2, an index from zero.
    if (!rounds) return std::nullopt;
    for (int i = 0; i < rounds->Count(); ++i) {
        if (!(*rounds)[i]->round_data->is_clear) return i;
    }
    return std::nullopt;
}

// Hides or shows by alpha on the reward's own object, so the object stays active; without a widget
// there nothing changes.
void ShowRoot(const Ref<UIRewardListItem>& reward, float alpha) {
    if (const auto widget = reward->Object().GetComponent<UIWidget>()) widget->SetAlpha(alpha);
}

}  // namespace

// A row

void UIPageDuel2StepRoundContent::Init(const Ref<UIPageDuel2StepRound>& step) {
    mStepRound = step;
    m_UserFace->UnSet();
    m_Reward->Init(nullptr);
    mGuildEmblem = PrefabManager::Instance().TakeUI<UI_GuildEmblem>(m_ParentGuildEmblem);
    // The take may yield nothing, so each use of the emblem checks it first.
    if (mGuildEmblem) mGuildEmblem->AddWidgetsDepth(20, -1);
}

void UIPageDuel2StepRoundContent::UnInit() {
    m_UserFace->UnSet();
    m_Reward->UnInit();
    mGuildEmblem.Reset();
}

void UIPageDuel2StepRoundContent::Setup(const Shared<RoundContainer>& round) {
    // The same row may have shown a hidden round before, so everything SetupUnknown touches has to
    // be set again here, the cover and both unknown marks included.
    mRoundContainer = round;
    const CS_Duel2RoundData& data = *round->round_data;
    m_DisableCover->SetAlpha(0);
    m_UnknownUser->SetAlpha(0);
    m_Elite->SetAlpha(data.round_type == eDUEL2_ROUND_TYPE::Elite ? 1.0f : 0.0f);
    m_RoundText->SetText(GlobalData::GetLocalizeText("PAGE_Duel2_Round", data.round_idx));

    std::string name = PlayerText(data.enemy_nickname).ToString();
    // Without card info the face is cleared and the name stays as the nickname, even if that is
    // empty.
    if (const auto info = CardInfoManager::Instance().GetInfoByIntKey(data.represent_card_idn)) {
        const URLData::Image face = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, info->ImageID);
        // The tag identifies the picture already held, so setting up the row again with the same
        // face does not drop and load it anew.
        if (face.tag != m_UserFace->ImageTag()) {
            m_UserFace->UnSet();
            m_UserFace->Setup(face.tag, face.url, face.file_path);
        }
        // An enemy without a nickname goes by the localized name of the card that represents it.
        if (data.enemy_nickname.empty()) name = GlobalData::GetLocalizeText(info->NameKey);
    } else {
        m_UserFace->UnSet();
    }
    m_NickName->SetText(GlobalData::GetLocalizeText("PAGE_Duel2_RoundEnemyName", data.enemy_level, name));
    SetGuildName(data.guild_name, data.guild_emblem);
    // Has to follow the nickname text above, because for a won round SetClear reads that label
    // back and rewrites it.
    SetClear(data.is_clear);
    ShowRoot(m_Reward, 1);
    m_Reward->Setup(data.reward_data);
    m_UnknownReward->SetAlpha(0);
}

void UIPageDuel2StepRoundContent::SetupUnknown(int round_number) {
    // The null round is what marks the row as hidden: OnRoundClicked picks its sound by it, and
    // the step ignores a tap that brings it.
    mRoundContainer = nullptr;
    m_DisableCover->SetAlpha(0.7f);
    m_Elite->SetAlpha(0);
    m_RoundText->SetText(GlobalData::GetLocalizeText("PAGE_Duel2_Round", round_number));
    m_NickName->SetText(GlobalData::GetLocalizeText("PAGE_Duel2_UnknownUser"));
    m_UserFace->UnSet();
    m_UnknownUser->SetAlpha(1);
    SetGuildName("", "");
    m_UnknownReward->SetAlpha(1);
    ShowRoot(m_Reward, 0);
    SetClear(false);
}

void UIPageDuel2StepRoundContent::SetGuildName(const std::string& guild_name, const std::string& emblem) {
    // An empty name means no guild: the emblem's parent is switched off and the emblem argument
    // goes unused.
    if (guild_name.empty()) {
        m_ParentGuildEmblem->SetActive(false);
        m_GuildName->SetText("-");
    } else {
        m_ParentGuildEmblem->SetActive(true);
        if (mGuildEmblem) mGuildEmblem->Setup(emblem);
        m_GuildName->SetText(PlayerText(guild_name));
    }
}

void UIPageDuel2StepRoundContent::SetClear(bool cleared) {
    m_MarkClear->SetAlpha(cleared ? 1.0f : 0.0f);
    m_MarkGotReward->SetAlpha(cleared ? 1.0f : 0.0f);
    m_DisableFace->SetDisable(cleared);
    m_DisableReward->SetDisable(cleared);
    if (cleared) {
        m_RoundText->SetColor(Color(0.7f, 0.7f, 0.7f, 1));
        // Markup inside the name could carry colours of its own, so it is stripped to let the
        // preset below colour the whole text. An open round needs no undoing, since both setups
        // write the name afresh before calling this.
        m_NickName->SetText(PlayerText(StripMarkup(m_NickName->Text())));
        m_NickName->ApplyColorPreset("BeigeStrong");
        m_GuildName->ApplyColorPreset("BeigeStrong");
    } else {
        m_RoundText->ApplyColorPreset("White");
        m_NickName->ApplyColorPreset("WhiteGra");
        m_GuildName->ApplyColorPreset("BeigeGraWeak");
    }
}

// A tap plays one sound: the row's own for a hidden round, the step's for a known one.
void UIPageDuel2StepRoundContent::OnRoundClicked() {
    if (!mRoundContainer) Sound(eSoundPreload::UI_Button_A);
    if (mStepRound) mStepRound->OnRoundClicked(mRoundContainer);
}

// The step

void UIPageDuel2StepRound::Init(const Ref<PAGE_Duel2>& page) {
    // No checks run until Begin, which is also what makes the panel visible.
    mUpdatePause = true;
    mPageDuel2 = page;
    InitRowList<UIPageDuel2StepRoundContent>(*m_ScrollRound, this, Bind(this, &UIPageDuel2StepRound::OnRowsChanged));
    m_Panel->SetAlpha(0);
    m_ResetChallngeButton->Setup(Shared<CS_RewardData>());
}

bool UIPageDuel2StepRound::IsShow() const {
    // Visibility is judged by alpha alone, so Begin and End must keep setting it.
    return m_Panel && m_Panel->Alpha() > 0;
}

void UIPageDuel2StepRound::Begin() {
    m_Panel->SetAlpha(1);
    mUpdatePause = false;
    // Makes the next late update check at once; otherwise the description and button would stay
    // stale for the first second.
    mIsForceUpdate = true;
    tmpCheckSeconds = 0;
    // The list gets a row for every round up to the maximum, not just the known ones;
    // OnRowsChanged shows the rest as hidden.
    m_ScrollRound->Refresh(Duel2().MaxRound());
    const auto& rounds = Duel2().RoundContainerList();
    if (!IsNullOrEmpty(rounds)) {
        // Centres on the round to fight next, or on the last known one when all are won: five won
        // rounds give row 4. The check for an empty list above keeps this from becoming -1.
        const int head = FirstOpenRound().value_or(rounds->Count() - 1);
        m_ScrollRound->UpdateHeadIndexMoveOnCenter(head, true);
    }
    Tutorial::Current().CustomEvent("EnterStepRound");
    if (Duel2().HasFlag(eDuel2Flag::ResumeExist)) {
        POPUP_Message::OpenCancelOkPopup("PAGE_Duel2_ResumeExistConfirm",
                                         Bind(this, &UIPageDuel2StepRound::OnResumeAnswered));
    }
}

// Any answer but OK gives the open battle up.
void UIPageDuel2StepRound::OnResumeAnswered(int button) {
    C2G_Duel2BattleResume request;
    request.cancel = button != kYes;
    Network::Instance().Ask(request, Bind(this, &UIPageDuel2StepRound::G2C_Duel2BattleResumeAckHandler));
}

void UIPageDuel2StepRound::End() {
    m_ScrollRound->Refresh(0);
    mUpdatePause = true;
    m_Panel->SetAlpha(0);
}

void UIPageDuel2StepRound::UnInit() {
    m_ScrollRound->ResetPosition();
    m_ScrollRound->ItemDestroy();
    mUpdatePause = true;
}

void UIPageDuel2StepRound::Refresh() {
    m_ScrollRound->Refresh();
}

void UIPageDuel2StepRound::OnRowsChanged(const Rows& items) {
    // A null list counts as empty here, so all rows then show as hidden.
    const List<Shared<RoundContainer>> rounds = OrEmpty(Duel2().RoundContainerList());
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        const auto row = item->ItemComponent<UIPageDuel2StepRoundContent>();
        if (!row) continue;
        // Cleared only once the row component is found, so an item without one stays marked for a
        // later pass.
        item->NeedRefresh = false;
        if (rounds.HasIndex(item->Index())) {
            row->Setup(rounds[item->Index()]);
        } else {
            // Indexes start at zero and round numbers at one: with three known rounds, item 2
            // shows the third and item 3 becomes hidden round 4.
            row->SetupUnknown(item->Index() + 1);
        }
    }
}

void UIPageDuel2StepRound::OnRoundClicked(const Shared<RoundContainer>& round) {
    if (!round) return;
    Sound(eSoundPreload::UI_Button_B);
    // A won round still gives the tap sound but opens nothing.
    if (!round->round_data->is_clear && mPageDuel2) mPageDuel2->OpenPopupBattle(round);
}

Ref<UIPageDuel2StepRoundContent> UIPageDuel2StepRound::GetCurrentRoundContent() const {
    const std::optional<int> open = FirstOpenRound();
    if (!open) return nullptr;
    const auto item = m_ScrollRound->GetItem(*open);
    // Null as well when the list has no item for that row, so callers must check the result.
    return item ? item->ItemComponent<UIPageDuel2StepRoundContent>() : nullptr;
}

// The player state has already dropped the offer, and on a cancel has put the deck group down.
void UIPageDuel2StepRound::G2C_Duel2BattleResumeAckHandler(const G2C_Duel2BattleResumeAck& packet) {
    switch (packet.result) {
        case eDuel2ResumeResult::Success: {
            // If the data is missing or the battle cannot be set up, the player stays on this step
            // and nothing below is changed.
            if (!packet.resume_data || !BattleData::Instance().SetupBattleDuel2(packet.resume_data, true)) return;
            PAGE_Duel2::Duel2Memory().BattleLastSelectedDeckGroupIndex = packet.resume_data->deck_group_idx;
            BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_Duel2";
            GameMain::Instance().LoadPage("PAGE_Battle");
            return;
        }
        case eDuel2ResumeResult::InvalidResumeData:
            AlarmManager::Instance().Show("PAGE_Duel2_ResumeDataInvalid");
            return;
        default: return;
    }
}

// The reset

bool UIPageDuel2StepRound::CheckResetChallenge(std::string& key) {
    // Besides answering whether the reset is free, this sets up the button and picks the
    // description key, so calling it changes the screen.
    if (Duel2().EnableResetChallenge()) {
        m_ResetChallngeButton->Setup(Shared<CS_RewardData>());
        m_DisableResetChallengeButton->SetDisable(false);
        key = "PAGE_Duel2_Info_EnableResetChallenge";
        return true;
    }
    const Shared<CS_RewardData> price =
        PlayerData::Instance().FindRequireItem(Duel2().Config()->require_item_list, Duel2().ResetChallengeCount() + 1);
    m_ResetChallngeButton->Setup(price);
    m_DisableResetChallengeButton->SetDisable(!price);
    key = price ? "PAGE_Duel2_Info_DisableResetChallengeForFree" : "PAGE_Duel2_Info_DisableResetChallenge";
    return false;
}

void UIPageDuel2StepRound::OnLateUpdate() {
    if (mUpdatePause) return;
    // Unscaled time keeps the countdown at real speed whatever the game's time scale.
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds < 1.0f && !mIsForceUpdate) return;
    tmpCheckSeconds = 0;
    mIsForceUpdate = false;
    std::string key;
    if (CheckResetChallenge(key)) {
        m_Description->SetText(key);
        // Once the reset is free there is nothing left to count down, so the checks stop until the
        // next Begin.
        mUpdatePause = true;
        return;
    }
    m_Description->SetText(key, {HalvTime::Parser(Duel2().NextResetChallengeTime() - HalvTime::REAL_TIME(), false)});
}

void UIPageDuel2StepRound::OnResetChallengeClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // Asked again at the tap, since the last periodic check may be up to a second old.
    if (Duel2().EnableResetChallenge()) {
        // Clears the type a paid attempt may have left, because SendReset sends whatever is stored
        // here.
        mTmpReqItemType = eREWARD_TYPE::None;
        POPUP_Message::OpenNoYesPopup("PAGE_Duel2_ResetChallengeBtnMsg", Bind(this, [this](int button) {
                                          if (button == kYes) SendReset();
                                      }));
        return;
    }
    // Kept in a member because the popup's answer arrives later and still needs the price.
    mTmpPrice =
        PlayerData::Instance().FindRequireItem(Duel2().Config()->require_item_list, Duel2().ResetChallengeCount() + 1);
    if (!mTmpPrice) {
        AlarmManager::Instance().Show(
            Format("PAGE_Duel2_Error{0}", EnumName(eDuel2ResetResult::NotAvailableResetTime)));
        return;
    }
    POPUP_Message::OpenNoYesPopup(
        "PAGE_Duel2_ResetChallengeBtnMsg", POPUP_Message::Rewards(mTmpPrice), Bind(this, [this](int button) {
            if (button != kYes || !mTmpPrice) return;
            mTmpReqItemType = mTmpPrice->reward_type;
            // The request goes out only after a second yes, the one this check passes to
            // OnResetPriceEnough.
            PlayerData::Instance().CheckEnoughReward(mTmpPrice, Bind(this, &UIPageDuel2StepRound::OnResetPriceEnough),
                                                     ePointMixDisableContents::DuelReset, false);
        }));
}

void UIPageDuel2StepRound::OnResetPriceEnough(int button) {
    if (button == kYes) SendReset();
}

void UIPageDuel2StepRound::SendReset() {
    C2G_Duel2ResetChallenge request;
    request.require_type = mTmpReqItemType;
    Network::Instance().Ask(request, Bind(this, &UIPageDuel2StepRound::G2C_Duel2ResetChallengeAckHandler));
}

void UIPageDuel2StepRound::G2C_Duel2ResetChallengeAckHandler(const G2C_Duel2ResetChallengeAck& packet) {
    if (packet.result == eDuel2ResetResult::Success) {
        if (mPageDuel2) mPageDuel2->GoToEnter();
        return;
    }
    AlarmManager::Instance().Show(Format("PAGE_Duel2_Error_{0}", EnumName(packet.result)));
}

void UIPageDuel2StepRound::OnHelpTooltipClicked() {
    Sound(eSoundPreload::UI_ToolTip);
    std::string text;
    if (Duel2().Config()->reset_type == eDUEL2_RESET_TIME_TYPE::Daily) {
        text = GlobalData::GetLocalizeText("PAGE_Duel2_HelpTooltip_Round", "00:00:00");
    }
    TooltipManager::Instance().ShowHelpTooltip(text);
}

}  // namespace zqd
