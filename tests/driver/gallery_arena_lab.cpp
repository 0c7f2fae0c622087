// The gallery's choice of a jewel for a lent weapon in the arena lab. The sample account's lab stays as it is: a player
// of its own signs in on the client started again, enters the round once (after that the lab is ready for the deck at
// each visit), puts a card into the deck with a lent axe of one socket, and opens the socket's choice. The sample
// account then signs in again.
#include <vector>

#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"
#include "tests/driver/screen_probe.h"

namespace zqd::driver {
namespace {

void RunAll(Journey& journey, const std::vector<const char*>& lines) {
    for (const char* line : lines) journey.Run(line);
}

const std::vector<const char*> kToLab = {"account victor",
                                         "restart PAGE_Camp",
                                         "login",
                                         "expect page PAGE_Main",
                                         "tap at 0 -200",
                                         "tap Content_Arena/m_IconSprite",
                                         "expect popup POPUP_RaidPortal",
                                         "tap Portal@2/Enter",
                                         "expect page PAGE_ArenaLab",
                                         "wait 1"};
// The free entry, and the bans that it shows once.
const std::vector<const char*> kEnter = {"tap Enter", "expect popup POPUP_QuickSelection", "back", "expect no popup"};
const std::vector<const char*> kToJewels = {"tap ReadyDeck/Slot",
                                            "expect popup POPUP_QuickSelection",
                                            "tap Middle/UICardQuickSelectionItem@3",
                                            "expect popup POPUP_CardDetail",
                                            "tap DeckEquip",
                                            "expect no popup",
                                            "tap Weapon",
                                            "expect popup POPUP_CardDetail",
                                            "tap \"Bearded Axe\"",
                                            "expect popup POPUP_Equipment",
                                            "tap LabEquip",
                                            "expect popup POPUP_CardDetail",
                                            "tap Close",
                                            "expect no popup",
                                            "tap Weapon",
                                            "expect popup POPUP_Equipment",
                                            "tap LabJewel1",
                                            "expect popup POPUP_QuickSelection",
                                            "expect text \"Choose a jewel\""};
// Whether the round is still to be entered, once the page offers either its entry or the deck: a busy machine may
// take its time for either.
bool AwaitEntryOrDeck(Journey& journey) {
    const auto touchable = [](const char* target) { return AimAt(target).obstacle.empty(); };
    journey.WaitUntilClear([&]() -> std::string {
        return touchable("Enter") || touchable("ReadyDeck/Slot") ? "" : "the lab offers neither its entry nor the deck";
    });
    return touchable("Enter");
}
const std::vector<const char*> kBack = {"account veteran", "restart PAGE_Camp", "login", "expect page PAGE_Main"};

const AddGallerySample kJewels("UIEquipQuickSelectionItem", {.open =
                                                                 [](Journey& journey) {
                                                                     RunAll(journey, kToLab);
                                                                     if (AwaitEntryOrDeck(journey))
                                                                         RunAll(journey, kEnter);
                                                                     RunAll(journey, kToJewels);
                                                                 },
                                                             .close = [](Journey& journey) { RunAll(journey, kBack); },
                                                             .starts_again = true});

}  // namespace
}  // namespace zqd::driver
