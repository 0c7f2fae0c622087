#pragma once

#include "screens/guild/page_guild.h"

namespace zqd {

class UIPageGuildBoardCommunity;
class UIPageGuildBoardHistory;
class UITabButton;
class UITabManager;
class UIWidget;

// The board tab of the guild page: the posts, the guild's history and the donations, as three sub-tabs; the two
// histories share one body.
class UIPageGuildBoard : public UIPageGuildTabBody {
    ZQD_COMPONENT(UIPageGuildBoard, UIPageGuildTabBody);

public:
    void Init(const Ref<PAGE_Guild>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;
    void OnTabButtonClickCallback(Ref<UITabButton> button, bool is_begin);

    Ref<UIWidget> m_Root;
    Ref<UITabManager> m_SubTabManager;
    Ref<UITabButton> m_DonationDonationBtn;
    Ref<UITabButton> m_DefaultHistoryBtn;
    Ref<UIPageGuildBoardCommunity> m_Community;
    Ref<UIPageGuildBoardHistory> m_History;
};

}  // namespace zqd
