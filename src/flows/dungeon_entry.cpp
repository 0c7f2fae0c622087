// Entering the dungeons: their portals, the prologue of the second map and the checks before a sweep.

#include "player/player_dungeon_data.h"

#include "base/checked.h"
#include "client/network.h"
#include "flows/portal_choice.h"
#include "net/packets/card.h"
#include "net/packets/currency.h"
#include "net/packets/dungeon.h"
#include "player/content_entry.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "system/shell.h"
#include "system/url_data.h"
#include "tables/dungeon_drop_info.h"
#include "tables/dungeon_info.h"
#include "ui/alarm_manager.h"
#include "ui/requests/dungeon.h"
#include "ui/services/tutorial.h"

namespace zqd {
namespace {

// Decides where a dungeon portal leads and how many sweeps a player may run. LoadPortal asks the
// server for the portal list, the answer opens either the portal popup or the map page, and
// OnDungeonPortalSelected takes the choice on to a page, to the prologue or to a notice that the
// dungeon is locked. CheckSweepTicket stands apart from that path: it returns the number of sweeps
// to run, with 0 for none.
constexpr char kMapPage[] = "PAGE_WorldDungeonMap";

bool IsFirstTutorialPending() {
    using enum eFORCED_DIALOGUE_TYPE;
    const List<eFORCED_DIALOGUE_TYPE> guides = {BasicGuide, CardPieceGuide, EquipmentUpgradeGuide, Achievement};
    // One unfinished guide out of the four is enough to keep the portal shut.
    return guides.Exists([](auto guide) { return PlayerData::Instance().NeedForcedDialogue(guide); });
}

// The guide's first step ends at the portal; the prologue is its second.
bool StartZuriredirPrologue() {
    constexpr auto kGuide = eFORCED_DIALOGUE_TYPE::ZuriredirOpenGuide;
    PlayerData& player = PlayerData::Instance();
    if (!player.NeedForcedDialogue(kGuide) || player.GetForcedDialogueLastStep(kGuide) != 1) return false;
    Tutorial::Current().SetForcedDialogueStep(kGuide, 2, true);
    Shell::Current().LoadPage("PAGE_PrologZuriredir");
    // True tells the caller that a page is already being loaded, and OnDungeonPortalSelected then
    // loads no other.
    return true;
}

// Returns the 0 that stands for no sweep, so that a check can show its reason and leave in one
// statement.
int RefuseSweep(const char* text_key) {
    AlarmManager::Instance().Show(text_key);
    return 0;
}

int RefuseSweepForTickets() {
    RefuseSweep("POPUP_WorldDungeonStage_NotEnoughSweepTicket");
    Shell::Current().CheckWebView(eWebViewCondition::PointShort, EnumName(eREWARD_TYPE::SweepTicket), false);
    return 0;
}

bool HasCardInAnyDeck() {
    // One deck with a card in it is enough. With no decks at all the answer is false.
    return AnyWhere(PlayerCardData::Instance().CardDeckList(),
                    [](const CS_CardDeckData& deck) { return !deck.IsEmpty(); });
}

}  // namespace

bool PlayerDungeonData::LoadPortal() {
    // False means that nothing was asked of the server, so no answer will open a page or a popup.
    if (!mZuriredirConfig || IsFirstTutorialPending()) return false;
    C2G_DungeonPortalListGet request;
    // Forced only while there is no list object at all. A list that arrived empty is not null and
    // does not force.
    request.forced = !mDungeonPortalList;
    Network::Instance().Ask(request, Bind(this, &PlayerDungeonData::G2C_DungeonPortalListGetAckHandler));
    return true;
}

void PlayerDungeonData::G2C_DungeonPortalListGetAckHandler(const G2C_DungeonPortalListGetAck&) {
    // The list is read from the member and not from the packet, so the member has to be up to date
    // before this handler runs.
    if (IsNullOrEmpty(mDungeonPortalList)) return Shell::Current().LoadPage(kMapPage);
    OpenPortalPopup(ePORTAL_TYPE::Dungeon);
}

void PlayerDungeonData::OnDungeonPortalSelected(ePORTAL_CONTENS contents, int dungeon_idn, uint8_t stage_idx,
                                                eDUNGEON_DIFFICULTY difficulty,
                                                const SharedRecords<DungeonDropItemInfo>& drop_item_list) {
    if (contents == ePORTAL_CONTENS::WorldDungeon) {
        return Shell::Current().LoadPage(kMapPage, {dungeon_idn, stage_idx, difficulty});
    }
    if (contents != ePORTAL_CONTENS::Zuriredir || !mZuriredirConfig) return;

    const int required_idn = mZuriredirConfig->require_worlddungeon_clear;
    // Compares dungeon numbers, so it relies on their rising in the order of play. With 105
    // required, a last completed 104 is locked out and 105 gets in.
    if (mWorldDungeonLastCompleteIDN < required_idn) {
        const std::string name = DungeonInfo::GetDungeonInfo(required_idn, DungeonInfo::eDungeonInfoCategory::Name);
        return AlarmManager::Instance().Show("POPUP_RaidPortal_Locked_Zuriredir", name);
    }
    // Placed after the lock check, so the prologue cannot begin for a player who has yet to clear
    // the required dungeon.
    if (StartZuriredirPrologue()) return;
    // A number of 0 or less names no dungeon, and the map then opens at the first one of this
    // content.
    if (dungeon_idn <= 0) dungeon_idn = DungeonInfoManager::ZURIREDIR_BEGIN_IDN;
    Shell::Current().LoadPage(kMapPage, {dungeon_idn, stage_idx, difficulty, drop_item_list});
}

int PlayerDungeonData::CheckSweepTicket(ePORTAL_CONTENS contents, int dungeon_idn, uint8_t stage_idx,
                                        eDUNGEON_DIFFICULTY difficulty, int star_count, int left_daily_count,
                                        bool bMulti) const {
    const auto stage = DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx);
    if (!stage) return 0;
    // The world dungeon's star count is the measure for every kind of content passed in.
    if (star_count < StarsPerStage(ePORTAL_CONTENS::WorldDungeon)) {
        return RefuseSweep("POPUP_WorldDungeonStage_NotEnoughResultStar");
    }
    const int tickets = PlayerData::Instance().DungeonSweepTicket();
    if (tickets < 1) return RefuseSweepForTickets();

