/*
 * Builds the second tower's floors from table rows and decides which cards a floor bars. A floor's
 * first row goes through Load, which reads the floor-wide columns and then hands the row to
 * LoadAppend for its battle step. LoadAppend reads nothing but the step and its monsters. The
 * three limit lists may be null, so readers go through OrEmpty or test them first. LimitCount is
 * the common gate: with no limits, the card check and the icon list both end before doing any
 * work.
 */
#include "tables/soul_tower2_info.h"

#include <functional>

#include "base/shared_list.h"
#include "net/packets/battle_card.h"
#include "net/packets/reward.h"
#include "tables/card_info.h"
#include "tables/category_text.h"
#include "tables/client_string_data.h"
#include "tables/columns.h"
#include "tables/player_hooks.h"

namespace zqd {
namespace {

// `kind` is "CardGrade", "CardRace" or "CardType".
template <class T>
std::string NameKey(std::string_view kind, T value) {
    // For example, kind "CardGrade" and value 5 give the key "COMMON_CardGrade_5".
    return Format("COMMON_{0}_{1}", kind, value);
}

// The hook receives the text key, not the text, and may be unset; the plain table text then stands
// in for it.
std::string ColoredGradeName(int grade) {
    const std::string key = NameKey("CardGrade", grade);
    const auto& colorize = TablePlayerHooks::Current().colorize_card_string;
    return colorize ? colorize(key, grade) : TableText(key);
}

}  // namespace

// IDX keeps the column number, not the place in the list. A row that fills MobID_1 and MobID_3
// gives monsters with IDX 1 and 3.
SoulTower2Info::MobInfo::MobInfo(const VRL::XmlSelector& row, int n)
    : SkilledTableMonster(row, n), IDX(n), MobCardEffect(Column<std::string>(row, Numbered("MobCardEffect_", n))) {}

SoulTower2Info::BattleStepInfo::BattleStepInfo(int step, const VRL::XmlSelector& row) : Step(step) {
    for (const int n : TableMonster::NumbersIn(row)) MobList.Add(MakeShared<MobInfo>(row, n));
}

// Number and ID must both match, so a right index with another monster's ID finds nothing.
Shared<SoulTower2Info::MobInfo> SoulTower2Info::BattleStepInfo::FindMob(int index, const std::string& mob_id) const {
    return MobList.Find([&](const auto& mob) { return mob->IDX == index && mob->MobID == mob_id; });
}

void SoulTower2Info::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "Floor", Floor);
    ReadColumn(row, "FloorType", FloorType);
    ReadColumn(row, "TimeLimit", TimeLimit);
    ReadColumn(row, "UseTP", UseTP);
    ReadColumn(row, "UseSweep", UseSweep);
    CardTypeLimit = VRL::XMLUtil::ParseAttributeToList<eCARD_TYPE>(row, "CardTypeLimit", ",");
    CardRaceTypeLimit = VRL::XMLUtil::ParseAttributeToList<eCARD_RACE_TYPE>(row, "CardRaceTypeLimit", ",");
    CardGradeLimit = VRL::XMLUtil::ParseAttributeToList<int>(row, "CardGradeLimit", ",");
    // GetLimitInfo and the reason text walk this list as it stands, so the order set here is the
    // order shown.
    if (CardGradeLimit) CardGradeLimit->Sort(std::greater<>());
    ReadColumn(row, "SupportEnable", SupportEnable);
    ReadColumn(row, "Scene", Scene);
    ReadColumn(row, "BackGroundImage", BackGroundImage);
    ReadColumn(row, "BackGroundBoard", BackGroundBoard);
    ReadColumn(row, "ScreenEffect", ScreenEffect);
    ReadColumn(row, "ReqPower", ReqPower);
    FirstClearReward =
        MakeShared<CS_RewardData>(Column<eREWARD_TYPE>(row, "FirstClearRewardType"),
                                  Column<int>(row, "FirstClearRewardValue"), Column<int>(row, "FirstClearRewardCount"));
    // A text that does not parse as a buff is skipped, so positions in the list need not match the
    // column numbers.
    for (const std::string& text : NumberedColumn{"DefeatBuffFuncValue_"}.InnerTextsIn(row)) {
        if (const auto buff = CS_DeckBuffFuctionData::Parse(text)) AddToList(DefeatBuffFunctionList, buff);
    }
    // The first row also carries a battle step; without this call that step would be missing from
    // the floor.
    LoadAppend(row);
}

