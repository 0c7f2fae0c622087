/*
 * Runs the equipment tab of the inventory: a sorted, scrolling list of owned pieces beside menus
 * for making new ones. RefreshRight is the centre of the list side: it takes the shared pairs from
 * the player state, narrows them while a bulk panel is open, has PutInOrder sort them or reuse an
 * earlier order, and then tells the scroll view the new count. The scroll view calls back into
 * OnItemChanged to fill rows, and a tapped row reports its two numbers to OnEquipmentClicked,
 * which sends them to the sell panel, the dissolve panel or the management popup. The chosen order
 * and the sorted lists are held in statics, so they outlive the page.
 */
#include "screens/inventory/ui_page_inventory_equipment.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/held_parts.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/material_links.h"

#include "base/key_order.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "player/player_equip_data.h"
#include "screens/dungeons/popup_drop_guide.h"
#include "screens/inventory/ui_management_package_sell.h"
#include "screens/inventory/ui_page_inventory_equipment_dissolve.h"
#include "system/localize_text.h"
#include "tables/row_index.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/equipment.h"
#include "ui/services/tutorial.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

// The covers are optional because TakeCovers may find them later, inside a holder that is not
// built at the start.
ZQD_DESCRIBE(UIInventoryEquipmentListContent) {
    ZQD_FIELDS(m_EquipParent);
    ZQD_OPTIONAL_FIELDS(m_Covers, m_Block, m_CheckBox, m_Selected);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIInventoryEquipmentMenuDefaultProductButton) {
    ZQD_FIELDS(m_SocketType, m_ProductIcon, m_Wing, m_ProductName);
    ZQD_HANDLERS(OnClickedThisButton);
}

ZQD_DESCRIBE(UIInventoryEquipmentMenuDefault) {
    ZQD_FIELDS(m_GeneralOnlyRoot, m_MultiRoot, m_GenealOnlyEquipmentButton, m_GeneralOnlyEquipmentText,
               m_GeneralEquipmentButton, m_GeneralEquipmentText, m_SetEquipmentButton, m_SetEquipmentText,
               m_ProductButtonsGrid);
    ZQD_HANDLERS(OnGeneralEquipmentClicked, OnSetEquipmentClicked);
}

ZQD_DESCRIBE(UIInventoryEquipmentMenuLink) {
    ZQD_FIELDS(m_ParentWidget);
    ZQD_OPTIONAL_FIELDS(m_Material_1_Widgets, m_Material_2_Widgets, m_Material_3_Widgets, m_Material_1_2_Widgets,
                        m_Material_1_3_Widgets, m_Material_2_3_Widgets, m_Material_1_2_3_Widgets);
}

ZQD_DESCRIBE(UIInventoryEquipmentMenuLinkManager) {
    ZQD_FIELDS(m_BackGroundLines, m_Links, m_Effects);
}

ZQD_DESCRIBE(UIPageInventoryEquipment) {
    ZQD_FIELDS(m_Root, m_EquipmentMenu, m_EquipmentScrollView, m_EquipmentTemplate, m_EquipmentListOrderByIcon,
               m_PackageSell, m_PackageDissolve, m_PackageSellButtonCover, m_PackageDissolveButtonCover,
               m_EquipmentComboBoxPanel, m_EquipmentComboBox);
    ZQD_OPTIONAL_FIELDS(m_LinkManager);
    ZQD_HANDLERS(OnPackageSellClicked, OnPackageEquipmentDissolveClicked, OnNotExistEquipmentSellClicked,
                 OnNotExistEquipmentDissoveClicked, OnEquipmentListOrderClicked);
}

namespace {

using Socket = eEQUIP_SOCKET_TYPE;
using Contents = eINVENTORY_CONTENTS;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// An entry without a table row cannot be dissolved; CanBulkSell refuses it in the same way, so
// both can be asked about any entry.
bool CanDissolve(const EquipmentPairDataInfo& entry) {
    return entry.m_Info && entry.m_Info->IsEnableDissolve();
}

// Bulk sale offers only what may be sold and cannot be dissolved.
bool CanBulkSell(const EquipmentPairDataInfo& entry) {
    return entry.m_Info && entry.m_Info->IsEnableSell() && !entry.m_Info->IsEnableDissolve();
}

// Whether the row of any entry passes, where a pass depends on the row alone. Once sorted, the entries of a kind stand
// together and share their row, which is judged once for them all.
bool AnyRow(const List<Shared<EquipmentPairDataInfo>>& entries, bool (*passes)(const EquipmentPairDataInfo&)) {
    const EquipmentInfo* judged = nullptr;
    for (const auto& entry : entries) {
        const EquipmentInfo* const row = entry->m_Info.Get();
        // The row is remembered only after it has failed, so skipping it repeats a known no. A
        // null row is never skipped. An unsorted list gives the same answer, only with more calls:
        // 3,000 neighbouring pieces of one kind cost one.
        if (row && row == judged) continue;
        if (passes(*entry)) return true;
        judged = row;
    }
    return false;
}

// The lists last put in order, with the list and the order that each was made from: an inventory opened again over
// the player state's same pairs, which it keeps while the items stay as they are, orders none of its thousands anew.
// The list made from is watched, not held: once the player state lets it go, its order goes at the next ordering.
struct OrderedPairs {
    std::weak_ptr<List<Shared<EquipmentPairDataInfo>>> listed;
    // These three settings, together with the identity of the source list, decide whether a record
    // can be used again. A new setting that changes the sort has to be added here and to the
    // comparison in PutInOrder.
    Contents content;
    UIPageInventoryEquipment::eEQUIPMENT_ORDER_BY order;
    bool descending;
    // A page may show this very list, so it must not be changed in place; EquipmentPairDataList
    // copies it first.
    SharedRecords<EquipmentPairDataInfo> ordered;
    // Kept with the order so that a reused record answers both questions without another walk
    // through the entries.
    bool sellable;
    bool dissolvable;
};
// When this many are held, PutInOrder drops the one added first, even if it was used recently: a
// fifth order pushes out the first.
constexpr int kOrderedLists = 4;

List<OrderedPairs>& OrderedLists() {
    // Created at the first call and kept until the program ends, which lets a page opened later
    // find the orders made by an earlier one.
    static List<OrderedPairs> lists;
    return lists;
}

// A missing row or item reads as 0 in this helper and the two below, so sorting needs no null
// checks of its own.
int GradeOf(const Shared<EquipmentPairDataInfo>& entry) {
    return entry->m_Info ? entry->m_Info->Grade : 0;
}

int SocketOf(const Shared<EquipmentPairDataInfo>& entry) {
    return entry->m_Info ? static_cast<int>(entry->m_Info->SocketType) : 0;
}

int IdnOf(const Shared<EquipmentPairDataInfo>& entry) {
    return entry->m_Item ? entry->m_Item->idn : 0;
}

}  // namespace

