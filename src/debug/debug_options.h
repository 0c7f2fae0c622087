#pragma once

#include <string>

#include "base/list.h"

namespace zqd {

struct DebugOption;

// The developer options of a non-release build, which the debug console lists as buttons. Each option is an
// operation without arguments; `Table` gives them with their categories and sort priorities in the order of
// declaration.
class DebugOptions {
public:
    static List<DebugOption> Table();
    // Makes the console under the interface root and gives it the options.
    static void OpenConsole();

    static void DBG_GetNativeLog();
    static void EffectClear();
    static void PatchResetDownload();
    static void CT_BonusBox();
    static void CT_ItemShop();
    static void CT_SpecialDungeon();
    static void CT_Dungeon_9();
    static void CT_Dungeon_17();
    static void CT_AutoBattle();
    static void CT_FastNextDungeon();
    static void CT_MercenaryGuide();
    static void CT_Dungeon_2_Start();
    static void CT_SoulTower2Introduce();
    static void CT_ArenaLab2Introduce1();
    static void CT_ArenaLab2Introduce2();
    static void CT_ArenaLab2Introduce3();
    static void CT_Duel2Introduce();
    static void ShowProlog();
    static void ShowPrologZuriredir();
    static void GoToTitle();
    static void ClearWebViewToday();
    static void ClearDailyAlarm();
    static void ClearWebImages();
    static void ClientException();
    static void ContentServerInfo();
    static void ByteOrder();
    static void OSFont();
    static void SystemLanguage();
    static void LocalizationText();
    static void OpenTerms();
    static void OpenAccountLevelup();
    static void WebView_EnableBackKey();
    static void WebView_DisableBackKey();
    static void System_Debug_1();
    static void System_Debug_2();
    static void System_Debug_3();
    static void System_Debug_4();
    static void System_Debug_5();
    static void System_Debug_CurrentPage();
    static void Login_GooglServerAuthGet();
    static void Login_GPSignoutToggle();
    static void Login_GPState();
    static void BattleEnemyForcedDead();
    static void BattleFriendDead_1();

private:
    static void _SystemDebug(int debug_idn);
    static void HidePanel();
};

}  // namespace zqd
