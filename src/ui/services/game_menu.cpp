/*
 * Finds the menu bar through the Shell, and falls back to one shared, inert GameMenu when there is
 * no Shell or its menu is not a GameMenu.
 */
#include "ui/services/game_menu.h"
#include "engine/scene/describe.h"
#include "system/shell.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

ZQD_UI_TEMPLATE(GameMenu, "UI_Menu");
ZQD_DESCRIBE(GameMenu) {}

GameMenu& GameMenu::Current() {
    static GameMenu none;
    const Ref<GameMenu> menu = Shell::Current().Exists() ? As<GameMenu>(Shell::Current().Menu()) : nullptr;
    return menu ? *menu : none;
}

}  // namespace zqd