// A row

void UIInventoryEquipmentListContent::Init(delegateEquipmentClickedCallback clicked) {
    mEquipmentClickedCallback = std::move(clicked);
    // The widget is looked up once and kept when the row is initialised again, while the callback
    // is replaced each time. Its own click is turned off because OnClick reports the tap with the
    // row's numbers.
    if (!mEquip && m_EquipParent->ChildCount() > 0) {
        mEquip = m_EquipParent->Child(0).GetComponent<UI_Equip>();
        if (mEquip) {
            mEquip->Init();
            mEquip->ClickEnable(false, {});
        }
    }
}

// Only the numbers are cleared; the widget stays for the next use. A tap that came through with 0
// and 0 would open no popup, as OpenPopupEquipmentManagement requires a number of at least 1.
void UIInventoryEquipmentListContent::UnInit() {
    mEquipmentIDN = 0;
    mExpandIDN = 0;
}

void UIInventoryEquipmentListContent::Setup(const Shared<EquipmentInfo>& info, int expand_idn, int count,
                                            bool selection_mode) {
    mEquipmentIDN = info ? info->IDN : 0;
    mExpandIDN = expand_idn;
    if (mEquip && info) {
        mEquip->Setup(info, count);
        // Only a separate piece has a number below 0; a stack keeps what Setup gave it.
        if (expand_idn < 0) mEquip->SetupExpand(expand_idn);
    }
    // The covers are built here only when the box has to be seen. If they do not exist yet, there
    // is no box to hide.
    if (TakeCovers(selection_mode)) m_CheckBox->SetAlpha(selection_mode ? 1 : 0);
}

// A holder whose content waits for its first show (`content="@..."`) takes it when a cover is first wanted: the covers
// are found in it by name, as a template's content cannot reach this component. Until then every cover is hidden.
bool UIInventoryEquipmentListContent::TakeCovers(bool make) {
    // m_Block stands for all three covers: once it is set the search is not repeated, and callers
    // may use the other two as well. It is therefore assigned last.
    if (m_Block) return true;
    const SceneObject* holder = BuiltHolder(m_Covers, make);
    if (!holder) return false;
    m_CheckBox = NamedPart<UIRect>(*holder, "m_CheckBox");
    m_Selected = NamedPart<UIRect>(*holder, "m_Selected");
    m_Block = NamedPart<UISprite>(*holder, "m_Block");
    return m_Block != nullptr;
}

// Called with all flags false, this clears covers already made, which matters because a row is
// filled again for other entries. It builds nothing in that case, since unbuilt covers are not
// visible.
void UIInventoryEquipmentListContent::FilterOn(bool dimmed, bool red_alert, bool selected) {
    if (!TakeCovers(dimmed || red_alert || selected)) return;
    if (dimmed || red_alert) {
        // The black is set after the red, so a row that is both dimmed and alerted ends up black.
        // Both use the same 0.62 opacity.
        if (red_alert) m_Block->SetColor(Color(75 / 255.0f, 0, 0, 1));
        if (dimmed) m_Block->SetColor(Color(0, 0, 0, 1));
        m_Block->SetAlpha(0.62f);
    } else {
        m_Block->SetAlpha(0);
    }
    m_Selected->SetAlpha(selected ? 1 : 0);
}

void UIInventoryEquipmentListContent::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    if (mEquipmentClickedCallback) mEquipmentClickedCallback(mEquipmentIDN, mExpandIDN);
}

// A product button

void UIInventoryEquipmentMenuDefaultProductButton::Init(const Ref<UIInventoryEquipmentMenuDefault>& menu) {
    mMenuDefault = menu;
    // Icon and title are derived from the enumerator's name: Weapon gives ico_weapon and
    // PAGE_Inventory_Product_Weapon. A socket type added to the scene needs a sprite and a text
    // under such names.
    m_ProductIcon->SetSpriteName("ico_" + ToLower(EnumName(m_SocketType)));
    SetShowWing(false);
    m_ProductName->SetText("PAGE_Inventory_Product_" + EnumName(m_SocketType));
}

