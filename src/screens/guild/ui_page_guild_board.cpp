/*
 * Runs the board tab as a shell around two bodies, the community posts and the history. Init,
 * UnInit and sub-tab clicks are passed on to them, while Show and Hide act on the root alone.
 */
#include "screens/guild/ui_page_guild_board.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/guild/ui_page_guild_board_community.h"
#include "screens/guild/ui_page_guild_board_history.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildBoard) {
    ZQD_FIELDS(m_Root, m_SubTabManager, m_DonationDonationBtn, m_DefaultHistoryBtn, m_Community, m_History);
}

void UIPageGuildBoard::Init(const Ref<PAGE_Guild>& page) {
    UIPageGuildTabBody::Init(page);
    m_Community->Init(page);
    m_History->Init(page);
    // Comes after the bodies' Init, because the callback reaches into m_History.
    m_SubTabManager->Init(Bind(this, &UIPageGuildBoard::OnTabButtonClickCallback));
}

void UIPageGuildBoard::UnInit() {
    m_Community->UnInit();
    m_History->UnInit();
    m_SubTabManager->UnInit();
}

void UIPageGuildBoard::Begin() {
    UIPageGuildTabBody::Begin();
    m_SubTabManager->Begin(nullptr);
}

void UIPageGuildBoard::Show() {
    ShowTab(m_Root, eGuildUITab::BBS, false);
}

void UIPageGuildBoard::Hide() {
    HideTab(m_Root);
}

// A click on another sub-tab falls through, since just the two histories share a body that must be
// told what to show.
void UIPageGuildBoard::OnTabButtonClickCallback(Ref<UITabButton> button, bool) {
    if (button == m_DonationDonationBtn) {
        m_History->SetupShowHistoryType(UIPageGuildBoardHistory::ShowHistoryType::Donation);
    } else if (button == m_DefaultHistoryBtn) {
        m_History->SetupShowHistoryType(UIPageGuildBoardHistory::ShowHistoryType::Default);
    }
}

}  // namespace zqd
