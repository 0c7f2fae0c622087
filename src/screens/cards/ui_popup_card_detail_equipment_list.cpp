/*
 * Shows weapons, armor and accessories as a scrolling list and compares an entry with the piece
 * the card wears in that socket. Refresh fetches pairs from the player's equipment or the arena
 * lab's offer, sorts them and gives the scroll view just their count; the scroll view then calls
 * back with items whose index points into mEquipPairList. Entries can be filled again for another
 * pair, so Setup has to overwrite what an earlier one left. The combo box and the direction button
 * lead back to Refresh, and a click on an entry goes out to the popup.
 */
#include "screens/cards/ui_popup_card_detail_equipment_list.h"

#include <algorithm>
#include <array>

#include "base/checked.h"
#include "base/format.h"
#include "engine/math/color.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_arena_data.h"
#include "player/player_equip_data.h"
#include "system/global_data.h"
#include "tables/equipment_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_content.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardDetailEquipmentListContent) {
    ZQD_FIELDS(m_EquipmnetParent, m_EquipmentName, m_FirstAbilityName, m_FirstAbilityValue, m_OptionStatIcon,
               m_OptionVariation, m_SecondAbilityName, m_SecondAbilityValue, m_Block, m_EquipedTag);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPopupCardDetailEquipmentList) {
    ZQD_FIELDS(m_CurrentWidget, m_EquipmentScrollView, m_Template, m_EquipmentListOrderByIcon, m_ComboBox);
    ZQD_HANDLERS(OnDescendingClicked);
}

namespace {

using eEquipmentOrderBy = UIPopupCardDetailEquipmentList::eEquipmentOrderBy;

constexpr float kBlockAlpha = 0.6f;

// A negative id names a piece with expand data of its own; other ids have no upgrade to look up
// and count as 0.
int UpgradeOf(int expand_idn) {
    return expand_idn < 0 ? PlayerEquipData::Instance().GetExpandUpgradeValue(expand_idn) : 0;
}

int FirstAbilityValue(const EquipmentInfo& info, int upgrade) {
    const Shared<EquipmentAbilityInfo> first = info.AbilityList.AtOr(0);
    return first ? ToInt(first->GetValue(upgrade)) : 0;
}

}  // namespace

// An entry

void UIPopupCardDetailEquipmentListContent::Init(Ref<CardDetailPopupActions> popup) {
    mPopupCardDetail = std::move(popup);
    // The popup link is renewed on each call, but the icon is prepared once, or a repeated Init
    // would run AddWidgetsDepth on it again.
    if (mEquip) return;
    // The list put an icon into its template, so every clone carries its own as the holder's first child.
    const Ref<SceneObject> icon = m_EquipmnetParent->Children().AtOr(0);
    mEquip = icon ? icon->GetComponent<UI_Equip>() : nullptr;
    if (!mEquip) return;
    mEquip->Init();
    mEquip->AddWidgetsDepth(20, 50);
    mEquip->ClickEnable(false, {});
}

// The icon stays, so an entry that returns through Init keeps it. The zeroed ids stop a removed
// entry from matching its old item in GetGuideEquipment.
void UIPopupCardDetailEquipmentListContent::UnInit() {
    EquipmentIDN = 0;
    ExpandIDN = 0;
}

void UIPopupCardDetailEquipmentListContent::Setup(int equipment_idn, int expand_idn, const std::string& icon_id,
                                                  int grade, int jewel_slot, int count, bool is_equiped,
                                                  int offer_enchant) {
    // Stored first: UpdateOptionState reads ExpandIDN to pick the upgrade, and OnClick sends both
    // ids to the popup.
    EquipmentIDN = equipment_idn;
    ExpandIDN = expand_idn;
    if (mEquip) {
        mEquip->Setup(equipment_idn, icon_id, grade, jewel_slot, count);
        if (expand_idn < 0) {
            mEquip->SetupExpand(expand_idn);
        } else if (offer_enchant > 0) {
            mEquip->UpdateUpgrade(offer_enchant, 0);
        }
    }
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
    if (!info) return;
    m_EquipmentName->SetText(UIColor::GetColorizeEquipString(info->NameKey, grade, UpgradeOf(expand_idn), true));
    UpdateOptionState(*info, offer_enchant);
    SetShowEquipedTag(is_equiped);
}

void UIPopupCardDetailEquipmentListContent::FilterOn(bool is_disable, bool is_red_alert) {
    if (!is_disable && !is_red_alert) {
        // The colours below bring their own alpha, which makes an overlay hidden here visible
        // again when the entry is refilled.
        m_Block->SetAlpha(0);
        return;
    }
    // The overlay lets the entry show through; a wrong kind shows black even when the card is also too low for it.
    if (is_red_alert) m_Block->SetColor(Color(75 / 255.0f, 0, 0, kBlockAlpha));
    if (is_disable) m_Block->SetColor(Color(0, 0, 0, kBlockAlpha));
}

