/*
 * Runs a button that offers a reward for viewing an advert. Setup stores the advert and its
 * callbacks, and CheckCondition then decides from the configuration and the user's past views
 * whether the button is locked. While a daily limit or a cooldown holds, OnLateUpdate refreshes
 * the countdown about once a second until UpdateEnableTime lifts the lock. A click passes the same
 * limits, asks in a popup and starts the advert; its outcome returns through
 * OnAdRewardProcessCallback, which checks the conditions again before telling the owner.
 */
#include "flows/ui_ad_reward.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/purchase.h"
#include "net/packets/purchase_enums.h"
#include "net/packets/time_window.h"
#include "player/player_ad_reward_data.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/shell.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIAdReward) {
    ZQD_FIELDS(m_IconAd, m_Disabler);
    // These two may be absent from a layout, so the code tests them for null before use, unlike
    // the icon and the disabler.
    ZQD_OPTIONAL_FIELDS(m_Text, m_IconTextTable);
    ZQD_HANDLERS(OnAdClicked);
}

// Passes on no message, sub text or rewards, so a click falls back to the standard text and the
// reward found in the configuration.
void UIAdReward::Setup(int ad_idn, eAdType ad_type, delOnViewCallback on_view, Action on_refresh,
                       delPreCheckAD pre_check, std::string value) {
    Setup({}, {}, {}, ad_idn, ad_type, std::move(on_view), std::move(on_refresh), std::move(pre_check),
          std::move(value));
    mHasRewardList = false;
}

void UIAdReward::Setup(const std::string& message_key, std::string sub_text, List<Shared<CS_RewardData>> rewards,
                       int ad_idn, eAdType ad_type, delOnViewCallback on_view, Action on_refresh,
                       delPreCheckAD pre_check, std::string value) {
    m_IconAd->Setup("icon_ad");
    if (m_Text) m_Text->SetText("");
    mPopupText = message_key.empty() ? std::string() : GlobalData::GetLocalizeText(message_key);
    mPopupSubText = std::move(sub_text);
    mHasRewardList = !rewards.IsEmpty();
    mRewardDataList = std::move(rewards);
    mAdIdn = ad_idn;
    mAdType = ad_type;
    mConfigData = PlayerAdRewardData::Instance().FindConfig(ad_idn, ad_type);
    mOnViewCallback = std::move(on_view);
    mOnRefreshCallback = std::move(on_refresh);
    mPreCheckADHandler = std::move(pre_check);
    mStringValuse = std::move(value);
    if (m_IconTextTable && m_Text) {
        // The text was cleared above, so the first layout hides the label; from then on each
        // change of text decides whether it shows.
        m_Text->SetTextChangedCallback(Bind(this, &UIAdReward::LayOutIconAndText));
        LayOutIconAndText();
    }
    m_Disabler->CacheChild();
    // A recycled button may have been greyed for the advert it showed before.
    m_Disabler->SetDisable(false);
    // Comes last because it reads the configuration and the pre-check handler stored above, and
    // may call the refresh callback.
    CheckCondition();
}

// The icon stands alone in the middle while there is no time to show. The row lays itself out again before the frame
// is drawn, as its label's change or switching off asks; nothing here needs every pending box laid out at once, which
// a list that sets its buttons up one after another would do for each of them.
void UIAdReward::LayOutIconAndText() {
    if (m_Text) m_Text->Object().SetActive(!m_Text->Text().empty());
}

// Used for the countdown, which the HideText flag suppresses. Clearing the label goes to m_Text
// directly and so works whatever the flag says.
void UIAdReward::SetText(const std::string& text) {
    if (!m_Text) return;
    if (mConfigData && HasAnyFlag(mConfigData->flags, eAdRewardConfigFlags::HideText)) return;
    m_Text->SetText(text);
}

// Sets both lock flags anew from the clock and the stored views. It only disables the button
// itself; enabling is left to Setup and UpdateEnableTime.
void UIAdReward::CheckCondition() {
    mHasCooltime = false;
    mHasCountMax = false;
    const DateTime now = HalvTime::REAL_TIME();
    mLastCheckTime = now;
    // A refusal here sets neither flag, so no countdown runs and time alone does not lift the
    // lock.
    if (mPreCheckADHandler && !mPreCheckADHandler(mAdIdn, mAdType, false)) {
        m_Disabler->SetDisable(true);
        return;
    }
    if (!mConfigData) return;
    const Shared<CS_AdRewardUserData> user = PlayerAdRewardData::Instance().FindUserData(mConfigData->ad_idn, mAdType);
    if (!user) return;
    if (const auto daily = mConfigData->GetCondition(eAdRewardConditionType::DailyCount)) {
        // The count matters only on the day of the last view. With a limit of 3 and a third view
        // at 22:30, the button is locked until 00:00 of the next day. The return lets the daily
        // limit take precedence over a cooldown.
        if (HalvTime::CalcDays(now, user->last_view_time) <= 0 && user->view_count >= daily->value) {
            mEnableTime = user->last_view_time.Date() + TimeSpan::FromDays(1);
            mHasCountMax = true;
            m_Disabler->SetDisable(true);
            UpdateEnableTime();
            return;
        }
    }
    if (const auto pause = mConfigData->GetCondition(eAdRewardConditionType::CoolTime)) {
        const DateTime until = user->last_view_time + TimeSpan::FromSeconds(pause->value);
        // With a cooldown of 300 seconds and a last view at 12:00:00, the lock lasts until
        // 12:05:00.
        if (until >= now) {
            mEnableTime = until;
            // The flag must be set before UpdateEnableTime, which clears it again if the time has
            // just run out.
            mHasCooltime = true;
            m_Disabler->SetDisable(true);
            UpdateEnableTime();
        }
    }
}

