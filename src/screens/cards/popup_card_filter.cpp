/*
 * Lets the player edit three bit sets, for grade, race and type, through grids of check buttons.
 * OpenPopup packs the sets into a request, Init copies them into working members and gives each
 * usable flag a grid child, and the refresh methods then paint the buttons from the sets. A click
 * goes from the button to the popup, which flips the bit in Toggle and repaints that group. The
 * buttons hold no on/off state of their own, so a set must be followed by its refresh whenever it
 * changes. OnClickedOk hands the three sets to the callback through CloseWith.
 */
#include "screens/cards/popup_card_filter.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardFilterCheck) {
    ZQD_FIELDS(m_ButtonIcon, m_FilterName);
    // OnDragOver calls the virtual OnClick, so a drag reaches the override for grade, race or type
    // without a handler of its own there.
    ZQD_HANDLERS(OnClick, OnDragOver);
}
// The three kinds list nothing here: the icon, the name and both handlers are described once, on
// their base.
ZQD_DESCRIBE(UIPopupCardFilterCheckGrade) {}
ZQD_DESCRIBE(UIPopupCardFilterCheckRace) {}
ZQD_DESCRIBE(UIPopupCardFilterCheckType) {}
ZQD_DESCRIBE(POPUP_CardFilter) {
    ZQD_FIELDS(m_GradeGrid, m_RaceGrid, m_TypeGrid);
    ZQD_HANDLERS(OnClickedInit, OnClickedOk, OnClickedGradeAll, OnClickedRaceAll, OnClickedTypeAll);
}

namespace {

bool IsKR() {
    return GlobalData::IsGlobal(eGlobalType::KR);
}

// Returns the enum's values in ascending order. Both the grade index and the position limit in
// InitGrid count along this order, so the sort must stay.
template <class E>
List<int> ValuesOf() {
    List<int> values;
    for (const E value : EnumValues<E>()) values.Add(static_cast<int>(value));
    values.Sort();
    return values;
}

}  // namespace

// Check buttons

void UIPopupCardFilterCheck::SetupOn(bool on) {
    // Colours the name only. The overrides call this first and then set the icon of their own
    // kind.
    m_FilterName->SetColor(
        UIColor::GetPresetColor(on ? UIColor::eCOLOR_PRE_SET::BeigeWeak : UIColor::eCOLOR_PRE_SET::Gray));
}

void UIPopupCardFilterCheckGrade::Setup(CardFilter::eFilter_Grade flag) {
    mFilterGrade = flag;
    m_FilterName->SetText(Format("COMMON_Card{0}", flag));
    // The icon wants a grade number, not a bit. With None sorted first at index 0, the lowest
    // grade flag gets 1, the next one 2, and so on.
    mGrade = ValuesOf<CardFilter::eFilter_Grade>().IndexOf(static_cast<int>(flag));
    // Must come after the flag and the grade are stored, because the bool overload reads both. The
    // literal true picks that overload; a plain 1 would pick the int one and test a bit instead.
    SetupOn(true);
}

void UIPopupCardFilterCheckGrade::OnClick() {
    mPopupFilter->OnClickedGrade(mFilterGrade);
}

void UIPopupCardFilterCheckGrade::SetupOn(int filter) {
    // The comparison turns the masked int into a bool, which selects the other overload; passing
    // the int itself would call this method again without end. With a filter of 6, the button for
    // bit 4 goes on and the button for bit 1 goes off.
    SetupOn((filter & static_cast<int>(mFilterGrade)) != 0);
}

void UIPopupCardFilterCheckGrade::SetupOn(bool on) {
    UIPopupCardFilterCheck::SetupOn(on);
    // Runs after the base call because it replaces the preset colour: in JP the name of grade 7
    // takes the card star colour instead.
    if (mFilterGrade == CardFilter::eFilter_Grade::Grade_7 && GlobalData::IsGlobal(eGlobalType::JP)) {
        m_FilterName->SetColor(UIColor::GetCardStarColor(7, !on));
    }
    // The icon methods take the opposite flag, so an enabled button passes false.
    m_ButtonIcon->SetupCardGradeIcon(mGrade, !on);
}

void UIPopupCardFilterCheckRace::Setup(CardFilter::eFilter_Race flag) {
    mFilterRace = flag;
    m_FilterName->SetText(Format("COMMON_CardRace_{0}", flag));
    // The icon is chosen by the card's race type, not by the filter bit, so the flag is converted
    // once here and kept for later repaints.
    mRaceType = CardFilter::Conver2CardRace(flag);
    SetupOn(true);
}

void UIPopupCardFilterCheckRace::OnClick() {
    mPopupFilter->OnClickedRace(mFilterRace);
}

