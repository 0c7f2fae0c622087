/*
 * Lists the kinds of guild donation, lets the player confirm one and pay for it, and reports the
 * server's answer to the opener. Init copies the donation list from the configuration, PostInit
 * fills the rows from it, and a row's button passes its donation ID back to OnDonation. From there
 * a confirmation, then a check of the player's currency unless the donation is free, leads to
 * Donate, and the reply closes the popup. Meanwhile a line of advice rotates on a timer, and one
 * slot of the menu bar is borrowed between Begin and Close.
 */
#include "screens/guild/popup_guild_point_donation.h"

#include "base/format.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_guild_data.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/game_menu.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_game_buff_tip.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupGuildPointDonationListContent::RewardBase) {
    ZQD_FIELDS(m_RewardIcon, m_RewardCount);
}

ZQD_DESCRIBE(UIPopupGuildPointDonationListContent) {
    ZQD_FIELDS(m_GameBuffTip, m_GuildPoint, m_DonationBtnDisabler, m_DonationBtnTable, m_DonationCostIcon,
               m_DonationCostText, m_RewardTableBuffPositionY, m_RewardTable, m_Rewards);
    ZQD_HANDLERS(OnDonationClicked);
}

ZQD_DESCRIBE(POPUP_GuildPointDonation) {
    ZQD_FIELDS(m_GuildPointScrollView, m_Information);
}

namespace {

// Counted in unscaled time, so a changed time scale does not alter the pace.
constexpr float kDescriptionSeconds = 5;
// Bounds the search for numbered texts in Init: it tries the numbers 0 to 99 at most.
constexpr int kMaxDescriptions = 100;

}  // namespace

// A row

void UIPopupGuildPointDonationListContent::Setup(const CS_GuildDonationData& donation) {
    mDonationID = donation.ID;
    PlayerGameBuffData& buffs = PlayerGameBuffData::Instance();
    const auto donation_buffs = buffs.GetBuff(eGameBuffType::GuildDonationRewardCountUp);
    const bool has_buff = !donation_buffs.IsEmpty();
    // Both cases are set, because Setup can run again on a row that showed a tip before.
    if (has_buff) {
        m_GameBuffTip->Setup({}, 0, true, donation_buffs);
    } else {
        m_GameBuffTip->UnSet();
    }
    m_GuildPoint->SetText(ToText(donation.point));
    // Goes by the row's slots, not by the rewards: with three slots and two rewards the third slot
    // is hidden, and rewards beyond the last slot are not shown.
    for (int i = 0; i < m_Rewards.Count(); ++i) {
        const RewardBase& slot = m_Rewards[i];
        const auto reward = donation.reward_list.AtOr(i);
        slot.m_RewardIcon->Object().SetActive(reward != nullptr);
        slot.m_RewardCount->Object().SetActive(reward != nullptr);
        if (!reward) continue;
        slot.m_RewardIcon->SetupRewardIcon(reward);
        // The count shown already includes the buff, so it can be higher than reward_count in the
        // donation record.
        const int count = buffs.CalcBuffValue(eGameBuffType::GuildDonationRewardCountUp, reward->reward_count);
        slot.m_RewardCount->SetText("x" + ToText(count, "N0"));
    }
    // The layout is settled before the table's position is read and changed below.
    LayoutBox::Flush();
    const Vector3 at = m_RewardTable->LocalPosition();
    // The vector holds two alternative heights, not a point: x is the height without a buff and y
    // the height with one. With the defaults the table moves from -26 to -45 when the tip is
    // shown.
    m_RewardTable->SetLocalPosition(
        {at.x, has_buff ? m_RewardTableBuffPositionY.y : m_RewardTableBuffPositionY.x, at.z});
    const bool is_free = donation.cost_type == ePOINT_TYPE::None;
    m_DonationCostIcon->Object().SetActive(!is_free);
    if (is_free) {
        m_DonationCostText->SetText(GlobalData::GetLocalizeText("POPUP_GuildPointDonation_Free"));
    } else {
        m_DonationCostIcon->SetupPointIcon(donation.cost_type);
        m_DonationCostText->SetText(ToText(donation.cost, "N0"));
    }
    // The same check runs again in OnDonation, since the answer can change between drawing the row
    // and the click.
    m_DonationBtnDisabler->SetDisable(!PlayerGuildData::Instance().CheckDonation(false));
}