void UIInventoryEquipmentMenuDefaultProductButton::SetShowWing(bool show) {
    m_Wing->SetAlpha(show ? 1 : 0);
}

void UIInventoryEquipmentMenuDefaultProductButton::OnClickedThisButton() {
    Sound(eSoundPreload::UI_Button_B);
    mMenuDefault->GotoProductList(m_SocketType);
}

// The first menu

void UIInventoryEquipmentMenuDefault::Init(const Ref<UIPageInventoryMenuManager>& manager) {
    UIPageInventoryMenu::Init(manager);
    SetMenuName(UIPageInventoryEquipment::MENU_DEFAULT);
    const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
    // Without a configuration both general and set equipment are offered. The flag leaves general
    // equipment alone, under a root with its own button and label.
    mIsGeneralOnly = config && config->HasFlag(eEquipmentConfigHasFlag::EquipSetProductDisable);
    m_GeneralOnlyRoot->SetAlpha(mIsGeneralOnly ? 1 : 0);
    m_MultiRoot->SetAlpha(mIsGeneralOnly ? 0 : 1);
    // Emptied first so that a second Init does not hold every button twice. Children without the
    // button component are passed over.
    m_ProductButtons.Clear();
    for (const Ref<SceneObject>& child : m_ProductButtonsGrid->Object().Children()) {
        if (const auto button = child->GetComponent<UIInventoryEquipmentMenuDefaultProductButton>()) {
            button->Init(this);
            m_ProductButtons.Add(button);
        }
    }
    // Comes last, because it reads both mIsGeneralOnly and the buttons gathered above.
    Refresh(true);
}

// Brings the menu in line with mCurrentEquipmentType. With product_buttons false, the choice of
// visible buttons is left alone and the table is not searched; the tab colours and the wings are
// updated either way.
void UIInventoryEquipmentMenuDefault::Refresh(bool product_buttons) {
    UIPageInventoryMenu::Refresh();
    const auto beige = UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong);
    const auto white = UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::White);
    const bool set = mCurrentEquipmentType == eEquipmentType::Set;
    if (set) {
        m_GeneralEquipmentButton->SetActiveIndex(0);
        m_SetEquipmentButton->SetActiveIndex(1);
        m_GeneralEquipmentText->SetColor(beige);
        m_SetEquipmentText->SetColor(white);
        if (product_buttons) {
            const int max_grade = PlayerEquipData::GetProductMaxGrade();
            for (const auto& button : m_ProductButtons) {
                // One suitable row is enough to keep a button: part of a set, within the grade
                // limit, for that socket, and with a production cost above 0. With a limit of 5, a
                // socket whose set rows are all of grade 6 loses its button.
                const bool any =
                    EquipmentInfoManager::Instance().Values().Exists([&](const Shared<EquipmentInfo>& row) {
                        return row->HasEquipmentSet(true) && row->Grade <= max_grade &&
                               row->SocketType == button->m_SocketType && row->ProductionCost > 0;
                    });
                button->Object().SetActive(any);
            }
            // Follows the switching above, so that the grid is laid out for the buttons now
            // active.
            m_ProductButtonsGrid->Reposition();
        }
    } else {
        // The single button belongs to the root shown in this mode; the pair in the other branch
        // sits under the hidden one.
        if (mIsGeneralOnly) {
            m_GenealOnlyEquipmentButton->SetActiveIndex(1);
            m_GeneralOnlyEquipmentText->SetColor(white);
        } else {
            m_GeneralEquipmentButton->SetActiveIndex(1);
            m_SetEquipmentButton->SetActiveIndex(0);
            m_GeneralEquipmentText->SetColor(white);
            m_SetEquipmentText->SetColor(beige);
        }
        if (product_buttons) {
            // General equipment shows every button without asking the table, which also brings
            // back those that set mode had hidden.
            for (const auto& button : m_ProductButtons) button->Object().SetActive(true);
            m_ProductButtonsGrid->Reposition();
        }
    }
    // Runs after the buttons were switched, so one that has just come back gets the right wing. A
    // hidden one is skipped and catches up in the Refresh that shows it.
    for (const auto& button : m_ProductButtons) {
        if (button->Object().ActiveSelf()) button->SetShowWing(set);
    }
}

void UIInventoryEquipmentMenuDefault::OnGeneralEquipmentClicked() {
    Sound(eSoundPreload::UI_Button_B);
    // Stored before Refresh, which reads it to choose the tab, the buttons and the wings.
    mCurrentEquipmentType = eEquipmentType::General;
    Refresh(true);
}

void UIInventoryEquipmentMenuDefault::OnSetEquipmentClicked() {
    Sound(eSoundPreload::UI_Button_B);
    mCurrentEquipmentType = eEquipmentType::Set;
    Refresh(true);
}

void UIInventoryEquipmentMenuDefault::GotoProductList(Socket socket_type) {
    // The socket travels as the menu's argument, while the kind of equipment is expressed by which
    // of the two menus is opened.
    mMenuManager->TabChange(mCurrentEquipmentType == eEquipmentType::General
                                ? UIPageInventoryEquipment::MENU_PRODUCT_LIST
                                : UIPageInventoryEquipment::MENU_SET_PRODUCT_LIST,
                            {socket_type});
}

// The material links

