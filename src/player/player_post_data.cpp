/*
 * Holds two lists of mail, personal posts and notices, with a counter and a flag that mark new
 * mail. A full login empties the lists, while a fast login keeps them, drops what has expired and
 * recounts. Tests are written against the common base record, so one predicate can be run over
 * both lists. Expired records stay in the lists until something removes them, so the const queries
 * have to reckon with them.
 */
#include "player/player_post_data.h"

#include "net/packets/account_login.h"
#include "net/packets/social.h"
#include "system/halv_time.h"

namespace zqd {
namespace {

// A post whose expire_time equals the current time has already expired.
bool IsExpired(const CS_PostBaseData& post) {
    return post.expire_time <= HalvTime::REAL_TIME();
}

// A post without a reward is in no category.
auto InCategory(ePOST_CATEGORY_TYPE category) {
    return [category](const CS_PostBaseData& post) { return post.reward && post.GetPostCategory() == category; };
}

}  // namespace

template <class Test>
bool PlayerPostData::AnyPost(Test test) const {
    return AnyWhere(mPostsData, test) || AnyWhere(mNoticePostList, test);
}

template <class Test>
void PlayerPostData::RemovePosts(Test test) {
    const auto matches = [&](const auto& post) { return test(*post); };
    mPostsData.RemoveAll(matches);
    mNoticePostList.RemoveAll(matches);
}

void PlayerPostData::SetupFromLogin(const G2C_AccountLoginAck& packet) {
    mNewPostCount = 0;
    mHasNewPost = HasAnyFlag(packet.has_flags, eLOGIN_HAS_FLAG::NewPost);
    mPostsData.Clear();
    mNoticePostList.Clear();
}

void PlayerPostData::SetupFromFastLogin() {
    RemoveExpirePosts();
    // The count follows the removal, and whatever is left counts as new: 2 posts and 1 notice give
    // 3.
    mNewPostCount = mPostsData.Count() + mNoticePostList.Count();
    mHasNewPost = mNewPostCount > 0;
}

void PlayerPostData::UpdatePost(const SharedRecords<CS_PostData>& post_list, DateTime /*last_get_time*/, bool is_add,
                                const SharedRecords<CS_NoticePostData>& notice_post_list) {
    mNewPostCount = 0;
    mHasNewPost = false;
    for (const auto& notice : OrEmpty(notice_post_list)) {
        PutInPlace(mNoticePostList, &CS_NoticePostData::post_idx, notice);
    }
    // A null list leaves the personal posts alone even when `is_add` is false, whereas an empty
    // list then clears them.
    if (!post_list) return;
    if (!is_add) mPostsData.Clear();
    mPostsData.AddRange(*post_list);
}

void PlayerPostData::RemoveExpirePosts() {
    RemovePosts(IsExpired);
}

void PlayerPostData::RemovePost(int64_t post_idx, ePOST_TYPE post_type) {
    if (post_type == ePOST_TYPE::Notice) RemoveAllWith(mNoticePostList, &CS_NoticePostData::post_idx, post_idx);
    if (post_type == ePOST_TYPE::Post) RemoveAllWith(mPostsData, &CS_PostData::post_idx, post_idx);
}

void PlayerPostData::RemovePostByCategory(ePOST_CATEGORY_TYPE category) {
    RemovePosts(InCategory(category));
}

bool PlayerPostData::IsExistPost() const {
    // The flag and the counter can show the badge while both lists are still empty, as after a
    // login that reports new mail.
    return mHasNewPost || mNewPostCount > 0 || AnyPost([](const CS_PostBaseData& post) { return !IsExpired(post); });
}

bool PlayerPostData::ExistPost(ePOST_CATEGORY_TYPE category_type) const {
    return AnyPost(InCategory(category_type));
}

bool PlayerPostData::HasExistExpirePosts(ePOST_CATEGORY_TYPE category) const {
    return AnyPost([&](const CS_PostBaseData& post) { return InCategory(category)(post) && IsExpired(post); });
}

Records<CS_PostBaseData> PlayerPostData::GetPostList(ePOST_CATEGORY_TYPE category) {
    // This drops expired mail of every category, not just of the one asked for, so the method
    // cannot be const.
    RemoveExpirePosts();
    auto posts = AllWhere(mPostsData, InCategory(category));
    // Negating the ticks puts the later sent first among posts that expire together: 100 and 200
    // become -100 and -200, so 200 leads.
    SortRecords(posts, [](const CS_PostData& post) { return std::tuple(post.expire_time, -post.send_time.Ticks()); });
    auto notices = AllWhere(mNoticePostList, InCategory(category));
    SortRecords(notices, [](const CS_NoticePostData& notice) { return notice.expire_time; });

    Records<CS_PostBaseData> all(posts.begin(), posts.end());
    for (const auto& notice : notices) all.Add(notice);
    return all;
}

Shared<CS_PostData> PlayerPostData::GetPost(int64_t idx) const {
    return FirstWith(mPostsData, &CS_PostData::post_idx, idx);
}

}  // namespace zqd
