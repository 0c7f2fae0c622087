/*
 * Turns two snapshots of a card, before and after an enchant, into the texts and bars of the
 * preview. SetUp first switches between the JP widgets and the others, then fills in abilities and
 * gains, then hands each snapshot to ShowSide and the fee to CostUpdate. ShowSide takes bar and
 * percentage from the same GetAmountEXP result, so the two agree.
 */
#include "screens/cards/ui_card_enchant_info.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "qjlib/engine/bitmap_text.h"
#include "qjlib/qjx_text.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/card_piece_info.h"
#include "ui/ui_color.h"

namespace zqd {

ZQD_DESCRIBE(UICardEnchantInfo) {
    ZQD_FIELDS(m_HP, m_Attack, m_Defense, m_NextHP, m_NextAttack, m_NextDefense, m_AddHP, m_AddAttack, m_AddDefense,
               m_CardEXPBar, m_CardNextEXPBar, m_CardEXP, m_CardNextEXP, m_Level, m_NextLevel, m_StarL, m_StarR,
               m_EnchantTextL, m_EnchantTextR, m_Gold);
}

namespace {

void ShowGain(const Ref<UILabel>& label, int now, int after) {
    const int gain = after - now;
    // Going from 120 to 135 shows "(+15)"; an equal or lower value clears the label, so no old
    // gain is left standing.
    label->SetText(gain > 0 ? Format("(+{0})", gain) : std::string());
}

}  // namespace

float UICardEnchantInfo::GetAmountEXP(const CS_CardData& card) {
    const CardPieceInfoManager& pieces = CardPieceInfoManager::Instance();
    const int max_enchant = PlayerCardData::Instance().CardMaxEnchant();
    const int grade = CardInfoManager::Instance().GetCardGrade(card.card_idn);
    // The table's piece numbers act as running totals, like enchant_exp: low is the total for the
    // present level and high the one for the next. Level 0 starts from 0 without a table entry.
    int low = 0;
    if (card.enchant > 0) {
        if (const auto entry = pieces.GetPieceGradeInfo(card.enchant, grade)) low = entry->CardPiece;
    }
    int high = low;
    if (card.enchant < max_enchant) {
        if (const auto entry = pieces.GetPieceGradeInfo(card.enchant + 1, grade)) high = entry->CardPiece;
    }
    // The two are equal at the highest level or when a table entry gives no step; returning here
    // also avoids a division by zero.
    if (high == low) return card.enchant == max_enchant ? 1.0f : 0.0f;
    // With low 10, high 30 and enchant_exp 15 this is 5 / 20 = 0.25. The casts keep it from being
    // an integer division, which would give 0.
    return static_cast<float>(card.enchant_exp - low) / static_cast<float>(high - low);
}

void UICardEnchantInfo::SetUp(const Shared<CS_CardData>& now, const Shared<CS_CardData>& after, int cost) {
    const bool jp = GlobalData::IsGlobal(eGlobalType::JP);
    m_StarL->SetAlpha(jp ? 0.0f : 1.0f);
    m_StarR->SetAlpha(jp ? 0.0f : 1.0f);
    m_EnchantTextL->Object().SetActive(jp);
    m_EnchantTextR->Object().SetActive(jp);
    m_Level->Object().SetActive(!jp);
    m_NextLevel->Object().SetActive(!jp);
    // The region's widgets are already switched by now; without any card the texts and the fee
    // stay as they were.
    if (!now && !after) return;
    // A gain needs both snapshots. With only one, the ability labels are left alone and just that
    // side's level and progress are drawn.
    if (now && after) {
        m_HP->SetText(std::to_string(now->max_hp));
        m_NextHP->SetText(std::to_string(after->max_hp));
        m_Attack->SetText(std::to_string(now->attack_power));
        m_NextAttack->SetText(std::to_string(after->attack_power));
        m_Defense->SetText(std::to_string(now->defense_power));
        m_NextDefense->SetText(std::to_string(after->defense_power));
        ShowGain(m_AddHP, now->max_hp, after->max_hp);
        ShowGain(m_AddAttack, now->attack_power, after->attack_power);
        ShowGain(m_AddDefense, now->defense_power, after->defense_power);
    }
    if (now) ShowSide(*now, m_CardEXP, m_CardEXPBar, m_EnchantTextL, m_Level);
    if (after) ShowSide(*after, m_CardNextEXP, m_CardNextEXPBar, m_EnchantTextR, m_NextLevel);
    CostUpdate(cost);
}

void UICardEnchantInfo::ShowSide(const CS_CardData& card, const Ref<UILabel>& exp_text, const Ref<UIProgressBar>& bar,
                                 const Ref<UILabel>& bitmap_level, const Ref<UILabel>& level) {
    const float progress = GetAmountEXP(card);
    exp_text->SetText(card.enchant == PlayerCardData::Instance().CardMaxEnchant()
                          ? std::string("Max")
                          : QJX_Text::PercentDetailString(progress, 2));
    bar->SetValue(progress);
    // Only the label that SetUp made active for this region is written.
    if (GlobalData::IsGlobal(eGlobalType::JP)) {
        bitmap_level->SetText(Num2BitmapText("num_", "p", card.enchant));
    } else {
        level->SetText(std::to_string(card.enchant));
    }
}

void UICardEnchantInfo::CostUpdate(int cost) {
    // Kept so that CostUpdate without an argument can colour the same fee again after the gold has
    // changed.
    mCost = cost;
    m_Gold->SetText(ToText(cost, "N0"));
    // Exactly enough gold counts as enough: for a fee of 500, 500 held is white and 499 is red.
    const bool short_of_gold = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold) < cost;
    m_Gold->SetColor(
        UIColor::GetPresetColor(short_of_gold ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::White));
}

}  // namespace zqd
