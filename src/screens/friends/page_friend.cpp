/*
 * Runs the tabs of the friends page. PostInit collects the tab buttons from the grid, Begin asks
 * the server for the friends, and the reply decides which tab opens first. From then on clicks
 * swap the selected tab, and a refresh goes to the body of the current one.
 */
#include "screens/friends/page_friend.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "net/packets/social.h"
#include "player/player_friend_data.h"
#include "screens/friends/ui_friend_body_base.h"
#include "screens/friends/ui_friend_tab_button.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/tutorial.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_Friend) {
    ZQD_FIELDS(m_Grid);
    ZQD_HANDLERS(OnRefreshClicked);
}

// A function-local static outlives any page object, so changes made through the reference are
// still there when the page opens again.
PAGE_Friend::CPageFriendMemory& PAGE_Friend::PageFriendMemory() {
    static CPageFriendMemory memory;
    return memory;
}

Routine PAGE_Friend::PostInit() {
    mTabList.Clear();
    for (const Ref<SceneObject>& child : m_Grid->Children()) {
        const Ref<UIFriendTabButton> tab = child->GetComponent<UIFriendTabButton>();
        // Children without a tab button are skipped. The order in the grid matters, as the first
        // tab found is the one opened when there are friends.
        if (!tab) continue;
        tab->Init(this);
        mTabList.Add(tab);
    }
    co_await NextFrame();
}

void PAGE_Friend::Begin() {
    PageBase::Begin();
    Tutorial::Current().CheckAllDialogue();
    Network::Instance().Ask(C2G_FriendInGameListGet(), Bind(this, &PAGE_Friend::G2C_FriendInGameListGetAckHandler));
}

// With friends the first tab opens, without them the one that the layout marks.
void PAGE_Friend::G2C_FriendInGameListGetAckHandler(const G2C_FriendInGameListGetAck&) {
    Ref<UIFriendTabButton> tab;
    if (!PlayerFriendData::Instance().InGameList().IsEmpty()) {
        if (!mTabList.IsEmpty()) tab = mTabList[0];
    } else {
        tab = mTabList.Find([](const Ref<UIFriendTabButton>& each) { return each->m_IsDefaultSelected; });
    }
    // The tab is selected directly rather than through OnClickTab, so no click sound plays on
    // opening.
    mCurrentTab = tab;
    if (tab) tab->Selected(true, false);
}

void PAGE_Friend::OnClickTab(const Ref<UIFriendTabButton>& tab) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // A click on the open tab still makes its sound but doesn't select it again.
    if (tab == mCurrentTab) return;
    if (mCurrentTab) mCurrentTab->Selected(false, false);
    if (tab) tab->Selected(true, false);
    mCurrentTab = tab;
}

void PAGE_Friend::OnRefreshClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Until a tab has been selected there is no body to refresh.
    if (mCurrentTab) mCurrentTab->Body()->OnRefreshClicked();
}

void PAGE_Friend::UnInit() {
    PageBase::UnInit();
    for (const Ref<UIFriendTabButton>& tab : mTabList) tab->UnInit();
    mTabList.Clear();
}

}  // namespace zqd