void UIInventoryEquipmentMenuLink::SetShow(bool show) {
    m_ParentWidget->SetAlpha(show ? 1 : 0);
}

void UIInventoryEquipmentMenuLink::Setup(bool first, bool second, bool third) {
    // The lists are matched by position: materials 1, 2 and 3 alone, then the pairs 1-2, 1-3 and
    // 2-3, then all three. Changing this order would light the wrong widgets.
    LightMaterialLinks<UIRect>(
        {&m_Material_1_Widgets, &m_Material_2_Widgets, &m_Material_3_Widgets, &m_Material_1_2_Widgets,
         &m_Material_1_3_Widgets, &m_Material_2_3_Widgets, &m_Material_1_2_3_Widgets},
        first, second, third);
}

void UIInventoryEquipmentMenuLinkManager::Init() {
    HideMaterialLinkLayouts(mEffectAlphaAnim, m_BackGroundLines, m_Links, m_Effects);
}

// A recipe of more lines than the links have shows the links of the first three.
void UIInventoryEquipmentMenuLinkManager::Setup(const Shared<EquipmentInfo>& info) {
    // The inventory's lines wait for the first recipe shown.
    Object().EnsureBuilt();
    // Returns before Init, so a call without a recipe changes no layout. It also guarantees at
    // least one line, which keeps the index lines - 1 below from going negative.
    if (!info || info->ProductionList.IsEmpty()) return;
    // Hides the layout of the previous recipe first, since the new one may have a different number
    // of lines.
    Init();
    const int lines = std::min(info->ProductionList.Count(), 3);
    PlayerEquipData& equipment = PlayerEquipData::Instance();
    std::array<bool, 3> satisfied = {false, false, false};
    for (int i = 0; i < lines; ++i) {
        const EquipmentProductionInfo& line = info->ProductionList[i];
        // Having exactly the required number is enough: for 10 needed, 10 owned passes and 9 does
        // not. Places beyond the recipe's last line stay false.
        satisfied[i] = equipment.GetPossessionCount(line.ReqMaterialIDN) >= line.ReqMaterialCount;
    }
    // Layouts are counted from 0, so a recipe of two lines uses layout 1.
    ShowMaterialLinkLayout(lines - 1, equipment.IsEnablecompositeness(info->IDN), satisfied, mEffectAlphaAnim,
                           m_BackGroundLines, m_Links, m_Effects);
}

// The tab

UIPageInventoryEquipment::CInventoryEquipmentMemeory& UIPageInventoryEquipment::InventoryEquipmentMemory() {
    // One copy serves all instances of the tab. UnInit writes the order into it and Init reads it
    // back, so the choice survives the page for as long as the program runs.
    static CInventoryEquipmentMemeory memory;
    return memory;
}

void UIPageInventoryEquipment::Init(const Ref<PAGE_Inventory>& page) {
    UIPageInventoryTabBody::Init(page);
    // The widget is placed in the template before the scroll view is initialised, because a row's
    // Init expects to find it as the first child of m_EquipParent.
    mEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(m_EquipmentTemplate->m_EquipParent);
    mEquipment->ClickEnable(false, {});
    m_EquipmentScrollView->Init(0, Bind(this, &UIPageInventoryEquipment::OnItemInit),
                                Bind(this, &UIPageInventoryEquipment::OnItemRemove),
                                Bind(this, &UIPageInventoryEquipment::OnItemChanged));
    const CInventoryEquipmentMemeory& memory = InventoryEquipmentMemory();
    mCurrentOrderByType = memory.LastOrderByType;
    mIsEquipmentDescending = memory.IsEquipmentDescending;
}

// The order is remembered even if the tab was never begun. The menu and the combo box are released
// only after Begin, which is where they are initialised.
void UIPageInventoryEquipment::UnInit() {
    mEquipment.Reset();
    m_EquipmentScrollView->ItemDestroy();
    CInventoryEquipmentMemeory& memory = InventoryEquipmentMemory();
    memory.LastOrderByType = mCurrentOrderByType;
    memory.IsEquipmentDescending = mIsEquipmentDescending;
    if (!mIsBeginRun) return;
    m_EquipmentMenu->UnInit();
    m_EquipmentComboBox->UnInit();
}

void UIPageInventoryEquipment::Begin() {
    UIPageInventoryTabBody::Begin();
    m_EquipmentMenu->Init(Bind(this, &UIPageInventoryEquipment::OnMenuChanged));
    // The keys stand in this order: 3, 2, 1, 0.
    UIComboBox::Entries entries;
    // Keys and titles are paired by position. OnChangeOrderByCombo casts the key straight to
    // eEQUIPMENT_ORDER_BY, and sorting and dimming compare that value with the socket type, so
    // these numbers and both enums must agree.
    entries.keys = List<int>{3, 2, 1, 0};
    entries.titles = {"PAGE_Inventory_OrderByAccessary", "PAGE_Inventory_OrderByArmor", "PAGE_Inventory_OrderByWeapon",
                      "PAGE_Inventory_OrderByAll"};
    entries.dynamic = true;
    m_EquipmentComboBox->SetSounds(eSoundPreload::UI_Button_A);
    // The start value comes from the same memory that Init read, so the box and the list begin
    // with the same order.
    m_EquipmentComboBox->Init(static_cast<int>(InventoryEquipmentMemory().LastOrderByType), entries,
                              Bind(this, &UIPageInventoryEquipment::OnChangeOrderByCombo));
    m_PackageSell->Init(UIManagementPackageSell::eSellType::Equipment);
    m_PackageDissolve->Init(this);
}

