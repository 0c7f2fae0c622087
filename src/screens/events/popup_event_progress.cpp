/*
 * Lists the valid value events beside the goals of the selected one, and shows on the event's row
 * how far a goal has come. Init gathers the events, and Begin refreshes their list;
 * ChangeEventCallback fills those rows and selects one, which in turn refreshes the goal list
 * through ChangeValueCallback. Clicks on either kind of row go back to the popup, which holds the
 * selection as two numbers, an event's event_idn and a goal's idx. In both, 0 stands for no
 * selection, and rows are matched to the selection by these numbers.
 */
#include "screens/events/popup_event_progress.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/event.h"
#include "player/player_event_data.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupEventProgressContent) {
    ZQD_FIELDS(m_Icon, m_EventName, m_Progress, m_SelectedFrame);
    ZQD_HANDLERS(OnClicked);
}

ZQD_DESCRIBE(UIPopupEventProgressValueContent) {
    ZQD_FIELDS(m_Title, m_Shinng, m_Result);
    ZQD_HANDLERS(OnClicked);
}

ZQD_DESCRIBE(POPUP_EventProgress) {
    ZQD_FIELDS(m_Title, m_EventScrollView, m_ValueScrollView, m_SelectedEventIcon, m_Description);
}

namespace {

using State = ePlayerEventValueDataState;

// Gives null when no goal is in the Current state, so callers need a fallback.
Shared<CS_PlayerEventValueData> FirstCurrent(const CS_PlayerEventData& event) {
    return OrEmpty(event.value_list).Find([](const auto& value) { return value && value->IsState(State::Current); });
}

void Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

}  // namespace

// An event

void UIPopupEventProgressContent::Init(const Ref<POPUP_EventProgress>& popup) {
    mPopup = popup;
}

void UIPopupEventProgressContent::UnInit() {
    mPopup = nullptr;
    mEventData = nullptr;
}

// mEventData has to be set before UpdateContentValue, which reads the goals from it. The frame is
// switched off because the row may have shown a selected event before; ChangeEventCallback
// switches it on again where needed.
void UIPopupEventProgressContent::Setup(const Shared<CS_PlayerEventData>& event) {
    mEventIDN = event->event_idn;
    mEventData = event;
    POPUP_EventProgress::SetupIcon(*m_Icon, *event);
    m_EventName->SetText(event->title);
    UpdateContentValue(nullptr);
    SetSelected(false);
}

void UIPopupEventProgressContent::UpdateContentValue(const Shared<CS_PlayerEventValueData>& value) {
    if (!mEventData) return;
    // The goal is chosen in order: the one given, the event's first Current goal, then the first
    // in its list. An event with no goals has nothing to count, so the text is not touched.
    Shared<CS_PlayerEventValueData> shown = value ? value : FirstCurrent(*mEventData);
    if (!shown && !OrEmpty(mEventData->value_list).IsEmpty()) shown = mEventData->value_list->First();
    if (!shown) return;
    // A maximum below 1 means there is no target, so the count stands alone: value 7 with maximum
    // 0 gives just 7. Value 3 of 10 gives 3 and 10, while 12 of 10 gives 10 and 10, so progress is
    // never shown above its maximum.
    if (shown->max_value < 1) {
        m_Progress->SetText(GlobalData::GetLocalizeText("POPUP_EventProgress_ProgressCounting", {shown->value}));
    } else if (shown->value < shown->max_value) {
        m_Progress->SetText(
            GlobalData::GetLocalizeText("POPUP_EventProgress_Progress", {shown->value, shown->max_value}));
    } else {
        m_Progress->SetText(
            GlobalData::GetLocalizeText("POPUP_EventProgress_ProgressSuccess", {shown->max_value, shown->max_value}));
    }
}

void UIPopupEventProgressContent::SetSelected(bool selected) {
    m_SelectedFrame->SetAlpha(selected ? 1 : 0);
}

void UIPopupEventProgressContent::OnClicked() {
    Click();
    if (mPopup) mPopup->OnSelectedEvent(this);
}