void UIPopupCardFilterCheckRace::SetupOn(int filter) {
    SetupOn((filter & static_cast<int>(mFilterRace)) != 0);
}

void UIPopupCardFilterCheckRace::SetupOn(bool on) {
    UIPopupCardFilterCheck::SetupOn(on);
    m_ButtonIcon->SetupCardRaceIcon(mRaceType, !on);
}

void UIPopupCardFilterCheckType::Setup(CardFilter::eFilter_Type flag) {
    mFilterType = flag;
    m_FilterName->SetText(Format("COMMON_CardType_{0}", flag));
    // Converted before SetupOn(true), which already draws the icon from mCardType.
    mCardType = CardFilter::Conver2CardType(flag);
    SetupOn(true);
}

void UIPopupCardFilterCheckType::OnClick() {
    mPopupFilter->OnClickedType(mFilterType);
}

void UIPopupCardFilterCheckType::SetupOn(int filter) {
    SetupOn((filter & static_cast<int>(mFilterType)) != 0);
}

void UIPopupCardFilterCheckType::SetupOn(bool on) {
    UIPopupCardFilterCheck::SetupOn(on);
    m_ButtonIcon->SetupCardTypeIcon(mCardType, !on);
}

// The popup

void POPUP_CardFilter::OpenPopup(int filter_grade, int filter_race, int filter_type,
                                 delegatePopupCallback popup_close_callback) {
    const auto request = MakeShared<PopupCardFilterProperty>();
    request->m_FilterGrade = filter_grade;
    request->m_FilterRace = filter_race;
    request->m_FilterType = filter_type;
    request->m_Callback = std::move(popup_close_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_CardFilter::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mCurrentFilterGrade = mProp->m_FilterGrade;
    mCurrentFilterRace = mProp->m_FilterRace;
    mCurrentFilterType = mProp->m_FilterType;

    const Shared<CS_CardConfig> config = PlayerCardData::Instance().CardConfig();
    // Without a card config the limit is 0, which InitGrid treats as no limit.
    const int grade_limit = config ? config->card_max_view_grade : 0;
    InitGrid(
        m_GradeGrid, ValuesOf<CardFilter::eFilter_Grade>(),
        [this](const Ref<SceneObject>& child, int value) { return SetupGridGrade(child, value); }, grade_limit);
    InitGrid(
        m_RaceGrid, ValuesOf<CardFilter::eFilter_Race>(),
        [this](const Ref<SceneObject>& child, int value) { return SetupGridRace(child, value); }, 0);
    InitGrid(
        m_TypeGrid, ValuesOf<CardFilter::eFilter_Type>(),
        [this](const Ref<SceneObject>& child, int value) { return SetupGridType(child, value); }, 0);
    // Setup has painted the buttons as on; these calls bring them in line with the sets the popup
    // was opened with.
    RefreshGrades();
    RefreshRaces();
    RefreshTypes();
}

// Walks values and children with separate counters: a child moves on only when setup accepts the
// value, so a rejected one leaves no gap. With a limit of 5 and None at position 0, positions 1 to
// 5 can fill five children. If the children run out first, the remaining values get no button.
void POPUP_CardFilter::InitGrid(const Ref<UIGrid>& grid, const List<int>& values, const SetUpGridDelegate& setup,
                                int limit) {
    const List<Ref<SceneObject>> children = grid->Object().Children();
    int next = 0;
    for (int position = 0; position < values.Count() && next < children.Count(); ++position) {
        if (setup(children[next], values[position])) ++next;
        // Tested after setup, so the value at the limit position itself is still included.
        // Rejected values count as positions too.
        if (limit >= 1 && position >= limit) break;
    }
    for (int i = next; i < children.Count(); ++i) children[i]->SetActive(false);
    grid->Reposition();
}

bool POPUP_CardFilter::SetupGridGrade(const Ref<SceneObject>& child, int value) {
    const auto flag = static_cast<CardFilter::eFilter_Grade>(value);
    // None and All are values of the enum but not single choices, so they are turned down and the
    // child stays free for the next value.
    if (flag == CardFilter::eFilter_Grade::None || flag == CardFilter::eFilter_Grade::All) return false;
    if (flag == CardFilter::eFilter_Grade::Grade_7 && IsKR()) return false;
    // The children of this grid must carry the grade check component, since the result is used at
    // once. The race and type grids have the same need for their own components.
    const Ref<UIPopupCardFilterCheckGrade> check = child->GetComponent<UIPopupCardFilterCheckGrade>();
    check->Init(this);
    check->Setup(flag);
    // The list is what RefreshGrades walks; a button missing from it would keep the look that
    // Setup gave it.
    mCheckGradeList.Add(check);
    return true;
}

bool POPUP_CardFilter::SetupGridRace(const Ref<SceneObject>& child, int value) {
    const auto flag = static_cast<CardFilter::eFilter_Race>(value);
    if (flag == CardFilter::eFilter_Race::None || flag == CardFilter::eFilter_Race::All) return false;
    const Ref<UIPopupCardFilterCheckRace> check = child->GetComponent<UIPopupCardFilterCheckRace>();
    check->Init(this);
    check->Setup(flag);
    mCheckRaceList.Add(check);
    return true;
}

bool POPUP_CardFilter::SetupGridType(const Ref<SceneObject>& child, int value) {
    const auto flag = static_cast<CardFilter::eFilter_Type>(value);
    if (flag == CardFilter::eFilter_Type::None || flag == CardFilter::eFilter_Type::All) return false;
    const Ref<UIPopupCardFilterCheckType> check = child->GetComponent<UIPopupCardFilterCheckType>();
    check->Init(this);
    check->Setup(flag);
    mCheckTypeList.Add(check);
    return true;
}

bool POPUP_CardFilter::Toggle(int& set, int bit) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Worked out in a local first, so a refused change leaves the caller's set as it was. From 6,
    // bit 2 gives 4, which is stored; from 4, bit 4 gives 0, which shows the alarm and returns
    // false.
    const int changed = (set & bit) != 0 ? set & ~bit : set | bit;
    if (changed == 0) {
        AlarmManager::Instance().Show("POPUP_CardFilter_Err_NeedMinumOneCheck", std::string());
        return false;
    }
    set = changed;
    return true;
}