// A row whose Step is 0 or less adds no battle, though Load keeps its floor-wide columns.
void SoulTower2Info::LoadAppend(const VRL::XmlSelector& row) {
    const int step = Column<int>(row, "Step");
    if (step > 0) BattleStepList.Add(MakeShared<BattleStepInfo>(step, row));
}

// Takes the first step with this number; null when either the step or the monster is not found.
Shared<SoulTower2Info::MobInfo> SoulTower2Info::FindMobInfo(int step, int index, const std::string& mob_id) const {
    const auto found = BattleStepList.Find([&](const auto& info) { return info->Step == step; });
    return found ? found->FindMob(index, mob_id) : nullptr;
}

List<Shared<CS_MonsterCardData>> SoulTower2Info::GetMonsterList() const {
    List<Shared<CS_MonsterCardData>> list;
    for (const auto& step : BattleStepList) AppendCardData(list, step->MobList, step->Step);
    return list;
}

// Counts barred values, not kinds of limit: two types and one grade make 3. A null list counts as
// 0.
int SoulTower2Info::LimitCount() const {
    return OrEmpty(CardTypeLimit).Count() + OrEmpty(CardRaceTypeLimit).Count() + OrEmpty(CardGradeLimit).Count();
}

bool SoulTower2Info::IsAvailableCard(const CS_CardBaseShortData& card) const {
    return IsAvailableCard(card.card_idn);
}

bool SoulTower2Info::IsAvailableCard(int card_idn) const {
    std::string unused;
    // With alarm off the reasons are never written, so one string can serve for both.
    return IsAvailableCard(card_idn, false, unused, unused);
}

bool SoulTower2Info::IsAvailableCard(int card_idn, bool alarm, std::string& reason_kind,
                                     std::string& reason_text) const {
    // This comes before the card lookup, so a floor without limits accepts even an IDN that has no
    // card, while a floor with limits refuses it.
    if (LimitCount() < 1) return true;
    const auto card = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    if (!card) return false;

    // Returns true when the card is barred. Once Contains has succeeded the list cannot be null,
    // which is why it is dereferenced below without OrEmpty.
    const auto bars = [&](std::string_view kind, const auto& limit, auto value) {
        if (!OrEmpty(limit).Contains(value)) return false;
        if (alarm) {
            List<std::string> names;
            for (const auto barred : *limit) names.Add(TableText(NameKey(kind, barred)));
            reason_kind = kind;
            reason_text = Join(",", names);
        }
        return true;
    };
    // The order decides the reason, since evaluation stops at the first limit that bars the card.
    // With grades 5 and 4 barred, a grade 4 card of a barred race reports "CardGrade" and the
    // names of both grades, and its race is not tested.
    return !bars("CardGrade", CardGradeLimit, card->Grade) && !bars("CardRace", CardRaceTypeLimit, card->RaceType) &&
           !bars("CardType", CardTypeLimit, card->GetMainCardType());
}

// Each pass adds one icon and one tooltip, so equal indexes in the two lists belong together.
// Grades come first, then races, then types.
SharedList<std::string> SoulTower2Info::GetLimitInfo(List<std::string>& tooltips) const {
    if (LimitCount() < 1) return nullptr;
    const auto icons = ShareList<std::string>();
    tooltips.Clear();
    for (const int grade : OrEmpty(CardGradeLimit)) {
        icons->Add(Format("icon_cardgrade_{0}", grade));
        tooltips.Add(TableText("PAGE_SoulTower_Tower2_CardLimitTooltip_Grade", ColoredGradeName(grade)));
    }
    for (const eCARD_RACE_TYPE race : OrEmpty(CardRaceTypeLimit)) {
        icons->Add(Format("icon_racetype_{0}", race));
        tooltips.Add(TableText("PAGE_SoulTower_Tower2_CardLimitTooltip_Race", TableText(NameKey("CardRace", race))));
    }
    for (const eCARD_TYPE type : OrEmpty(CardTypeLimit)) {
        icons->Add(Format("icon_cardtype_{0}", type));
        tooltips.Add(TableText("PAGE_SoulTower_Tower2_CardLimitTooltip_Type", TableText(NameKey("CardType", type))));
    }
    return icons;
}

std::string SoulTower2Info::GetSoulTower2Info(int idn, eSoulTower2InfoCategory category, bool key_only) {
    return CategoryText("TBL_SoulTower2", category, idn, key_only);
}

// A floor may span several rows, so a repeated IDN is not refused here; only an IDN of 0 is warned
// about and dropped.
void SoulTower2InfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (keys.idn == 0) return keys.Warn("SoulTower2Info invalid IDN:{0}");
    AddOrAppendRow(row, keys.idn);
}

}  // namespace zqd
