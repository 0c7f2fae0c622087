// The gallery's friend, mailbox and notice popups, opened as the game's screens open them.
#include "net/packets/social.h"
#include "screens/friends/popup_friend_manager.h"
#include "screens/post/popup_post.h"
#include "tests/driver/gallery_samples.h"

namespace zqd::driver {
namespace {

GallerySample Opens(std::function<void()> open) {
    return {.open = [open = std::move(open)](Journey&) { open(); }};
}

const AddGallerySample kSamples[] = {
    {"POPUP_Post", Opens([] { POPUP_Post::OpenPopup(); })},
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
