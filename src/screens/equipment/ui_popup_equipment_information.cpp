/*
 * Shows the information tab of a piece and turns its buttons into pages and popups. `Show` calls
 * `Refresh`, which picks the jewel, resource or equipment section and redraws only when the
 * equipment id or expand id differs from the last drawing. Outside the arena lab, upgrading and
 * jewels open pages that receive those remembered ids. In the arena lab a jewel goes through a
 * selection popup and a confirming popup, with the socket and the choice held in fields in
 * between. The answer is then written into the body's shared record and the body is refreshed by
 * force.
 */
#include "screens/equipment/ui_popup_equipment_information.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "screens/cards/popup_quick_selection.h"
#include "screens/equipment/popup_equipment.h"
#include "screens/equipment/ui_popup_equipment.h"
#include "shell/game_main.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_equip_quick_selection_item.h"
#include "ui/widgets/ui_have_item_info.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupEquipmentMakeEquipment) {
    ZQD_FIELDS(m_EquipmentParent);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPopupEquipmentInformation) {
    ZQD_FIELDS(m_Root, m_EquipmentRoot, m_EquipmentDescription, m_JewelDescription, m_ResourceDescription,
               m_EquipmentUpgradeButton, m_EquipmentPromotionButton, m_EquipmentUpgradeButtonDisable, m_UpgradeLockImg,
               m_UpgradeText, m_EquipResourceButton, m_EquipResourceButtonDisable, m_ResourceLockImg, m_ResourceText,
               m_JewelRoot, m_ResourceRoot, m_EquipmentProductListRoot, m_EnableMakeEquipmentLable, m_MakeEquipmentGrid,
               m_MakeEquipmentTemplate, m_EquipResource2BtnRoot, m_EquipResource2Btn_1, m_EquipResource2Btn_2);
    ZQD_HANDLERS(OnEquipmentUpgradeClicked, OnEquipmentPromotionClicked, OnEquipReosurceClicked,
                 OnEquipResource_1_Clicked, OnEquipResource_2_Clicked);
}

// A row of what a resource makes

void UIPopupEquipmentMakeEquipment::Init() {
    // One icon per row; it is kept until `UnInit`, which `ClearRows` calls before the row is
    // destroyed.
    if (mEquipment) return;
    mEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(m_EquipmentParent);
    if (!mEquipment) return;
    mEquipment->AddWidgetsDepth(30, -1);
    mEquipment->ClickEnable(false, {});
    mEquipment->TooltipEnable = true;
}

void UIPopupEquipmentMakeEquipment::Setup(const Shared<EquipmentInfo>& info) {
    if (mEquipment) mEquipment->Setup(info);
}

void UIPopupEquipmentMakeEquipment::UnInit() {
    mEquipment.Reset();
}

// The icon's own click is off, so the row passes the touch on as a message that asks the icon for
// its tooltip.
void UIPopupEquipmentMakeEquipment::OnClick() {
    if (mEquipment) mEquipment->Object().SendMessage("Tooltip_Draw", true);
}

// The tab

void UIPopupEquipmentInformation::Init(Ref<UIPopupEquipment> body, eEQUIP_SOCKET_TYPE socket_type,
                                       eBattleMode battle_mode) {
    mUIPopupEquipment = std::move(body);
    mBattleMode = battle_mode;
    const Ref<UIHaveItemInfo> header = mUIPopupEquipment->HaveItemInfo();
    // The header is given the description label that lies in the section `Refresh` will show for
    // this kind of piece. The body calls this before it fills the header, so the label is in place
    // by then. Weapons, armor and the remaining kinds share the equipment label.
    header->m_EquipmentDescription = socket_type == eEQUIP_SOCKET_TYPE::Resource ? m_ResourceDescription
                                     : socket_type == eEQUIP_SOCKET_TYPE::Jewel  ? m_JewelDescription
                                                                                 : m_EquipmentDescription;
    m_Root->SetAlpha(0);
    // Hidden by default; the body shows it again afterwards, in the arena lab only.
    m_EquipResource2BtnRoot->SetAlpha(0);
}

void UIPopupEquipmentInformation::Begin() {
    UITabButtonBodyBase::Begin();
    const PlayerData& player = PlayerData::Instance();
    // A last guide step of zero draws the button as locked, and any other step draws it as open.
    // The upgrade and the jewels each follow their own guide.
    SetUpgradeBtnEnable(player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::EquipmentUpgradeGuide) != 0);
    SetResourceBtnEnable(player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::EquipmentGuide) != 0);
}