void POPUP_CardFilter::OnClickedGrade(CardFilter::eFilter_Grade flag) {
    // Repaints only after a change; a refused toggle has left the set and the buttons in
    // agreement.
    if (Toggle(mCurrentFilterGrade, static_cast<int>(flag))) RefreshGrades();
}

void POPUP_CardFilter::OnClickedRace(CardFilter::eFilter_Race flag) {
    if (Toggle(mCurrentFilterRace, static_cast<int>(flag))) RefreshRaces();
}

void POPUP_CardFilter::OnClickedType(CardFilter::eFilter_Type flag) {
    if (Toggle(mCurrentFilterType, static_cast<int>(flag))) RefreshTypes();
}

void POPUP_CardFilter::OnClickedGradeAll() {
    // Assigned directly, so pressing this again does not flip anything back.
    mCurrentFilterGrade = static_cast<int>(CardFilter::eFilter_Grade::All);
    RefreshGrades();
}

void POPUP_CardFilter::OnClickedRaceAll() {
    mCurrentFilterRace = static_cast<int>(CardFilter::eFilter_Race::All);
    RefreshRaces();
}

void POPUP_CardFilter::OnClickedTypeAll() {
    mCurrentFilterType = static_cast<int>(CardFilter::eFilter_Type::All);
    RefreshTypes();
}

// Sets all three groups to All, not to the sets the popup was opened with, and leaves the popup
// open.
void POPUP_CardFilter::OnClickedInit() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mCurrentFilterGrade = static_cast<int>(CardFilter::eFilter_Grade::All);
    mCurrentFilterRace = static_cast<int>(CardFilter::eFilter_Race::All);
    mCurrentFilterType = static_cast<int>(CardFilter::eFilter_Type::All);
    RefreshGrades();
    RefreshRaces();
    RefreshTypes();
}

void POPUP_CardFilter::OnClickedOk() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The button has already played its own sound, so the default closing sound is switched off
    // before the close.
    mDefaultPlaySoundWhenClosed = false;
    // The callback gets the sets by position: grade, race, type. Changing this order breaks
    // whoever reads them.
    CloseWith(kYes, {mCurrentFilterGrade, mCurrentFilterRace, mCurrentFilterType});
}

void POPUP_CardFilter::RefreshGrades() {
    // The set is an int, so this picks the overload that tests the button's own bit.
    for (const Ref<UIPopupCardFilterCheckGrade>& check : mCheckGradeList) check->SetupOn(mCurrentFilterGrade);
}

void POPUP_CardFilter::RefreshRaces() {
    for (const Ref<UIPopupCardFilterCheckRace>& check : mCheckRaceList) check->SetupOn(mCurrentFilterRace);
}

void POPUP_CardFilter::RefreshTypes() {
    for (const Ref<UIPopupCardFilterCheckType>& check : mCheckTypeList) check->SetupOn(mCurrentFilterType);
}

}  // namespace zqd
