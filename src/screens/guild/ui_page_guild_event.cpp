/*
 * Shows the guild's events as a list, with the text, value and link of the chosen one, and drives
 * the badge for having events. The event data lives in PlayerGuildData; the tab itself keeps just
 * the number of the chosen event and the time of the last request. Showing the tab asks the
 * server, and a successful reply leads to Refresh, which hands the event count to the scroll view.
 * The scroll view's callback fills the rows from the same list, and a click on a row comes back to
 * the tab through OnSelected.
 */
#include "screens/guild/ui_page_guild_event.h"

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/guild/guild_tab_lists.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/list_rows.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildEventListContent) {
    ZQD_FIELDS(m_Image, m_Title, m_Description, m_SelectedFrame);
    ZQD_HANDLERS(OnSelectClicked);
}

ZQD_DESCRIBE(UIPageGuildEvent) {
    ZQD_FIELDS(m_Root, m_GuildMemberCount, m_LastUpdateTimeText, m_ScrollView, m_NotGuildEventMessage,
               m_EventDetailText, m_EventValueText, m_LinkBtn);
    ZQD_HANDLERS(OnLinkClicked);
}

ZQD_DESCRIBE(UIGuildEventAlarm) {}

namespace {

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// Null when the list holds no event of that number, for example when the chosen event dropped out
// of it, so callers test the result.
Shared<CS_GuildEventInfoData> EventOf(int event_idn) {
    return Guild().GuildEventInfoList().Find([&](const auto& event) { return event->event_idn == event_idn; });
}

// Values come in a list of their own, matched by event number. An event without an entry there
// counts as 0.
int ValueOf(int event_idn) {
    const auto value =
        Guild().GuildEventValueList().Find([&](const auto& entry) { return entry->event_idn == event_idn; });
    return value ? value->value : 0;
}

}  // namespace

// An event

void UIPageGuildEventListContent::Init(const Ref<UIPageGuildEvent>& tab) {
    mGuildEvent = tab;
    m_Title->SetText("");
    m_Description->SetText("");
    SetSelect(false);
}

// After this a click on the row plays its sound and goes no further, as OnSelectClicked tests
// mGuildEvent.
void UIPageGuildEventListContent::UnInit() {
    m_Image->UnSet();
    mGuildEvent = nullptr;
}

void UIPageGuildEventListContent::Setup(const CS_GuildEventInfoData& event) {
    mEventIDN = event.event_idn;
    m_Title->SetText(event.event_name);
    m_Description->SetText(event.description);
    // A row filled again with the address it already shows keeps its picture, so a refresh does
    // not load it anew. For another address the old picture is released first.
    if (event.image_url != m_Image->ImageTag()) {
        m_Image->UnSet();
        // An address whose last part names no plain file gets no cache file, which keeps it inside the folder.
        m_Image->Setup(event.image_url, event.image_url,
                       GlobalData::WebImageSavePath(PlayerGuildData::EVENT_IMAGE_PATH, event.image_url));
    }
    // Setup leaves the row unselected whatever it showed before, so a caller that wants the frame
    // must call SetSelect afterwards, as ChangeScrollCallback does.
    SetSelect(false);
}

void UIPageGuildEventListContent::SetSelect(bool on) {
    m_SelectedFrame->SetAlpha(on ? 1 : 0);
}

void UIPageGuildEventListContent::OnSelectClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mGuildEvent) mGuildEvent->OnSelected(this);
}

// The tab

void UIPageGuildEvent::Init(const Ref<PAGE_Guild>& page) {
    UIPageGuildTabBody::Init(page);
    InitRowList<UIPageGuildEventListContent>(*m_ScrollView, this, Bind(this, &UIPageGuildEvent::ChangeScrollCallback));
}

void UIPageGuildEvent::UnInit() {
    m_ScrollView->ItemDestroy();
}

// Draws at once from what PlayerGuildData already holds; asking the server is left to Show.
void UIPageGuildEvent::Begin() {
    UIPageGuildTabBody::Begin();
    mLastUpdateTime = HalvTime::REAL_TIME();
    Refresh();
}

void UIPageGuildEvent::Show() {
    ShowTab(m_Root, eGuildUITab::Event, true);
    GetEventInfo();
}

