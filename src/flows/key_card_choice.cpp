// The choice of the key card that the profile shows.

#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/card.h"
#include "ui/services/card_picker_roles.h"

namespace zqd {

// Opens a picker over the player's cards. The request leads to two handlers: OnCheckedKeyCard
// marks the rows and OnSelectedKeyCard reacts to a pick.
void PlayerData::OpenPopupChangeKeyCard(delegatePopupCallback popup_callback) {
    const auto request = MakeShared<PopupQuickSelectionProperty>();
    request->m_CardPairList = PlayerCardData::Instance().CreatePairData(false, false);
    // Sorts in descending order by grade, then level, then IDN: a card of grade 5 and level 1
    // stands before one of grade 4 and level 60. The comparison is strict, so a card never sorts
    // before itself.
    request->m_CardPairList.Sort([](const Shared<CardPairDataInfo>& a, const Shared<CardPairDataInfo>& b) {
        return std::tie(a->m_Info->Grade, a->m_Card->level, a->m_Info->IDN) >
               std::tie(b->m_Info->Grade, b->m_Card->level, b->m_Info->IDN);
    });
    request->m_SelectionType = PopupQuickSelectionProperty::eSelectionType::CardSmall;
    request->m_ShowTabButtonType = PopupQuickSelectionProperty::eShowTabButtonType::ALLGrade;
    request->m_Title = "Main_KeyCardSetSelectionTitle";
    request->m_BottomMessage = "Main_KeyCardSetSelectionMessage";
    request->m_SelectedSmallCallback = Bind(this, &PlayerData::OnSelectedKeyCard);
    request->m_CheckedSmallCallback = Bind(this, &PlayerData::OnCheckedKeyCard);
    request->m_Callback = std::move(popup_callback);
    PopupManager::Instance().OpenPopup(request);
}

void PlayerData::OnSelectedKeyCard(Ref<PopupBase> popup, SmallCardPickerRowRole& item) {
    const auto request = MakeShared<PopupKeyCardSetProperty>();
    request->m_CurrKeyCard = PlayerCardData::Instance().GetCard(mAccountKeyCardIDN);
    request->m_SelectedKeyCard = PlayerCardData::Instance().GetCard(item.CardIDN());
    // Picking the card already in place, or having either card missing from the player's cards,
    // opens no confirmation and leaves the picker as it is.
    if (item.CardIDN() == mAccountKeyCardIDN || !request->m_CurrKeyCard || !request->m_SelectedKeyCard) return;

    // Only a yes closes the picker; after any other answer it stays open for another pick. The
    // picker may be gone by the time the answer comes, hence the test of popup.
    request->m_Callback = Bind(this, [popup](int button) {
        if (button == kYes && popup) popup->CloseWith(kYes);
    });
    PopupManager::Instance().OpenPopup(request);
}

void PlayerData::OnCheckedKeyCard(SmallCardPickerRowRole& item) {
    item.SetSelected(item.CardIDN() == mAccountKeyCardIDN);
}

}  // namespace zqd