namespace {

// Keeps the three signs of a locked button in step: the disabled look, the lock image and the
// caption's color.
void SetButtonLook(const Ref<UIDisable>& disable, const Ref<UIWidget>& lock, const Ref<UILabel>& text, bool enable) {
    disable->SetDisable(!enable);
    // A hidden lock also leaves the caption's row, so that the caption stands in the middle of the button.
    lock->SetAlpha(enable ? 0 : 1);
    lock->Object().SetActive(!enable);
    text->SetColor(
        UIColor::GetPresetColor(enable ? UIColor::eCOLOR_PRE_SET::White : UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

}  // namespace

void UIPopupEquipmentInformation::SetUpgradeBtnEnable(bool enable) {
    SetButtonLook(m_EquipmentUpgradeButtonDisable, m_UpgradeLockImg, m_UpgradeText, enable);
}

void UIPopupEquipmentInformation::SetResourceBtnEnable(bool enable) {
    SetButtonLook(m_EquipResourceButtonDisable, m_ResourceLockImg, m_ResourceText, enable);
}

void UIPopupEquipmentInformation::Show() {
    UITabButtonBodyBase::Show();
    m_Root->SetAlpha(1);
    // Catches up with changes made while the tab was hidden; if the ids are the same and no force
    // was asked for, this costs only a comparison.
    Refresh();
}

void UIPopupEquipmentInformation::Hide() {
    UITabButtonBodyBase::Hide();
    m_Root->SetAlpha(0);
}

// Zero stands for no piece, so the next `Refresh` sees a difference and draws again even for the
// piece already shown.
void UIPopupEquipmentInformation::NeedForcedRefresh() {
    mCurrentEquipmentIDN = 0;
    mCurrentExpandIDN = 0;
}

// Each row gives up its borrowed icon before its object is destroyed, or the icon would go down
// with its parent. The template is not in the list and survives for the next drawing.
void UIPopupEquipmentInformation::ClearRows() {
    for (const Ref<UIPopupEquipmentMakeEquipment>& row : mMakeEquipmentList) {
        if (!row) continue;
        row->UnInit();
        row->Object().Destroy();
    }
    mMakeEquipmentList.Clear();
}

void UIPopupEquipmentInformation::Refresh() {
    const Shared<EquipmentInfo>& info = mUIPopupEquipment->GetEquipmentInfo();
    const int equipment_idn = mUIPopupEquipment->GetEquipmentIDN();
    const int expand_idn = mUIPopupEquipment->GetExpandIDN();
    // Both ids are compared, because two copies of one equipment differ only in their expand id.
    // After drawing 1200 with -5, a call for 1200 with -7 draws again, and a repeat of that call
    // returns here.
    if (equipment_idn == mCurrentEquipmentIDN && expand_idn == mCurrentExpandIDN) return;
    ClearRows();
    // All sections are hidden first, so each case below has to show only its own and nothing of
    // the previous piece remains.
    m_JewelRoot->SetAlpha(0);
    m_EquipmentRoot->SetAlpha(0);
    m_ResourceRoot->SetAlpha(0);
    m_EquipmentProductListRoot->SetAlpha(0);
    // Leaves before the ids are remembered, so the next call tries again.
    if (!info) return;
    switch (info->SocketType) {
        case eEQUIP_SOCKET_TYPE::Resource: {
            m_ResourceRoot->SetAlpha(1);
            const List<Shared<EquipmentInfo>> makeable =
                EquipmentInfoManager::Instance().GetMakeEquipmentList(equipment_idn);
            // A resource that makes nothing keeps its section without the product list. This
            // leaves the switch and not the method, so the ids are still remembered.
            if (makeable.IsEmpty()) break;
            m_EquipmentProductListRoot->SetAlpha(1);
            m_EnableMakeEquipmentLable->SetText(Tooltip_Equipment::EnableMakeItemString());
            // The template is active only while it is copied, so the clones come out active and
            // the template itself does not show as a row.
            m_MakeEquipmentTemplate->Object().SetActive(true);
            for (int i = 0; i < makeable.Count(); ++i) {
                const Ref<SceneObject> clone =
                    m_MakeEquipmentTemplate->Object().Clone(m_MakeEquipmentTemplate->Object().Parent());
                const Ref<UIPopupEquipmentMakeEquipment> row = clone->GetComponent<UIPopupEquipmentMakeEquipment>();
                // The padding makes the names sort in list order: row 2 is "02" and comes before
                // "10".
                clone->SetName(Format("{0:00}", i));
                row->Init();
                row->Setup(makeable[i]);
                // Kept so that `ClearRows` can find the clones again.
                mMakeEquipmentList.Add(row);
            }
            m_MakeEquipmentTemplate->Object().SetActive(false);
            break;
        }
        case eEQUIP_SOCKET_TYPE::Jewel: m_JewelRoot->SetAlpha(1); break;
        default: {
            m_EquipmentRoot->SetAlpha(1);
            const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
            // Promotion takes the upgrade's place only for a piece at its maximum level whose
            // table row allows it, unless the config switches promotion off. Outside the arena lab
            // exactly one of the two buttons is visible.
            const bool promotion = mUIPopupEquipment->IsMaxUpgrade() && info->IsEnablePromotion() &&
                                   !(config && config->HasFlag(eEquipmentConfigHasFlag::EquipPromotionDisable));
            m_EquipmentPromotionButton->SetAlpha(promotion ? 1 : 0);
            m_EquipmentUpgradeButton->SetAlpha(promotion ? 0 : 1);
            // No socket hides all three jewel buttons. One socket shows the page button and socket
            // button 1, and two sockets add button 2. The socket buttons also need their root,
            // which the body shows only in the arena lab.
            m_EquipResourceButton->SetAlpha(info->JewelSlot >= 1 ? 1 : 0);
            m_EquipResource2Btn_1->SetAlpha(info->JewelSlot >= 1 ? 1 : 0);
            m_EquipResource2Btn_2->SetAlpha(info->JewelSlot >= 2 ? 1 : 0);
            // Nothing the player owns grows from the arena lab.
            if (mBattleMode == eBattleMode::ArenaLab) {
                m_EquipmentPromotionButton->SetAlpha(0);
                m_EquipmentUpgradeButton->SetAlpha(0);
                m_EquipResourceButton->SetAlpha(0);
            }
            // Hidden, the jewels' button leaves its row, so that the upgrade alone stands in the row's middle.
            m_EquipResourceButton->Object().SetActive(m_EquipResourceButton->Alpha() > 0);
            break;
        }
    }
    // Remembered only after the drawing is done, for the comparison above and for the pages that
    // the buttons open.
    mCurrentEquipmentIDN = equipment_idn;
    mCurrentExpandIDN = expand_idn;
}

void UIPopupEquipmentInformation::OnEquipmentUpgradeClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // A piece at its maximum gets a notice instead of the page, which covers the case where
    // promotion is not offered and the upgrade button stays visible.
    if (mUIPopupEquipment->IsMaxUpgrade()) {
        AlarmManager::Instance().Show("POPUP_Equipment_MaxUpgrade");
        return;
    }
    // The page gets the ids of the piece as last drawn and the card id, which may be below 1 when
    // no card is involved.
    GameMain::Instance().LoadPage("PAGE_EquipmentUpgrade",
                                  {mCurrentEquipmentIDN, mCurrentExpandIDN, mUIPopupEquipment->CardIDN()});
}

void UIPopupEquipmentInformation::OnEquipReosurceClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const Shared<EquipmentInfo>& info = mUIPopupEquipment->GetEquipmentInfo();
    // A piece without sockets, or none at all, has no jewel page to open.
    if (!info || info->JewelSlot < 1) return;
    GameMain::Instance().LoadPage("PAGE_EquipmentResourceEquip",
                                  {mCurrentEquipmentIDN, mCurrentExpandIDN, mUIPopupEquipment->CardIDN()});
}

void UIPopupEquipmentInformation::OnEquipmentPromotionClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const auto request = MakeShared<PopupEquipmentPromotionProperty>();
    const int card_idn = mUIPopupEquipment->CardIDN();
    // The request names the piece in one of two ways: by its expand id when there is no card, or
    // by the card and the socket type when there is one.
    if (card_idn < 1) {
        request->m_ExpandIDN = mCurrentExpandIDN;
    } else {
        request->m_CardIDN = card_idn;
        const Shared<EquipmentInfo>& info = mUIPopupEquipment->GetEquipmentInfo();
        request->m_SocketType = info ? info->SocketType : eEQUIP_SOCKET_TYPE::None;
    }
    request->m_Callback = Bind(this, &UIPopupEquipmentInformation::OnPromotionClosed);
    PopupManager::Instance().OpenPopup(request);
}

