#include "ui/widgets/ui_card_large.h"

#include "app/global_data.h"
#include "app/localize_text.h"
#include "base/format.h"
#include "engine/render/shader.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "tables/card_info.h"
#include "tables/edition.h"
#include "ui/ui_color.h"
#include "ui/widgets/card_widget_parts.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

bool IsJP() {
    return GlobalData::IsGlobal(eGlobalType::JP);
}

// The frames' second look, for a grade that is kept secret.
constexpr int kHiddenGradeLook = 1;
constexpr int kHiddenGrade = 999;

}  // namespace

ZQD_DESCRIBE(UI_CardLarge::GLOBAL_KR) {
    ZQD_FIELDS(m_Root, m_CardName, m_CardGrade, m_EnchantGird);
}

ZQD_DESCRIBE(UI_CardLarge::GLOBAL_JP) {
    ZQD_FIELDS(m_Root, m_CardName, m_GradeGrid, m_EnchantTextParent, m_EnchantText);
}

ZQD_DESCRIBE(UI_CardLarge) {
    ZQD_FIELDS(m_CardLevel, m_CardTypeGroup, m_CardTypeBackGround, m_CardTypeIcon, m_RaceTypeIcon, m_FrameTop,
               m_FrameTopColor, m_FrameBottom, m_FrameLeft, m_FrameRight, m_FrameRightColor, m_VerKR, m_VerJP,
               m_AttributeTable, m_LockIcon, m_FavoriteIcon, m_CardImageForFX, m_CardInfoParent);
}

void UI_CardLarge::GLOBAL_KR::Init() {
    m_CardName->SetText("");
    if (!IsJP()) return;
    m_Root->SetAlpha(0);
    m_CardGrade->SetAlpha(0);
}

void UI_CardLarge::GLOBAL_JP::Init() {
    m_CardName->SetText("");
    m_EnchantText->SetText("");
    if (IsJP()) return;
    m_Root->SetAlpha(0);
    m_EnchantTextParent->SetActive(false);
}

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
    mStarList = CardWidgetParts::GatherStars(IsJP() ? m_VerJP.m_GradeGrid : m_VerKR.m_EnchantGird);
    PictureWidget()->SetShader(Shader::Plain());
}

void UI_CardLarge::Uninit() {
    mFXWidgetCached.Clear();
    mStarList.Clear();
    UI_Card::Uninit();
}

void UI_CardLarge::UnSet() {
    m_CardImageForFX->UnSet();
    UI_Card::UnSet();
}

Ref<LocalizeText> UI_CardLarge::NameLabel() const {
    return IsJP() ? m_VerJP.m_CardName : m_VerKR.m_CardName;
}

void UI_CardLarge::TintFrames(int look, Color color) {
    for (const Ref<UISpriteMulti>& overlay : {m_FrameTopColor, m_FrameRightColor}) {
        overlay->SetActiveIndex(look);
        overlay->Sprite()->SetTint(color);
    }
}

void UI_CardLarge::Setup(int card_idn, const std::string& card_id, const std::string& image_id, int level, int enchant,
                         int grade, eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse) {
    UI_Card::Setup(card_idn, card_id, image_id, level, enchant, grade, race, card_type_id, reverse);
    SetImageReverse(reverse);
    NameLabel()->SetText(CardInfoManager::TextKey("Name", card_id));
    TintFrames(0, UIColor::GetCardFrameColor(grade));
    HideAttributeIcons();
}

void UI_CardLarge::SetCardName(const std::string& key) {
    NameLabel()->SetText(key);
}

bool UI_CardLarge::UpdateLevel(int level) {
    m_CardLevel->SetText(CardWidgetParts::LevelText(level));
    return std::exchange(mCardLevel, level) != level;
}

void UI_CardLarge::UpdateGrade(int grade) {
    mCardGrade = grade;
    if (IsJP()) {
        CardWidgetParts::ShowStars(mStarList, grade, UIColor::GetCardStarColor(grade, false));
        return;
    }
    m_VerKR.m_CardGrade->SetSpriteName(Format("icon_class_{0}", grade));
}

void UI_CardLarge::UpdateEnchant(int enchant) {
    mCardEnchant = enchant;
    if (IsJP()) {
        m_VerJP.SetEnchant(enchant);
        m_AttributeTable->Reposition();
        return;
    }
    CardWidgetParts::ShowStars(mStarList, enchant, UIColor::GetCardStarColor(enchant, false));
}

