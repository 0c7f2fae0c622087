#pragma once

#include <string_view>

#include "shell/game_main.h"
#include "ui/framework/page_base.h"

namespace zqd {

// The page on screen, as the class that a controller expects; none while another page or none is shown.
template <class Page>
Ref<Page> CurrentPageAs() {
    return As<Page>(GameMain::Instance().CurrentPage());
}

// Controllers compare the page's own name, as a page may be loaded under another class's template.
inline bool CurrentPageIs(std::string_view name) {
    const Ref<PageBase> page = GameMain::Instance().CurrentPage();
    return page && page->m_PageName == name;
}

}  // namespace zqd