// A goal

void UIPopupEventProgressValueContent::Init(const Ref<POPUP_EventProgress>& popup) {
    mPOPUP_EventProgress = popup;
}

// The row keeps only the goal's idx, and the popup looks the goal up again by that number when the
// row is clicked.
void UIPopupEventProgressValueContent::Setup(const Shared<CS_PlayerEventValueData>& value) {
    mRewardIDX = value->idx;
    m_Title->SetText(value->title);
    SetSelected(value->IsState(State::Current));
    const Ref<UISprite> mark = m_Result->GetComponent<UISprite>();
    if (value->IsState(State::Success)) {
        mark->SetAlpha(1);
        m_Result->SetActiveIndex(1);
    } else if (value->IsState(State::Failed)) {
        mark->SetAlpha(1);
        m_Result->SetActiveIndex(0);
    } else {
        // The sprite index is left as it was, which does not matter while the mark is invisible;
        // both branches above set it again when they show the mark.
        mark->SetAlpha(0);
    }
}

void UIPopupEventProgressValueContent::SetSelected(bool selected) {
    m_Shinng->SetAlpha(selected ? 1 : 0);
}

void UIPopupEventProgressValueContent::OnClicked() {
    Click();
    if (mPOPUP_EventProgress) mPOPUP_EventProgress->OnSelectedValue(this);
}

// The popup

void POPUP_EventProgress::OpenPopup(delegatePopupCallback callback) {
    const auto request = MakeShared<PopupEventProgressProperty>();
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// Used for the event rows and for the large icon of the selected event, so both fall back to the
// same picture when the event names none.
void POPUP_EventProgress::SetupIcon(UIIcon& icon, const CS_PlayerEventData& event) {
    icon.SetupEventIcon(event.image_url.empty() ? "value" : event.image_url);
}

void POPUP_EventProgress::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mEventList.Clear();
    for (const Shared<CS_PlayerEventData>& event : OrEmpty(PlayerEventData::Instance().EventDataList())) {
        if (event && event->IsValueValid()) mEventList.Add(event);
    }
    m_Title->SetText("POPUP_EventProgress_Title");
    m_Description->SetText("");
    // The events must be gathered before this, as their count goes into the list. The goal list
    // starts at 0, since no event is selected yet.
    InitRowList<UIPopupEventProgressContent>(*m_EventScrollView, this, mEventList.Count(),
                                             Bind(this, &POPUP_EventProgress::ChangeEventCallback));
    InitRowListGivingOnly<UIPopupEventProgressValueContent>(
        *m_ValueScrollView, *this, 0, Bind(this, &POPUP_EventProgress::ChangeValueCallback), this);
}

void POPUP_EventProgress::Begin() {
    PopupBase::Begin();
    m_EventScrollView->Refresh(mEventList.Count());
}

// Init leaves null events out of the list, so entries are read here untested. The result is null
// when no event has the number, as before the first selection, and callers have to test for it.
Shared<CS_PlayerEventData> POPUP_EventProgress::FindEvent(int event_idn) const {
    return mEventList.Find([&](const auto& event) { return event->event_idn == event_idn; });
}

// The row of the selected event is selected again, with its goal reset, whenever the list draws it.
void POPUP_EventProgress::ChangeEventCallback(const Items& items) {
    FillFoundRows<UIPopupEventProgressContent>(
        items, mEventList, [this](UIPopupEventProgressContent& row, const Shared<CS_PlayerEventData>& event) {
            row.Setup(event);
            // At 0 nothing is selected yet, so the first row drawn takes the selection. If that is
            // event 4, the number becomes 4 and the following rows no longer match.
            if (mCurrentEventIDN == 0 || mCurrentEventIDN == event->event_idn) {
                // OnSelectedEvent ignores the event that is already current. When event 7 is drawn
                // again, Setup has just cleared its frame, so the number goes to 0 first;
                // otherwise the call would return early and leave the row unselected.
                mCurrentEventIDN = 0;
                OnSelectedEvent(&row);
            }
        });
}