void UIPopupGuildPointDonationListContent::OnDonationClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Passes the ID alone; the popup looks up the price and points in its own list.
    mPOPUP_GuildPointDonation->OnDonation(mDonationID);
}

// The popup

void POPUP_GuildPointDonation::OpenPopup(delegatePopupCallback callback) {
    const auto request = MakeShared<PopupProperty>("POPUP_GuildPointDonation");
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GuildPointDonation::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    const auto& config = PlayerGuildData::Instance().DonationConfig();
    // Without a configuration the list is empty, and the popup still opens, with no rows.
    mDonationList = config ? OrEmpty(config->donation_list) : Records<CS_GuildDonationData>();
    // The callback reads mDonationList when the rows are filled, so the list has to be set before
    // PostInit refreshes the view with its count.
    InitRowListGivingOnly<UIPopupGuildPointDonationListContent>(
        *m_GuildPointScrollView, *this, 0,
        Bind(this,
             [this](const Items& items) {
                 FillRows<UIPopupGuildPointDonationListContent>(
                     items, mDonationList,
                     [](UIPopupGuildPointDonationListContent& row, const auto& entry) { row.Setup(*entry); });
             }),
        this);
    m_Information->SetText("");
    mDescTextList.Clear();
    // The daily limit is mentioned unless the configuration lifts it, so it is also mentioned when
    // there is no configuration.
    if (!config || !config->HasFlag(eGuildDonationValueFlag::DayUnlimit))
        mDescTextList.Add(GlobalData::GetLocalizeText("POPUP_GuildPointDonation_Description_DayLimit", 1));
    // The texts have to be numbered from 0 without a gap: if 0, 1 and 3 exist, the search ends at
    // 2 and text 3 is left out.
    for (int i = 0; i < kMaxDescriptions; ++i) {
        const std::string key = Format("POPUP_GuildPointDonation_Description_{0}", i);
        if (!GlobalData::LocalizeTextContain(key)) break;
        mDescTextList.Add(GlobalData::GetLocalizeText(key));
    }
    mDescIdx = 0;
    tmp_five_sec = 0;
    ShowNextDescription();
}

void POPUP_GuildPointDonation::PostInit() {
    PopupBase::PostInit();
    m_GuildPointScrollView->Refresh(mDonationList.Count());
}

void POPUP_GuildPointDonation::UnInit() {
    // The rows are destroyed before the base class tears the popup down.
    m_GuildPointScrollView->ItemDestroy();
    PopupBase::UnInit();
}

// The menu bar shows the first currency that a donation costs and that it does not show yet.
void POPUP_GuildPointDonation::Begin() {
    PopupBase::Begin();
    ShowNextDescription();
    GameMenu& menu = GameMenu::Current();
    // Remembered before the loop may replace the currency in slot 0, so that Close can put it
    // back.
    mPrevMenuPointType_0 = menu.GetCurrentPointType(0);
    for (const auto& donation : mDonationList) {
        // Free donations need no currency display, and a currency already in the bar needs no
        // second one. If this skips every donation, slot 0 stays as it was.
        if (donation->cost_type == ePOINT_TYPE::None || menu.HasCurrentPointType(donation->cost_type)) continue;
        menu.SetPointShow(0, donation->cost_type, true);
        break;
    }
}

void POPUP_GuildPointDonation::Close() {
    // Relies on Begin having stored the type. Where Begin changed nothing, this sets the slot to
    // the type it found there.
    GameMenu::Current().SetPointShow(0, mPrevMenuPointType_0, true);
    PopupBase::Close();
}