    int tickets_per_sweep = 1;
    int count = GetNormalSweepCount(contents, dungeon_idn, tickets_per_sweep);
    if (contents == ePORTAL_CONTENS::Zuriredir) {
        if (bMulti && left_daily_count < 1) return 0;
        // A multiple sweep is capped by what is left for the day: a count of 5 with 3 left gives
        // 3.
        count = bMulti ? std::min(count, left_daily_count) : 1;
    } else if (contents == ePORTAL_CONTENS::WorldDungeon) {
        if (difficulty != eDUNGEON_DIFFICULTY::Normal) {
            if (left_daily_count < 1) return RefuseSweep("POPUP_WorldDungeonStage_NotEnoughPlayCount");
            // Above normal difficulty the tickets and the daily count set the number in place of
            // GetNormalSweepCount: 8 tickets with 3 plays left give 3. The daily check comes
            // before the cut to a single sweep, so it holds for single sweeps too.
            count = std::min(tickets, left_daily_count);
        }
        if (!bMulti) count = 1;
    }

    // Three sweeps at 2 tickets each need 6 tickets, so 5 are refused and 6 pass.
    if (tickets < count * tickets_per_sweep) return RefuseSweepForTickets();
    // Saturating, because a product that wrapped round could come out small or negative and pass
    // the stamina check.
    const int stamina = SaturatingMul(count, stage->GetUseSP(eGameBuffType::DungeonSweepSPDiscount));
    if (!PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::SP, stamina, ePointMixDisableContents::WorldDungeonEnter)) {
        // Short stamina leads to a purchase instead of an alarm. The result is 0 whatever comes of
        // it, so the sweep has to be asked for again.
        PlayerData::Instance().PurchasePoint(ePOINT_TYPE::SP);
        return 0;
    }
    return HasCardInAnyDeck() ? count : RefuseSweep("POPUP_WorldDungeonStage_NotExistCardInDeck");
}

}  // namespace zqd
