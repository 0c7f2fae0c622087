/*
 * Fills the small card icon, whose single star and number carry the grade in JP and the enchant in
 * the other editions. Setup first makes the type group and frame visible again, as a reused widget
 * may have had them hidden, then runs the base Setup and turns the lock and favorite icons off.
 * Callers that want those icons, a custom frame color or a hidden part ask for it after Setup.
 */
#include "ui/widgets/ui_card_small.h"

#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/global_data.h"
#include "tables/card_enums.h"
#include "tables/edition.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/card_widget_parts.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_CardSmall, "UI_CardSmall");
ZQD_DESCRIBE(UI_CardSmall) {
    ZQD_FIELDS(m_CardFrame, m_CardTypeGroup, m_CardTypeIcon, m_RaceTypeIcon, m_StarIcon, m_StartCount, m_Level,
               m_AttributeTable, m_EnchantText, m_LockIcon, m_FavoriteIcon, m_CardInfoParent);
    ZQD_COPIED_FIELDS(mTooltipShowOnlyName);
    ZQD_HANDLERS(Tooltip_Draw);
}

void UI_CardSmall::Init() {
    UI_Card::Init();
    mImageType = eCARD_IMAGE_TYPE::ISIZE;
    m_StarIcon->SetAlpha(0);
    m_EnchantText->SetText("");
}

void UI_CardSmall::Setup(int card_idn, const std::string& card_id, const std::string& image_id, int level, int enchant,
                         int grade, eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse) {
    ShowCardType();
    ShowFrame();
    UI_Card::Setup(card_idn, card_id, image_id, level, enchant, grade, race, card_type_id, reverse);
    m_LockIcon->Object().SetActive(false);
    m_FavoriteIcon->Object().SetActive(false);
}

bool UI_CardSmall::UpdateLevel(int level) {
    if (level < 1) {
        // The old digits stay in the invisible label.
        m_Level->SetAlpha(0);
        return false;
    }
    const std::string digits = std::to_string(level);
    // Compared before the label is rewritten, as the text itself is the record of the last level:
    // with "7" shown, 7 gives false and 8 gives true.
    const bool changed = m_Level->Text() != digits;
    m_Level->SetAlpha(1);
    m_Level->SetText(digits);
    return changed;
}

void UI_CardSmall::UpdateGrade(int grade) {
    m_CardFrame->SetTint(UIColor::GetCardFrameColor(grade));
    // Outside JP the star and its number belong to UpdateEnchant.
    if (!CardWidgetParts::IsJP()) return;
    m_StarIcon->SetTint(UIColor::GetCardStarColor(grade, false));
    m_StartCount->SetText(std::to_string(grade));
}

void UI_CardSmall::UpdateEnchant(int enchant) {
    if (CardWidgetParts::IsJP()) {
        // JP leaves the star to the grade and writes the enchant in its own label, empty below 1.
        m_EnchantText->SetText(enchant < 1 ? "" : CardWidgetParts::EnchantDigits(enchant));
        return;
    }
    if (enchant < 1) {
        // The number goes with its star: a reused widget must not keep the last card's count.
        m_StarIcon->SetAlpha(0);
        m_StartCount->SetText("");
        return;
    }
    m_StarIcon->SetColor(UIColor::GetCardStarColor(enchant, false));
    m_StartCount->SetText(std::to_string(enchant));
}

void UI_CardSmall::UpdateCardType(eCARD_RACE_TYPE race, const std::string& card_type_id) {
    // The one type sprite is passed for both widget parameters, as this card has no separate
    // background for it.
    CardWidgetParts::ShowCardType("frm_I_", card_type_id, m_CardTypeIcon, m_CardTypeIcon);
    CardWidgetParts::ShowRace("frm_I_", race, m_RaceTypeIcon);
}

void UI_CardSmall::ShowCardType() {
    m_CardTypeGroup->SetAlpha(1);
}

void UI_CardSmall::HideCardType() {
    m_CardTypeGroup->SetAlpha(0);
}

void UI_CardSmall::ShowFrame() {
    m_CardFrame->SetAlpha(1);
}

void UI_CardSmall::HideFrame() {
    m_CardFrame->SetAlpha(0);
}

void UI_CardSmall::HideAttributeIcons() {
    CardWidgetParts::HideAttributeIcons(m_LockIcon, m_FavoriteIcon, m_AttributeTable);
}

void UI_CardSmall::UpdateAttributeIcons() {
    // Goes by mCardIDN, so it belongs after the Setup that names the card.
    CardWidgetParts::ShowAttributeIcons(mCardIDN, m_LockIcon, m_FavoriteIcon, m_AttributeTable);
}

void UI_CardSmall::HideCardInfo() {
    m_CardInfoParent->SetAlpha(0);
}

void UI_CardSmall::SetCustomFrameColor(Color color) {
    // Holds until UpdateGrade tints the frame again.
    m_CardFrame->SetColor(color);
}

void UI_CardSmall::SetUnknown() {
    // Level 1 and not 0: UpdateLevel makes the label invisible below 1, and the dots need it
    // visible. They are written after Setup, so that its level digits do not replace them.
    Setup(0, "", "", 1, 0, 1, eCARD_RACE_TYPE::Unknown, std::string(EnumName(eCARD_TYPE::Unknown)), false);
    m_Level->SetText(". . .");
}

void UI_CardSmall::Tooltip_Draw(bool show) {
    if (!show || !TooltipEnable) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    if (mTooltipShowOnlyName) {
        const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
        property->Setup(RootWidget(), {Tooltip_Card::GetName(CardIDN(), false)});
        return TooltipManager::Instance().Open(property);
    }
    const auto property = TooltipProperty::POP<Tooltip_Card>();
    property->Setup(CardIDN(), &Object(), RootWidget());
    TooltipManager::Instance().Open(property);
}

}  // namespace zqd
