// The vote on the cards to ban from the next round of the arena lab, and the messages of the lab's refusals.

#include "player/player_arena_data.h"

#include "client/network.h"
#include "net/packets/arena_lab.h"
#include "system/halv_time.h"
#include "system/shell.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/card.h"
#include "ui/services/card_picker_roles.h"
#include "ui/ui_color.h"

namespace zqd {
namespace {

using Vote = CS_ArenaLabBanCardVoteData;

// Runs the vote from the card picker to the server's answer. DelegateVoteCheckCallback marks the
// picker's rows, and DelegateVoteSelectCallback turns a chosen card into a vote, a withdrawal or
// an exchange and asks for confirmation. SendBanVote then sends the pair of cards, and the answer
// announces the change and refreshes the picker, which mQuickSelectionPopup holds from the
// confirmation until then. Season and round data must be present both when the picker opens and
// when the vote is sent.
void AnnounceVote(const Records<CS_ArenaLabVoteBanCard>& changed) {
    if (changed.IsEmpty()) return;
    // An exchange changes two records, the card given up and the card gained, so more than one
    // record is announced as a change. A single record with a count of 0 is a withdrawal.
    if (changed.Count() > 1) return AlarmManager::Instance().Show("PAGE_ArenaLab_BanVoteChangeSuccessAlarm");
    if (changed.First()->vote_count < 1)
        return AlarmManager::Instance().Show("PAGE_ArenaLab_BanVoteCancelSuccessAlarm");
    AlarmManager::Instance().Show("PAGE_ArenaLab_BanVoteSuccessAlarm");
}

}  // namespace

void PlayerArenaData::OpenPopupVoteBanCard() {
    // Missing season or round data is treated like a finished round. A round whose end time equals
    // the current time still counts as open.
    if (!mArenaLab_season_data || !mArenaLab_round_data || mArenaLab_round_data->end_time < HalvTime::REAL_TIME()) {
        return AlarmManager::Instance().Show("PAGE_ArenaLab_RoundFinishedVoteBanCard");
    }
    const auto request = MakeShared<PopupQuickSelectionProperty>();
    request->m_Title = "PAGE_ArenaLab_Title_VoteBanCard";
    request->m_SelectionType = PopupQuickSelectionProperty::eSelectionType::CardMiddle;
    request->m_ShowTabButtonType = PopupQuickSelectionProperty::eShowTabButtonType::ExistsGrade;
    request->m_CardPairList = OrEmpty(GetArenaLabOfferCardPairDataList());
    // The key is false for a banned card and true for the others, so in ascending order the banned
    // cards come first.
    SortRecords(request->m_CardPairList, [this](const CardPairDataInfo& pair) { return !IsBan(pair.m_Info->IDN); });
    request->m_SelectedMiddleCallback = Bind(this, &PlayerArenaData::DelegateVoteSelectCallback);
    request->m_CheckedMiddleCallback = Bind(this, &PlayerArenaData::DelegateVoteCheckCallback);
    PopupManager::Instance().OpenPopup(request);
}

void PlayerArenaData::DelegateVoteCheckCallback(CardPickerRowRole& row) const {
    const bool banned = IsBan(row.CardIDN());
    // The block and the tag are cleared before the early return, so a row that was marked earlier
    // loses its marks when the vote is gone. A ban outranks a vote: a banned card shows the ban
    // mark alone.
    row.SetRedBlock(false);
    row.SetTag(false, "", "");
    row.SetBanMark(banned, "img_tag_red", "PAGE_ArenaLab_Banned");
    if (banned || !HasVotedFor(row.CardIDN())) return;
    row.SetRedBlock(true);
    row.SetTag(true, "PAGE_ArenaLab_Voted", "6E4620");
    row.SetTagkImg("img_tag_gold");
}

void PlayerArenaData::DelegateVoteSelectCallback(Ref<PopupBase> picker, CardPickerRowRole& row) {
    const auto info = CardInfoManager::Instance().GetInfoByIntKey(row.CardIDN());
    if (!info || IsBan(info->IDN)) return;
    // Zero means no card on that side. With card 7 chosen, a new vote sends ban 7 and cancel 0, a
    // withdrawal sends ban 0 and cancel 7, and an exchange for an earlier vote on card 4 sends ban
    // 7 and cancel 4.
    int ban = info->IDN;
    int cancel = 0;
    const char* question = "PAGE_ArenaLab_BanVoteConfirm";
    if (HasVotedFor(info->IDN)) {
        std::swap(ban, cancel);
        question = "PAGE_ArenaLab_BanVoteCancelConfirm";
    } else if (!IsEnableVoteBanCard() && !IsNullOrEmpty(mArenaLab_ban_vote_list)) {
        // With no vote left to give, the first card on the vote list is the one given up.
        cancel = mArenaLab_ban_vote_list->First()->ban_card_idn;
        question = "PAGE_ArenaLab_BanVoteChangeConfirm";
    }
    // The answer comes after this method has returned, so the picker and both card numbers are
    // captured by value. The row is only a reference and must not be used in here.
    const auto answered = Bind(this, [=, this](int button) {
        if (button != kYes) return;
        mQuickSelectionPopup = picker;
        SendBanVote(ban, cancel);
    });
    const std::string name = UIColor::GetColorizeCardString(info->NameKey, info->Grade, false);
    POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText(question, name), answered);
}

void PlayerArenaData::SendBanVote(int ban_card_idn, int cancel_card_idn) {
    // A new login while the question was open has dropped the round.
    if (!mArenaLab_season_data || !mArenaLab_round_data) return ArenaLabResultMessage(eArenaLabResultType::RoundClosed);
    C2G_ArenaLabBanCardVote request;
    request.season_idx = mArenaLab_season_data->season_idx;
    request.round_idx = mArenaLab_round_data->round_idx;
    request.ban_card_idn = ban_card_idn;
    request.cancel_ban_card_idn = cancel_card_idn;
    Network::Instance().Ask(request, Bind(this, &PlayerArenaData::G2C_ArenaLabBanCardVoteAckHandler));
}

void PlayerArenaData::G2C_ArenaLabBanCardVoteAckHandler(const G2C_ArenaLabBanCardVoteAck& packet) {
    if (packet.result != eArenaLabResultType::Success) return ArenaLabResultMessage(packet.result);
    AnnounceVote(packet.vote_card_list);
    // The member is emptied as it is read, so the picker is not held beyond this answer.
    const Ref<PopupBase> popup = std::exchange(mQuickSelectionPopup, nullptr);
    if (!popup) return;
    popup->SetHasInteraction();
    if (auto* picker = dynamic_cast<CardPickerRole*>(popup.Get())) picker->Refresh(true);
}

void PlayerArenaData::ArenaLabResultMessage(eArenaLabResultType result) {
    using enum eArenaLabResultType;
    const std::string key = Format("PAGE_ArenaLab_Result_{0}", result);
    // Reaching the vote limit leaves the player where they are. Every other result passed in opens
    // a popup whose action loads the main page, and only the three named below look up a text of
    // their own.
    if (result == BanVoteMax) return AlarmManager::Instance().Show(key);
    const bool has_text = result == SeasonClosed || result == RoundClosed || result == InvalidPlayData;
    POPUP_Message::OpenPopup(has_text ? GlobalData::GetLocalizeText(key) : "",
                             Action([] { Shell::Current().LoadPage("PAGE_Main"); }));
}

}  // namespace zqd
