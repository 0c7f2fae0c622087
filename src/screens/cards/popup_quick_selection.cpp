/*
 * Shows a scrolling list of cards or equipment under grade tabs and passes each touched row to the
 * opener. The three opening functions fill one kind of request, whose selection type then decides
 * which list is made, which row component is used and which callbacks run. Init prepares the list
 * and the tabs; a tab change stores its grade, and Refresh filters the request's pairs by it. Rows
 * are then filled by index from that filtered list, so the count given to the scroll list and the
 * filtered list have to change together.
 */
#include "screens/cards/popup_quick_selection.h"

#include <algorithm>

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/equipment_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_card_quick_selection_item.h"
#include "ui/widgets/ui_card_small_quick_selection_item.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_equip_quick_selection_item.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UICardQuickTabButton) {
    ZQD_FIELDS(m_GradeIcon);
}

ZQD_DESCRIBE(POPUP_QuickSelection) {
    ZQD_FIELDS(m_TitleText, m_HelpButton, m_TabManager, m_TabGrid, m_TemplateTabButton, m_MiddleList, m_SmallList,
               m_EquipList, m_BottomMessage);
    // Both may be null, so Init tests them and fetches them with MadePart once a text needs them.
    ZQD_OPTIONAL_FIELDS(m_BottomMessageText, m_HelpBtn);
    ZQD_HANDLERS(OnClickedHelpBtn);
}

// Tabs

void UICardQuickTabButton::Setup(int grade) {
    mCardGrade = grade;
    // True draws the icon grey, as a new tab is not selected yet; Selected passes false here once
    // it is.
    m_GradeIcon->SetupCardGradeIcon(grade, true);
}

void UICardQuickTabButton::Selected(bool select, bool force) {
    UITabButton::Selected(select, force);
    // Draws from the stored grade, so Setup has to run first; otherwise the icon is that of grade
    // 0.
    m_GradeIcon->SetupCardGradeIcon(mCardGrade, !select);
}

// Opening

POPUP_QuickSelection::POPUP_QuickSelection() {
    m_CloseWhenFrameOutside = true;
    mDefaultPlaySoundWhenClosed = true;
}

