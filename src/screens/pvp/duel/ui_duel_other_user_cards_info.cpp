/*
 * Fills and places the floating panel with an opponent's cards. Init builds a fixed number of card
 * places once and widens the frame to fit them; each Setup then moves the panel, writes the name
 * and level and refills the same places.
 */
#include "screens/pvp/duel/ui_duel_other_user_cards_info.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_card.h"
#include "net/packets/duel.h"
#include "screens/pvp/rival_cards.h"
#include "system/localize_text.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

ZQD_DESCRIBE(UIDuel_OtherUserCardsInfo) {
    ZQD_FIELDS(m_Panel, m_Frame, m_UserNameBackground, m_UserNameTable, m_UserLevel, m_UserName, m_CardSmallGrid);
    ZQD_OPTIONAL_FIELDS(m_SpaceFrameWidth, m_FrameMinWidth);
    ZQD_HANDLERS(OnCloseClicked);
}

void UIDuel_OtherUserCardsInfo::Init(int depth_step, int label_depth, int places) {
    // A second call would take another set of faces, so it ends here until UnInit clears the flag.
    if (mIsInit) return;
    mIsInit = true;
    RivalCards::TakeFaces(mUICards, *m_CardSmallGrid, places, depth_step, label_depth);
    // With the default values, five places of cell width 100 give 66 + 500 = 566, which is above
    // 528: the frame becomes 566 wide and the name background moves to x 283. Four places give 466
    // and leave both as they are.
    const int width = m_SpaceFrameWidth + places * static_cast<int>(m_CardSmallGrid->cell.x);
    if (width > m_FrameMinWidth) {
        m_Frame->SetWidth(width);
        Vector3 place = m_UserNameBackground->LocalPosition();
        place.x = width * 0.5f;
        m_UserNameBackground->SetLocalPosition(place);
    }
    m_CardSmallGrid->Reposition();
}

void UIDuel_OtherUserCardsInfo::UnInit() {
    ResetAll(mUICards);
    mIsInit = false;
}

void UIDuel_OtherUserCardsInfo::Setup(const Shared<CS_DuelUser>& user, Vector3 world_position) {
    if (!user) return;
    m_Frame->Object().SetPosition(world_position);
    SetShow(true);
    m_UserName->SetText(PlayerText(user->user_nickname));
    m_UserLevel->SetText("PAGE_Duel_OtherUserLevel", {user->user_level});
    m_UserNameTable->Reposition();
    // Runs over the places, not the cards, so the faces of a previous opponent are all
    // overwritten. Cards beyond the last place are not shown.
    for (int i = 0; i < mUICards.Count(); ++i) SetCard(user->card_list.AtOr(i), mUICards[i]);
}

void UIDuel_OtherUserCardsInfo::SetCard(const Shared<CS_CardBaseData>& card, const Ref<UI_CardSmall>& face) {
    if (face) RivalCards::ShowCard(card, face);
}

void UIDuel_OtherUserCardsInfo::SetShow(bool show) {
    // Hiding changes only the alpha; the object is switched on if needed and stays active.
    if (!Object().ActiveSelf()) Object().SetActive(true);
    m_Panel->SetAlpha(show ? 1.0f : 0.0f);
}

}  // namespace zqd
