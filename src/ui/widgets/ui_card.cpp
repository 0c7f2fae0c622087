/*
 * Puts a card's picture, details and equipment-set badge on a widget and turns clicks into a
 * callback. The shorter Setup forms look up the card's table row or take it from the caller, then
 * pass on to the virtual form, which initializes the widget on first use, loads the picture and
 * calls the updates that each size fills in. That form ends by hiding the badge, so the record
 * forms choose the badge after it.
 */
#include "ui/widgets/ui_card.h"

#include "base/format.h"
#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_texture.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "tables/card_info.h"
#include "tables/equipment_set_info.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_equip_set.h"

namespace zqd {

namespace {

// The equipment-set badge.
struct CardEquipSetBadge {
    // Looks among inactive objects too, so a badge that is switched off in the template is found
    // and no second one is made.
    static Ref<UIBase> FindIn(const Ref<SceneObject>& parent) {
        return parent->GetComponentInChildren<UI_EquipSet>(Inactive::Include);
    }
    // Gives an empty holder when no badge could be taken. The local angles are cleared so that the
    // badge lies as its parent does.
    static PooledUI<UIBase> Make(const Ref<SceneObject>& parent, int depth, int forced_label_depth, bool touchable) {
        PooledUI<UI_EquipSet> badge = PrefabManager::Instance().TakeUI<UI_EquipSet>(parent);
        if (!badge) return {};
        badge->AddWidgetsDepth(depth, forced_label_depth);
        badge->ClickEnable(touchable, nullptr);
        badge->TooltipEnable = touchable;
        badge->Object().SetLocalEulerAngles({});
        return PooledUI<UIBase>(std::move(badge));
    }
    static void Show(const Ref<UIBase>& badge, const Shared<EquipmentSetInfo>& set) {
        // The cast relies on FindIn and Make handing out nothing but UI_EquipSet.
        Cast<UI_EquipSet>(badge)->Setup(set);
        badge->SetShow(true);
    }
};

}  // namespace

ZQD_DESCRIBE(UI_Card) {
    ZQD_FIELDS(m_CardImageLoader, m_RootWidget, m_Collider);
    ZQD_OPTIONAL_FIELDS(m_EquipSetParent);
    ZQD_COPIED_FIELDS(mImageType);
    ZQD_HANDLERS(OnClick);
}

void UI_Card::Init() {
    UIBase::Init();
    mIsInit = true;
    // Clicks start switched off. The first Setup runs Init if nobody has, so a callback given
    // before that is dropped here; call ClickEnable afterwards.
    ClickEnable(false, {});
}

void UI_Card::Uninit() {
    // Comes first because it hides the badge through mEquipSet, which is let go of below.
    UnSet();
    mMadeEquipSet.Reset();
    mEquipSet = nullptr;
    UIBase::Uninit();
}

void UI_Card::ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) {
    m_Collider->SetEnabled(enable);
    mOnClickedCallback = enable ? std::move(clicked) : Delegate<void(Ref<UIBase>)>{};
}

void UI_Card::OnClick() {
    if (mOnClickedCallback) mOnClickedCallback(this);
}

void UI_Card::SetShow(bool show) {
    m_RootWidget->SetAlpha(show ? 1.0f : 0.0f);
}

bool UI_Card::IsShow() const {
    return m_RootWidget->Alpha() > 0;
}

void UI_Card::InvalidCard() {
    m_RootWidget->SetAlpha(0);
}

void UI_Card::UnSet() {
    HideEquipSet();
    mCardIDN = 0;
    m_CardImageLoader->UnSet();
    // The callback is dropped with the card, so a widget that is used again needs a new
    // ClickEnable.
    ClickEnable(false, {});
}

Ref<UIWidget> UI_Card::PictureWidget() const {
    return m_CardImageLoader->GetUITexture();
}

void UI_Card::SetImageReverse(bool reverse) {
    m_CardImageLoader->SetReverse(reverse);
}

bool UI_Card::IsContainSecretValue(eCardSecretValueFlag flags, eCardSecretValueFlag flag) {
    return HasAnyFlag(flags, flag);
}

