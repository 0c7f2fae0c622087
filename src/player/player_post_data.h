#pragma once

#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "net/packets/social_enums.h"
#include "player/record_lists.h"

namespace zqd {

// The mailbox: personal posts, the rewards of notices, and the new-mail mark. Expired mail is dropped when it is asked
// for.
class PlayerPostData : public PlayerDataSingleton<PlayerPostData> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}
    void SetupFromFastLogin() override;

    // Notices are always added; `is_add` speaks of the personal posts.
    void UpdatePost(const SharedRecords<CS_PostData>& post_list, DateTime last_get_time, bool is_add,
                    const SharedRecords<CS_NoticePostData>& notice_post_list);
    void AddNewPostCount() { ++mNewPostCount; }
    void RemoveExpirePosts();
    void RemovePost(int64_t post_idx, ePOST_TYPE post_type);
    void RemovePostByCategory(ePOST_CATEGORY_TYPE category);

    // Whether the badge shows.
    bool IsExistPost() const;
    // Live or expired.
    bool ExistPost(ePOST_CATEGORY_TYPE category_type) const;
    bool HasExistExpirePosts(ePOST_CATEGORY_TYPE category) const;
    // The live personal posts and then the notices, each with what expires soonest first.
    Records<CS_PostBaseData> GetPostList(ePOST_CATEGORY_TYPE category);
    // Among the personal posts.
    Shared<CS_PostData> GetPost(int64_t idx) const;
    const Records<CS_NoticePostData>& NoticePostList() const { return mNoticePostList; }

private:
    template <class Test>
    bool AnyPost(Test test) const;
    template <class Test>
    void RemovePosts(Test test);

    Records<CS_PostData> mPostsData;
    Records<CS_NoticePostData> mNoticePostList;
    int mNewPostCount = 0;
    bool mHasNewPost = false;
};

}  // namespace zqd
