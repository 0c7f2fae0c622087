/*
 * Runs the mailbox popup from the request for the posts to the reveal of what was taken. Begin
 * asks the server, the reply chooses a tab, and from then on changes go through Refresh, which
 * rebuilds mCurrentShowPosts from PlayerPostData and sets the list, the empty text and the
 * take-all button from it. A take, from a row or for a whole tab, goes out through SendTake, and
 * its reply plays the reveal before it refreshes. A check about once a second refreshes the tab
 * when posts in it expire, except while a reveal runs.
 */
#include "screens/post/popup_post.h"

#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/reward.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_post_data.h"
#include "screens/post/ui_post_content.h"
#include "screens/post/ui_post_tab_button.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/icon_alarm_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_Post) {
    ZQD_FIELDS(m_TabGrid, m_PostScrollview, m_DownloadingIcon, m_NoPostsErrorText, m_TakeAllPostButton,
               mDownloadingIconRot);
    ZQD_HANDLERS(OnClickedAllTake);
}

namespace {

using eCategory = ePOST_CATEGORY_TYPE;

// The order counts twice: the tab buttons under m_TabGrid get these categories by position, and
// the first tab to open is searched in the same order. With posts only in Point and Gift, Point
// opens.
constexpr eCategory kTabCategories[] = {eCategory::BP, eCategory::Money, eCategory::Point, eCategory::Special,
                                        eCategory::Gift};

}  // namespace

void POPUP_Post::OpenPopup() {
    PopupManager::Instance().OpenPopup(MakeShared<PopupProperty>("POPUP_Post"));
}

void POPUP_Post::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mTabButtons.Clear();
    for (const Ref<SceneObject>& child : m_TabGrid->Children()) {
        // A child of the grid without a tab button is skipped, so it uses up no category.
        if (const Ref<UIPostTabButton> tab = child->GetComponent<UIPostTabButton>()) mTabButtons.Add(tab);
    }
    // Stops at the shorter of the two, so neither the buttons nor the categories are read past
    // their end.
    for (int i = 0; i < mTabButtons.Count() && i < static_cast<int>(std::size(kTabCategories)); ++i) {
        mTabButtons[i]->Init(this, kTabCategories[i]);
    }
    // The callback reads mCurrentShowPosts, so the scroll view needs a Refresh with the new count
    // whenever that list is replaced.
    InitRowList<UIPostContent>(*m_PostScrollview, this, 0, Bind(this, &POPUP_Post::ScrollChangeIndexDelegate));
    // Hidden until the reply: before it an empty list does not yet mean an empty mailbox.
    m_NoPostsErrorText->SetAlpha(0);
}

void POPUP_Post::ScrollChangeIndexDelegate(const Items& items) {
    FillRows<UIPostContent>(items, mCurrentShowPosts, [](UIPostContent& row, const auto& post) { row.Setup(post); });
}

void POPUP_Post::Begin() {
    PopupBase::Begin();
    m_DownloadingIcon->SetAlpha(1);
    mDownloadingIconRot->SetEnabled(true);
    mDownloadingIconRot->PlayForward();
    Network::Instance().Ask(C2G_PostInfoGet(), Bind(this, &POPUP_Post::G2C_PostInfoGetAckHandler));
}

// The first tab that holds a post, or BP. A post without a reward belongs to no tab and is never chosen.
void POPUP_Post::G2C_PostInfoGetAckHandler(const G2C_PostInfoGetAck&) {
    m_DownloadingIcon->SetAlpha(0);
    mDownloadingIconRot->SetEnabled(false);
    // Stands when no category holds a post, so the popup still opens on a tab and shows its empty
    // text.
    eCategory first = eCategory::BP;
    for (const eCategory category : kTabCategories) {
        if (!PlayerPostData::Instance().ExistPost(category)) continue;
        first = category;
        break;
    }
    // No press chose this tab, so no sound is played.
    OnClickedTab(first, false);
}

ePOST_CATEGORY_TYPE POPUP_Post::CurrentCategory() const {
    return mCurrentTab ? mCurrentTab->PostCategory() : eCategory::None;
}

// A press on the tab already shown plays its sound but rebuilds nothing and keeps the scroll
// position. A real change puts out the old highlight, lights the new one and starts the list from
// its head.
void POPUP_Post::OnClickedTab(ePOST_CATEGORY_TYPE tab_content, bool is_play_sound) {
    if (tab_content == eCategory::None) return;
    if (is_play_sound) SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mCurrentTab) {
        if (mCurrentTab->PostCategory() == tab_content) return;
        mCurrentTab->OnHighLight(false);
    }
    mCurrentTab = mTabButtons.Find([&](const Ref<UIPostTabButton>& tab) { return tab->PostCategory() == tab_content; });
    if (mCurrentTab) mCurrentTab->OnHighLight(true);
    Refresh(true);
}

