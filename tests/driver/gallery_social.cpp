// The gallery's friend, mailbox and notice popups, opened as the game's screens open them, and the answer to a friendly
// battle, which another player's challenge opens.
#include "net/packets/reward.h"
#include "net/packets/social.h"
#include "screens/friends/popup_friend_manager.h"
#include "screens/notice/popup_notice_alert.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

// A notice with a reward to take after one that was read once.
List<Shared<CS_NoticeAlertData>> SampleNotices() {
    const auto first = MakeShared<CS_NoticeAlertData>();
    first->notice_idx = 1;
    first->title = "NOTICE_TEXT_TitleFestival";
    first->description = "NOTICE_TEXT_DescriptionFestival";
    first->detail_url = "[game]PAGE_Friend";
    first->is_read_once = true;
    const auto second = MakeShared<CS_NoticeAlertData>();
    second->notice_idx = 2;
    second->title = "NOTICE_TEXT_TitleGift";
    second->description = "NOTICE_TEXT_DescriptionGift";
    second->reward = MakeShared<CS_RewardData>(eREWARD_TYPE::Gem, 0, 100);
    return {second, first};
}

// A player signed in on a second client challenges the sample account, and calls the challenge off after the picture,
// so that neither of them waits for an answer.
GallerySample Challenged() {
    GallerySample sample =
        Steps({"account victor", "client B start", "client B login", "client B expect page PAGE_Main",
               "account veteran", "client B player menu Ashenvow", "client B tap Challenge",
               "client B expect popup POPUP_Message", "client B tap Yes", "client B expect popup POPUP_PvPBattle"});
    sample.close = [](Journey& journey) {
        for (const char* line : {"client B tap RequestCancel", "client B expect no popup", "client B kill"})
            journey.Run(line);
    };
    return sample;
}

const AddGallerySample kSamples[] = {
    {"POPUP_PvPBattle", Challenged()},
    {"POPUP_NoticeAlert", Opens([] { POPUP_NoticeAlert::OpenPopup(SampleNotices(), {}); })},
    {"POPUP_FriendManager", Opens([] {
         CS_FriendBase player;
         player.nickname = "Wrenna";
         player.account_level = 21;
         player.key_card_idn = 17;
         player.is_online = true;
         POPUP_FriendManager::OpenPopup(player, "POPUP_FriendManager_AcceptFriend", {});
     })},
};

}  // namespace
}  // namespace zqd::driver
