/*
 * Steps through the states of one skill's chain and draws one at a time. A single index runs over
 * two lists laid end to end, first the states the skill invokes and then those that trigger it.
 * Init loads the skill and both lists, and has to finish the grade list and the filter rows before
 * the first draw. After that a click changes either the index or the set of shown grades and calls
 * UpdateSkill, which redraws the filter, the title and the body from that shared state.
 */
#include "screens/cards/popup_skill.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "screens/cards/ui_popup_skill_body.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/function_types.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_Skill) {
    ZQD_FIELDS(m_Title, m_CardSkillBody, m_PrevSkillButton, m_NextSkillButton, m_AllShowGradeButton,
               m_CardFilterScrollView);
    ZQD_HANDLERS(OnPrevSkillClicked, OnNextSkillClicked, OnAllShowClicked);
}

ZQD_DESCRIBE(UIPopupSkillGradeContent) {
    ZQD_FIELDS(m_CardGradeIcon);
    ZQD_HANDLERS(OnGradeClicked);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

}  // namespace

POPUP_Skill::POPUP_Skill() {
    m_CloseWhenFrameOutside = true;
    mDefaultPlaySoundWhenClosed = true;
}

// Static, so no popup exists yet: the arguments travel in a property object, from which Init takes
// the skill's key.
void POPUP_Skill::OpenPopup(int skill_idn, bool enable_click_having_card, bool open_drop_guide,
                            bool block_no_having_card, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupSkillProperty>();
    request->m_Skill_IDN = skill_idn;
    request->m_EnableClickHavingCard = enable_click_having_card;
    request->m_OpenDropGuide = open_drop_guide;
    request->m_BlockNoHavingCard = block_no_having_card;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_Skill::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    m_CardSkillBody->Init(this);
    mSkillInfo = SkillInfoManager::Instance().GetInfoByIntKey(mProp->m_Skill_IDN);
    // Both lists are cleared before the lookup result is used. For an unknown skill they stay
    // null, the counts are 0, and UpdateSkill ends in the blank title with no cards.
    mChainInvokeFunctionList = nullptr;
    mChainTriggerStateList = nullptr;
    if (mSkillInfo) {
        mSkillInfo->FindInvokeStateFunctions(mChainInvokeFunctionList, false);
        mSkillInfo->FindTriggerStateFunctions(mChainTriggerStateList, false);
    }
    mCurrentInfoIndex = 0;
    // Has to be set before ShowAllGrades, which fills the list from 1 up to this value, and before
    // the filter, which takes it as its row count.
    mMaxCardGrade = PlayerCardData::Instance().CardConfig()->card_max_view_grade;
    ShowAllGrades();
    m_CardFilterScrollView->Init(mMaxCardGrade, Bind(this, &POPUP_Skill::OnInitCardGard), {},
                                 Bind(this, &POPUP_Skill::OnChageCardGrade));
    UpdateSkill();
}

void POPUP_Skill::PostInit() {
    PopupBase::PostInit();
    // With fewer than two entries there is nothing to step to, so both arrows are made
    // transparent.
    const float alpha = GetTotalChainCount() >= 2 ? 1.0f : 0.0f;
    m_PrevSkillButton->SetAlpha(alpha);
    m_NextSkillButton->SetAlpha(alpha);
    m_CardFilterScrollView->Refresh(mMaxCardGrade);
}

void POPUP_Skill::UnInit() {
    m_CardSkillBody->UnInit();
    mChainInvokeFunctionList = nullptr;
    mChainTriggerStateList = nullptr;
    m_CardFilterScrollView->ItemDestroy();
    PopupBase::UnInit();
}

// Checks each grade rather than comparing counts, so the order in which grades were added does not
// matter.
bool POPUP_Skill::IsAllGradesShown() const {
    for (int grade = 1; grade <= mMaxCardGrade; ++grade) {
        if (!mShowGradeList.Contains(grade)) return false;
    }
    return true;
}

void POPUP_Skill::ShowAllGrades() {
    // Clearing first keeps each grade in the list once; OnGradeClicked relies on that, as it
    // removes a grade by a single call.
    mShowGradeList.Clear();
    for (int grade = 1; grade <= mMaxCardGrade; ++grade) mShowGradeList.Add(grade);
}

void POPUP_Skill::UpdateSkill() {
    // The second argument is the reverse of being on, as in UIPopupSkillGradeContent::Setup; grade
    // 0 stands for the button that shows all.
    m_AllShowGradeButton->SetupCardGradeIcon(0, !IsAllGradesShown());
    m_CardFilterScrollView->Refresh(mMaxCardGrade);
    // OnChageCardGrade passes over items without NeedRefresh, so after a change of filter the rows
    // must be marked before the callback is sent, or they would keep their old look.
    for (const Shared<DP2ListItemBase>& item : m_CardFilterScrollView->GetList()) item->NeedRefresh = true;
    m_CardFilterScrollView->SendCallback();
    const int invokes = GetChainInvokeFunctionCount();
    // With 2 invoked and 3 trigger states, index 1 is the second invoked state, and index 3
    // becomes trigger entry 3 - 2 = 1.
    if (mCurrentInfoIndex < invokes) {
        ShowInvokeFunctionCards(mCurrentInfoIndex);
    } else {
        ShowTriggerStateCards(mCurrentInfoIndex - invokes);
    }
}

