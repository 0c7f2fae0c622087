#include "ui/widgets/ui_card_middle.h"

#include "app/global_data.h"
#include "engine/render/shader.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "tables/edition.h"
#include "ui/ui_color.h"
#include "ui/widgets/card_widget_parts.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

bool IsJP() {
    return GlobalData::IsGlobal(eGlobalType::JP);
}

constexpr int kHiddenGradeLook = 1;

}  // namespace

ZQD_DESCRIBE(UI_CardMiddle) {
    ZQD_FIELDS(LevelBG, m_CardLevel, m_CardTypeGroup, m_CardTypeBackGround, m_CardTypeIcon, m_RaceTypeIcon, m_FrameTop,
               m_FrameTopColor, m_FrameBottom, m_FrameLeft, m_FrameRight, m_FrameRightColor, m_VerKR, m_VerJP,
               m_EnchantGird, m_GradeGrid, m_DisableFrame, m_AttributeTable, m_LockIcon, m_FavoriteIcon,
               m_EnchantTextParent, m_EnchantText, m_CardInfoParent, m_CardImageForFX);
}

void UI_CardMiddle::Init() {
    UI_Card::Init();
    mImageType = eCARD_IMAGE_TYPE::MSIZE;
    if (IsJP()) {
        m_VerKR->SetAlpha(0);
        mStarList = CardWidgetParts::GatherStars(m_GradeGrid);
    } else {
        m_VerJP->SetAlpha(0);
        m_EnchantText->SetText("");
        m_EnchantTextParent->SetActive(false);
        mStarList = CardWidgetParts::GatherStars(m_EnchantGird);
    }
    PictureWidget()->SetShader(Shader::Plain());
}

void UI_CardMiddle::Uninit() {
    mFXWidgetCached.Clear();
    mStarList.Clear();
    UI_Card::Uninit();
}

void UI_CardMiddle::UnSet() {
    m_CardImageForFX->UnSet();
    UI_Card::UnSet();
}

void UI_CardMiddle::TintFrames(int look, Color color) {
    for (const Ref<UISpriteMulti>& overlay : {m_FrameTopColor, m_FrameRightColor}) {
        overlay->SetActiveIndex(look);
        overlay->Sprite()->SetTint(color);
    }
}

void UI_CardMiddle::Setup(int card_idn, const std::string& card_id, const std::string& image_id, int level, int enchant,
                          int grade, eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse) {
    UI_Card::Setup(card_idn, card_id, image_id, level, enchant, grade, race, card_type_id, reverse);
    TintFrames(0, UIColor::GetCardFrameColor(grade));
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
    return std::exchange(mCardLevel, level) != level;
}

void UI_CardMiddle::UpdateGrade(int grade) {
    mCardGrade = grade;
    if (IsJP()) CardWidgetParts::ShowStars(mStarList, grade, UIColor::GetCardStarColor(grade, false));
}

void UI_CardMiddle::UpdateEnchant(int enchant) {
    mCardEnchant = enchant;
    if (!IsJP()) {
        CardWidgetParts::ShowStars(mStarList, enchant, UIColor::GetCardStarColor(enchant, false));
        return;
    }
    m_EnchantTextParent->SetActive(enchant > 0);
    if (enchant > 0) {
        m_EnchantText->SetColor(Color::White());
        m_EnchantText->SetText(CardWidgetParts::EnchantDigits(enchant));
    }
    m_AttributeTable->Reposition();
}

void UI_CardMiddle::UpdateCardType(eCARD_RACE_TYPE race, const std::string& card_type_id) {
    CardWidgetParts::ShowCardType("frm_LM_", card_type_id, m_CardTypeBackGround, m_CardTypeIcon);
    CardWidgetParts::ShowRace("frm_LM_", race, m_RaceTypeIcon);
}

void UI_CardMiddle::SetDisable(bool disable) {
    m_DisableFrame->SetAlpha(disable ? 1.0f : 0.0f);
}

void UI_CardMiddle::HideAttributeIcons() {
    CardWidgetParts::HideAttributeIcons(m_LockIcon, m_FavoriteIcon, m_AttributeTable);
}

void UI_CardMiddle::UpdateAttributeIcons() {
    CardWidgetParts::ShowAttributeIcons(mCardIDN, m_LockIcon, m_FavoriteIcon, m_AttributeTable);
}

void UI_CardMiddle::SetDeadFromBattle(bool dead) {
    if (!dead) {
        UpdateGrade(mCardGrade);
        UpdateEnchant(mCardEnchant);
        return;
    }
    for (const Ref<UISprite>& star : mStarList) star->SetTint(Color::White());
    if (IsJP()) m_EnchantText->SetTint(Color::Gray());
}

void UI_CardMiddle::UpdateFromSecretFlags(eCardSecretValueFlag flags) {
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardGradeHide)) {
        TintFrames(kHiddenGradeLook, Color::White());
    }
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardLevelHide)) UpdateLevel(kHiddenLevel);
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardTypeHide)) m_CardTypeGroup->SetAlpha(0);
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardEnchantHide)) UpdateEnchant(0);
}

void UI_CardMiddle::HideCardInfo() {
    m_CardInfoParent->SetAlpha(0);
    SetCustomFrameColor(UIColor::GetColorCode("CardSecretCardInfoHideColor"));
}

void UI_CardMiddle::SetCustomFrameColor(Color color) {
    m_FrameTopColor->Sprite()->SetColor(color);
    m_FrameRightColor->Sprite()->SetColor(color);
}

const List<Ref<UIWidget>>& UI_CardMiddle::GetFXWidgets(bool clonePicture) {
    FXWidgetCached();
    if (clonePicture && !m_CardImageForFX->IsSetup()) {
        m_CardImageForFX->SetupByTexture(m_CardImageLoader->GetTexture());
        m_CardImageForFX->SetReverse(m_CardImageLoader->Reverse());
    }
    return mFXWidgetCached;
}

const List<Ref<UIWidget>>& UI_CardMiddle::FXWidgetCached() {
    if (!mFXWidgetCached.IsEmpty()) return mFXWidgetCached;
    mFXWidgetCached.Add(LevelBG);
    mFXWidgetCached.Add(m_CardLevel);
    mFXWidgetCached.Add(m_RaceTypeIcon);
    mFXWidgetCached.Add(m_CardTypeBackGround);
    mFXWidgetCached.Add(m_CardTypeIcon);
    mFXWidgetCached.Add(m_FrameTop);
    mFXWidgetCached.Add(m_FrameTopColor->Sprite());
    mFXWidgetCached.Add(m_FrameBottom);
    mFXWidgetCached.Add(m_FrameLeft);
    mFXWidgetCached.Add(m_FrameRight);
    mFXWidgetCached.Add(m_FrameRightColor->Sprite());
    mFXWidgetCached.Add(PictureWidget());
    for (const Ref<UISprite>& star : mStarList) mFXWidgetCached.Add(star);
    return mFXWidgetCached;
}

}  // namespace zqd