void POPUP_GuildPointDonation::OnLateUpdate() {
    tmp_five_sec += Time::UnscaledDelta();
    if (tmp_five_sec < kDescriptionSeconds) return;
    // Starts again from zero instead of subtracting five seconds, so a long frame advances the
    // advice by one line, not several.
    tmp_five_sec = 0;
    ShowNextDescription();
}

void POPUP_GuildPointDonation::ShowNextDescription() {
    if (mDescTextList.IsEmpty()) return;
    if (!mDescTextList.HasIndex(mDescIdx)) mDescIdx = 0;
    m_Information->SetText(mDescTextList[mDescIdx]);
    // Wraps round: with three texts the index runs 0, 1, 2, 0. A single text maps back to itself.
    mDescIdx = (mDescIdx + 1) % mDescTextList.Count();
}

void POPUP_GuildPointDonation::OnDonation(int donation_id) {
    // The popup closes at the reply: until then the day's donation shows open, and another one would be refused.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_GuildDonationAck>()) return;
    if (!PlayerGuildData::Instance().CheckDonation(true)) return;
    const auto donation = FirstWith(mDonationList, &CS_GuildDonationData::ID, donation_id);
    // An ID that is not in the list ends the click without a message.
    if (!donation) return;
    const bool is_free = donation->cost_type == ePOINT_TYPE::None;
    // Null for a free donation, so the confirmation is opened without a price.
    const auto cost =
        is_free ? nullptr
                : MakeShared<CS_RewardData>(GameCalculator::Point2Reward(donation->cost_type), 0, donation->cost);
    // Copied out of the record, so the callback works with the price the player was shown.
    const ePOINT_TYPE cost_type = donation->cost_type;
    const int price = donation->cost;
    POPUP_Message::OpenPopup(POPUP_Message::CloseWhenBack(true),
                             GlobalData::GetLocalizeText("POPUP_GuildPointDonation_Confirm_Donation", donation->point),
                             cost,
                             POPUP_Message::Buttons{{kNo, "", "POPUP_Cancel", true},
                                                    {kYes, "", "POPUP_GuildPointDonation_OK_Donation", true}},
                             Bind(this, [this, donation_id, is_free, cost_type, price](int button) {
                                 // Nothing is sent before yes. A free donation then goes straight
                                 // to Donate; a paid one is sent from the callback of
                                 // CheckEnoughPoint, when that reports kYes. If the check returns
                                 // false, the player is led to buying the currency and no donation
                                 // is sent.
                                 if (button != kYes) return;
                                 if (is_free) return Donate(donation_id);
                                 PlayerData& player = PlayerData::Instance();
                                 const bool enough = player.CheckEnoughPoint(cost_type, price,
                                                                             Bind(this,
                                                                                  [this, donation_id](int paid) {
                                                                                      if (paid == kYes)
                                                                                          Donate(donation_id);
                                                                                  }),
                                                                             ePointMixDisableContents::GuildDonation);
                                 if (!enough) player.PurchasePoint(cost_type);
                             }));
}

void POPUP_GuildPointDonation::Donate(int donation_id) {
    C2G_GuildDonation request;
    request.donation_ID = donation_id;
    Network::Instance().Ask(request, Bind(this, &POPUP_GuildPointDonation::G2C_GuildDonationAckHandler));
}

void POPUP_GuildPointDonation::G2C_GuildDonationAckHandler(const G2C_GuildDonationAck& packet) {
    // Comes before both ways of closing, as success and refusal alike end the popup.
    SetDefaultPlaySoundWhenClosed(false);
    if (packet.result != eGuildResult::Success) return CloseWith(2, {packet.result});
    AlarmManager::Instance().Show("POPUP_GuildPointDonation_DonationGuildPoint", packet.add_guild_point);
    CloseWith(kYes);
}

}  // namespace zqd
