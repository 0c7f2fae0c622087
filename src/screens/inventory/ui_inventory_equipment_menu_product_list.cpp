/*
 * Two forge pages share one row type here: a list split by grade with a strip of grade buttons,
 * and a list of set equipment showing its grades together. Show takes the socket type from its
 * parameters, then Refresh filters the equipment table, sorts what can be made now to the front
 * and has the scroll view redraw from the page's row list. Rows and grade buttons hand their
 * clicks back to the page, which either opens the recipe page with the equipment's IDN or redraws
 * for another grade. Content must be set up before a Refresh, which Show ensures.
 */
#include "screens/inventory/ui_inventory_equipment_menu_product_list.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "player/player_equip_data.h"
#include "screens/inventory/ui_page_inventory_equipment.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIInventoryEquipmentMenuProductListContent) {
    ZQD_FIELDS(m_EquipmentParent, m_EquipmentName, m_EquipmentHaveCount, m_Enalbe, m_AlphaAni);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIInventoryEquipmentMenuProductListGradeButton::GradeClass) {
    ZQD_FIELDS(m_Root, m_GradeText);
}

ZQD_DESCRIBE(UIInventoryEquipmentMenuProductListGradeButton) {
    ZQD_FIELDS(m_BackGroundSpriteMulti, m_BgColorMultiSprite, m_EnableIcon, m_SelectedDot, m_GradeLeftRightTextMinWidth,
               m_GradeTooltips);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIInventoryEquipmentMenuProductList) {
    ZQD_FIELDS(m_TitleIcon, m_Title, m_EquipmentScrollView, m_Template, m_GradeButtonScrollView);
}

ZQD_DESCRIBE(UIInventoryEquipmentMenuProducListSetEquipment) {
    ZQD_FIELDS(m_TitleIcon, m_Title, m_EquipmentScrollView, m_Template);
}

namespace {

using Socket = eEQUIP_SOCKET_TYPE;
using Items = UIDraggablePanel2::Items;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

bool Makeable(const EquipmentInfo& row) {
    return PlayerEquipData::Instance().IsEnablecompositeness(row.IDN);
}

// The icon comes from the pool and the caller owns the returned handle: both pages keep it in
// mEquipment and Reset it in UnInit.
PooledUI<UI_Equip> PlaceTemplateIcon(const Ref<UIInventoryEquipmentMenuProductListContent>& row) {
    PooledUI<UI_Equip> icon = PrefabManager::Instance().TakeUI<UI_Equip>(row->m_EquipmentParent);
    icon->ClickEnable(false, {});
    icon->AddWidgetsDepth(20, 50);
    return icon;
}

// The fill callback holds rows by reference, so the list passed in must outlive the view's
// callbacks. Both pages pass their own mEquipmentInfoList, which Refresh assigns in place, so
// later redraws read the new content through the same reference. A temporary list here would leave
// a dangling reference.
void InitRows(const Ref<UIDraggablePanel2>& view, const Ref<UIPageInventoryMenu>& menu,
              const List<Shared<EquipmentInfo>>& rows) {
    view->Init(0,
               Bind(menu.Get(),
                    [menu](const Items& items) {
                        for (const auto& item : items)
                            item->ItemComponent<UIInventoryEquipmentMenuProductListContent>()->Init(menu);
                    }),
               {}, Bind(menu.Get(), [&rows](const Items& items) {
                   FillRows<UIInventoryEquipmentMenuProductListContent>(
                       items, rows,
                       [](UIInventoryEquipmentMenuProductListContent& row, const auto& entry) { row.Setup(entry); });
               }));
}

// Text key and sprite name are built from the enum's name, so renaming a socket value also changes
// which text and sprite are looked up. The suffix lets the set page use its own icon, \"_2\",
// under the same title text.
void ShowTitle(const Ref<LocalizeText>& title, const Ref<UISprite>& icon, Socket socket, const char* icon_suffix) {
    title->SetText("PAGE_Inventory_ProductList_" + EnumName(socket));
    icon->SetSpriteName("ico_title" + EnumName(socket) + icon_suffix);
}

}  // namespace

// A product row

