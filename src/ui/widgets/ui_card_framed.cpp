/*
 * Carries the parts of a framed card that don't depend on its size: frame tints, type and race
 * icons, owned-card marks, hiding of secret values and the widget list for battle effects. Derived
 * cards supply the level, grade and enchant drawing, which is called from here to hide values or
 * to bring them back. They also name the effect widgets, which are gathered on first use and kept
 * until Uninit.
 */
#include "ui/widgets/ui_card_framed.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/global_data.h"
#include "tables/edition.h"
#include "ui/widgets/card_widget_parts.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UI_CardFramed) {
    ZQD_FIELDS(m_CardLevel, m_CardTypeGroup, m_CardTypeBackGround, m_CardTypeIcon, m_RaceTypeIcon, m_FrameTop,
               m_FrameTopColor, m_FrameBottom, m_FrameLeft, m_FrameRight, m_FrameRightColor, m_AttributeTable,
               m_LockIcon, m_FavoriteIcon, m_CardImageForFX, m_CardInfoParent);
}

void UI_CardFramed::Uninit() {
    mFXWidgetCached.Clear();
    mStarList.Clear();
    UI_Card::Uninit();
}

void UI_CardFramed::UnSet() {
    // GetFXWidgets skips an effect picture that is already set up, so it has to be cleared with
    // the card or the next one could show the old picture.
    m_CardImageForFX->UnSet();
    UI_Card::UnSet();
}

// Both overlays get the same look and tint, so top and right never differ.
void UI_CardFramed::TintFrames(int look, Color color) {
    for (const Ref<UISpriteMulti>& overlay : {m_FrameTopColor, m_FrameRightColor}) {
        overlay->SetActiveIndex(look);
        overlay->Sprite()->SetTint(color);
    }
}

void UI_CardFramed::SetCustomFrameColor(Color color) {
    m_FrameTopColor->Sprite()->SetColor(color);
    m_FrameRightColor->Sprite()->SetColor(color);
}

void UI_CardFramed::UpdateCardType(eCARD_RACE_TYPE race, const std::string& card_type_id) {
    CardWidgetParts::ShowCardType("frm_LM_", card_type_id, m_CardTypeBackGround, m_CardTypeIcon);
    CardWidgetParts::ShowRace("frm_LM_", race, m_RaceTypeIcon);
}

void UI_CardFramed::HideAttributeIcons() {
    CardWidgetParts::HideAttributeIcons(m_LockIcon, m_FavoriteIcon, m_AttributeTable);
}

void UI_CardFramed::UpdateAttributeIcons() {
    CardWidgetParts::ShowAttributeIcons(mCardIDN, m_LockIcon, m_FavoriteIcon, m_AttributeTable);
}

void UI_CardFramed::SetDeadFromBattle(bool dead) {
    if (!dead) {
        // Drawing the remembered values again replaces the tints that death put on the stars.
        UpdateGrade(mCardGrade);
        UpdateEnchant(mCardEnchant);
        return;
    }
    for (const Ref<UISprite>& star : mStarList) star->SetTint(Color::White());
    if (CardWidgetParts::IsJP()) EnchantNumber()->SetTint(Color::Gray());
}

// Each flag is handled by itself, so several values can be hidden at once.
void UI_CardFramed::UpdateFromSecretFlags(eCardSecretValueFlag flags) {
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardGradeHide)) {
        HideGrade();
        TintFrames(kHiddenGradeLook, Color::White());
    }
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardLevelHide)) UpdateLevel(kHiddenLevel);
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardTypeHide)) m_CardTypeGroup->SetAlpha(0);
    // On the large card this also overwrites the remembered enchant, so a later
    // SetDeadFromBattle(false) draws 0 and doesn't reveal it.
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardEnchantHide)) UpdateEnchant(0);
}

const List<Ref<UIWidget>>& UI_CardFramed::GetFXWidgets(bool clonePicture) {
    // Called only to fill the list, which is returned below.
    FXWidgetCached();
    if (clonePicture && !m_CardImageForFX->IsSetup()) {
        m_CardImageForFX->SetupByTexture(m_CardImageLoader->GetTexture());
        m_CardImageForFX->SetReverse(m_CardImageLoader->Reverse());
    }
    return mFXWidgetCached;
}

// The list isn't rebuilt when widgets change, so the stars must be gathered before the first call.
const List<Ref<UIWidget>>& UI_CardFramed::FXWidgetCached() {
    if (mFXWidgetCached.IsEmpty()) GatherFXWidgets(mFXWidgetCached);
    return mFXWidgetCached;
}

// The two overlays add the sprite they hold, each straight after the plain frame it covers.
void UI_CardFramed::AddFrames(List<Ref<UIWidget>>& widgets) const {
    widgets.Add(m_FrameTop);
    widgets.Add(m_FrameTopColor->Sprite());
    widgets.Add(m_FrameBottom);
    widgets.Add(m_FrameLeft);
    widgets.Add(m_FrameRight);
    widgets.Add(m_FrameRightColor->Sprite());
}

}  // namespace zqd
