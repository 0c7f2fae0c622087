/*
 * Fills the middle card and keeps its two edition layouts apart. Init runs first: it fades out the
 * other edition's layout, builds one star grid and gathers its sprites into mStarList. That list
 * then counts the grade in JP and the enchant elsewhere, so UpdateGrade and UpdateEnchant each
 * touch the stars in one edition only. Setup refills a reused widget and undoes what SetDisable
 * and UpdateFromSecretFlags left on it.
 */
#include "ui/widgets/ui_card_middle.h"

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

ZQD_UI_TEMPLATE(UI_CardMiddle, "UI_CardMiddle");
ZQD_DESCRIBE(UI_CardMiddle) {
    ZQD_FIELDS(LevelBG, m_VerKR, m_VerJP, m_EnchantGird, m_GradeGrid, m_DisableFrame, m_EnchantTextParent,
               m_EnchantText, m_CardName);
}

void UI_CardMiddle::Init() {
    UI_Card::Init();
    mImageType = eCARD_IMAGE_TYPE::MSIZE;
    // Only the edition's own row of stars is made; the other one stays empty.
    if (CardWidgetParts::IsJP()) {
        m_VerKR->SetAlpha(0);
        // The grid's content must exist before its stars are gathered, or mStarList would have
        // nothing to show.
        m_GradeGrid->Object().EnsureBuilt();
        mStarList = CardWidgetParts::GatherStars(m_GradeGrid);
    } else {
        m_VerJP->SetAlpha(0);
        m_EnchantText->SetText("");
        m_EnchantTextParent->SetActive(false);
        m_EnchantGird->Object().EnsureBuilt();
        mStarList = CardWidgetParts::GatherStars(m_EnchantGird);
    }
    m_CardName->SetText("");
    PictureWidget()->SetShader(Shader::Plain());
}

void UI_CardMiddle::Setup(int card_idn, const std::string& card_id, const std::string& image_id, int level, int enchant,
                          int grade, eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse) {
    UI_Card::Setup(card_idn, card_id, image_id, level, enchant, grade, race, card_type_id, reverse);
    // The frame is tinted here, as UpdateGrade handles only the stars.
    TintFrames(0, UIColor::GetCardFrameColor(grade));
    m_CardName->SetText(CardInfoManager::TextKey("Name", card_id));
    // Brings back a name that secret flags made invisible, so the flags have to be applied after
    // Setup to hold.
    m_CardName->Label()->SetAlpha(1);
    m_LockIcon->Object().SetActive(false);
    m_FavoriteIcon->Object().SetActive(false);
    SetDisable(false);
}

bool UI_CardMiddle::UpdateLevel(int level) {
    if (level < 1) {
        LevelBG->SetAlpha(0);
        return false;
    }
    m_CardLevel->SetText(CardWidgetParts::LevelText(level));
    LevelBG->SetAlpha(1);
    // True only for a change: with 5 stored, 5 gives false and 6 gives true.
    return std::exchange(mCardLevel, level) != level;
}

void UI_CardMiddle::UpdateGrade(int grade) {
    mCardGrade = grade;
    if (CardWidgetParts::IsJP()) CardWidgetParts::ShowStars(mStarList, grade, UIColor::GetCardStarColor(grade, false));
}

void UI_CardMiddle::UpdateEnchant(int enchant) {
    mCardEnchant = enchant;
    if (!CardWidgetParts::IsJP()) {
        CardWidgetParts::ShowStars(mStarList, enchant, UIColor::GetCardStarColor(enchant, false));
        return;
    }
    // In JP the stars belong to the grade, so the enchant is a number, and at 0 its whole holder
    // is switched off.
    m_EnchantTextParent->SetActive(enchant > 0);
    if (enchant > 0) {
        m_EnchantText->SetColor(Color::White());
        m_EnchantText->SetText(CardWidgetParts::EnchantDigits(enchant));
    }
    m_AttributeTable->Reposition();
}

void UI_CardMiddle::UpdateFromSecretFlags(eCardSecretValueFlag flags) {
    UI_CardFramed::UpdateFromSecretFlags(flags);
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardInfoHidden)) m_CardName->Label()->SetAlpha(0);
}

void UI_CardMiddle::SetDisable(bool disable) {
    // A disabled card is dimmed, and its picture still shows through.
    constexpr float kDisabledDim = 0.62f;
    m_DisableFrame->SetAlpha(disable ? kDisabledDim : 0.0f);
}

void UI_CardMiddle::HideCardInfo() {
    m_CardInfoParent->SetAlpha(0);
    // The frame's own tint would still tell the grade, so it is replaced; the next Setup tints it
    // by grade again.
    SetCustomFrameColor(UIColor::GetColorCode("CardSecretCardInfoHideColor"));
}

void UI_CardMiddle::GatherFXWidgets(List<Ref<UIWidget>>& widgets) {
    widgets.Add(LevelBG);
    widgets.Add(m_CardLevel);
    widgets.Add(m_CardName->Label());
    widgets.Add(m_RaceTypeIcon);
    widgets.Add(m_CardTypeBackGround);
    widgets.Add(m_CardTypeIcon);
    AddFrames(widgets);
    widgets.Add(PictureWidget());
    // mStarList holds the row of one edition, so the other edition's stars are not gathered.
    for (const Ref<UISprite>& star : mStarList) widgets.Add(star);
}

}  // namespace zqd
