/*
 * Drives one tab: the button sets up its body, shows or hides it with the selection, and leaves a
 * click to the page.
 */
#include "screens/friends/ui_friend_tab_button.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "screens/friends/page_friend.h"
#include "screens/friends/ui_friend_body_base.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIFriendTabButton) {
    ZQD_FIELDS(m_TabName, m_Frame, m_Body, m_IsDefaultSelected);
    ZQD_HANDLERS(OnClick);
}

void UIFriendTabButton::Init(const Ref<PAGE_Friend>& page) {
    mPageFriend = page;
    // Read before the first Selected call, which recolours the label.
    mCaptionColor = m_TabName->GetColor();
    m_Body->Init(page);
    // Forced because mIsSelected starts as false, and an unforced call would return before hiding
    // the body.
    Selected(false, true);
}

void UIFriendTabButton::Selected(bool select, bool force) {
    if (select == mIsSelected && !force) return;
    mIsSelected = select;
    if (select) {
        m_Body->Show();
    } else {
        m_Body->Hide();
    }
    m_Frame->SetActiveIndex(select ? 1 : 0);
    UIColor::SetTabLabelColor(m_TabName, select, mCaptionColor);
}

void UIFriendTabButton::UnInit() {
    mPageFriend = nullptr;
    m_Body->UnInit();
}

void UIFriendTabButton::OnClick() {
    if (mPageFriend) mPageFriend->OnClickTab(this);
}

}  // namespace zqd