void UI_CardLarge::UpdateCardType(eCARD_RACE_TYPE race, const std::string& card_type_id) {
    CardWidgetParts::ShowCardType("frm_LM_", card_type_id, m_CardTypeBackGround, m_CardTypeIcon);
    CardWidgetParts::ShowRace("frm_LM_", race, m_RaceTypeIcon);
}

void UI_CardLarge::HideAttributeIcons() {
    CardWidgetParts::HideAttributeIcons(m_LockIcon, m_FavoriteIcon, m_AttributeTable);
}

void UI_CardLarge::UpdateAttributeIcons() {
    CardWidgetParts::ShowAttributeIcons(mCardIDN, m_LockIcon, m_FavoriteIcon, m_AttributeTable);
}

void UI_CardLarge::HideCardData() {
    m_CardTypeGroup->SetAlpha(0);
    m_CardLevel->SetAlpha(0);
    for (const Ref<UISprite>& star : mStarList) star->SetAlpha(0);
    if (IsJP()) m_VerJP.m_EnchantText->SetAlpha(0);
}

void UI_CardLarge::SetDeadFromBattle(bool dead) {
    if (!dead) {
        UpdateGrade(mCardGrade);
        UpdateEnchant(mCardEnchant);
        return;
    }
    for (const Ref<UISprite>& star : mStarList) star->SetTint(Color::White());
    if (IsJP()) m_VerJP.m_EnchantText->SetTint(Color::Gray());
}

void UI_CardLarge::UpdateFromSecretFlags(eCardSecretValueFlag flags) {
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardGradeHide)) {
        SetCustomGrade(kHiddenGrade);
        TintFrames(kHiddenGradeLook, Color::White());
    }
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardLevelHide)) UpdateLevel(kHiddenLevel);
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardTypeHide)) m_CardTypeGroup->SetAlpha(0);
    if (IsContainSecretValue(flags, eCardSecretValueFlag::BattleCardEnchantHide)) UpdateEnchant(0);
}

void UI_CardLarge::SetCustomGrade(int grade) {
    if (!IsJP()) UpdateGrade(grade);
}

void UI_CardLarge::UnknownCardInfo(eCardSecretValueFlag /*flags*/) {
    UpdateEnchant(0);
    UpdateLevel(kHiddenLevel);
}

void UI_CardLarge::HideCardInfo() {
    m_CardInfoParent->SetAlpha(0);
    SetCustomGrade(kHiddenGrade);
    SetCustomFrameColor(UIColor::GetColorCode("CardSecretCardInfoHideColor"));
}

void UI_CardLarge::SetCustomFrameColor(Color color) {
    m_FrameTopColor->Sprite()->SetColor(color);
    m_FrameRightColor->Sprite()->SetColor(color);
}

const List<Ref<UIWidget>>& UI_CardLarge::GetFXWidgets(bool clonePicture) {
    FXWidgetCached();
    if (clonePicture && !m_CardImageForFX->IsSetup()) {
        m_CardImageForFX->SetupByTexture(m_CardImageLoader->GetTexture());
        m_CardImageForFX->SetReverse(m_CardImageLoader->Reverse());
    }
    return mFXWidgetCached;
}

const List<Ref<UIWidget>>& UI_CardLarge::FXWidgetCached() {
    if (!mFXWidgetCached.IsEmpty()) return mFXWidgetCached;
    mFXWidgetCached.Add(NameLabel()->Label());
    mFXWidgetCached.Add(m_CardLevel);
    mFXWidgetCached.Add(m_RaceTypeIcon);
    mFXWidgetCached.Add(m_CardTypeBackGround);
    mFXWidgetCached.Add(m_CardTypeIcon);
    if (!IsJP()) mFXWidgetCached.Add(m_VerKR.m_CardGrade);
    mFXWidgetCached.Add(m_FrameTop);
    mFXWidgetCached.Add(m_FrameTopColor->Sprite());
    mFXWidgetCached.Add(m_FrameBottom);
    mFXWidgetCached.Add(m_FrameLeft);
    mFXWidgetCached.Add(m_FrameRight);
    mFXWidgetCached.Add(m_FrameRightColor->Sprite());
    for (const Ref<UISprite>& star : mStarList) mFXWidgetCached.Add(star);
    mFXWidgetCached.Add(PictureWidget());
    return mFXWidgetCached;
}

}  // namespace zqd