void UIPopupCardDetailEquipmentListContent::UpdateOptionState(const EquipmentInfo& info, int offer_enchant) {
    // Blanked before the early returns, since the entry may still show the comparison of the pair
    // it held before.
    m_OptionVariation->SetText("");
    m_OptionStatIcon->Sprite()->SetAlpha(0);
    const Shared<CS_CardData> card = mPopupCardDetail ? mPopupCardDetail->CurrentCardData() : nullptr;
    if (!card) return;
    const int upgrade = ExpandIDN < 0 ? UpgradeOf(ExpandIDN) : offer_enchant;
    if (const Shared<EquipmentAbilityInfo> first = info.AbilityList.AtOr(0)) {
        SetAbilityText(*first, upgrade, m_FirstAbilityName, m_FirstAbilityValue);
    } else {
        m_FirstAbilityName->SetText("");
        m_FirstAbilityValue->SetText("");
    }
    if (const Shared<EquipmentAbilityInfo> second = info.AbilityList.AtOr(1)) {
        SetAbilityText(*second, upgrade, m_SecondAbilityName, m_SecondAbilityValue);
    } else {
        m_SecondAbilityName->SetText("");
        m_SecondAbilityValue->SetText("");
    }

    const int candidate = FirstAbilityValue(info, upgrade);
    // An empty socket leaves 0, so the candidate's full value counts as a gain. Further abilities
    // take no part in the comparison.
    int worn = 0;
    if (const Shared<CS_EquipmentExpandData> wearing = card->GetEquipmentExpandData(info.SocketType)) {
        if (const Shared<EquipmentInfo> worn_info =
                EquipmentInfoManager::Instance().GetInfoByIntKey(wearing->equipment_idn)) {
            worn = FirstAbilityValue(*worn_info, wearing->upgrade_data ? wearing->upgrade_data->upgrade_value : 0);
        }
    }
    // A candidate of 120 against a worn 150 gives -30, shown as 30 in red with icon 0. The sign is
    // carried by colour and icon alone, and equal values leave both blank.
    const int difference = candidate - worn;
    if (difference == 0) return;
    const std::string amount = ToText(std::abs(difference), "N0");
    m_OptionVariation->SetText(difference > 0 ? Format("[26FF67]{0}[-]", amount) : Format("[FF2728]{0}[-]", amount));
    m_OptionStatIcon->Sprite()->SetAlpha(1);
    m_OptionStatIcon->SetActiveIndex(difference > 0 ? 1 : 0);
}

void UIPopupCardDetailEquipmentListContent::SetAbilityText(const EquipmentAbilityInfo& ability, int upgrade,
                                                           const Ref<UILabel>& name, const Ref<UILabel>& value) {
    // The text key is made from the enum name, so a new function needs a text under that key.
    name->SetText(GlobalData::GetLocalizeText(Format("Battle_Text_Func_{0}", EnumName(ability.Function))));
    const float amount = ability.GetValue(upgrade);
    value->SetText(ability.ValueType == eFUNCTION_VALUE_TYPE::Value ? ToText(amount, "N0")
                                                                    : Format("+{0}%", ToText(amount)));
}

void UIPopupCardDetailEquipmentListContent::SetShowEquipedTag(bool show) {
    m_EquipedTag->SetAlpha(show ? 1 : 0);
}

void UIPopupCardDetailEquipmentListContent::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (mPopupCardDetail) mPopupCardDetail->OnEquipmentEquipClicked(EquipmentIDN, ExpandIDN);
}

// The list

UIPopupCardDetailEquipmentList::UIPopupCardDetailEquipmentList() {
    // The keys do double duty: OnChangeOrderByCombo casts them to eEquipmentOrderBy, and Sorted
    // compares that number with an item's SocketType. Keys, sort kinds and socket types must keep
    // matching numbers.
    mOrderByList = {{0, "POPUP_CardDetail_OrderByAll"},
                    {1, "POPUP_CardDetail_OrderByWeapon"},
                    {2, "POPUP_CardDetail_OrderByArmor"},
                    {3, "POPUP_CardDetail_OrderByAccessory"}};
}

void UIPopupCardDetailEquipmentList::Init(Ref<CardDetailPopupActions> popup) {
    mPopupCardDetail = std::move(popup);
    if (Object().IsBuilt()) SetUpView();
}

// The view waits for its first show; until then the list only keeps its entries, which every show hands to it again.
void UIPopupCardDetailEquipmentList::PrepareView() {
    if (Object().IsBuilt()) return;
    BuildPopupContent(Object());
    SetUpView();
}

