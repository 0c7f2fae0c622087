// A step that stands for the social screens, which open a player's menu of actions where the player's name shows.
#include "shell/tooltip_friend.h"
#include "tests/driver/journey.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd::driver {
namespace {

// player menu NICKNAME: the menu of friend request, whisper, friendly battle and block for that player.
void OpenPlayerMenu(Journey& journey, const Arguments& words) {
    const auto menu = TooltipProperty::POP<TooltipFriendProperty>();
    menu->Setup(words.Word(0), TooltipFriendProperty::eButtonManageType::Default);
    TooltipManager::Instance().Open(menu);
    journey.Frame();
}

const Step kSteps[] = {
    {"player menu", OpenPlayerMenu},
};

}  // namespace
}  // namespace zqd::driver
