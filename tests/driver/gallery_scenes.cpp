// The gallery's scenes that the game builds itself: battles and their results, pages that need a choice made before,
// and the panels that only a popup of the modes' results loads.
#include <memory>
#include <string>
#include <vector>

#include "base/shared_list.h"
#include "client/network.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_root.h"
#include "net/packets/card_data.h"
#include "net/packets/dungeon.h"
#include "player/player_card_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_equip_data.h"
#include "shell/game_main.h"
#include "tables/card_info.h"
#include "tables/dungeon_info.h"
#include "tables/equipment_info.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"
#include "tests/driver/screen_probe.h"
#include "ui/framework/popup_manager.h"

namespace zqd::driver {
namespace {

// A sheet of the journeys, whose button of this handler opens a screen with its sample data; the picture is taken
// once that has come to rest, a result once it has counted up. A sheet that shows the screen on itself stays for it.
// With a caption the button is touched as a player touches it, for a screen that opens where the touch was.
GallerySample Sheet(const char* sheet, const char* handler, float seconds = 1, bool stays = false,
                    const char* caption = nullptr) {
    const auto made = std::make_shared<Ref<SceneObject>>();
    return {.open =
                [=](Journey& journey) {
                    *made = Template::Get(sheet)->Instantiate(&UIRoot::First()->Object());
                    journey.Frame();
                    if (caption) {
                        journey.Run(std::string("tap \"") + caption + "\"");
                    } else {
                        (*made)->SendMessage(handler);
                    }
                    journey.Wait(seconds);
                    if (!stays) (*made)->Destroy();
                },
            .close =
                [=](Journey&) {
                    if (*made) (*made)->Destroy();
                }};
}

struct SheetSample {
    const char* name;
    const char* sheet;
    const char* handler;
    float seconds = 1;
    bool stays = false;
    const char* caption = nullptr;
};

constexpr float kCountUp = 4;

// The stage popup of a dungeon that the sample account has cleared, as its icon on the map opens it, and then these
// steps. The map opens the popup by itself on the stage chosen last, once there is one.
GallerySample FromStagePopup(std::vector<const char*> lines) {
    return {.open = [lines = std::move(lines)](Journey& journey) {
        journey.Run("link [game]PAGE_WorldDungeonMap|1");
        journey.Run("expect page PAGE_WorldDungeonMap");
        journey.Wait(1);
        // Until then the map stands at the next dungeon, which on a narrow screen leaves the crypt off its left edge.
        // On a high screen the map is drawn larger, so the drag may take it past the crypt, which is then brought back.
        if (!PopupManager::Instance().CurrentPopup()) {
            constexpr char kCrypt[] = "02.SunkenCrypt/m_DungeonIcon";
            journey.Run("drag Map 1200 0");
            for (int step = 0; step < 6 && !AimAt(kCrypt).obstacle.empty(); ++step) journey.Run("drag Map -400 0");
            journey.Run(std::string("tap ") + kCrypt);
        }
        journey.Run("expect popup POPUP_WorldDungeonStage");
        for (const char* line : lines) journey.Run(line);
    }};
}

const SheetSample kSheetSamples[] = {
    {"UI_BattleResult_Arena", "ModeResultSheet", "OnClickArenaWon", kCountUp},
    {"POPUP_ArenaLeagueUpdate", "ModeResultSheet", "OnClickArenaPromoted", kCountUp},
    {"UI_BattleDefeat_Arena", "ModeResultSheet", "OnClickArenaLost", kCountUp},
    {"UI_BattleResult_ArenaLab", "ModeResultSheet", "OnClickLabWon", kCountUp},
    {"UI_BattleDefeat_ArenaLab", "ModeResultSheet", "OnClickLabLost", kCountUp},
    {"UI_BattleResult_Duel", "ModeResultSheet", "OnClickDuelWon", kCountUp},
    {"UI_BattleDefeat_Duel", "ModeResultSheet", "OnClickDuelLost", kCountUp},
    {"UI_BattleResult_Duel2", "ModeResultSheet", "OnClickDuel2Won", kCountUp},
    {"UI_BattleDefeat_Duel2", "ModeResultSheet", "OnClickDuel2Lost", kCountUp},
    {"UI_BattleResult_PvP", "ModeResultSheet", "OnClickPvPWon", kCountUp},
    {"UI_BattleDefeat_PvP", "ModeResultSheet", "OnClickPvPLost", kCountUp},
    {"UI_BattleResult_EventDungeon", "ModeResultSheet", "OnClickEventWon", kCountUp},
    {"UI_BattleResult_EventDungeonSweep", "ModeResultSheet", "OnClickEventSwept", kCountUp},
    {"UI_BattleDefeat_EventDungeon", "ModeResultSheet", "OnClickEventLost", kCountUp},
    {"UI_BattleResult_SoulTower", "ModeResultSheet", "OnClickTowerClimbed", kCountUp},
    {"UI_BattleResult_SoulTower2", "ModeResultSheet", "OnClickTowerTwoCleared", kCountUp},
    {"UI_BattleDefeat_SoulTower2", "ModeResultSheet", "OnClickTowerTwoLost", kCountUp},
    {"UI_BattleResult_GuildCrackBoss", "ModeResultSheet", "OnClickCrackBoss", kCountUp},
    {"UI_BattleDefeat_Raid", "ModeResultSheet", "OnClickRaidLost", kCountUp},
    {"POPUP_SeasonFinish", "ModeResultSheet", "OnClickArenaSeason"},
    // It opens above or below the touch that asked for it.
    {"UIRaid_OtherUserCardsInfo", "ModeResultSheet", "OnClickRoomMembers", 1, true, "Room members"},
    {"POPUP_RewardPack", "RewardSheet", "OnClickPack"},
    {"POPUP_RewardItem", "RewardSheet", "OnClickOne"},
    {"POPUP_MultiRewardItem", "RewardSheet", "OnClickList"},
    {"POPUP_AccountLevelUp", "RewardSheet", "OnClickLevel"},
    {"UI_AccountLevelUp", "RewardSheet", "OnClickLevel"},
    {"UIAccountLevelUp_Conents", "RewardSheet", "OnClickLevel"},
    {"POPUP_CardLevelUp", "CardDetailSheet", "OnClickTrain"},
    {"POPUP_CardFilter", "CardDetailSheet", "OnClickFilter"},
    {"POPUP_DeckSelect", "CardDetailSheet", "OnClickDecks"},
    {"UIPopupDeckSelectContent", "CardDetailSheet", "OnClickDecks"},
    {"POPUP_CardMake", "CardDetailSheet", "OnClickNewCard", 2},
    {"UIKeyCardSetItem", "CardDetailSheet", "OnClickKeyCards", 1, true},
    {"POPUP_WorldDungeonStage", "DropGuideSheet", "OnClickWoods", 2},
    {"POPUP_SoulTowerFloorRank", "SoulTowerSheet", "OnClickTower1"},
    {"UISoulTower2Achievement", "SoulTowerSheet", "OnClickPanels", 1, true},
    {"UISoulTower2DefeatBuffContent", "SoulTowerSheet", "OnClickPanels", 1, true},
    {"UISoulTower2Limit", "SoulTowerSheet", "OnClickPanels", 1, true},
};

const bool kSheetSamplesAdded = [] {
    for (const SheetSample& sample : kSheetSamples) {
        AddGallerySample(sample.name,
                         Sheet(sample.sheet, sample.handler, sample.seconds, sample.stays, sample.caption));
    }
    return true;
}();

// A won raid in a room that the stand-in opens for it, led by another player.
GallerySample RaidWon() {
    GallerySample sample = Sheet("ModeResultSheet", "OnClickRaidWon", kCountUp);
    sample.open = [open = sample.open](Journey& journey) {
        journey.Run("server room 1 1 3");
        open(journey);
    };
    sample.close = [close = sample.close](Journey& journey) {
        close(journey);
        ForgetRaid(journey);
    };
    return sample;
}

// The guide asks the server only about the dungeons whose clears the client does not know. A battle that a sample
// starts without passing the map leaves the client one stage of its dungeon, so the guide first takes in the clears
// of every dungeon it knows of as the server holds them, as a player who has just signed in finds them.
GallerySample DropGuide() {
    GallerySample sample = Sheet("DropGuideSheet", "OnClickSlime");
    sample.open = [open = sample.open](Journey& journey) {
        static Trackable owner;
        C2G_WorldDungeonStageClearCheck check;
        for (const Shared<DungeonInfo>& dungeon : DungeonInfoManager::Instance().Values()) {
            if (PlayerDungeonData::Instance().GetDungeonClearData(dungeon->IDN))
                check.dungeon_idn_list.Add(dungeon->IDN);
        }
        if (!check.dungeon_idn_list.IsEmpty()) {
            bool answered = false;
            Network::Instance().Ask(check,
                                    Bind(&owner, [&](const G2C_WorldDungeonStageClearCheckAck&) { answered = true; }),
                                    eAskLock::None);
            journey.WaitUntilClear([&]() -> std::string { return answered ? "" : "the clears are not answered"; });
        }
        open(journey);
    };
    return sample;
}

// A campaign stage played for practice, a little way into its first wave.
GallerySample Battle() {
    return Steps({"battle simulation 1 2", "expect page PAGE_Battle", "wait 3"});
}

// The first stage of the campaign, whose opening talk is read, won or lost.
GallerySample WonStage() {
    return Steps({"battle world 1 1", "expect page PAGE_Battle", "guide", "battle auto on", "expect battle won 900",
                  "expect popup POPUP_BattleResult", "wait 3"});
}
GallerySample LostStage() {
    return Steps({"battle world 1 1", "expect page PAGE_Battle", "guide", "wait 2", "battle fall",
                  "expect battle lost 60", "expect popup POPUP_BattleDefeat", "wait 2"});
}

// A page of the player's first piece of equipment that has sockets for jewels, unworn.
GallerySample EquipmentPage(const char* page) {
    return {.open = [=](Journey&) {
        for (const Shared<EquipmentPairDataInfo>& pair : PlayerEquipData::Instance().CreatePairData()) {
            if (!pair->m_Info || pair->m_Info->JewelSlot < 1) continue;
            GameMain::Instance().LoadPage(page, {pair->m_Info->IDN, pair->m_ExpandIDN, 0});
            return;
        }
        throw Error("the sample account has no equipment with sockets");
    }};
}

// The enchant page of the sample account's first card.
GallerySample EnchantOfFirstCard() {
    return {.open = [](Journey& journey) {
        const Shared<CS_CardData> card = PlayerCardData::Instance().CardList().First();
        GameMain::Instance().LoadPage("PAGE_CardEnchant",
                                      {CardInfoManager::Instance().GetInfoByIntKey(card->card_idn)});
        journey.Run("expect page PAGE_CardEnchant");
    }};
}

// The parts of pages and popups that only their host shows, with what the player does to see them.
struct HostedSample {
    const char* name;
    std::vector<const char*> steps;
    bool enters_raid = false;
};

const HostedSample kHosted[] = {
    {"UIPageInventoryEquipment", {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap TabEquipment"}},
    {"UIInventoryEquipmentListCovers", {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap TabEquipment"}},
    {"UIInventoryEquipmentMenuProductList",
     {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap MakeWeapon", "wait 1"}},
    {"UIInventoryEquipmentMenuProducListSetEquipment",
     {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap Sets", "tap MakeWeapon", "wait 1"}},
    {"UIInventoryEquipmentMenuProduct",
     {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap MakeWeapon", "tap Products/Product@1", "wait 1"}},
    {"UIInventoryEquipmentMenuLinkManager",
     {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap MakeWeapon", "tap Products/Product@1", "wait 1"}},
    {"UIPageInventoryEquipmentSellPanel",
     {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap TabEquipment", "tap SellMany", "wait 1"}},
    {"UIPageInventoryEquipmentDissolvePanel",
     {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap TabEquipment", "tap DissolveMany", "wait 1"}},
    {"UIPageInventoryItemMix", {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap TabItemMix"}},
    {"UIPageInventoryUseItem", {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap TabUseItem"}},
    {"UIInventoryUseItemEquipUseItemAni",
     {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap TabUseItem"}},
    {"UIPageInventoryPoint", {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap TabPoint"}},
    {"UIPageInventoryGameItem", {"link [game]PAGE_Inventory", "expect page PAGE_Inventory", "tap TabGameItem"}},
    {"UICardManagementCardContent", {"link [game]PAGE_CardManagement", "expect page PAGE_CardManagement"}},
    {"UICardManagementCardList", {"link [game]PAGE_CardManagement", "expect page PAGE_CardManagement"}},
    {"UICardManagementCardCovers", {"link [game]PAGE_CardManagement", "expect page PAGE_CardManagement"}},
    {"UICardManagementDeck", {"link [game]PAGE_CardManagement", "expect page PAGE_CardManagement"}},
    {"UICardManagementCardPackageDisassemble",
     {"link [game]PAGE_CardManagement", "expect page PAGE_CardManagement", "tap BreakUp", "wait 1"}},
    // A card of another deck dropped on the full first deck asks which of its cards it takes the place of.
    {"UIChangeFocus",
     {"link [game]PAGE_CardManagement", "expect page PAGE_CardManagement", "drag Entry@2 to DropArea", "wait 1"}},
    {"UICardManagementDeckScroll", {"link [game]PAGE_CardManagement", "expect page PAGE_CardManagement"}},
    {"UICardManagementEquipCardAni", {"link [game]PAGE_CardManagement", "expect page PAGE_CardManagement"}},
    {"UICardDeckGeneral", {"link [game]PAGE_CardManagement", "expect page PAGE_CardManagement"}},
    {"UISoulTower2FloorPanel",
     {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200", "tap Content_SoulTower/m_IconSprite",
      "expect popup POPUP_RaidPortal", "tap Portal@2/Enter", "expect page PAGE_SoulTower", "wait 1"}},
    {"UIPageGachaShopGoodsContent", {"link [game]PAGE_GachaShop", "expect page PAGE_GachaShop"}},
    {"UIPageGachaShopMileagePoint", {"link [game]PAGE_GachaShop", "expect page PAGE_GachaShop"}},
    {"UISimpleRankingList", {"link [game]PAGE_Arena", "expect page PAGE_Arena"}},
    {"UIPageShopSeller", {"link [game]PAGE_Shop", "expect page PAGE_Shop"}},
    {"PWDM_DungeonStage", {"link [game]PAGE_WorldDungeonMap|1", "expect page PAGE_WorldDungeonMap", "wait 1"}},
    {"UI_Menu", {"link [game]PAGE_Main", "expect page PAGE_Main"}},
    {"UIFriendInGameContent", {"link [game]PAGE_Friend", "expect page PAGE_Friend"}},
    {"UIFriendWaitForFriendContent", {"link [game]PAGE_Friend", "expect page PAGE_Friend", "tap TabRequests"}},
    {"UIFriendRecommendFriendContent",
     {"link [game]PAGE_Friend", "expect page PAGE_Friend", "tap TabRequests", "tap Find",
      "expect text \"Lv.27 Selka\""}},
    {"UIPageArenaLabBodyReward",
     {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200", "tap Content_Arena/m_IconSprite",
      "expect popup POPUP_RaidPortal", "tap Portal@2/Enter", "expect page PAGE_ArenaLab", "tap Picture/Rewards",
      "wait 1"}},
    {"UIPageArenaLabBodyMission",
     {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200", "tap Content_Arena/m_IconSprite",
      "expect popup POPUP_RaidPortal", "tap Portal@2/Enter", "expect page PAGE_ArenaLab", "tap Picture/Missions",
      "wait 1"}},
    {"UIPageArenaLabBodyRanking",
     {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200", "tap Content_Arena/m_IconSprite",
      "expect popup POPUP_RaidPortal", "tap Portal@2/Enter", "expect page PAGE_ArenaLab", "tap Picture/Ranking",
      "wait 1"}},
    {"UI_CardSmall", {"link [game]PAGE_Arena", "expect page PAGE_Arena", "wait 1"}},
    {"UI_CardMiddle", {"link [game]PAGE_CardBook", "expect page PAGE_CardBook", "wait 1"}},
    {"UI_CardMiddleStars", {"link [game]PAGE_CardManagement", "expect page PAGE_CardManagement"}},
    {"UI_CardPiece", {"link [game]PAGE_CardPieceManagement", "expect page PAGE_CardPieceManagement", "wait 1"}},
    // The macro bar hangs below the lobby's chat button, which a long touch opens it from.
    {"POPUP_ChattingMacro", {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200", "hold Chat 1"}},
    {"POPUP_ChattingMacroMessage",
     {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200", "hold Chat 1",
      "expect popup POPUP_ChattingMacro", "tap \"New macro\""}},
    {"POPUP_GachaProductDetail",
     {"link [game]PAGE_GachaShop", "expect page PAGE_GachaShop", "wait 1", "tap GachaDetail@2"}},
    {"POPUP_PurchaseItem",
     {"link [game]PAGE_Shop", "expect page PAGE_Shop", "tap \"Town Shop\"", "tap \"Ether ×500\""}},
    {"POPUP_GemConfirm",
     {"link [game]PAGE_Main", "expect page PAGE_Main", "tap Point3/m_PointAddBtn", "expect popup POPUP_GemStore",
      "tap \"$0.99\""}},
    {"POPUP_GemPurchaseInformation",
     {"link [game]PAGE_Main", "expect page PAGE_Main", "tap Point3/m_PointAddBtn", "expect popup POPUP_GemStore",
      "tap \"$0.99\"", "expect popup POPUP_GemConfirm", "tap link \"Before you buy\""}},
    {"POPUP_Mission", {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200", "tap BtnMission"}},
    {"UIPWDR_CardResultGroup",
     {"battle world 1 1", "expect page PAGE_Battle", "guide", "battle auto on", "expect battle won 900",
      "expect popup POPUP_BattleResult", "wait 3"}},
    {"POPUP_DuelHistory", {"link [game]PAGE_Duel", "expect page PAGE_Duel", "wait 1", "tap History"}},
    {"POPUP_RankReward", {"link [game]PAGE_Duel", "expect page PAGE_Duel", "wait 1", "tap Rewards"}},
    {"UIDuel_OtherUserCardsInfo",
     {"link [game]PAGE_Duel", "expect page PAGE_Duel", "wait 1", "tap Opponent1/UI_CardSmall", "wait 1"}},
    {"UIArena_OtherUserCardsInfo",
     {"link [game]PAGE_Arena", "expect page PAGE_Arena", "wait 1", "tap RankersPanel/UI_CardSmall", "wait 1"}},
    {"POPUP_PurchaseMileageProduct",
     {"link [game]PAGE_Shop", "expect page PAGE_Shop", "tap Summoner", "tap \"Mileage Shop\""}},
    {"UIPopupPurchaseMileageProductContent",
     {"link [game]PAGE_Shop", "expect page PAGE_Shop", "tap Summoner", "tap \"Mileage Shop\"",
      "expect popup POPUP_PurchaseMileageProduct"}},
    {"POPUP_GemStore", {"link [game]PAGE_Main", "expect page PAGE_Main", "tap Point3/m_PointAddBtn"}},
    // From the menu bar, whose counters it stands clear of.
    {"POPUP_Post", {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200", "tap Mail"}},
    {"UI_GemInGemStore",
     {"link [game]PAGE_Main", "expect page PAGE_Main", "tap Point3/m_PointAddBtn", "expect popup POPUP_GemStore"}},
    {"POPUP_RaidPortal",
     {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200", "tap Content_Raid/m_IconSprite"}},
    {"POPUP_CardPieceExtractionAuto",
     {"link [game]PAGE_CardPieceManagement", "expect page PAGE_CardPieceManagement", "tap GuaranteeList"}},
    // On the collections' page, once the reward of the completion that comes over it has been taken.
    {"POPUP_CollectionComplete",
     {"link [game]PAGE_Collection", "expect page PAGE_Collection",
      "server push G2C_CollectionCompleteNotify "
      "{\"collection_complete_list\":[1],\"apply_data\":{\"update_point_list\":[{\"point_type\":\"Gem\",\"point\":2400}"
      "]}}",
      "expect popup POPUP_RewardItem", "tap OK", "expect popup POPUP_CollectionComplete"}},
    {"POPUP_QuickSelection", {"link [game]PAGE_Arena", "expect page PAGE_Arena", "wait 1", "tap Slots/Item"}},
    {"UICardQuickSelectionItem",
     {"link [game]PAGE_Arena", "expect page PAGE_Arena", "wait 1", "tap Slots/Item",
      "expect popup POPUP_QuickSelection"}},
    {"UICardQuickSelectionMarks",
     {"link [game]PAGE_Arena", "expect page PAGE_Arena", "wait 1", "tap Slots/Item",
      "expect popup POPUP_QuickSelection", "expect text Supporter"}},
    {"PAGE_SoulTower",
     {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200", "tap Content_SoulTower/m_IconSprite",
      "expect popup POPUP_RaidPortal", "tap Portal@1/Enter", "expect page PAGE_SoulTower", "wait 1"}},
    {"PAGE_RaidRoom",
     {"link [game]PAGE_Main", "expect page PAGE_Main", "tap at 0 -200", "tap Content_Raid/m_IconSprite",
      "expect popup POPUP_RaidPortal", "tap Portal@1/Enter", "expect page PAGE_RaidLobby", "tap I", "tap FastEnter"},
     true},
    {"Tooltip", {"link [game]PAGE_Widgets", "expect page PAGE_Widgets", "hold Luck 0.5", "expect text \"Owned: 3\""}},
    {"UIBattle_VSUser", {"battle duel 1 3 5", "expect page PAGE_Battle", "wait 2"}},
    {"UIBattle_LoadingState", {"battle duel 1 3 5", "expect page PAGE_Battle", "wait 2"}},
    {"UI_BattleUIDuelMode", {"battle duel 1 3 5", "expect page PAGE_Battle", "wait 2"}},
    {"UI_BattleUIRaidMode", {"battle raid 1 1 1", "expect page PAGE_Battle", "wait 2"}, true},
};

// A part of a popup or a result, shown in its host as the host's own sample opens it, after the touches that bring it
// up there.
GallerySample InPopup(std::string popup, std::vector<const char*> steps) {
    const auto host = [popup] {
        const GallerySample* sample = FindGallerySample(popup);
        if (!sample) throw Error("the gallery has no sample of " + popup);
        return sample;
    };
    return {.open =
                [popup, host, steps = std::move(steps)](Journey& journey) {
                    host()->open(journey);
                    if (popup.starts_with("POPUP_")) journey.Run("expect popup " + popup);
                    for (const char* line : steps) journey.Run(line);
                },
            .close =
                [host](Journey& journey) {
                    if (host()->close) host()->close(journey);
                }};
}

struct InPopupSample {
    const char* name;
    const char* popup;
    std::vector<const char*> steps = {};
};

const InPopupSample kInPopups[] = {
    {"UIPopupCardBookDetailInformation", "POPUP_CardBookDetail"},
    {"UIPopupCardBookDetailIntroduction", "POPUP_CardBookDetail", {"tap Story", "wait 0.5"}},
    {"UIPopupCardBookDetailSkill", "POPUP_CardBookDetail", {"tap Skills", "wait 0.5"}},
    {"UIPopupCardDetailAutoSkill", "POPUP_CardDetail", {"tap AutoSkill", "wait 0.5"}},
    {"UIPopupCardDetailDetail", "POPUP_CardDetail", {"tap Detail", "wait 0.5"}},
    {"UIPopupCardDetailEquipmentList", "POPUP_CardDetail", {"tap Equip", "wait 0.5"}},
    {"UIPopupCardDetailEquipmentListContent", "POPUP_CardDetail", {"tap Equip", "wait 0.5"}},
    {"UIPopupCardDetailGameItemList", "POPUP_CardDetail"},
    {"UIPopupCardDetailGameItemListContent", "POPUP_CardDetail"},
    {"UIPopupCardDetailIntroduction", "POPUP_CardDetail", {"tap Story", "wait 0.5"}},
    {"UIPopupCardDetailSkill", "POPUP_CardDetail", {"tap Skills", "wait 0.5"}},
    {"UIPopupCardDiscussionContent", "POPUP_CardDiscussion"},
    {"UIPopupCardQuickApplyApplied", "POPUP_CardQuickApply", {"tap CardRow@3", "tap More", "wait 1"}},
    {"UIPopupEquipment", "POPUP_Equipment"},
    {"UIPopupEquipmentInformation", "POPUP_Equipment"},
    {"UIWorldSelectContents", "POPUP_WorldSelect"},
    {"UI_DropListItem", "POPUP_DropGuide"},
    {"UIPostContent", "POPUP_Post"},
    {"UISettingGame", "POPUP_Setting", {"tap TabGame", "wait 0.5"}},
    {"UISettingPush", "POPUP_Setting", {"tap TabPush", "wait 0.5"}},
    {"POPUP_CardDiscussionRegist", "POPUP_CardDiscussion", {"tap Write"}},
    {"POPUP_ChattingChannel", "UI_Chatting", {"tap Tab1"}},
    {"UI_CardLarge", "POPUP_CardDetail"},
    {"UIPackageRewardItem", "POPUP_IAPPackage"},
    {"UIPopupChattingMacroEditorContent", "POPUP_ChattingMacroEditor"},
    {"UIChattingTab", "UI_Chatting"},
    {"UIBattleResultUserDeck", "UI_BattleResult_PvP"},
    // The rows of a list, among the others of their list.
    {"UIUEventStepRow", "UIUEventStep"},
    {"UIUEventMileageRow", "UIUEventMileage"},
    {"UIPageArenaLabRewardRow", "UIPageArenaLabBodyReward"},
    {"UIPageArenaLabMissionRow", "UIPageArenaLabBodyMission"},
    {"UIPageArenaLabRankingLine", "UIPageArenaLabBodyRanking"},
    {"UI_GemGiftsFriend", "POPUP_GemGifts"},
    {"UI_ChattingChannelNum", "POPUP_ChattingChannel"},
    {"UI_SoulTower1", "PAGE_SoulTower"},
    {"UIPageSoulTowerSeasonRecord", "PAGE_SoulTower"},
    {"UI_SoulTower2", "UISoulTower2FloorPanel"},
};

// Parts of the battle's screen, a little way into a practice battle.
const char* const kInBattle[] = {
    "UIBattle_Buff", "UIBattle_BuffEffect",  "UIBattle_Card",     "UIBattle_CardLarge",   "UIBattle_CommandContainer",
    "UIBattle_Deck", "UIBattle_TargetCurve", "UIBattle_UI",       "UIBattle_Command",     "UIBattle_CommandAlarm",
    "UIBattle_Talk", "UIBattle_Text",        "UI_BattleCardInfo", "UI_BattleDamageMeter", "UIBattle_BattleEventAlarm"};

const bool kHostedAdded = [] {
    for (const HostedSample& hosted : kHosted) {
        GallerySample sample = Steps(hosted.steps);
        if (hosted.enters_raid) sample.close = ForgetRaid;
        AddGallerySample(hosted.name, std::move(sample));
    }
    for (const char* name : kInBattle) AddGallerySample(name, Battle());
    for (const InPopupSample& part : kInPopups) AddGallerySample(part.name, InPopup(part.popup, part.steps));
    return true;
}();

const AddGallerySample kSamples[] = {
    {"UI_BattleResult_Raid", RaidWon()},
    {"UIRaid_RewardCard", RaidWon()},
    {"PAGE_EquipmentUpgrade", EquipmentPage("PAGE_EquipmentUpgrade")},
    {"PAGE_EquipmentResourceEquip", EquipmentPage("PAGE_EquipmentResourceEquip")},
    {"PAGE_Battle", Battle()},
    {"POPUP_DropGuide", DropGuide()},
    {"POPUP_BattleResult", WonStage()},
    {"UI_BattleResult_WorldDungeon", WonStage()},
    {"POPUP_BattleDefeat", LostStage()},
    {"UI_BattleDefeat_WorldDungeon", LostStage()},
    {"UI_BattleResult_WorldDungeonSweep", FromStagePopup({"tap Sweep", "expect popup POPUP_BattleResult", "wait 3"})},
    // With the stage that the map's popup has chosen, whose name and power stand above the deck.
    {"PAGE_Support", FromStagePopup({"tap Ready", "expect page PAGE_Support"})},
    {"UIPageSupportDeck", FromStagePopup({"tap Ready", "expect page PAGE_Support"})},
    {"UIAdReward", FromStagePopup({"tap Ready", "expect page PAGE_Support"})},
    // The title signs out, so the gallery shows it last and then starts the client again.
    {"PAGE_Title",
     {.open =
          [](Journey& journey) {
              GameMain::Instance().LoadPageForce("PAGE_Title");
              journey.Run("expect page PAGE_Title");
              journey.Wait(2);
          },
      .close =
          [](Journey& journey) {
              for (const char* line : {"restart PAGE_Camp", "login", "expect page PAGE_Main"}) journey.Run(line);
          }}},
    // Its first picture, once that has faded in, and before the title follows.
    {"PAGE_Splash",
     {.open =
          [](Journey& journey) {
              GameMain::Instance().LoadPageForce("PAGE_Splash");
              journey.Run("expect page PAGE_Splash");
              journey.Wait(1.5f);
          }}},
    {"PAGE_WorldEnding", Steps({"open EndingStorySheet", "tap Ending", "expect page PAGE_WorldEnding", "wait 2"})},
    {"PAGE_CardEnchant", EnchantOfFirstCard()},
    // The badges of the pieces' bonus, in the list that shows them.
    {"UICardEnchantListBadges", EnchantOfFirstCard()},
};

}  // namespace
}  // namespace zqd::driver