// Only a yes closes the equipment popup; any other answer leaves it open as it was.
void UIPopupEquipmentInformation::OnPromotionClosed(int button) {
    if (button == kYes) mUIPopupEquipment->CloseWithOutSound(PopupEquipmentProperty::eCLOSE_TYPE::EquipmentPromotion);
}

// Each button chooses its own socket, so that a piece with one socket gets its jewel there.
void UIPopupEquipmentInformation::OnEquipResource_1_Clicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    OnEquipResourceOpen(1);
}

void UIPopupEquipmentInformation::OnEquipResource_2_Clicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    OnEquipResourceOpen(2);
}

// The socket is stored first, because it is needed again only after two popups have been answered,
// in `OnResourceEquipClosed`. Outside the arena lab nothing further happens.
void UIPopupEquipmentInformation::OnEquipResourceOpen(uint8_t position) {
    mTempSelectResourcePosition = position;
    if (mBattleMode != eBattleMode::ArenaLab) return;
    const SharedRecords<EquipmentPairDataInfo> offered =
        PlayerArenaData::Instance().GetArenaLabOfferEquipmentPairDataList(
            List<eEQUIP_SOCKET_TYPE>{eEQUIP_SOCKET_TYPE::Jewel});
    // Nothing offered gives a notice, and the list is dereferenced only past this check.
    if (!offered || offered->IsEmpty()) {
        AlarmManager::Instance().Show("POPUP_Equipment_JewelNotOffer");
        return;
    }
    POPUP_QuickSelection::OpenPopupEquip(false, "PAGE_ArenaLab_Title_JewelSelect", {}, {}, *offered,
                                         PopupQuickSelectionProperty::eShowTabButtonType::ExistsGrade,
                                         Bind(this, &UIPopupEquipmentInformation::OnEquipJewelSelectedCallback), {},
                                         {});
}