void UIInventoryEquipmentMenuProductListContent::Init(const Ref<UIPageInventoryMenu>& menu) {
    // The owner is kept as the common base page, because either list can own a row; OnClick finds
    // out which.
    mUIInventoryEquipmentMenuProductList = menu;
    // The row takes no icon from the pool but adopts the one already under its parent, which is
    // why SetUpContent places the template's icon before it initialises the rows. Without a child
    // the row stays iconless, and EquipmentIDN then gives 0.
    if (!mEquipment && m_EquipmentParent->ChildCount() > 0) {
        mEquipment = m_EquipmentParent->Child(0).GetComponent<UI_Equip>();
        if (mEquipment) mEquipment->ClickEnable(false, {});
    }
}

// The icon is the only record of which equipment the row shows, so a click reports whatever Setup
// last put there.
int UIInventoryEquipmentMenuProductListContent::EquipmentIDN() const {
    return mEquipment ? mEquipment->EquipmentIDN() : 0;
}

void UIInventoryEquipmentMenuProductListContent::Setup(const Shared<EquipmentInfo>& info) {
    if (mEquipment) mEquipment->Setup(info);
    m_EquipmentName->SetText(Tooltip_Equipment::GetName(info, 0));
    // The plain stack, as the recipes count their materials: an upgraded or worn piece is no material.
    m_EquipmentHaveCount->SetText(Tooltip_Equipment::GetHaveInfo(info->IDN, 0));
    // The mark is cleared first because a row is filled again and again, and the tween may have
    // left it at some alpha in between. If the equipment can't be made, the tween is switched off
    // and the mark stays invisible.
    m_Enalbe->SetAlpha(0);
    if (Makeable(*info)) {
        m_AlphaAni->SetEnabled(true);
        m_AlphaAni->ResetToBeginning();
        m_AlphaAni->PlayForward();
    } else {
        m_AlphaAni->SetEnabled(false);
    }
}

void UIInventoryEquipmentMenuProductListContent::OnClick() {
    Sound(eSoundPreload::UI_Button_B);
    // At most one of the two casts fits the owner. The return keeps the second from being tried
    // once the first has matched.
    if (const auto list = As<UIInventoryEquipmentMenuProductList>(mUIInventoryEquipmentMenuProductList))
        return list->OnEquipmentClicked(EquipmentIDN());
    if (const auto sets = As<UIInventoryEquipmentMenuProducListSetEquipment>(mUIInventoryEquipmentMenuProductList))
        sets->OnEquipmentClicked(EquipmentIDN());
}

// A grade button

void UIInventoryEquipmentMenuProductListGradeButton::Setup(int grade, bool selected, bool enabled, bool first,
                                                           bool last) {
    mGrade = grade;
    const std::string text = UIColor::GetColorizeEquipString(PlayerEquipData::GetGradeDescKey(grade), grade, 0, false);
    // Index into m_GradeTooltips: 1 is the ordinary place, 0 the one for a first button and 2 for
    // a last button whose text is too wide. The text is put into label 1 before measuring, since
    // PrintedSize depends on it. With the default limit of 48, a first button with text 60 wide
    // uses 0, and one 40 wide uses 1. Buttons between the ends keep 1 whatever their width.
    int look = 1;
    if (m_GradeTooltips.HasIndex(1)) {
        m_GradeTooltips[1].m_GradeText->SetText(text);
        const bool fits = m_GradeTooltips[1].m_GradeText->PrintedSize().x <= m_GradeLeftRightTextMinWidth;
        if (first) look = fits ? 1 : 0;
        if (last && !first) look = fits ? 1 : 2;
    }
    const bool end = first || last;
    m_BackGroundSpriteMulti->SetActiveIndex(end ? 0 : 1);
    m_BgColorMultiSprite->SetActiveIndex(end ? 0 : 1);
    // Both ends share sprite index 0, and the last button flips it to face the other way. A button
    // that is first and last at once, with a single grade, counts as first and isn't flipped.
    const float mirror = last && !first ? -1.0f : 1.0f;
    for (const Ref<UISpriteMulti>& sprite : {m_BackGroundSpriteMulti, m_BgColorMultiSprite}) {
        const Vector3 scale = sprite->Object().LocalScale();
        // The absolute value drops any flip left from an earlier Setup; multiplying the current
        // scale alone would turn a reused last button back on its second refresh.
        sprite->Object().SetLocalScale({std::abs(scale.x) * mirror, scale.y, scale.z});
    }
    const Color colour = UIColor::GetEquipGradeColor(grade);
    m_BgColorMultiSprite->Sprite()->SetTint(colour);
    m_EnableIcon->SetColor(Color(colour.r, colour.g, colour.b, enabled ? 1.0f : 0.0f));
    for (int i = 0; i < m_GradeTooltips.Count(); ++i) m_GradeTooltips[i].m_Root->SetActive(i == look);
    if (m_GradeTooltips.HasIndex(look)) m_GradeTooltips[look].m_GradeText->SetText(text);
    m_SelectedDot->SetAlpha(selected ? 1 : 0);
}

