#include "ui/services/game_menu.h"
#include "app/game_main.h"
#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(GameMenu) {}

GameMenu& GameMenu::Current() {
    static GameMenu none;
    const Ref<GameMenu> menu = GameMain::Exists() ? GameMain::Instance().GetGameMenu() : nullptr;
    return menu ? *menu : none;
}

}  // namespace zqd