void POPUP_Skill::ShowInvokeFunctionCards(int index) {
    // A null list counts as 0, so known is false and the list is not dereferenced below.
    const bool known = index >= 0 && index < GetChainInvokeFunctionCount();
    const eCARD_STATE_TYPE state =
        known ? FunctionTypes::GetStateType((*mChainInvokeFunctionList)[index]) : eCARD_STATE_TYPE::None;
    ShowState(eChainType::InvokeFunction, state, known);
}

void POPUP_Skill::ShowTriggerStateCards(int index) {
    // GetChainTriggerStateList returns the number of states, not the list itself.
    const bool known = index >= 0 && index < GetChainTriggerStateList();
    const eCARD_STATE_TYPE state = known ? (*mChainTriggerStateList)[index] : eCARD_STATE_TYPE::None;
    ShowState(eChainType::TriggerState, state, known);
}

// A state that the skill causes is met by skills that test for it, and the other way round.
void POPUP_Skill::ShowState(eChainType type, eCARD_STATE_TYPE state, bool known) {
    const bool invoke = type == eChainType::InvokeFunction;
    List<Shared<SkillInfo>> chained;
    if (known) {
        const bool marker = FunctionTypes::IsMarkerState(state);
        const std::string key = invoke ? (marker ? "POPUP_Skill_TitleActionMarker" : "POPUP_Skill_TitleAction")
                                       : (marker ? "POPUP_Skill_TitleTriggerMarker" : "POPUP_Skill_TitleTrigger");
        m_Title->SetText(key, {GlobalData::GetLocalizeText("TBL_SkillState_" + EnumName(state))});
        chained = SkillInfoManager::Instance().GetHasStateSkills(state, invoke);
    } else {
        m_Title->SetText("");
    }
    m_Title->Label()->SetColor(
        UIColor::GetPresetColor(invoke ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::Green));
    // Also runs for an unknown state, with an empty chained list, so that the body is set up anew
    // instead of keeping the entry shown before.
    m_CardSkillBody->Setup(type, mSkillInfo, mSkillLevel, chained, mShowGradeList);
}

void POPUP_Skill::OnPrevSkillClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const int total = GetTotalChainCount();
    // Without this check an empty chain would wrap to index -1.
    if (total < 1) return;
    // Wraps at the start: of 3 entries, index 0 goes to 2 and index 2 goes to 1.
    mCurrentInfoIndex = mCurrentInfoIndex - 1 < 0 ? total - 1 : mCurrentInfoIndex - 1;
    UpdateSkill();
}

void POPUP_Skill::OnNextSkillClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const int total = GetTotalChainCount();
    if (total < 1) return;
    // Wraps at the end: of 3 entries, index 2 goes back to 0. A single entry stays at 0.
    mCurrentInfoIndex = mCurrentInfoIndex + 1 >= total ? 0 : mCurrentInfoIndex + 1;
    UpdateSkill();
}

// From all grades a touch shows that grade alone; the last grade taken away brings all back.
void POPUP_Skill::OnGradeClicked(int grade) {
    // With 5 grades all shown, a touch on 3 leaves {3}, one on 4 gives {3, 4}, another on 3 leaves
    // {4}, and another on 4 empties the list, which restores all five. Adding grades until all
    // five are in counts as all shown again.
    if (IsAllGradesShown()) mShowGradeList.Clear();
    if (mShowGradeList.Contains(grade)) {
        mShowGradeList.Remove(grade);
    } else {
        mShowGradeList.Add(grade);
    }
    if (mShowGradeList.IsEmpty()) ShowAllGrades();
    UpdateSkill();
}

void POPUP_Skill::OnAllShowClicked() {
    Sound(eSoundPreload::UI_Button_A);
    ShowAllGrades();
    UpdateSkill();
}

// The card that was tapped has played its sound.
void POPUP_Skill::CloseAndShowPopupCardDetail(int card_idn, int skill_idn) {
    SetDefaultPlaySoundWhenClosed(false);
    // The values go out in a fixed order, card first and skill second, which a reader of the
    // result has to follow.
    CloseWith(static_cast<int>(eCLOSE_TYPE::Change), {card_idn, skill_idn});
}

void POPUP_Skill::OnInitCardGard(const UIDraggablePanel2::Items& items) {
    // Each row needs the popup before it can pass a touch on.
    EachRow<UIPopupSkillGradeContent>(items, [this](UIPopupSkillGradeContent& row) { row.Init(this); });
}

void POPUP_Skill::OnChageCardGrade(const UIDraggablePanel2::Items& items) {
    const bool all = IsAllGradesShown();
    for (const Shared<DP2ListItemBase>& item : items) {
        if (!item->NeedRefresh) continue;
        const auto row = item->ItemComponent<UIPopupSkillGradeContent>();
        // This check comes before the mark is cleared, so an item that is skipped here stays due
        // for a later pass.
        if (!row || item->Index() < 0 || item->Index() >= mMaxCardGrade) continue;
        item->NeedRefresh = false;
        const int grade = item->Index() + 1;
        // While all grades are shown each row is drawn as off and the button for all is on
        // instead. Item indexes start at 0 and grades at 1.
        row->Setup(grade, !all && mShowGradeList.Contains(grade));
    }
}

// A grade

void UIPopupSkillGradeContent::Setup(int grade, bool on) {
    mCardGrade = grade;
    m_CardGradeIcon->SetupCardGradeIcon(grade, !on);
}

void UIPopupSkillGradeContent::OnGradeClicked() {
    // Played here because the popup's own OnGradeClicked makes no sound.
    Sound(eSoundPreload::UI_Button_A);
    if (mPOPUPSkill) mPOPUPSkill->OnGradeClicked(mCardGrade);
}

}  // namespace zqd
