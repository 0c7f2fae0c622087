/*
 * Pages through the notices held in the popup's property, with mCurrentAlert as the one on show.
 * UpdateContents draws a notice and reports a read-once one to the server straight away; MoveTo
 * drops such a notice from the list when it is left. Paging and closing by the next button wait on
 * CheckReward, and the reply to a take request is what settles the reward. New contents and late
 * texts both end in TableAndScrollUpdate, because the scroll range depends on the height the body
 * has once it is laid out.
 */
#include "screens/notice/popup_notice_alert.h"

#include "base/checked.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/reward.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_notice_data.h"
#include "shell/game_main.h"
#include "system/localize_manager.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_NoticeAlert) {
    ZQD_FIELDS(m_Scroll, m_ScrollDrag, m_Table, m_TitleText, m_DescriptionText, m_DetailUrlBtn, m_Reward,
               m_RewardTakeBtnText, m_RewardTakeBtnDisabler, m_PrevBtnDisabler, m_NextBtnText, m_RewardRow);
    ZQD_HANDLERS(OnPrevClicked, OnNextClicked, OnDetailUrlClicked, OnRewardTakeClicked);
}

namespace {

void Sound() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

bool RewardSettled(const CS_NoticeAlertData& alert) {
    // A notice without a reward counts as settled, and so does one whose reward waits in the post,
    // since neither leaves anything to take here.
    return !alert.reward || alert.is_reward_taked || alert.is_reward_in_post;
}

}  // namespace

void POPUP_NoticeAlert::OpenPopup(List<Shared<CS_NoticeAlertData>> alert_list, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupNoticeAlertProperty>();
    request->m_AlertList = std::move(alert_list);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_NoticeAlert::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    // Written into the property before the base Init receives it.
    property->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
    SetDefaultPlaySoundWhenClosed(false);
    PopupBase::Init(addedPanelDepth, property);
    m_Reward->Init(nullptr);
    // The texts are blanked and the link and reward row hidden, so that nothing of the template
    // shows before Begin fills in the first notice.
    m_TitleText->SetText("");
    m_DescriptionText->SetText("");
    m_DetailUrlBtn->Object().SetActive(false);
    m_RewardRow->Object().SetActive(false);
    TableAndScrollUpdate();
}

void POPUP_NoticeAlert::UnInit() {
    m_Reward->UnInit();
    PopupBase::UnInit();
}

void POPUP_NoticeAlert::Begin() {
    PopupBase::Begin();
    // Without a notice there is nothing to page to, and no button would close it.
    if (mProp->m_AlertList.IsEmpty()) return Close();
    UpdateContents(mProp->m_AlertList.First());
    m_PrevBtnDisabler->SetDisable(true);
}

void POPUP_NoticeAlert::UpdateContents(const Shared<CS_NoticeAlertData>& alert) {
    // Must come first: UpdateRewardButton and ReadOrTake below work on mCurrentAlert and not on
    // the parameter.
    mCurrentAlert = alert;
    // A notice that may be shown again is handed to PlayerNoticeData here, whereas a read-once
    // notice is reported to the server at the end of this method.
    if (!alert->is_read_once) PlayerNoticeData::Instance().AddNoneReadOnceAlert(alert);
    LocalizeManager& texts = LocalizeManager::Instance();
    const Ref<UILabel> title = m_TitleText;
    const Ref<UILabel> description = m_DescriptionText;
    texts.ApplyWebLocalizeText(alert->title, title, Bind(this, [this, title] { OnTextUpdated(title); }));
    texts.ApplyWebLocalizeText(alert->description, description,
                               Bind(this, [this, description] { OnTextUpdated(description); }));
    // A reward of type None hides the row just as a missing reward does.
    const bool has_reward = alert->reward && alert->reward->reward_type != eREWARD_TYPE::None;
    m_RewardRow->Object().SetActive(has_reward);
    if (has_reward) {
        m_Reward->Setup(alert->reward);
        UpdateRewardButton();
    }
    m_DetailUrlBtn->Object().SetActive(!alert->detail_url.empty());
    TableAndScrollUpdate();

    const List<Shared<CS_NoticeAlertData>>& alerts = mProp->m_AlertList;
    const int index = alerts.IndexOf(alert);
    // The index is taken from the list as it is now, after MoveTo has dropped a read-once notice.
    // With three notices the one at index 2 offers to close; a single notice offers to close and
    // has its previous button disabled.
    m_NextBtnText->SetText(index == alerts.Count() - 1 ? "POPUP_NoticeAlert_CloseBtn" : "POPUP_NoticeAlert_NextBtn");
    m_PrevBtnDisabler->SetDisable(index == 0);
    if (alert->is_read_once) ReadOrTake(true);
}

void POPUP_NoticeAlert::UpdateRewardButton() {
    if (!mCurrentAlert) return;
    // The taken state is asked first, so a notice with both flags set says that its reward is
    // taken.
    const char* key = mCurrentAlert->is_reward_taked     ? "POPUP_NoticeAlert_RewardAlreadyTake"
                      : mCurrentAlert->is_reward_in_post ? "POPUP_NoticeAlert_RewardInPost"
                                                         : "POPUP_NoticeAlert_RewardTake";
    m_RewardTakeBtnText->SetText(key);
    m_RewardTakeBtnDisabler->SetDisable(mCurrentAlert->is_reward_taked || mCurrentAlert->is_reward_in_post);
}