// Without a current tab the list stays empty. The position is reset only on a change of tab; after
// a take or an expiry the player stays where they had scrolled.
void POPUP_Post::Refresh(bool need_reset_position) {
    mCurrentShowPosts.Clear();
    if (mCurrentTab) mCurrentShowPosts = PlayerPostData::Instance().GetPostList(mCurrentTab->PostCategory());
    IconAlarmManager::Instance().AllUpdate();
    // Comes after mCurrentShowPosts is filled, because the rows are drawn from that list by index.
    m_PostScrollview->Refresh(mCurrentShowPosts.Count());
    if (need_reset_position) m_PostScrollview->ForceHeadIndexMove(0);
    const bool empty = mCurrentShowPosts.IsEmpty();
    m_NoPostsErrorText->SetAlpha(empty ? 1 : 0);
    // Dimmed where nothing can be taken at once, the button keeps its place, so that the popup keeps its size and a
    // touch there does not fall outside it; its press tells why.
    m_TakeAllPostButton->SetDisable(empty || !IsEnableTakeAllPost());
}

// Gifts are taken one by one only: a Gift tab with three posts still gives false.
bool POPUP_Post::IsEnableTakeAllPost() const {
    if (CurrentCategory() == eCategory::Gift) return false;
    return !mCurrentShowPosts.IsEmpty();
}

void POPUP_Post::SendTake(ePOST_TYPE type, int64_t post_idx, bool is_all) {
    // The posts taken stay listed until the reply: taken again, the server answers that they hold no reward.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_PostTakeAck>()) return;
    C2G_PostTake request;
    request.post_type = type;
    request.post_idx = post_idx;
    request.is_all = is_all;
    // Sent with a single take too. For a take of all it is what names the posts, as the type is
    // None and the index 0.
    request.category = CurrentCategory();
    Network::Instance().Ask(request, Bind(this, &POPUP_Post::G2C_PostTakeAckHandler));
}

void POPUP_Post::OnClickedAllTake() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!mCurrentTab) return;
    // Reached from the dimmed button as well; an empty tab and the Gift tab give the same message.
    if (!IsEnableTakeAllPost()) return AlarmManager::Instance().Show("POPUP_Post_TakeCannotAll");
    SendTake(ePOST_TYPE::None, 0, true);
}

void POPUP_Post::OnClickedTake(const Shared<CS_PostBaseData>& post) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!post) return;
    SendTake(post->post_type, post->post_idx, false);
}

void POPUP_Post::ShowPostTakeAlarm(ePostTakeResult result) {
    switch (result) {
        case ePostTakeResult::Expired: return AlarmManager::Instance().Show("POPUP_Post_TakeExpired");
        case ePostTakeResult::CannotTakeAll: return AlarmManager::Instance().Show("POPUP_Post_TakeCannotAll");
        case ePostTakeResult::InvalidReward: return AlarmManager::Instance().Show("POPUP_Post_TakeInvalid");
        case ePostTakeResult::WaitingLoad: return AlarmManager::Instance().Show("POPUP_Post_TakeWaitingLoad");
        // A result without a message of its own, success included, shows nothing.
        default: return;
    }
}

// The player state has dropped the taken posts already.
void POPUP_Post::G2C_PostTakeAckHandler(const G2C_PostTakeAck& packet) {
    SetHasInteraction();
    ShowPostTakeAlarm(packet.result);
    // The reveal refreshes the list itself when it ends, so this path returns early. Without
    // rewards, apply data or a tab there is nothing to wait for and the list is refreshed at once.
    if (packet.post_reward_list && packet.reward_apply_data && mCurrentTab) {
        StartRoutine(AppearPostReward(packet.post_reward_list, packet.reward_apply_data));
        return;
    }
    Refresh(false);
}

Routine POPUP_Post::AppearPostReward(SharedList<Shared<CS_RewardData>> rewards, Shared<CS_RewardApplyData> apply) {
    // Holds back the expiry check, which would otherwise rebuild the list in the middle of the
    // reveal.
    mUpdatePause = true;
    co_await PlayerData::Instance().RealRewardProcess(std::move(rewards), std::move(apply), false,
                                                      eREWARD_EFFECT_ID::UI_GetItem);
    Refresh(false);
    mUpdatePause = false;
    // The check starts again with a full second to run.
    tmpCheckSeconds = 0;
}

void POPUP_Post::OnReActive(const std::string& /*prevPopupName*/, bool /*hasInteraction*/) {
    Refresh(false);
}

// Once a second, a post of the tab that has expired leaves the list.
void POPUP_Post::OnLateUpdate() {
    if (!mCurrentTab || mUpdatePause) return;
    // Unscaled time keeps the pace whatever the game's time scale. Frames of 0.4 seconds add up to
    // 0.4, 0.8 and 1.2, so the third one checks, and the 0.2 left over is dropped.
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds <= 1) return;
    tmpCheckSeconds = 0;
    if (PlayerPostData::Instance().HasExistExpirePosts(mCurrentTab->PostCategory())) Refresh(false);
}

void POPUP_Post::UnInit() {
    m_PostScrollview->ItemDestroy();
    for (const Ref<UIPostTabButton>& tab : mTabButtons) tab->UnInit();
    PopupBase::UnInit();
}

}  // namespace zqd