void UIPageInventoryEquipment::Show() {
    UIPageInventoryTabBody::Show();
    m_Root->SetAlpha(1);
    // Hidden with SetShow rather than Close, so the sell panel's callback does not refresh the
    // list here; it is filled once, at the end.
    m_PackageSell->SetShow(false);
    m_PackageDissolve->SetShow(false, false);
    m_EquipmentListOrderByIcon->SetActiveIndex(mIsEquipmentDescending ? 1 : 0);
    m_EquipmentScrollView->ResetPosition();
    const Ref<UIPageInventoryTabButton> tab = mPAGE_Inventory ? mPAGE_Inventory->SelectedTabButton() : nullptr;
    // Must be known before RefreshRight, which picks the sockets by it. Without a selected tab it
    // becomes None, and the list is empty.
    mCurrentInventoryContent = tab ? tab->m_TabContents : Contents::None;
    // The choice of socket affects sorting and dimming for equipment only, so jewels and resources
    // do without the box.
    m_EquipmentComboBoxPanel->SetAlpha(mCurrentInventoryContent == Contents::Equipment ? 1 : 0);
    RefreshRight(true);
}

void UIPageInventoryEquipment::Hide() {
    UIPageInventoryTabBody::Hide();
    m_Root->SetAlpha(0);
}

void UIPageInventoryEquipment::Refresh() {
    m_EquipmentMenu->Refresh();
    RefreshRight(true);
}

bool UIPageInventoryEquipment::HandleBackKeyProcess() {
    // Before Begin the menu is not initialised, so it is not asked, and the key counts as not
    // handled.
    return mIsBeginRun && m_EquipmentMenu->OnBackButtonProcess();
}

void UIPageInventoryEquipment::OnMenuChanged(Ref<UIPageInventoryMenu> menu) {
    Tutorial::Current().CustomEvent("EquipmentMenu_Tabchange", menu);
}

// Sorts in place by giving each kind one key, ordering the keys, and then moving the entries to
// their places. Other contents than the three named leave the list untouched.
void UIPageInventoryEquipment::SortEntries(List<Shared<EquipmentPairDataInfo>>& entries, Contents content,
                                           eEQUIPMENT_ORDER_BY order, bool descending) {
    using Entry = Shared<EquipmentPairDataInfo>;
    if (content != Contents::Jewel && content != Contents::Resource && content != Contents::Equipment) return;
    // Each entry's place in the order as one key, taken once: the grade first, higher ones first when descending,
    // then for jewels and resources the higher number; for equipment the chosen socket before the others and the
    // grade, then with every socket the socket, the pieces of a stack after or, descending, before the others, and
    // the higher number. Equal keys keep their order.
    const auto key_of = [&](const Entry& entry) -> KeyOrder<5>::Key {
        // Smaller keys come first, so descending order negates the grade: 5 and 3 become -5 and
        // -3, which puts 5 in front. The item number is negated in both directions, so higher
        // numbers lead either way.
        const int grade = descending ? -GradeOf(entry) : GradeOf(entry);
        if (content != Contents::Equipment) return {0, grade, 0, 0, -IdnOf(entry)};
        const bool apart = entry->m_ExpandIDN < 0;
        // With Weapon chosen and descending order, a separate weapon of grade 5 numbered 101 gets
        // 0, -5, 0, 0, -101, and an armor stack of grade 6 numbered 200 gets 1, -6, 0, 1, -200.
        // The first field decides, so the weapon leads despite its lower grade.
        return {order != eEQUIPMENT_ORDER_BY::All && SocketOf(entry) != static_cast<int>(order) ? 1 : 0, grade,
                order == eEQUIPMENT_ORDER_BY::All ? SocketOf(entry) : 0, apart == descending ? 0 : 1, -IdnOf(entry)};
    };
    // The entries of one number, row and kind (a stack or a piece apart) share their key, and thousands of pieces are
    // mostly of a few hundred kinds: each kind's key is made once, and the kinds are put in order.
    struct Kind {
        // Used only for comparing addresses and never followed.
        const EquipmentInfo* info;
        // The keys of the kind's entries that are not apart and that are, once met.
        std::array<int, 2> keys{-1, -1};
    };
    VRL::RowIndex<int> kind_of_idn;
    std::vector<Kind> kinds;
    KeyOrder<5> keys;
    std::vector<uint32_t> key_of_entry;
    key_of_entry.reserve(static_cast<size_t>(entries.Count()));
    for (const Entry& entry : entries) {
        const int idn = IdnOf(entry);
        const EquipmentInfo* const info = entry->m_Info.Get();
        const size_t apart = entry->m_ExpandIDN < 0 ? 1 : 0;
        // A number met with another row, as after a table loaded anew, has a key of its own each time.
        int* known = nullptr;
        if (const int* kind = kind_of_idn.Find(idn)) {
            // The first row met with a number defines its kind. This also covers entries without
            // an item, which all have number 0: they share a key only when their row is the same
            // too.
            if (kinds[static_cast<size_t>(*kind)].info == info) known = &kinds[static_cast<size_t>(*kind)].keys[apart];
        } else {
            kind_of_idn.Add(idn, static_cast<int>(kinds.size()));
            // This points into the vector, whose elements may move when it grows, so it must not
            // be used beyond the current round of the loop.
            known = &kinds.emplace_back(Kind{info}).keys[apart];
        }
        // A slot of -1 means that no key has been made yet. For 3,000 separate pieces of 200
        // kinds, 200 keys are built and the other 2,800 entries take this short way.
        if (known && *known >= 0) {
            key_of_entry.push_back(static_cast<uint32_t>(*known));
            continue;
        }
        // The count before adding is the index the new key will have.
        const auto made = static_cast<uint32_t>(keys.Count());
        keys.Add(key_of(entry));
        if (known) *known = static_cast<int>(made);
        key_of_entry.push_back(made);
    }
    std::vector<Entry> sorted;
    sorted.reserve(static_cast<size_t>(entries.Count()));
    // Every place must come up exactly once, because its entry is moved out. Entries of kinds A,
    // B, A have key numbers 0, 1, 0; if B sorts first, the places are 1, 0, 2.
    for (const uint32_t place : keys.PlacesOfMembers(key_of_entry)) sorted.push_back(std::move(entries[place]));
    entries = List<Entry>(std::move(sorted));
}