void UIPageGuildEvent::Hide() {
    HideTab(m_Root);
}

void UIPageGuildEvent::GetEventInfo() {
    // The time is taken when asking, not when the reply comes, and reaches the screen at the next
    // Refresh.
    mLastUpdateTime = HalvTime::REAL_TIME();
    Network::Instance().Ask(C2G_GuildEventGet(), Bind(this, &UIPageGuildEvent::G2C_GuildEventGetAckHandler));
}

void UIPageGuildEvent::G2C_GuildEventGetAckHandler(const G2C_GuildEventGetAck& packet) {
    // Nothing but the result is read from the packet: Refresh draws from PlayerGuildData, which
    // must hold the new events by now.
    if (packet.result == eGuildResult::Success) return Refresh();
    ShowFailure(packet.result);
}

void UIPageGuildEvent::Refresh() {
    ShowMemberCount(*m_GuildMemberCount, Guild().GuildMemberList().Count());
    m_LastUpdateTimeText->SetText("PAGE_Guild_EventLastUpdate", {mLastUpdateTime.ToString("HH:mm:ss")});
    const int count = Guild().GuildEventInfoList().Count();
    m_ScrollView->Refresh(count);
    m_NotGuildEventMessage->SetAlpha(count == 0 ? 1 : 0);
    // This follows the list refresh because filling the first row may have chosen an event.
    UpdateDetailText(mSelectedEventIDN);
}

void UIPageGuildEvent::ChangeScrollCallback(const GuildScreens::ListItems& items) {
    const auto& events = Guild().GuildEventInfoList();
    FillRows<UIPageGuildEventListContent>(items, events,
                                          [this](UIPageGuildEventListContent& row, const auto& event, int index) {
                                              row.Setup(*event);
                                              // The first event is chosen only while none is; one chosen earlier stays
                                              // chosen, even once it is gone.
                                              if (mSelectedEventIDN < 1 && index == 0) {
                                                  // With nothing chosen (0) and events 12 and 15 in
                                                  // the list, row 0 makes 12 the choice and gets the
                                                  // frame; row 1 then compares 15 with 12 and stays
                                                  // plain.
                                                  mSelectedEventIDN = event->event_idn;
                                                  row.SetSelect(true);
                                                  UpdateDetailText(mSelectedEventIDN);
                                              } else {
                                                  row.SetSelect(event->event_idn == mSelectedEventIDN);
                                              }
                                          });
}

void UIPageGuildEvent::OnSelected(const Ref<UIPageGuildEventListContent>& row) {
    // A row that was never set up still has event number 0 and is turned away here, as is the
    // event already chosen.
    if (!row || row->EventIDN() <= 0 || row->EventIDN() == mSelectedEventIDN) return;
    // The choice is kept as a number, not as a row, since a row can be filled with another event
    // later.
    mSelectedEventIDN = row->EventIDN();
    GuildScreens::SelectOnly(*m_ScrollView, row);
    UpdateDetailText(mSelectedEventIDN);
}

void UIPageGuildEvent::UpdateDetailText(int event_idn) {
    // Everything is cleared first, so that a missing event leaves no text, value or link of the
    // one shown before.
    m_EventDetailText->SetText("");
    m_EventValueText->SetText("");
    m_LinkBtn->SetAlpha(0);
    const auto event = EventOf(event_idn);
    if (!event) return;
    m_EventDetailText->SetText(event->detail_text);
    // A format that cannot take the value is shown as it stands.
    const int value = ValueOf(event_idn);
    // With a value text of "{0} points" and a value of 120 the label reads "120 points".
    m_EventValueText->SetText(TryFormat(event->value_text, value).value_or(event->value_text));
    m_LinkBtn->SetAlpha(event->link_url.empty() ? 0 : 1);
}

void UIPageGuildEvent::OnLinkClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const auto event = EventOf(mSelectedEventIDN);
    if (event) GameMain::Instance().OpenURLText(event->link_url);
}

// The badge

void UIGuildEventAlarm::StateUpdate() {
    // Either source is enough: while the list is empty, the HasEvent flag alone still shows the
    // icon.
    SetShowIcon(!Guild().GuildEventInfoList().IsEmpty() || Guild().HasFlag(eGuildHasFlag::HasEvent));
}

}  // namespace zqd