// Keeps the chosen jewel and opens its popup above the selection, which stays open so that a
// refusal leads back to it.
void UIPopupEquipmentInformation::OnEquipJewelSelectedCallback(Ref<POPUP_QuickSelection> popup,
                                                               Ref<UIEquipQuickSelectionItem> item) {
    if (!item) return;
    mQuickSelection = std::move(popup);
    mChosenJewelIDN = item->EquipIDN();
    POPUP_Equipment::OpenPopupResourceEquip(mChosenJewelIDN, nullptr, mBattleMode,
                                            Bind(this, &UIPopupEquipmentInformation::OnResourceEquipClosed));
}

void UIPopupEquipmentInformation::OnResourceEquipClosed(int button) {
    // Without a yes neither the selection popup nor the record is touched, so another jewel can be
    // chosen.
    if (button != kYes) return;
    if (mQuickSelection) {
        // The closing sound has to be switched off before `Close`, or it would play on top of the
        // answer.
        mQuickSelection->SetDefaultPlaySoundWhenClosed(false);
        mQuickSelection->Close();
    }
    const Shared<CS_EquipmentExpandData>& record = mUIPopupEquipment->GetEquipExpandData();
    if (!record) return;
    // A piece that never had a jewel may come without a list, and a new entry below needs one to
    // go into.
    if (!record->equipment_resource_list)
        record->equipment_resource_list = ShareList<Shared<CS_EquipmentResourceData>>();
    // Each socket has one entry. Placing jewel 3001 in an empty socket 2 adds an entry with
    // position 2; choosing 3002 there later changes only the id in that entry. The record is
    // shared, so its other holders see the new jewel as well.
    Shared<CS_EquipmentResourceData> resource = record->GetResource(mTempSelectResourcePosition);
    if (!resource) {
        resource = MakeShared<CS_EquipmentResourceData>();
        resource->position = mTempSelectResourcePosition;
        record->equipment_resource_list->Add(resource);
    }
    resource->resource_idn = mChosenJewelIDN;
    // The ids of the piece have not changed, so only a forced refresh brings the new jewel into
    // the tabs.
    mUIPopupEquipment->Refresh(true);
}

}  // namespace zqd