List<Shared<EquipmentPairDataInfo>>& UIPageInventoryEquipment::EquipmentPairDataList() {
    // The list shown may also be held in OrderedLists. The first call here makes a copy for this
    // page and notes it, and later calls return that copy. Without this, a caller's change would
    // alter the order kept for the next page.
    if (!std::exchange(mOwnsList, true)) mEquipmentPairDataList = ShareList(List(*mEquipmentPairDataList));
    return *mEquipmentPairDataList;
}

// With new_data the pairs are taken from the player state again; without it, the pairs already
// listed are only put in order and drawn anew, which suffices after a change of order or
// selection.
void UIPageInventoryEquipment::RefreshRight(bool new_data) {
    if (new_data) {
        List<Socket> sockets;
        switch (mCurrentInventoryContent) {
            case Contents::Equipment: sockets = {Socket::Weapon, Socket::Armor, Socket::Accessary}; break;
            case Contents::Jewel: sockets = {Socket::Jewel}; break;
            case Contents::Resource: sockets = {Socket::Resource}; break;
            default: break;
        }
        // An unlisted content gets an empty list and not a null one, so the code below can use
        // mListedPairs without a check.
        mListedPairs = sockets.IsEmpty() ? ShareList<Shared<EquipmentPairDataInfo>>()
                                         : PlayerEquipData::Instance().SharedPairData(sockets);
        const auto only = [&](bool (*passes)(const EquipmentPairDataInfo&)) {
            // Filters a copy, because the list itself is shared with the player state.
            List<Shared<EquipmentPairDataInfo>> passing = *mListedPairs;
            passing.RemoveAll([&](const auto& entry) { return !passes(*entry); });
            mListedPairs = ShareList(std::move(passing));
        };
        if (m_PackageDissolve->IsShow()) {
            only(CanDissolve);
            // The dissolve panel is given the narrowed list, so its selection is matched against
            // what can still be dissolved.
            m_PackageDissolve->MatchSelection(*mListedPairs);
        } else if (m_PackageSell->IsShow()) {
            only(CanBulkSell);
        }
    }
    // What a bulk panel lets through is listed for as long as it stands, and is not kept in order.
    PutInOrder(!m_PackageDissolve->IsShow() && !m_PackageSell->IsShow());
    // Both covers depend on the list just put in order, so they are set after PutInOrder, whether
    // it sorted or reused a record.
    m_PackageSellButtonCover->SetAlpha(HasSellable() ? 0 : 1);
    m_PackageDissolveButtonCover->SetAlpha(HasDissolvable() ? 0 : 1);
    Tutorial::Current().CustomEvent("EquipmentListRefresh", Ref<UIPageInventoryEquipment>(this));
    // Comes last: the rows are filled from mEquipmentPairDataList, which must already be the new
    // list when its count is announced.
    m_EquipmentScrollView->Refresh(mEquipmentPairDataList->Count());
}

// Sorting the listed pairs gives what sorting the entries shown would: each entry's key is its own, and entries of
// equal keys, which stand in the order listed, are of the same kind, whatever the order chosen.
void UIPageInventoryEquipment::PutInOrder(bool kept) {
    List<OrderedPairs>& lists = OrderedLists();
    // Records whose source list is gone are dropped before the search, so none of them can match.
    lists.RemoveAll([](const OrderedPairs& each) { return each.listed.expired(); });
    // An empty list is quick to sort, so it does not take one of the few places from a longer one.
    kept = kept && !mListedPairs->IsEmpty();
    const auto same = std::ranges::find_if(lists, [&](const OrderedPairs& each) {
        // Lists are compared by address, not by content: an equal list at another address is
        // sorted again.
        return each.listed.lock() == mListedPairs.Pointer() && each.content == mCurrentInventoryContent &&
               each.order == mCurrentOrderByType && each.descending == mIsEquipmentDescending;
    });
    if (kept && same != lists.end()) {
        mEquipmentPairDataList = same->ordered;
        // Marks the list as shared with the record, which makes EquipmentPairDataList copy it
        // before handing it out for changes.
        mOwnsList = false;
        mHasSellable = same->sellable;
        mHasDissolvable = same->dissolvable;
        return;
    }
    // A copy, because sorting moves the entries, while mListedPairs has to keep its order and its
    // address for the next call.
    List<Shared<EquipmentPairDataInfo>> entries = *mListedPairs;
    SortEntries(entries, mCurrentInventoryContent, mCurrentOrderByType, mIsEquipmentDescending);
    // Asked after sorting, when the entries of a kind stand together and AnyRow can judge each
    // kind once, and before the list is moved away.
    mHasSellable = AnyRow(entries, CanBulkSell);
    mHasDissolvable = AnyRow(entries, CanDissolve);
    mEquipmentPairDataList = ShareList(std::move(entries));
    // A list that goes into a record below is no longer this page's own.
    mOwnsList = !kept;
    if (!kept) return;
    // Makes room before adding, so the number of records never passes kOrderedLists.
    if (lists.Count() >= kOrderedLists) lists.RemoveAt(0);
    lists.Add({mListedPairs.Pointer(), mCurrentInventoryContent, mCurrentOrderByType, mIsEquipmentDescending,
               mEquipmentPairDataList, mHasSellable, mHasDissolvable});
}