void POPUP_EventProgress::OnSelectedEvent(const Ref<UIPopupEventProgressContent>& row) {
    if (!row || row->EventIDN() == mCurrentEventIDN) return;
    const Shared<CS_PlayerEventData> event = FindEvent(row->EventIDN());
    if (!event) return;
    for (const auto& item : m_EventScrollView->GetList()) {
        const auto other = item->ItemComponent<UIPopupEventProgressContent>();
        if (!other) continue;
        other->SetSelected(false);
        // Other rows go back to their own current goal, which drops a goal picked there earlier.
        // The row being selected needs no reset, because goals are picked only for the current
        // event and this one was not current until now.
        if (other != row) other->UpdateContentValue(nullptr);
    }
    row->SetSelected(true);
    SetupIcon(*m_SelectedEventIcon, *event);
    m_Description->SetText(event->description);
    // This must come before the goal list is refreshed, since ChangeValueCallback finds the event
    // by this number.
    mCurrentEventIDN = row->EventIDN();
    const Shared<CS_PlayerEventValueData> current = FirstCurrent(*event);
    mCurrentValueIDX = current ? current->idx : 0;
    m_ValueScrollView->Refresh(OrEmpty(event->value_list).Count());
    // The idx is used as a position counted from 1, so idx 4 puts row 3 at the head. With no
    // current goal the number is 0, which would give -1, so the list goes back to its start
    // instead.
    if (m_ValueScrollView->Arrangement == UIDraggablePanel2::EArrangement::Horizontal && mCurrentValueIDX > 0) {
        m_ValueScrollView->AdjustConstrainHeadIndex(mCurrentValueIDX - 1, true);
    } else {
        m_ValueScrollView->ResetPosition();
    }
}

void POPUP_EventProgress::ChangeValueCallback(const Items& items) {
    const Shared<CS_PlayerEventData> event = FindEvent(mCurrentEventIDN);
    if (!event || OrEmpty(event->value_list).IsEmpty()) return;
    const auto& values = *event->value_list;
    FillFoundRows<UIPopupEventProgressValueContent>(items, values,
                                                    [](UIPopupEventProgressValueContent& row, const auto& value) {
                                                        row.Setup(value);
                                                        if (value->IsState(State::Current)) row.SetSelected(true);
                                                    });
}

// Both lookups come before any change, so a row whose event or goal is no longer found leaves the
// selection as it was. The event's current goal is already stored on selection, so clicking it
// first changes nothing.
void POPUP_EventProgress::OnSelectedValue(const Ref<UIPopupEventProgressValueContent>& row) {
    if (!row || row->RewardIDX() == mCurrentValueIDX) return;
    const Shared<CS_PlayerEventData> event = FindEvent(mCurrentEventIDN);
    if (!event) return;
    const Shared<CS_PlayerEventValueData> value =
        OrEmpty(event->value_list).Find([&](const auto& goal) { return goal && goal->idx == row->RewardIDX(); });
    if (!value) return;
    mCurrentValueIDX = row->RewardIDX();
    for (const auto& item : m_ValueScrollView->GetList()) {
        if (const auto other = item->ItemComponent<UIPopupEventProgressValueContent>()) other->SetSelected(false);
    }
    row->SetSelected(true);
    // The picked goal's progress appears on the row of its event. If no row holds that event at
    // the moment, only the highlight in the goal list changes.
    for (const auto& item : m_EventScrollView->GetList()) {
        const auto event_row = item->ItemComponent<UIPopupEventProgressContent>();
        if (event_row && event_row->EventIDN() == mCurrentEventIDN) {
            event_row->UpdateContentValue(value);
            break;
        }
    }
}

void POPUP_EventProgress::UnInit() {
    PopupBase::UnInit();
    m_ValueScrollView->ItemDestroy();
    m_EventScrollView->ItemDestroy();
}

}  // namespace zqd