void UIInventoryEquipmentMenuProductListGradeButton::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    mUIEquipmentProductList->OnChangeGradeClicked(mGrade);
}

// The grade list

int UIInventoryEquipmentMenuProductList::ProductMaxGrade() {
    return PlayerEquipData::GetProductMaxGrade();
}

// A production cost above zero is what marks a row as one the forge makes. The sets flag must
// match exactly, so the two pages never list the same row. The result keeps the order of Values().
List<Shared<EquipmentInfo>> UIInventoryEquipmentMenuProductList::Producible(Socket socket, bool sets, int max_grade) {
    return EquipmentInfoManager::Instance().Values().FindAll([&](const Shared<EquipmentInfo>& row) {
        return row->ProductionCost > 0 && row->SocketType == socket && row->Grade <= max_grade &&
               row->HasEquipmentSet(true) == sets;
    });
}

void UIInventoryEquipmentMenuProductList::SortProducible(List<Shared<EquipmentInfo>>& rows) {
    // Makeability is asked once per row and stored as a key, so the comparison doesn't query the
    // player's data repeatedly and can't see it change. A makeable grade 2 row thus comes before
    // an unmakeable grade 5 one, and grade decides only between rows with the same answer.
    List<std::pair<bool, Shared<EquipmentInfo>>> keyed;
    for (const auto& row : rows) keyed.Add({Makeable(*row), row});
    keyed.Sort([](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first;
        return a.second->Grade > b.second->Grade;
    });
    rows.Clear();
    for (const auto& [makeable, row] : keyed) rows.Add(row);
}

void UIInventoryEquipmentMenuProductList::Init(const Ref<UIPageInventoryMenuManager>& manager) {
    UIPageInventoryMenu::Init(manager);
    SetMenuName(UIPageInventoryEquipment::MENU_PRODUCT_LIST);
    // Must be set before the content is set up, because SetUpContent gives the grade strip this
    // number as its item count.
    mMaxGrade = ProductMaxGrade();
    SetUpContentWhenThere();
}

void UIInventoryEquipmentMenuProductList::SetUpContent() {
    mEquipment = PlaceTemplateIcon(m_Template);
    InitRows(m_EquipmentScrollView, this, mEquipmentInfoList);
    m_GradeButtonScrollView->Init(
        mMaxGrade,
        Bind(this,
             [this](const Items& items) {
                 for (const auto& item : items)
                     item->ItemComponent<UIInventoryEquipmentMenuProductListGradeButton>()->Init(this);
             }),
        {}, Bind(this, &UIInventoryEquipmentMenuProductList::OnChangeGradeButtonCallback));
}

void UIInventoryEquipmentMenuProductList::UnInit() {
    mEquipment.Reset();
    // The views are destroyed only if they were set up, as the page may never have got that far.
    // Forgetting the setup afterwards keeps the flag in step with the destroyed items.
    if (ContentSetUp()) {
        m_EquipmentScrollView->ItemDestroy();
        m_GradeButtonScrollView->ItemDestroy();
        ForgetContentSetUp();
    }
    UIPageInventoryMenu::UnInit();
}