// The drag area grows to the laid-out body, so that a touch anywhere on it scrolls. Both are laid out again before the
// body is scrolled to its top, so that the top is measured where the body lies and not where the next frame puts it.
void POPUP_NoticeAlert::TableAndScrollUpdate() {
    LayoutBox::Flush();
    // Shrunk to nothing before the measuring, so that its old height cannot count in the bounds:
    // after a body of 900, one of 400 must measure 400.
    m_ScrollDrag->SetHeight(0);
    m_Scroll->InvalidateBounds();
    m_ScrollDrag->SetHeight(ToInt(m_Scroll->ContentBounds().size.y));
    LayoutBox::Flush();
    m_Scroll->InvalidateBounds();
    m_Scroll->ResetPosition();
    m_Scroll->UpdateScrollbars();
}

// A web text that arrives later lays the body out again, once.
void POPUP_NoticeAlert::OnTextUpdated(const Ref<UILabel>& label) {
    if (label) label->SetTextChangedCallback({});
    TableAndScrollUpdate();
}

void POPUP_NoticeAlert::ReadOrTake(bool is_read_only) {
    if (!mCurrentAlert) return;
    C2G_NoticeReadOrTake request;
    request.notice_idx = mCurrentAlert->notice_idx;
    // Reading and taking share one request. The reply carries the flag back, which is how the
    // handler tells them apart.
    request.is_read_only = is_read_only;
    Network::Instance().Ask(request, Bind(this, &POPUP_NoticeAlert::G2C_NoticeReadOrTakeAckHandler));
}

bool POPUP_NoticeAlert::CheckReward() const {
    if (!mCurrentAlert) return false;
    if (RewardSettled(*mCurrentAlert)) return true;
    AlarmManager::Instance().Show("POPUP_NoticeAlert_RewardTakeAlarm");
    return false;
}

void POPUP_NoticeAlert::MoveTo(int step) {
    List<Shared<CS_NoticeAlertData>>& alerts = mProp->m_AlertList;
    // The target is held in its own reference before anything is removed, since a removal shifts
    // the places. In a list of A, B and C with A on show, a step of 1 finds B at index 1; once A
    // is dropped, B lies at index 0. The callers check beforehand that the step stays inside the
    // list.
    const Shared<CS_NoticeAlertData> target = alerts[alerts.IndexOf(mCurrentAlert) + step];
    if (mCurrentAlert->is_read_once) alerts.Remove(mCurrentAlert);
    UpdateContents(target);
}

void POPUP_NoticeAlert::OnPrevClicked() {
    Sound();
    if (!CheckReward()) return;
    if (mProp->m_AlertList.IndexOf(mCurrentAlert) <= 0) return;
    MoveTo(-1);
}

void POPUP_NoticeAlert::OnNextClicked() {
    Sound();
    // Stands before the test for the last notice, so an untaken reward holds back the closing as
    // well as the paging.
    if (!CheckReward()) return;
    const List<Shared<CS_NoticeAlertData>>& alerts = mProp->m_AlertList;
    if (alerts.IndexOf(mCurrentAlert) >= alerts.Count() - 1) return Close();
    MoveTo(1);
}

void POPUP_NoticeAlert::OnDetailUrlClicked() {
    Sound();
    if (mCurrentAlert && !mCurrentAlert->detail_url.empty())
        GameMain::Instance().OpenURLText(mCurrentAlert->detail_url);
}

void POPUP_NoticeAlert::OnRewardTakeClicked() {
    Sound();
    // The same condition under which UpdateRewardButton leaves the button enabled.
    if (mCurrentAlert && !mCurrentAlert->is_reward_taked && !mCurrentAlert->is_reward_in_post) ReadOrTake(false);
}

// A take that fails still counts as taken, so that the player may page on; the button says so at once.
void POPUP_NoticeAlert::G2C_NoticeReadOrTakeAckHandler(const G2C_NoticeReadOrTakeAck& packet) {
    // The reply to a mere read report must not touch the reward, or showing a read-once notice
    // would mark its reward as taken. For a take, CheckReward holds the paging until the flag is
    // set here, so mCurrentAlert is still the notice that was asked for.
    if (!packet.is_read_only && mCurrentAlert) {
        mCurrentAlert->is_reward_taked = true;
        switch (packet.take_result) {
            case eNoticeTakeResult::Invalid: AlarmManager::Instance().Show("NOTICE_TEXT_TakeInvalid"); break;
            case eNoticeTakeResult::AlreadyTaked: AlarmManager::Instance().Show("NOTICE_TEXT_TakeAlready"); break;
            case eNoticeTakeResult::Expired: AlarmManager::Instance().Show("NOTICE_TEXT_TakeExpired"); break;
            default: break;
        }
        UpdateRewardButton();
    }
    // Hangs on the list alone and not on the take result: whatever rewards the reply carries are
    // played.
    if (packet.real_reward_list) {
        StartRoutine(PlayerData::Instance().RealRewardProcess(packet.real_reward_list, packet.reward_apply_data, false,
                                                              eREWARD_EFFECT_ID::UI_GetItem));
    }
}

}  // namespace zqd
