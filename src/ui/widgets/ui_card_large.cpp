/*
 * Draws the large card in two editions that use the same stars differently: JP shows the grade as
 * stars and the enchant as a number, the other shows the grade as an icon and the enchant as
 * stars. Init prepares both sets of widgets, hides the set not in use and picks the matching star
 * list. From then on the update methods choose by edition, remember level, grade and enchant, and
 * so let the base class redraw them.
 */
#include "ui/widgets/ui_card_large.h"

#include "base/format.h"
#include "engine/render/shader.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/edition.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/card_widget_parts.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UI_CardLarge::GLOBAL_KR) {
    ZQD_FIELDS(m_Root, m_CardName, m_CardGrade, m_EnchantGird);
}

ZQD_DESCRIBE(UI_CardLarge::GLOBAL_JP) {
    ZQD_FIELDS(m_Root, m_CardName, m_GradeGrid, m_EnchantTextParent, m_EnchantText);
}

ZQD_UI_TEMPLATE(UI_CardLarge, "UI_CardLarge");
ZQD_DESCRIBE(UI_CardLarge) {
    ZQD_FIELDS(m_VerKR, m_VerJP);
}

// Runs in both editions; in JP this set hides itself.
void UI_CardLarge::GLOBAL_KR::Init() {
    m_CardName->SetText("");
    if (!CardWidgetParts::IsJP()) return;
    m_Root->SetAlpha(0);
    m_CardGrade->SetAlpha(0);
}

void UI_CardLarge::GLOBAL_JP::Init() {
    m_CardName->SetText("");
    m_EnchantText->SetText("");
    if (CardWidgetParts::IsJP()) return;
    m_Root->SetAlpha(0);
    m_EnchantTextParent->SetActive(false);
}

// An enchant below 1 switches the whole number off, parent included, instead of showing 0.
void UI_CardLarge::GLOBAL_JP::SetEnchant(int enchant) {
    if (enchant < 1) {
        m_EnchantText->SetText("");
        m_EnchantTextParent->SetActive(false);
        return;
    }
    m_EnchantTextParent->SetActive(true);
    m_EnchantText->SetColor(Color::White());
    m_EnchantText->SetText(CardWidgetParts::EnchantDigits(enchant));
}

void UI_CardLarge::Init() {
    UI_Card::Init();
    mImageType = eCARD_IMAGE_TYPE::LSIZE;
    m_VerJP.Init();
    m_VerKR.Init();
    // The list holds grade stars in JP and enchant stars elsewhere, so code that walks it touches
    // a different value in each edition.
    mStarList = CardWidgetParts::GatherStars(CardWidgetParts::IsJP() ? m_VerJP.m_GradeGrid : m_VerKR.m_EnchantGird);
    PictureWidget()->SetShader(Shader::Plain());
}

Ref<LocalizeText> UI_CardLarge::NameLabel() const {
    return CardWidgetParts::IsJP() ? m_VerJP.m_CardName : m_VerKR.m_CardName;
}

void UI_CardLarge::Setup(int card_idn, const std::string& card_id, const std::string& image_id, int level, int enchant,
                         int grade, eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse) {
    UI_Card::Setup(card_idn, card_id, image_id, level, enchant, grade, race, card_type_id, reverse);
    SetImageReverse(reverse);
    NameLabel()->SetText(CardInfoManager::TextKey("Name", card_id));
    // Look 0 also takes the frames back from the secret-grade look that an earlier card may have
    // left.
    TintFrames(0, UIColor::GetCardFrameColor(grade));
    // The marks stay hidden until UpdateAttributeIcons is called, so it has to come after Setup.
    HideAttributeIcons();
}

void UI_CardLarge::SetCardName(const std::string& key) {
    NameLabel()->SetText(key);
}

// Answers whether the level differs from the remembered one. That starts at -1, so a first level
// of 30 gives true and the same 30 again gives false; the text is set either way.
bool UI_CardLarge::UpdateLevel(int level) {
    m_CardLevel->SetText(CardWidgetParts::LevelText(level));
    return std::exchange(mCardLevel, level) != level;
}

void UI_CardLarge::UpdateGrade(int grade) {
    mCardGrade = grade;
    if (CardWidgetParts::IsJP()) {
        CardWidgetParts::ShowStars(mStarList, grade, UIColor::GetCardStarColor(grade, false));
        return;
    }
    // Grade 5 takes the sprite icon_class_5.
    m_VerKR.m_CardGrade->SetSpriteName(Format("icon_class_{0}", grade));
}

void UI_CardLarge::UpdateEnchant(int enchant) {
    mCardEnchant = enchant;
    if (CardWidgetParts::IsJP()) {
        m_VerJP.SetEnchant(enchant);
        // Laid out after SetEnchant, which has just switched the number on or off.
        m_AttributeTable->Reposition();
        return;
    }
    CardWidgetParts::ShowStars(mStarList, enchant, UIColor::GetCardStarColor(enchant, false));
}

// Only transparency changes; texts and remembered values stay.
void UI_CardLarge::HideCardData() {
    m_CardTypeGroup->SetAlpha(0);
    m_CardLevel->SetAlpha(0);
    for (const Ref<UISprite>& star : mStarList) star->SetAlpha(0);
    if (CardWidgetParts::IsJP()) m_VerJP.m_EnchantText->SetAlpha(0);
}

// Does nothing in JP, where the grade stars stay as they are. Elsewhere the given grade also
// replaces the remembered one.
void UI_CardLarge::SetCustomGrade(int grade) {
    if (!CardWidgetParts::IsJP()) UpdateGrade(grade);
}

// Hides enchant and level whatever the flags say.
void UI_CardLarge::UnknownCardInfo(eCardSecretValueFlag /*flags*/) {
    UpdateEnchant(0);
    UpdateLevel(kHiddenLevel);
}

void UI_CardLarge::HideCardInfo() {
    m_CardInfoParent->SetAlpha(0);
    SetCustomGrade(kHiddenGrade);
    SetCustomFrameColor(UIColor::GetColorCode("CardSecretCardInfoHideColor"));
}

// The grade icon exists only outside JP, so everything after it sits one place later there: the
// frames start at index 6 instead of 5. The number of stars can vary too, but the picture is
// always last.
void UI_CardLarge::GatherFXWidgets(List<Ref<UIWidget>>& widgets) {
    widgets.Add(NameLabel()->Label());
    widgets.Add(m_CardLevel);
    widgets.Add(m_RaceTypeIcon);
    widgets.Add(m_CardTypeBackGround);
    widgets.Add(m_CardTypeIcon);
    if (!CardWidgetParts::IsJP()) widgets.Add(m_VerKR.m_CardGrade);
    AddFrames(widgets);
    for (const Ref<UISprite>& star : mStarList) widgets.Add(star);
    widgets.Add(PictureWidget());
}

}  // namespace zqd