void UIInventoryEquipmentMenuProductList::Show(const Shared<ValueList>& prams) {
    SetUpContentNow();
    UIPageInventoryMenu::Show(prams);
    const Socket socket = prams ? prams->AtOr(0).GetOr<Socket>(Socket::None) : Socket::None;
    // Coming back with the same socket keeps the grade last chosen. A different socket starts at
    // its highest producible grade if something of that grade can be made now, otherwise at grade
    // 1. With rows up to grade 6, only a makeable grade 6 row opens on 6; a makeable grade 5 row
    // alone still opens on 1.
    int grade = mSelectedGrade;
    if (socket != mCurrentEquipmentType) {
        grade = 1;
        const List<Shared<EquipmentInfo>> rows = Producible(socket, false, mMaxGrade);
        if (!rows.IsEmpty()) {
            int top = 0;
            for (const auto& row : rows) top = std::max(top, row->Grade);
            if (rows.Exists([&](const auto& row) { return row->Grade == top && Makeable(*row); })) grade = top;
        }
    }
    mCurrentEquipmentType = socket;
    ShowTitle(m_Title, m_TitleIcon, socket, "");
    Refresh(grade, true, false);
    // Strip indices start at 0 and grades at 1, so grade 3 puts index 2 at the head.
    m_GradeButtonScrollView->AdjustConstrainHeadIndex(std::max(grade - 1, 0), true);
}

void UIInventoryEquipmentMenuProductList::Hide(bool param_reset) {
    UIPageInventoryMenu::Hide(param_reset);
    // Without a parameter reset, grade and socket survive, so the next Show for the same socket
    // returns to the same view. Setting None makes a later Show with a real socket choose its
    // grade afresh.
    if (!param_reset) return;
    mSelectedGrade = 1;
    mCurrentEquipmentType = Socket::None;
}

void UIInventoryEquipmentMenuProductList::Refresh(int grade, bool reset_position, bool nudge_strip) {
    // Stored before the strip is refreshed, because OnChangeGradeButtonCallback compares each
    // button's grade with it to place the selected dot.
    mSelectedGrade = grade;
    mEquipmentInfoList = Producible(mCurrentEquipmentType, false, mMaxGrade).FindAll([&](const auto& row) {
        return row->Grade == grade;
    });
    SortProducible(mEquipmentInfoList);
    m_EquipmentScrollView->Refresh(mEquipmentInfoList.Count());
    if (reset_position) m_EquipmentScrollView->ResetPosition();
    m_GradeButtonScrollView->Refresh(mMaxGrade);
    if (nudge_strip && m_GradeButtonScrollView->ShouldMove()) StartRoutine(NudgeStrip(mSelectedGrade, mMaxGrade / 2));
}

// Moves the strip one step toward the side of the chosen grade, a frame after the refresh. With 7
// grades half is 3, so grades 1 to 3 step back and 4 to 7 step on. Steps past either end are
// skipped: with 5 columns visible and the head at 2, 2 + 5 isn't below 7, so there is nothing
// further on.
Routine UIInventoryEquipmentMenuProductList::NudgeStrip(int grade, int half) {
    co_await NextFrame();
    const Ref<UIDraggablePanel2>& strip = m_GradeButtonScrollView;
    const bool can_go_back = strip->HeadIDX() > 0;
    const bool can_go_on = strip->HeadIDX() + strip->constrainMaxCol() < mMaxGrade;
    if (grade <= half && can_go_back) {
        strip->ScrollMoveToPrevItem();
    } else if (grade > half && can_go_on) {
        strip->ScrollMoveToNextItem();
    }
}

void UIInventoryEquipmentMenuProductList::OnChangeGradeButtonCallback(const Items& items) {
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        const int grade = item->Index() + 1;
        // The light covers the whole socket and not just the grade on show, so the table is
        // searched again for each button that needs a refresh.
        const bool enabled = Producible(mCurrentEquipmentType, false, mMaxGrade).Exists([&](const auto& row) {
            return row->Grade == grade && Makeable(*row);
        });
        item->ItemComponent<UIInventoryEquipmentMenuProductListGradeButton>()->Setup(
            grade, grade == mSelectedGrade, enabled, grade == 1, grade >= mMaxGrade);
    }
}

void UIInventoryEquipmentMenuProductList::OnEquipmentClicked(int equipment_idn) {
    mMenuManager->TabChange(UIPageInventoryEquipment::MENU_PRODUCT, {equipment_idn});
}

void UIInventoryEquipmentMenuProductList::OnChangeGradeClicked(int grade) {
    Refresh(grade, true, true);
    // Sent after the refresh, so a listener that reads the page finds the new grade and rows.
    Tutorial::Current().CustomEvent("OnChangeGradeClicked", Ref<UIInventoryEquipmentMenuProductList>(this));
}