Ref<SceneObject> UIPageInventoryEquipment::GetItem(int index) const {
    const List<Shared<EquipmentPairDataInfo>>& entries = *mEquipmentPairDataList;
    if (entries.IsEmpty() || index < 0 || index >= entries.Count()) return nullptr;
    // The view is moved to the index before its row is asked for, so calling this visibly scrolls
    // the list. The result can still be null if the scroll view has no item there.
    m_EquipmentScrollView->ForceHeadIndexMove(index);
    m_EquipmentScrollView->UpdateCurrentPosition();
    const Shared<DP2ListItemBase> item = m_EquipmentScrollView->GetItem(index);
    return item ? item->Target : nullptr;
}

void UIPageInventoryEquipment::OnItemInit(const Items& items) {
    for (const auto& item : items)
        item->ItemComponent<UIInventoryEquipmentListContent>()->Init(
            Bind(this, &UIPageInventoryEquipment::OnEquipmentClicked));
}

void UIPageInventoryEquipment::OnItemRemove(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIInventoryEquipmentListContent>()->UnInit();
}

void UIPageInventoryEquipment::OnItemChanged(const Items& items) {
    const bool selling = m_PackageSell->IsShow();
    const bool dissolving = m_PackageDissolve->IsShow();
    FillRows<UIInventoryEquipmentListContent>(
        items, *mEquipmentPairDataList,
        [&](UIInventoryEquipmentListContent& row, const Shared<EquipmentPairDataInfo>& entry) {
            // While selling, the list was already narrowed to what bulk sale accepts, so every row
            // gets a box. While dissolving, each entry is checked again.
            const bool selection_mode = selling || (dissolving && CanDissolve(*entry));
            // An entry without an item is shown as a single piece.
            row.Setup(entry->m_Info, entry->m_ExpandIDN, entry->m_Item ? entry->m_Item->count : 1, selection_mode);
            // Choosing a socket removes nothing: with Armor chosen, weapons and accessories stay
            // in the list, sorted behind and darkened.
            const bool dimmed = mCurrentInventoryContent == Contents::Equipment &&
                                mCurrentOrderByType != eEQUIPMENT_ORDER_BY::All &&
                                SocketOf(entry) != static_cast<int>(mCurrentOrderByType);
            // A tap reports the number from the table row, while this test takes the one from the
            // item, so a tick appears where the two agree.
            const bool selected = (selling && m_PackageSell->IsContain(IdnOf(entry), entry->m_ExpandIDN)) ||
                                  (dissolving && m_PackageDissolve->IsContain(*entry));
            row.FilterOn(dimmed, false, selected);
        });
}

void UIPageInventoryEquipment::OnEquipmentClicked(int equipment_idn, int expand_idn) {
    // A bulk panel takes the tap before the popup does. The sell panel refreshes the rows through
    // its own callback, while the dissolve branch does so itself below.
    if (m_PackageSell->IsShow()) return m_PackageSell->OnSellItemClicked(equipment_idn, expand_idn);
    if (!m_PackageDissolve->IsShow()) return OpenPopupEquipmentManagement(equipment_idn, expand_idn);
    const Shared<EquipmentPairDataInfo> entry = mEquipmentPairDataList->Find([&](const auto& each) {
        // The number of a separate piece identifies it alone. A stack is found by the table number
        // and must have expand_idn 0, since separate pieces of the same kind carry that table
        // number too.
        if (expand_idn != 0) return each->m_ExpandIDN == expand_idn;
        return each->m_ExpandIDN == 0 && each->m_Info && each->m_Info->IDN == equipment_idn;
    });
    if (!entry || !CanDissolve(*entry)) return;
    m_PackageDissolve->OnEquipmentClicked(entry);
    // No new data is needed, as only the selection changed.
    RefreshRight(false);
}