namespace {

// Fills what the three forms have in common. The selection type, the pairs and the row callbacks
// are still unset in the result and are added by OpenWith.
Shared<PopupQuickSelectionProperty> Request(bool multi_select, std::string title, std::string bottom_message,
                                            std::string help_tooltip,
                                            PopupQuickSelectionProperty::eShowTabButtonType tab_type,
                                            delegatePopupCallback closed) {
    const auto request = MakeShared<PopupQuickSelectionProperty>();
    request->m_MultiSelect = multi_select;
    request->m_Title = std::move(title);
    request->m_BottomMessage = std::move(bottom_message);
    request->m_HelpTooltip = std::move(help_tooltip);
    request->m_ShowTabButtonType = tab_type;
    request->m_Callback = std::move(closed);
    return request;
}

// The cards or equipment of a grade, or all of them below grade 1.
template <class Pair>
List<Shared<Pair>> OfGrade(const List<Shared<Pair>>& pairs, int grade) {
    // A new list in the opener's order; the pairs in it are shared with the request's list, which
    // stays whole for the next tab.
    List<Shared<Pair>> shown;
    for (const Shared<Pair>& pair : pairs) {
        // Grade 0 keeps pairs without m_Info too. Grade 3 keeps a pair only when it has an m_Info
        // and that says 3.
        if (grade < 1 || (pair->m_Info && pair->m_Info->Grade == grade)) shown.Add(pair);
    }
    return shown;
}

// The three forms differ only in the list that they show and the callbacks that they take.
template <class Pairs, class Selected, class Checked>
void OpenWith(const Shared<PopupQuickSelectionProperty>& request,
              PopupQuickSelectionProperty::eSelectionType selection_type,
              Pairs PopupQuickSelectionProperty::*pairs_field, Pairs pairs,
              Selected PopupQuickSelectionProperty::*selected_field, Selected selected,
              Checked PopupQuickSelectionProperty::*checked_field, Checked checked) {
    // The member pointers name the request fields to fill, so one body serves callbacks of
    // different types. Fields of the other forms are left untouched. All of this comes before
    // OpenPopup, which needs the finished request.
    request->m_SelectionType = selection_type;
    (*request).*pairs_field = std::move(pairs);
    (*request).*selected_field = std::move(selected);
    (*request).*checked_field = std::move(checked);
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace

void POPUP_QuickSelection::OpenPopupMiddle(bool multi_select, std::string title, std::string bottom_message,
                                           std::string help_tooltip, List<Shared<CardPairDataInfo>> card_pairs,
                                           eShowTabButtonType tab_type, delSelectedMiddleCallback selected,
                                           delCheckedMiddleCallback checked, delegatePopupCallback closed) {
    OpenWith(Request(multi_select, std::move(title), std::move(bottom_message), std::move(help_tooltip), tab_type,
                     std::move(closed)),
             eSelectionType::CardMiddle, &PopupQuickSelectionProperty::m_CardPairList, std::move(card_pairs),
             &PopupQuickSelectionProperty::m_SelectedMiddleCallback, std::move(selected),
             &PopupQuickSelectionProperty::m_CheckedMiddleCallback, std::move(checked));
}

void POPUP_QuickSelection::OpenPopupSmall(bool multi_select, std::string title, std::string bottom_message,
                                          std::string help_tooltip, List<Shared<CardPairDataInfo>> card_pairs,
                                          eShowTabButtonType tab_type, delSelectedSmallCallback selected,
                                          delCheckedSmallCallback checked, delegatePopupCallback closed) {
    // Uses the same m_CardPairList as the middle form; the selection type tells the two apart
    // later, and each has its own pair of callbacks.
    OpenWith(Request(multi_select, std::move(title), std::move(bottom_message), std::move(help_tooltip), tab_type,
                     std::move(closed)),
             eSelectionType::CardSmall, &PopupQuickSelectionProperty::m_CardPairList, std::move(card_pairs),
             &PopupQuickSelectionProperty::m_SelectedSmallCallback, std::move(selected),
             &PopupQuickSelectionProperty::m_CheckedSmallCallback, std::move(checked));
}

void POPUP_QuickSelection::OpenPopupEquip(bool multi_select, std::string title, std::string bottom_message,
                                          std::string help_tooltip, List<Shared<EquipmentPairDataInfo>> equip_pairs,
                                          eShowTabButtonType tab_type, delSelectedEquipCallback selected,
                                          delCheckedEquipCallback checked, delegatePopupCallback closed) {
    // Equipment goes into its own list and leaves m_CardPairList empty, which matters to the tabs:
    // BuildTabs collects existing grades from the cards alone.
    OpenWith(Request(multi_select, std::move(title), std::move(bottom_message), std::move(help_tooltip), tab_type,
                     std::move(closed)),
             eSelectionType::Equipment, &PopupQuickSelectionProperty::m_EquipPairList, std::move(equip_pairs),
             &PopupQuickSelectionProperty::m_SelectedEquipCallback, std::move(selected),
             &PopupQuickSelectionProperty::m_CheckedEquipCallback, std::move(checked));
}

namespace {

// A part of a holder's content, which is made now if it waits for its first show.
template <class T>
Ref<T> MadePart(const Component& holder, std::string_view name) {
    SceneObject& object = holder.Object();
    // Has to come before the search, because a part that is not built yet cannot be found. The
    // result is null when no descendant has the name.
    object.EnsureBuilt();
    const Ref<SceneObject> part = object.FindDescendant(name);
    return part ? part->GetComponent<T>() : nullptr;
}

}  // namespace

void POPUP_QuickSelection::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    property->m_PopupBlockAlpha = 0.3f;
    // Before the popup's panels are raised above those below it, so that the lists' panels are raised too.
    TakeListsOfForm();
    PopupBase::Init(addedPanelDepth, property);
    m_TitleText->SetText(mProp->m_Title);
    // Without a help text the button is hidden whole, so that it takes no touch either.
    const bool help = !mProp->m_HelpTooltip.empty();
    // Looked up once and then kept in the field, so a later Init with a help text skips the
    // search.
    if (help && !m_HelpBtn) m_HelpBtn = MadePart<UISprite>(*m_HelpButton, "Icon");
    m_HelpButton->SetAlpha(help ? 1 : 0);
    if (m_HelpBtn) m_HelpBtn->SetAlpha(help ? 1 : 0);

    // The height that the message strip takes from the list; it stays 0 without a message, and the
    // list then keeps its full height.
    int reserved = 0;
    if (mProp->m_BottomMessage.empty()) {
        m_BottomMessage->SetAlpha(0);
        // The label exists only if a message was shown before, and is emptied so that the old text
        // does not stay in it.
        if (m_BottomMessageText) m_BottomMessageText->SetText("");
    } else {
        if (!m_BottomMessageText) m_BottomMessageText = MadePart<LocalizeText>(*m_BottomMessage, "Text");
        m_BottomMessage->SetAlpha(1);
        m_BottomMessageText->SetText(mProp->m_BottomMessage);
        reserved = m_BottomMessage->Height();
    }
    ShowListOfForm();
    if (reserved > 0) {
        if (mProp->m_SelectionType == eSelectionType::CardMiddle) {
            MakeRoomForMessage(m_CardMiddleScroll, m_MiddleScrollBar, reserved);
        } else {
            MakeRoomForMessage(m_CardSmallScroll, m_SmallScrollBar, reserved);
        }
    }

    // Refresh, UnInit and CurrentScroll work through this one reference and need not know the
    // form, so it is set before the list is initialised and before a tab can act on it.
    switch (mProp->m_SelectionType) {
        case eSelectionType::CardMiddle: mCurrentScroll = m_CardMiddleScroll; break;
        case eSelectionType::CardSmall: mCurrentScroll = m_CardSmallScroll; break;
        case eSelectionType::Equipment: mCurrentScroll = m_EquipScroll; break;
    }
    // Every row that the list of cards clones from its template carries its own copy of this card.
    if (mProp->m_SelectionType == eSelectionType::CardMiddle)
        mTemplateCard = PrefabManager::Instance().TakeUI<UI_CardMiddle>(mCurrentScroll->TemplatePrefab);
    // The row callbacks are registered before the tab manager gets its own, because a tab change
    // runs Refresh on this list and the rows are filled through them.
    mCurrentScroll->Init(0, Bind(this, &POPUP_QuickSelection::OnItemInit),
                         Bind(this, &POPUP_QuickSelection::OnItemRemove),
                         Bind(this, &POPUP_QuickSelection::OnScrollChangeCallback));
    BuildTabs();
    // Comes after BuildTabs, which fills the manager's m_TabButtons.
    m_TabManager->Init(Bind(this, &POPUP_QuickSelection::ChangedTabButtonCallback));
    // Last, so that the grid lays out the cloned tabs as well as the template.
    m_TabGrid->Reposition();
}

namespace {

// A form's list, made at its first show, with its bar; the popup's fields cannot be bound from its template.
Ref<UIDraggablePanel2> TakeList(const Ref<UIWidget>& holder, Ref<UIScrollBar>* bar) {
    // Activated and built first, since the bar and the view are searched for in the built content.
    // The holder must contain an object named "View" and, if a bar is asked for, one named "Bar".
    SceneObject& list = holder->Object();
    list.SetActive(true);
    list.EnsureBuilt();
    // A null `bar` means that the caller wants none, as for the equipment.
    if (bar) *bar = list.FindDescendant("Bar")->GetComponent<UIScrollBar>();
    return list.FindDescendant("View")->GetComponent<UIDraggablePanel2>();
}

}  // namespace

// Only the lists that the form shows are made: the small cards' bar serves the equipment too.
void POPUP_QuickSelection::TakeListsOfForm() {
    if (mProp->m_SelectionType == eSelectionType::CardMiddle) {
        m_CardMiddleScroll = TakeList(m_MiddleList, &m_MiddleScrollBar);
    } else {
        m_CardSmallScroll = TakeList(m_SmallList, &m_SmallScrollBar);
    }
    // Equipment thus has two holders built: the small cards' one for its bar, and its own for the
    // rows.
    if (mProp->m_SelectionType == eSelectionType::Equipment) m_EquipScroll = TakeList(m_EquipList, nullptr);
    // Pending layout is settled here, before Init goes on to read and change the list's region and
    // position.
    LayoutBox::Flush();
}

void POPUP_QuickSelection::ShowListOfForm() {
    const bool middle = mProp->m_SelectionType == eSelectionType::CardMiddle;
    // Lists that were not made are null and are skipped below. With Equipment, `middle` is false,
    // so the small cards' bar is switched on while their list is switched off.
    for (const auto& [part, shown] : std::initializer_list<std::pair<Ref<Component>, bool>>{
             {m_CardMiddleScroll, middle},
             {m_MiddleScrollBar, middle},
             {m_CardSmallScroll, mProp->m_SelectionType == eSelectionType::CardSmall},
             {m_EquipScroll, mProp->m_SelectionType == eSelectionType::Equipment},
             {m_SmallScrollBar, !middle}}) {
        if (part) part->Object().SetActive(shown);
    }
}

// The list keeps its width and loses the message's height at the bottom. Its layout would give it back the height of
// its template and leave it raised, over the tabs, so it holds the room as made here.
void POPUP_QuickSelection::MakeRoomForMessage(const Ref<UIDraggablePanel2>& list, const Ref<UIScrollBar>& bar,
                                              int height) {
    for (const Ref<LayoutBox>& box : {list->GetComponent<LayoutBox>(), bar->GetComponent<LayoutBox>()}) {
        if (box) box->SetEnabled(false);
    }
    const Ref<UIPanel> panel = list->GetComponent<UIPanel>();
    // The fields are centre x, centre y, width and height.
    const Vector4 region = panel->BaseClipRegion();
    // With a region 600 high and a message of 80, the region becomes 520 high around 0 and the
    // list moves up by 40. Its top edge stays at 40 + 260 = 300 and its bottom edge rises from
    // -300 to 40 - 260 = -220, which frees exactly the 80 below.
    panel->SetBaseClipRegion({region.x, 0, region.z, region.w - static_cast<float>(height)});
    Vector3 position = list->Object().LocalPosition();
    // Set and not added to, so this counts on the list being centred on 0 before.
    position.y = static_cast<float>(height) * 0.5f;
    list->Object().SetLocalPosition(position);
    Vector3 bar_position = bar->Object().LocalPosition();
    // The bar gets the same centre as the list, so that both keep the same top and bottom edges.
    bar_position.y = position.y;
    bar->Object().SetLocalPosition(bar_position);
    // The bar and its foreground both lose the full height, like the region: 600 becomes 520. A
    // bar without a foreground gives a null entry, which is skipped.
    for (const Ref<UIWidget>& part :
         {bar->GetComponent<UIWidget>(), bar->foreground ? bar->foreground->GetComponent<UIWidget>() : nullptr}) {
        if (part) part->SetHeight(part->Height() - height);
    }
}

// Index 0 takes the template itself as its tab, and higher indices take clones of it placed under
// the grid. BuildTabs therefore has to add index 0 exactly once, or two entries would be the same
// button.
Ref<UICardQuickTabButton> POPUP_QuickSelection::AddTab(int index, const std::string& name, int grade) {
    Ref<UICardQuickTabButton> tab = m_TemplateTabButton;
    if (index > 0) {
        tab = m_TemplateTabButton->Object().Clone(&m_TabGrid->Object())->GetComponent<UICardQuickTabButton>();
        // Only clones are recorded, so UnInit destroys them and leaves the template for the next
        // opening.
        mCreatedButtonList.Add(tab);
    }
    tab->Object().SetName(name);
    tab->Setup(grade);
    m_TabManager->m_TabButtons.Add(tab);
    return tab;
}

void POPUP_QuickSelection::BuildTabs() {
    mCreatedButtonList = {};
    // The manager would otherwise still list the tabs of an earlier opening. Clones from that
    // opening must have been destroyed by UnInit already, since the line above drops the
    // references to them.
    m_TabManager->m_TabButtons = {};
    switch (mProp->m_ShowTabButtonType) {
        case eShowTabButtonType::OnlyALL: AddTab(0, "0", 0); break;
        case eShowTabButtonType::ALLGrade: {
            const Shared<CS_CardConfig> config = PlayerCardData::Instance().CardConfig();
            // Without a card config there are no grade tabs, just the one for all grades.
            const int n = config ? config->card_max_view_grade : 0;
            AddTab(0, "0", 0);
            // The names run against the grades: with n = 5, grade 5 is named "1" and grade 1 is
            // named "5", after "0" for all. Sorted by name, the highest grade comes right after
            // the tab for all, although the tabs are made from grade 1 upwards.
            for (int i = 1; i <= n; ++i) AddTab(i, std::to_string(n + 1 - i), i);
            break;
        }
        case eShowTabButtonType::ExistsGrade: {
            List<int> grades;
            for (const Shared<CardPairDataInfo>& pair : mProp->m_CardPairList) {
                // Takes each grade once and passes over pairs without information, which have no
                // grade to show.
                if (pair && pair->m_Info && !grades.Contains(pair->m_Info->Grade)) grades.Add(pair->m_Info->Grade);
            }
            // Grades 3, 5, 3 are collected as 3, 5 and sorted to 5, 3, which gives tab "1" for
            // grade 5 and tab "2" for grade 3. This form has no tab for all grades beside them.
            grades.Sort([](int a, int b) { return a > b; });
            // With no grade found, as with an equipment list, one tab for everything remains. It
            // also keeps the list non-empty, so the First() call below has a tab to return.
            if (grades.IsEmpty()) grades.Add(0);
            for (int k = 0; k < grades.Count(); ++k) {
                const Ref<UICardQuickTabButton> tab = AddTab(k, grades[k] < 1 ? "0" : std::to_string(k + 1), grades[k]);
                // Cleared on each tab, the template included, so that the first one alone is the
                // default after the loop.
                tab->m_IsDefaultSelected = false;
            }
            m_TabManager->m_TabButtons.First()->m_IsDefaultSelected = true;
            break;
        }
    }
}

void POPUP_QuickSelection::Begin() {
    PopupBase::Begin();
    // A tab selected from here on reaches ChangedTabButtonCallback and Refresh, so the scroll list
    // and its row callbacks from Init must be in place.
    m_TabManager->Begin(nullptr);
}

void POPUP_QuickSelection::UnInit() {
    m_TabManager->UnInit();
    // The exchange empties the member before the first clone is destroyed, so it does not keep
    // references to destroyed tabs, and a second call finds nothing to destroy.
    for (const Ref<UICardQuickTabButton>& tab : std::exchange(mCreatedButtonList, {})) tab->Object().Destroy();
    // Null when Init has not come as far as choosing a list.
    if (mCurrentScroll) mCurrentScroll->ItemDestroy();
    // Let go after the rows are destroyed, so the template keeps its card for as long as rows
    // cloned from it exist.
    mTemplateCard.Reset();
    PopupBase::UnInit();
}

// The list

void POPUP_QuickSelection::ChangedTabButtonCallback(Ref<UITabButton> tab, bool /*begin*/) {
    const Ref<UICardQuickTabButton> grade_tab = As<UICardQuickTabButton>(tab);
    // A tab of another type carries no grade and leaves the list as it is.
    if (!grade_tab) return;
    mCurrentGrade = grade_tab->CardGrade();
    // The new tab shows a different selection of rows, so the old scroll position means nothing in
    // it.
    Refresh(true);
}

void POPUP_QuickSelection::Refresh(bool reset_position) {
    // With false the position is left alone, which suits an opener that wants the list filtered
    // again under the same tab without moving the player.
    if (reset_position) mCurrentScroll->ResetPosition();
    // Both are emptied although only one is refilled, so the list that the form does not use holds
    // nothing.
    mCurrentShowCardList = {};
    mCurrentShowEquipList = {};
    if (mProp->m_SelectionType == eSelectionType::Equipment) {
        mCurrentShowEquipList = OfGrade(mProp->m_EquipPairList, mCurrentGrade);
    } else {
        mCurrentShowCardList = OfGrade(mProp->m_CardPairList, mCurrentGrade);
    }
    // Comes after the filtering, because the rows are read by index from the list just built.
    mCurrentScroll->Refresh(ShownCount());
}

int POPUP_QuickSelection::ShownCount() const {
    // Makes the same choice as Refresh, so the count belongs to the list that was filled there.
    return mProp->m_SelectionType == eSelectionType::Equipment ? mCurrentShowEquipList.Count()
                                                               : mCurrentShowCardList.Count();
}

// Gives each new row the handler that will report its touches. The row has no content yet; that
// follows in OnScrollChangeCallback. The item must carry the row component of the current form.
void POPUP_QuickSelection::OnItemInit(const Items& items) {
    for (const auto& item : items) {
        switch (mProp->m_SelectionType) {
            case eSelectionType::CardMiddle:
                item->ItemComponent<UICardQuickSelectionItem>()->Init(
                    Bind(this, &POPUP_QuickSelection::OnCardMiddleSelected));
                break;
            case eSelectionType::CardSmall:
                item->ItemComponent<UICardSmallQuickSelectionItem>()->Init(
                    Bind(this, &POPUP_QuickSelection::OnCardSmallSelected));
                break;
            case eSelectionType::Equipment:
                item->ItemComponent<UIEquipQuickSelectionItem>()->Init(
                    Bind(this, &POPUP_QuickSelection::OnEquipSelected));
                break;
        }
    }
}

void POPUP_QuickSelection::OnItemRemove(const Items& items) {
    for (const auto& item : items) {
        switch (mProp->m_SelectionType) {
            case eSelectionType::CardMiddle:
                // An item without the expected component is passed over here, whereas OnItemInit
                // requires one.
                if (const auto row = item->ItemComponent<UICardQuickSelectionItem>()) row->UnInit();
                break;
            case eSelectionType::CardSmall:
                if (const auto row = item->ItemComponent<UICardSmallQuickSelectionItem>()) row->UnInit();
                break;
            case eSelectionType::Equipment:
                if (const auto row = item->ItemComponent<UIEquipQuickSelectionItem>()) row->UnInit();
                break;
        }
    }
}

// A row is filled and its check mark cleared before the opener marks it.
void POPUP_QuickSelection::OnScrollChangeCallback(const Items& items) {
    if (ShownCount() == 0) return;
    for (const auto& item : items) {
        // Rows that are still up to date are skipped, so the opener's check callback does not run
        // for them again.
        if (!item->NeedRefresh) continue;
        const int index = item->Index();
        switch (mProp->m_SelectionType) {
            case eSelectionType::CardMiddle: {
                // An index past the end, such as 5 when the tab has 3 entries, leaves the row as
                // it is. The `continue` belongs to the loop and goes on with the next item.
                if (!mCurrentShowCardList.HasIndex(index)) continue;
                const Shared<CardPairDataInfo>& pair = mCurrentShowCardList[index];
                const Ref<UICardQuickSelectionItem> row = item->ItemComponent<UICardQuickSelectionItem>();
                row->Setup(pair->m_Card, pair->m_Info);
                row->SetSelected(false);
                if (mProp->m_CheckedMiddleCallback) mProp->m_CheckedMiddleCallback(*row);
                break;
            }
            case eSelectionType::CardSmall: {
                if (!mCurrentShowCardList.HasIndex(index)) continue;
                // The small row is built from the card data alone, so each pair of this form needs
                // an m_Card; m_Info serves only the grade filter and the tabs.
                const Shared<CS_CardData>& card = mCurrentShowCardList[index]->m_Card;
                const Ref<UICardSmallQuickSelectionItem> row = item->ItemComponent<UICardSmallQuickSelectionItem>();
                row->Setup(card->card_idn, card->level, card->enchant);
                row->SetSelected(false);
                if (mProp->m_CheckedSmallCallback) mProp->m_CheckedSmallCallback(*row);
                break;
            }
            case eSelectionType::Equipment: {
                if (!mCurrentShowEquipList.HasIndex(index)) continue;
                const Shared<EquipmentPairDataInfo>& pair = mCurrentShowEquipList[index];
                const Ref<UIEquipQuickSelectionItem> row = item->ItemComponent<UIEquipQuickSelectionItem>();
                // Shows the enchant stored in the pair for this offer. It has to fit the range 0
                // to 255 of a uint8_t.
                row->Setup(pair->m_Item->idn, Narrow<uint8_t>(pair->m_OfferEnchant));
                row->SetSelected(false);
                if (mProp->m_CheckedEquipCallback) mProp->m_CheckedEquipCallback(row);
                break;
            }
        }
    }
}

void POPUP_QuickSelection::OnCardMiddleSelected(Ref<UICardQuickSelectionItem> row) {
    // Without a callback a touch simply closes the popup. With one, the popup stays open unless
    // the opener closes it through the pointer it is given, so several rows can be touched in
    // turn.
    if (!mProp->m_SelectedMiddleCallback) return Close();
    mProp->m_SelectedMiddleCallback(this, *row);
}

void POPUP_QuickSelection::OnCardSmallSelected(Ref<UICardSmallQuickSelectionItem> row) {
    if (!mProp->m_SelectedSmallCallback) return Close();
    mProp->m_SelectedSmallCallback(this, *row);
}

void POPUP_QuickSelection::OnEquipSelected(Ref<UIEquipQuickSelectionItem> row) {
    if (!mProp->m_SelectedEquipCallback) return Close();
    // The equipment callback gets the reference handle itself, while the two card callbacks get
    // the row object.
    mProp->m_SelectedEquipCallback(this, row);
}

// Searches the list filtered by the current tab, so the neighbours stay within the shown grade. If
// an id occurs twice, the first place counts.
int POPUP_QuickSelection::NeighbourCardIDN(int card_idn, int step) const {
    // Also the case for the equipment form, which leaves the card list empty.
    if (mCurrentShowCardList.IsEmpty()) return 0;
    const int count = mCurrentShowCardList.Count();
    for (int i = 0; i < count; ++i) {
        if (mCurrentShowCardList[i]->m_Card->card_idn != card_idn) continue;
        // Adding the count keeps the left side from going negative, as % in C++ keeps the sign.
        // With 3 cards, a step of -1 from index 0 gives (0 - 1 + 3) % 3 = 2, and a step of 1 from
        // index 2 gives 6 % 3 = 0. A single card is its own neighbour.
        return mCurrentShowCardList[(i + step + count) % count]->m_Card->card_idn;
    }
    return 0;
}

int POPUP_QuickSelection::GetPrevCardIDN(int card_idn) const {
    return NeighbourCardIDN(card_idn, -1);
}

int POPUP_QuickSelection::GetNextCardIDN(int card_idn) const {
    return NeighbourCardIDN(card_idn, 1);
}

void POPUP_QuickSelection::OnClickedHelpBtn() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    // The text comes from the same request field that Init tests to decide whether the help button
    // is shown.
    tooltip->Setup(nullptr, {mProp->m_HelpTooltip});
    tooltip->SetCharacterSpacing(0, 17);
    tooltip->SetFontSizes({28});
    TooltipManager::Instance().Open(tooltip);
}

}  // namespace zqd