// A lookup that returns a live row makes and places it at once.
Ref<SceneObject> UIInventoryEquipmentMenuProductList::GetProduct(int equipment_idn) {
    const int index = mEquipmentInfoList.FindIndex([&](const auto& row) { return row->IDN == equipment_idn; });
    // The wanted row is moved to the front so that, after the scroll is reset, it is item 0 and
    // can be looked up there. The changed order lasts until the next Refresh rebuilds the list. An
    // index of 0 needs no move, and -1 means the equipment isn't in the current grade, which ends
    // in nullptr below.
    if (index > 0) mEquipmentInfoList.Insert(0, mEquipmentInfoList.TakeAt(index));
    m_EquipmentScrollView->Refresh(mEquipmentInfoList.Count());
    m_EquipmentScrollView->ResetPosition();
    m_EquipmentScrollView->UpdateCurrentPosition();
    if (mEquipmentInfoList.IsEmpty() || mEquipmentInfoList[0]->IDN != equipment_idn) return nullptr;
    const Shared<DP2ListItemBase> item = m_EquipmentScrollView->GetItem(0);
    return item ? item->Target : nullptr;
}

Ref<SceneObject> UIInventoryEquipmentMenuProductList::GetGuideGradeButton() const {
    // Index 1 is the button of grade 2. With fewer items the lookup's empty result becomes
    // nullptr.
    const Shared<DP2ListItemBase> item = m_GradeButtonScrollView->GetItem(1);
    return item ? item->Target : nullptr;
}

// The set list

void UIInventoryEquipmentMenuProducListSetEquipment::Init(const Ref<UIPageInventoryMenuManager>& manager) {
    UIPageInventoryMenu::Init(manager);
    SetMenuName(UIPageInventoryEquipment::MENU_SET_PRODUCT_LIST);
    mMaxGrade = PlayerEquipData::GetProductMaxGrade();
    SetUpContentWhenThere();
}

void UIInventoryEquipmentMenuProducListSetEquipment::SetUpContent() {
    mEquipment = PlaceTemplateIcon(m_Template);
    InitRows(m_EquipmentScrollView, this, mEquipmentInfoList);
}

void UIInventoryEquipmentMenuProducListSetEquipment::UnInit() {
    mEquipment.Reset();
    if (ContentSetUp()) {
        m_EquipmentScrollView->ItemDestroy();
        ForgetContentSetUp();
    }
    UIPageInventoryMenu::UnInit();
}

// The title and icon change only with the socket, while the rows are rebuilt on each Show, since
// what can be made may have changed meanwhile.
void UIInventoryEquipmentMenuProducListSetEquipment::Show(const Shared<ValueList>& prams) {
    SetUpContentNow();
    UIPageInventoryMenu::Show(prams);
    const Socket socket = prams ? prams->AtOr(0).GetOr<Socket>(Socket::None) : Socket::None;
    if (socket != mCurrentEquipmentType) {
        mCurrentEquipmentType = socket;
        ShowTitle(m_Title, m_TitleIcon, socket, "_2");
    }
    Refresh(false);
}

void UIInventoryEquipmentMenuProducListSetEquipment::Hide(bool param_reset) {
    UIPageInventoryMenu::Hide(param_reset);
    if (param_reset) mCurrentEquipmentType = Socket::None;
}

void UIInventoryEquipmentMenuProducListSetEquipment::Refresh(bool reset_position) {
    // Filter and order come from the grade page's static helpers, so a change there affects both
    // lists. No grade is singled out here, and the sort puts high grades first within each group.
    mEquipmentInfoList = UIInventoryEquipmentMenuProductList::Producible(mCurrentEquipmentType, true, mMaxGrade);
    UIInventoryEquipmentMenuProductList::SortProducible(mEquipmentInfoList);
    m_EquipmentScrollView->Refresh(mEquipmentInfoList.Count());
    if (reset_position) m_EquipmentScrollView->ResetPosition();
}

void UIInventoryEquipmentMenuProducListSetEquipment::OnEquipmentClicked(int equipment_idn) {
    mMenuManager->TabChange(UIPageInventoryEquipment::MENU_PRODUCT, {equipment_idn});
}

}  // namespace zqd