void UIPageInventoryEquipment::OpenPopupEquipmentManagement(int equipment_idn, int expand_idn) {
    PlayerEquipData& equipment = PlayerEquipData::Instance();
    // Ownership is checked anew, so nothing is opened or remembered for a piece that is no longer
    // there.
    const bool owned = expand_idn != 0 ? static_cast<bool>(equipment.FindExpandEquipData(expand_idn))
                                       : equipment_idn >= 1 && equipment.GetPossessionCount(equipment_idn) > 0;
    if (!owned) return;
    CPageInventoryMemory& memory = PageInventoryMemory();
    // Noted before the popup opens and set back to 0 when it closes, so the memory names a piece
    // only while its popup is up.
    memory.OpenPopupEquipmentIDN = equipment_idn;
    memory.OpenPopupEquipmentExpandIDN = expand_idn;
    const auto request = MakeShared<PopupEquipmentProperty>();
    request->m_ManageMode = PopupEquipmentProperty::eMANAGE_MODE::InInventory;
    request->m_EquipmentIDN = equipment_idn;
    request->m_ExpandIDN = expand_idn;
    request->m_RefreshHandler = Bind(this, &UIPageInventoryEquipment::Refresh);
    // The number is captured by value, because this runs after the method has returned.
    request->m_Callback = Bind(this, [this, equipment_idn](int button) {
        CPageInventoryMemory& kept = PageInventoryMemory();
        kept.OpenPopupEquipmentIDN = 0;
        kept.OpenPopupEquipmentExpandIDN = 0;
        using Close = PopupEquipmentProperty::eCLOSE_TYPE;
        // A promotion refreshes the menu and the list, and a wish to see the recipe moves the menu
        // to that product. Closing in another way needs nothing more here.
        if (button == static_cast<int>(Close::EquipmentPromotion)) return Refresh();
        if (button == static_cast<int>(Close::EquipmentRecipe))
            m_EquipmentMenu->TabChange(MENU_PRODUCT, {equipment_idn});
    });
    PopupManager::Instance().OpenPopup(request);
}

void UIPageInventoryEquipment::OpenPopupEquipmentDropGuide(int equipment_idn, int expand_idn) {
    CPageInventoryMemory& memory = PageInventoryMemory();
    memory.OpenPopupEquipmentDropGuideIDN = equipment_idn;
    memory.OpenPopupEquipmentDropGuideExpandIDN = expand_idn;
    // Handles its memory like the management popup, but refreshes on every close, whatever was
    // done in the guide.
    POPUP_DropGuide::OpenPopup_Equip(equipment_idn, expand_idn, "PAGE_Inventory", Bind(this, [this] {
                                         CPageInventoryMemory& kept = PageInventoryMemory();
                                         kept.OpenPopupEquipmentDropGuideIDN = 0;
                                         kept.OpenPopupEquipmentDropGuideExpandIDN = 0;
                                         Refresh();
                                     }));
}

void UIPageInventoryEquipment::ClosePackageSellAndDisolve() {
    // Show hides the sell panel without dropping its stored callback, so Close on a hidden panel
    // could still run it and refresh the tab. The test prevents that.
    if (m_PackageSell->IsShow()) m_PackageSell->Close();
    m_PackageDissolve->SetShow(false, false);
}

// Buttons

void UIPageInventoryEquipment::OnPackageSellClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The two bulk panels never stand together. This one goes first, because its list holds only
    // what can be dissolved, and CanBulkSell accepts none of that.
    if (m_PackageDissolve->IsShow()) m_PackageDissolve->SetShow(false, true);
    if (m_PackageSell->IsShow()) return m_PackageSell->Close();
    if (!HasSellable()) return AlarmManager::Instance().Show("PAGE_Inventory_ErrNotExistEquipmentSell");
    // Refresh runs within this call, once the panel counts as shown, and narrows the list. It runs
    // again on Close, which brings the full list back.
    m_PackageSell->SetShow(true, Bind(this, &UIPageInventoryEquipment::Refresh),
                           Bind(this, &UIPageInventoryEquipment::OnPackageSellRefresh));
}

void UIPageInventoryEquipment::OnPackageEquipmentDissolveClicked() {
    Sound(eSoundPreload::UI_Button_B);
    // Closing the sell panel refreshes the tab at once, so HasDissolvable below is asked about the
    // full list and not about the goods for sale.
    if (m_PackageSell->IsShow()) m_PackageSell->Close();
    if (m_PackageDissolve->IsShow()) return m_PackageDissolve->SetShow(false, true);
    if (!HasDissolvable()) return AlarmManager::Instance().Show("PAGE_Inventory_ErrNotExistEquipmentDissolve");
    m_PackageDissolve->SetShow(true, true);
}

void UIPageInventoryEquipment::OnNotExistEquipmentSellClicked() {
    Sound(eSoundPreload::UI_Button_A);
    AlarmManager::Instance().Show("PAGE_Inventory_ErrNotExistEquipmentSell");
}

void UIPageInventoryEquipment::OnNotExistEquipmentDissoveClicked() {
    Sound(eSoundPreload::UI_Button_A);
    AlarmManager::Instance().Show("PAGE_Inventory_ErrNotExistEquipmentDissolve");
}

void UIPageInventoryEquipment::OnEquipmentListOrderClicked() {
    Sound(eSoundPreload::UI_Button_A);
    mIsEquipmentDescending = !mIsEquipmentDescending;
    m_EquipmentListOrderByIcon->SetActiveIndex(mIsEquipmentDescending ? 1 : 0);
    // Back to the top first, since the old scroll position would point at unrelated entries in the
    // new order.
    m_EquipmentScrollView->ResetPosition();
    RefreshRight(false);
}

void UIPageInventoryEquipment::OnChangeOrderByCombo(int key, bool) {
    // Only the order changes, so the listed pairs are sorted again without asking the player
    // state. UnInit later remembers the choice.
    mCurrentOrderByType = static_cast<eEQUIPMENT_ORDER_BY>(key);
    m_EquipmentScrollView->ResetPosition();
    RefreshRight(false);
}

}  // namespace zqd