void UIPopupCardDetailEquipmentList::SetUpView() {
    // The icon has to be in the template before the scroll view makes entries from it, as they
    // look for it in their Init. The check keeps a second set-up from adding another icon.
    if (!mEquipment) mEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(m_Template->m_EquipmnetParent);
    const UIComboBox::Entries entries = UIComboBox::Entries::Listed(mOrderByList);
    m_ComboBox->SetSounds(eSoundPreload::UI_Button_A);
    m_ComboBox->Init(0, entries, Bind(this, &UIPopupCardDetailEquipmentList::OnChangeOrderByCombo));
    m_EquipmentScrollView->Init(0, Bind(this, &UIPopupCardDetailEquipmentList::OnItemsMade),
                                Bind(this, &UIPopupCardDetailEquipmentList::OnItemsRemoved),
                                Bind(this, &UIPopupCardDetailEquipmentList::OnItemsChanged));
    UpdateOrderIcon();
    m_CurrentWidget->SetAlpha(0);
}

void UIPopupCardDetailEquipmentList::UnInit() {
    // The scroll view and combo box belong to the content that may still be waiting, so they are
    // touched only once it is built. Clearing mEquipment lets a later SetUpView take a fresh icon.
    const bool built = Object().IsBuilt();
    if (built) m_EquipmentScrollView->ItemDestroy();
    mEquipment.Reset();
    if (built) m_ComboBox->UnInit();
    mPopupCardDetail = nullptr;
}

void UIPopupCardDetailEquipmentList::SetCurrentSortType(eEquipmentOrderBy order) {
    mCurrentSortType = order;
    OnForceSort(order, true);
}

// The combo box needs built content, hence PrepareView first. With the callback on, the change
// comes back through OnChangeOrderByCombo, which sorts and refreshes.
void UIPopupCardDetailEquipmentList::OnForceSort(eEquipmentOrderBy order, bool run_callback) {
    PrepareView();
    m_ComboBox->OnForceChange(static_cast<int>(order), run_callback);
}

void UIPopupCardDetailEquipmentList::OnChangeOrderByCombo(int key_idx, bool is_force) {
    mCurrentSortType = static_cast<eEquipmentOrderBy>(key_idx);
    m_EquipmentScrollView->ResetPosition();
    // The force flag doubles as the order to fetch the pairs anew; without it those at hand are
    // just reordered.
    Refresh(is_force);
}

void UIPopupCardDetailEquipmentList::OnDescendingClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mIsDescending = !mIsDescending;
    m_EquipmentScrollView->ResetPosition();
    UpdateOrderIcon();
    Refresh(false);
}

void UIPopupCardDetailEquipmentList::UpdateOrderIcon() {
    m_EquipmentListOrderByIcon->SetActiveIndex(mIsDescending ? 0 : 1);
}

// Reordering without a fetch is possible because mEquipPairList keeps the items of the kinds that
// are not chosen; Sorted moves them back instead of dropping them.
void UIPopupCardDetailEquipmentList::Refresh(bool is_create_pair_data) {
    if (is_create_pair_data) {
        const List<eEQUIP_SOCKET_TYPE> kinds = {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor,
                                                eEQUIP_SOCKET_TYPE::Accessary};
        const bool lab = mPopupCardDetail && mPopupCardDetail->DetailBattleMode() == eBattleMode::ArenaLab;
        if (lab) {
            const SharedRecords<EquipmentPairDataInfo> offered =
                PlayerArenaData::Instance().GetArenaLabOfferEquipmentPairDataList(kinds);
            mEquipPairList = offered ? *offered : Pairs{};
        } else {
            mEquipPairList = PlayerEquipData::Instance().CreatePairData(kinds);
        }
    }
    const Shared<CS_CardData> card = mPopupCardDetail ? mPopupCardDetail->CurrentCardData() : nullptr;
    // Without a card the level is 0, so items that need level 1 or more rank as too high.
    mEquipPairList = Sorted(mEquipPairList, mCurrentSortType, mIsDescending, card ? card->level : 0);
    // The tutorial may bring its item to the top here, before the list learns its count.
    Tutorial::Current().CustomEvent("UIPopupCardDetailEquipmentList_Refreash", this);
    if (m_EquipmentScrollView) m_EquipmentScrollView->Refresh(mEquipPairList.Count());
}