void UI_Card::Setup(int card_idn, const std::string& /*card_id*/, const std::string& image_id, int level, int enchant,
                    int grade, eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse) {
    if (!mIsInit) Init();
    mCardIDN = card_idn;
    SetImageReverse(reverse);

    // The same picture is not loaded again.
    const URLData::Image image = URLData::GetCardImageURL(mImageType, image_id);
    if (m_CardImageLoader->ImageTag() != image.tag) {
        m_CardImageLoader->UnSet();
        // The loader gets the texture widget's present width and height, so the widget should have
        // its size before Setup.
        const Ref<UITexture> texture = m_CardImageLoader->GetUITexture();
        m_CardImageLoader->Setup(texture->Width(), texture->Height(), image.tag, "", "");
    }

    UpdateLevel(level);
    UpdateGrade(grade);
    UpdateEnchant(enchant);
    UpdateCardType(race, card_type_id);

    // The search is skipped once a badge is known, found or made. It stands before the hiding so
    // that a badge showing in the template is hidden as well, and a reused widget does not keep
    // the set of its last card.
    if (m_EquipSetParent && !mEquipSet) mEquipSet = CardEquipSetBadge::FindIn(m_EquipSetParent);
    HideEquipSet();
}

void UI_Card::Setup(int card_idn, bool reverse) {
    Setup(card_idn, 0, 0, reverse);
}

void UI_Card::Setup(int card_idn, int level, int enchant, bool reverse) {
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    if (!info) return InvalidCard();
    Setup(info, level, enchant, reverse);
}

void UI_Card::Setup(const Shared<CardInfo>& info, int level, int enchant, bool reverse) {
    if (!info) return;
    Setup(info->IDN, info->ID, info->ImageID, level, enchant, info->Grade, info->RaceType, info->CardTypeID, reverse);
}

void UI_Card::Setup(const Shared<CardInfo>& info) {
    Setup(info, 0, 0, false);
}

void UI_Card::Setup(const Shared<CS_CardBaseData>& data, bool reverse) {
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(data->card_idn);
    if (!info) return;
    Setup(data->card_idn, info->ID, info->ImageID, data->level, data->enchant, info->Grade, info->RaceType,
          info->CardTypeID, reverse);
    SetupEquipSet(data->equipment_list);
}

void UI_Card::Setup(const Shared<CS_CardBaseShortData>& data, bool reverse) {
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(data->card_idn);
    if (!info) return;
    Setup(data->card_idn, info->ID, info->ImageID, data->level, data->enchant, info->Grade, info->RaceType,
          info->CardTypeID, reverse);
    // The short record names the set by id, so no equipment has to be matched here.
    SetupEquipSetIDN(data->equipment_set_idn);
}

void UI_Card::Setup(const Shared<CS_CardBaseData>& data, const Shared<CardInfo>& info, bool reverse) {
    // Both the record and the row are read without a test, so the caller must pass neither as
    // null.
    Setup(info->IDN, info->ID, info->ImageID, data->level, data->enchant, info->Grade, info->RaceType, info->CardTypeID,
          reverse);
    SetupEquipSet(data->equipment_list);
}

void UI_Card::Setup(const Shared<CS_CardBaseShortData>& data, const Shared<CardInfo>& info, bool reverse) {
    Setup(data->card_idn, info->ID, info->ImageID, data->level, data->enchant, info->Grade, info->RaceType,
          info->CardTypeID, reverse);
    SetupEquipSetIDN(data->equipment_set_idn);
}

void UI_Card::SetupEquipSet(const SharedList<Shared<CS_EquipmentExpandData>>& equipment) {
    if (!m_EquipSetParent) return;
    // Without a full set nothing is touched: the badge stays as it was, which right after a Setup
    // means hidden.
    if (const Shared<EquipmentSetInfo> set = EquipmentSetInfoManager::Instance().FindFullSet(equipment)) {
        SetupEquipSetIDN(set->IDN);
    }
}

void UI_Card::SetupEquipSetIDN(int set_idn) {
    if (set_idn < 1 || !m_EquipSetParent) return;
    const Shared<EquipmentSetInfo> set = EquipmentSetInfoManager::Instance().GetInfoByIntKey(set_idn);
    if (!set) return;
    // The badge is made at the first need and kept for later cards; mMadeEquipSet owns it and
    // mEquipSet only points to it. Its depth follows the card's: a card raised by 30 gets a badge
    // raised by 40.
    if (!mEquipSet) {
        // Only the large card's badge answers touches.
        mMadeEquipSet = CardEquipSetBadge::Make(m_EquipSetParent, AddedWidgetDepth() + 10, ForcedLabelDepth(),
                                                mImageType == eCARD_IMAGE_TYPE::LSIZE);
        mEquipSet = mMadeEquipSet.Get();
        if (!mEquipSet) return;
    }
    CardEquipSetBadge::Show(mEquipSet, set);
}

void UI_Card::HideEquipSet() {
    if (mEquipSet) mEquipSet->SetShow(false);
}

}  // namespace zqd