// Either shows the time left or, once it is up, clears the label, lifts both locks and tells the
// owner.
void UIAdReward::UpdateEnableTime() {
    const DateTime now = HalvTime::REAL_TIME();
    if (mEnableTime <= now) {
        if (m_Text) m_Text->SetText("");
        m_Disabler->SetDisable(false);
        mHasCooltime = false;
        mHasCountMax = false;
        if (mOnRefreshCallback) mOnRefreshCallback();
        return;
    }
    SetText(HalvTime::ParserShort(mEnableTime - now, false));
}

void UIAdReward::OnLateUpdate() {
    if (!mHasCooltime && !mHasCountMax) return;
    // Unscaled time keeps the countdown going when the game's time is slowed or stopped. Dropping
    // the excess over a second does no harm, since the time left is always taken from the clock.
    tmp_one_sec += Time::UnscaledDelta();
    if (tmp_one_sec < 1) return;
    tmp_one_sec = 0;
    UpdateEnableTime();
}

void UIAdReward::OnAdClicked() {
    // The last argument is true for a click and false in CheckCondition, so the handler can tell
    // the two apart.
    if (mPreCheckADHandler && !mPreCheckADHandler(mAdIdn, mAdType, true)) return;
    if (!mConfigData) return;
    if (Shell::Current().CurrentPageName() == "PAGE_RaidRoom" &&
        !HasAnyFlag(mConfigData->flags, eAdRewardConfigFlags::CanUseRaidRoom)) {
        AlarmManager::Instance().Show("COMMON_AdRewardCannnotContents");
        return;
    }
    if (mHasCountMax) {
        AlarmManager::Instance().Show("COMMON_AdRewardCountMax");
        return;
    }
    if (mHasCooltime) {
        AlarmManager::Instance().Show("COMMON_AdRewardCooltime");
        return;
    }

    const Shared<PopupMessageProperty> request = POPUP_Message::CreatePropertyCancelOk();
    const DateTime now = HalvTime::REAL_TIME();
    const Shared<CS_AdRewardUserData> user = PlayerAdRewardData::Instance().FindUserData(mConfigData->ad_idn, mAdType);
    Shared<CS_RewardData> reward;
    if (mHasRewardList) {
        // A single reward is named in the message. Several leave reward null, so the message stays
        // general and the popup lists them all.
        if (mRewardDataList.Count() == 1) reward = mRewardDataList[0];
    } else {
        reward = mConfigData->GetCurrReward(user, now);
    }

    std::string message = mPopupText;
    if (message.empty()) {
        message = reward ? GlobalData::GetLocalizeText("COMMON_AdRewardPopupMessageWithReward",
                                                       GlobalData::GetRewardNameText(reward, false))
                         : GlobalData::GetLocalizeText("COMMON_AdRewardPopupMessage");
    }
    if (const auto daily = mConfigData->GetCondition(eAdRewardConditionType::DailyCount)) {
        // Views of an earlier day do not count against today's.
        const int viewed = user && !IsLaterDay(now, user->last_view_time) ? user->view_count : 0;
        // With a daily limit of 5 and 2 views today, the added line says 3.
        message +=
            "\n" + GlobalData::GetLocalizeText("COMMON_AdRewardPopupViewCount", SaturatingSub(daily->value, viewed));
        if (mPopupSubText.empty())
            request->m_SubBoxText = GlobalData::GetLocalizeText("COMMON_AdRewardPopupViewCountSub");
    }
    request->m_Message = message;
    if (reward) {
        request->m_RewardList = {reward};
    } else if (mHasRewardList) {
        request->m_RewardList = mRewardDataList;
    }
    if (!request->m_RewardList.IsEmpty()) request->m_RewardTitleCustomKey = "POPUP_RewardGet";
    if (!mPopupSubText.empty()) request->m_SubBoxText = mPopupSubText;

    POPUP_Message::OpenPopupProperty(request, Bind(this, [this](int button) {
                                         // The answer comes later, when another Setup may have
                                         // left the button without a configuration, so it is
                                         // tested again.
                                         if (button != kYes || !mConfigData) return;
                                         PlayerAdRewardData::Instance().DoAdRewardPrepare(
                                             mConfigData->ad_idn, mAdType,
                                             Bind(this, &UIAdReward::OnAdRewardProcessCallback), mStringValuse);
                                     }));
}

void UIAdReward::OnAdRewardProcessCallback(bool success, bool rewarded) {
    // Runs whatever the outcome, and first, so that both callbacks find the lock flags up to date.
    CheckCondition();
    if (mOnViewCallback) mOnViewCallback(success, rewarded);
    if (mOnRefreshCallback) mOnRefreshCallback();
}

}  // namespace zqd