// Builds an integer key array per pair; arrays compare from the front, so a later key counts just
// where the earlier ones are equal. The input list is left as it is.
UIPopupCardDetailEquipmentList::Pairs UIPopupCardDetailEquipmentList::Sorted(const Pairs& pairs, eEquipmentOrderBy kind,
                                                                             bool descending, int card_level) {
    Pairs sorted;
    for (const Shared<EquipmentPairDataInfo>& pair : pairs) {
        // Dropping incomplete pairs here lets the keys and OnItemsChanged use m_Info and m_Item
        // unchecked.
        if (pair && pair->m_Info && pair->m_Item) sorted.Add(pair);
    }
    const auto too_high = [card_level](const EquipmentPairDataInfo& pair) { return card_level < pair.m_Info->Level; };
    const auto socket = [](const EquipmentPairDataInfo& pair) { return static_cast<int>(pair.m_Info->SocketType); };
    // Each key as a number that sorts low first.
    const auto keys = [&](const EquipmentPairDataInfo& pair) {
        // Negated for descending: grades 5 and 3 become -5 and -3, and 5 comes first.
        const int grade = descending ? -pair.m_Info->Grade : pair.m_Info->Grade;
        // Descending puts pieces with a negative id first among equals, ascending those with id 0.
        const int owned_apart = descending ? (pair.m_ExpandIDN < 0 ? 0 : 1) : (pair.m_ExpandIDN == 0 ? 0 : 1);
        const int idn = -pair.m_Item->idn;
        if (kind == eEquipmentOrderBy::All) {
            // Under All, items above the card's level sink to the end in both directions.
            return std::array<int, 5>{too_high(pair) ? 1 : 0, grade, socket(pair), owned_apart, idn};
        }
        const int matches = socket(pair) == static_cast<int>(kind) ? 0 : 1;
        // With a kind chosen, the level key turns with the direction. For a card of level 10
        // sorted by weapon, descending gives a weapon of level 8 {0, 0, ...}, one of level 12 {0,
        // 1, ...}, then armor of level 8 {1, 0, ...}; ascending puts the level 12 weapon ahead of
        // the level 8 one.
        const int high = descending ? (too_high(pair) ? 1 : 0) : (too_high(pair) ? 0 : 1);
        return std::array<int, 5>{matches, high, grade, owned_apart, idn};
    };
    sorted.Sort([&](const Shared<EquipmentPairDataInfo>& a, const Shared<EquipmentPairDataInfo>& b) {
        return keys(*a) < keys(*b);
    });
    return sorted;
}

Ref<SceneObject> UIPopupCardDetailEquipmentList::GetGuideEquipment(int equipment_idn) const {
    if (!m_EquipmentScrollView) return nullptr;
    // An entry is found while the scroll view holds it and after OnItemsChanged has given it its
    // id; otherwise the caller gets null.
    for (const Shared<DP2ListItemBase>& item : m_EquipmentScrollView->GetList()) {
        const Ref<UIPopupCardDetailEquipmentListContent> content =
            item->ItemComponent<UIPopupCardDetailEquipmentListContent>();
        if (content && content->EquipmentIDN == equipment_idn) return item->Target;
    }
    return nullptr;
}

void UIPopupCardDetailEquipmentList::OnItemsMade(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        if (const auto content = item->ItemComponent<UIPopupCardDetailEquipmentListContent>())
            content->Init(mPopupCardDetail);
    }
}

void UIPopupCardDetailEquipmentList::OnItemsRemoved(const UIDraggablePanel2::Items& items) {
    EachRow<UIPopupCardDetailEquipmentListContent>(items,
                                                   [](UIPopupCardDetailEquipmentListContent& row) { row.UnInit(); });
}

void UIPopupCardDetailEquipmentList::OnItemsChanged(const UIDraggablePanel2::Items& items) {
    const Shared<CS_CardData> card = mPopupCardDetail ? mPopupCardDetail->CurrentCardData() : nullptr;
    for (const Shared<DP2ListItemBase>& item : items) {
        if (!item->NeedRefresh) continue;
        const Ref<UIPopupCardDetailEquipmentListContent> content =
            item->ItemComponent<UIPopupCardDetailEquipmentListContent>();
        if (!content) break;
        const Shared<EquipmentPairDataInfo> pair = mEquipPairList.AtOr(item->Index());
        // NeedRefresh stays set when the index has no pair, so the entry can still be filled once
        // one is there.
        if (!pair) continue;
        item->NeedRefresh = false;
        const EquipmentInfo& info = *pair->m_Info;
        content->Setup(pair->m_Item->idn, pair->m_ExpandIDN, info.IconID, info.Grade, info.JewelSlot,
                       pair->m_Item->count, false, pair->m_OfferEnchant);
        // Items of another kind stay in the list behind the chosen one and are shaded; under All
        // no kind is wrong.
        const bool is_disable = mCurrentSortType != eEquipmentOrderBy::All &&
                                static_cast<int>(info.SocketType) != static_cast<int>(mCurrentSortType);
        const bool is_red_alert = !card || card->level < info.Level;
        content->FilterOn(is_disable, is_red_alert);
    }
}

}  // namespace zqd
