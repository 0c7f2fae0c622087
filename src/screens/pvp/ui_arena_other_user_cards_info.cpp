/*
 * Shows another arena player's name, level and deck in a panel that is switched on and off by its
 * alpha. Init takes as many pooled faces as the configured deck size, Setup fills them from a
 * user's card list, and UnInit gives them up. Setup draws only on faces that Init took, so Init
 * comes first. Setup does not change the panel's visibility; SetShow does that.
 */
#include "screens/pvp/ui_arena_other_user_cards_info.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/arena.h"
#include "net/packets/battle_card.h"
#include "player/player_arena_data.h"
#include "screens/pvp/rival_cards.h"
#include "system/localize_text.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

ZQD_DESCRIBE(UIArena_OtherUserCardsInfo) {
    ZQD_FIELDS(m_Panel, m_OtherUserFrame, m_NameTable, m_UserName, m_UserLevel, m_ScrollView, m_UIGrid);
    ZQD_HANDLERS(Close);
}

void UIArena_OtherUserCardsInfo::Init(int add_depth, int forced_label_depth) {
    const Shared<CS_ArenaConfig>& config = PlayerArenaData::Instance().ArenaConfig();
    const int count = config ? config->deck_card_max : 0;
    const int first = mUICards.Count();
    RivalCards::TakeFaces(mUICards, *m_UIGrid, count, add_depth, forced_label_depth);
    // Starts at the first new face, so faces already in the list keep their state. New ones stay
    // inactive until Setup has a card for them.
    for (int i = first; i < mUICards.Count(); ++i) mUICards[i]->Object().SetActive(false);
    m_ScrollView->content_pivot = count < 5 ? UIWidget::Pivot::Center : UIWidget::Pivot::Left;
    m_ScrollView->ResetPosition();
}

void UIArena_OtherUserCardsInfo::UnInit() {
    ResetAll(mUICards);
}

void UIArena_OtherUserCardsInfo::Setup(const Shared<CS_ArenaUser>& user) {
    // Without a user the panel keeps what it showed before.
    if (!user) return;
    m_UserName->SetText(PlayerText(user->user_nickname));
    m_UserLevel->SetText("PAGE_Arena_OtherUserLevel", {user->user_level});
    // The table is laid out again only after both texts are set, since their widths decide the
    // places.
    m_NameTable->Reposition();
    for (int i = 0; i < mUICards.Count(); ++i) {
        const Ref<UI_CardSmall>& face = mUICards[i];
        if (!face) continue;
        // With 5 faces and 3 cards, faces 0 to 2 are active and 3 and 4 are blanked and switched
        // off before the grid is laid out. A listed card without an id leaves its face active but
        // transparent.
        if (i < user->card_list.Count()) {
            face->Object().SetActive(true);
            SetCard(user->card_list[i], face);
        } else {
            SetCard(nullptr, face);
            face->Object().SetActive(false);
        }
    }
    m_UIGrid->Reposition();
    // The deck's first card starts at the view's edge once the cards are in place.
    m_ScrollView->ResetPosition();
}

void UIArena_OtherUserCardsInfo::SetCard(const Shared<CS_CardBaseShortData>& card, const Ref<UI_CardSmall>& face) {
    RivalCards::ShowCard(card, face);
}

void UIArena_OtherUserCardsInfo::SetShow(bool show) {
    m_Panel->SetAlpha(show ? 1.0f : 0.0f);
}

bool UIArena_OtherUserCardsInfo::IsShow() const {
    // Any alpha above 0 counts as shown; the panel's object is not deactivated when hidden.
    return m_Panel->Alpha() > 0;
}

Bounds UIArena_OtherUserCardsInfo::CalculateBounds(const SceneObject& root) const {
    return RelativeWidgetBounds(root, m_OtherUserFrame->Object());
}

Vector3 UIArena_OtherUserCardsInfo::GetFramePosition() const {
    return m_OtherUserFrame->Object().Position();
}

void UIArena_OtherUserCardsInfo::SetFramePosition(Vector3 position) {
    m_OtherUserFrame->Object().SetPosition(position);
}

}  // namespace zqd
