/*
 * Shows a list of event banners and, for the selected one, a single detail body: a picture, steps,
 * mileage or a ranking. Refresh rebuilds the banners from PlayerEventData, starts a routine that
 * loads their images one by one, and selects an event. A selection runs from OnBannerClicked
 * through CheckExpired and DoRefreshDetailGet to RefreshDetailPage, either at once from held data
 * or after a server reply. The bodies call back into the page to take rewards and follow
 * shortcuts. mSelectedEventIdn holds the event on show, while the last selection kept in
 * PlayerEventData lets a rebuilt page return to it.
 */
#include "screens/events/page_uevent.h"

#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/common.h"
#include "net/packets/event.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/events/ui_uevent_mileage.h"
#include "screens/events/ui_uevent_ranking.h"
#include "screens/events/ui_uevent_step.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_simple_icon_alarm.h"

namespace zqd {

ZQD_DESCRIBE(UIUEventBannerItem) {
    ZQD_FIELDS(m_Banner, m_Block, m_BannerText, m_ActiveFrame, m_LoadingTween, m_LoadingIcon, m_Alarm);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIUEventImageOnly) {
    ZQD_FIELDS(m_Root, m_ImageLoader, m_JumpBtn, m_JumpBtnText);
    ZQD_HANDLERS(OnJumpClicked);
}

ZQD_DESCRIBE(PAGE_UEvent) {
    ZQD_FIELDS(m_BannerScroll, m_BannerGrid, m_BannerTemplate, m_LoadingTween, m_LoadingIcon, m_ImageOnly, m_Step,
               m_Mileage, m_Ranking, m_EmptyText);
}

namespace {

// Stopping also disables the tween, so it does not go on turning an icon that is hidden only by
// its alpha.
void PlayTween(const Ref<TweenRotation>& tween, const Ref<UISprite>& icon, bool play) {
    if (play) {
        icon->SetAlpha(1);
        tween->SetEnabled(true);
        tween->PlayForward();
    } else {
        tween->SetEnabled(false);
        icon->SetAlpha(0);
    }
}

// Kinds that DoRefreshDetailGet may draw straight from held detail. Step and Mileage are absent
// because their progress is asked for again at each selection.
bool IsShownKind(eUEventSectionType kind) {
    return kind == eUEventSectionType::ImageOnly || kind == eUEventSectionType::Ranking;
}

}  // namespace

// Banners and detail pictures both get their save path here, so the two loaders share one folder.
std::string PAGE_UEvent::ImagePath(const std::string& url) {
    return GlobalData::WebImageSavePath(UEVENT_IMAGE_PATH, url);
}

// A banner

void UIUEventBannerItem::Init(const Ref<PAGE_UEvent>& page, const CS_UEventListData& entry, int place) {
    mPage = page;
    EventIDN = entry.idn;
    mBannerURL = entry.banner_url;
    m_BannerText->SetText(entry.banner_text);
    ScrollIdx = place;
    m_Alarm->SetIntValue(entry.idn);
    // An event without time_data never counts as ended here. The comparison includes the end
    // itself: with progress ending at 10:00, the banner is blocked from 10:00:00 on.
    const bool ended = entry.time_data && entry.time_data->progress_end_time <= HalvTime::REAL_TIME();
    SetupBlock(HasAnyFlag(entry.flags, eUEventListFlag::AllCompleted) || ended);
    PlayLoadingIcon(true);
}

void UIUEventBannerItem::UnInit() {
    m_Banner->UnSet();
    EventIDN = 0;
    mBannerURL.clear();
    // Dropping the callback means a waiting SmallBannerLoad would never be told that the load
    // ended, so Clear stops that routine before it releases banners.
    mBannerLoadingEndCallback = {};
}

void UIUEventBannerItem::SetupBlock(bool block) {
    m_Block->SetAlpha(block ? 1 : 0);
}

void UIUEventBannerItem::SetupActiveFrame(bool active) {
    m_ActiveFrame->SetAlpha(active ? 1 : 0);
}

void UIUEventBannerItem::PlayLoadingIcon(bool play) {
    PlayTween(m_LoadingTween, m_LoadingIcon, play);
}

// The image tag tells which event the loader holds: for event 12 it must read UEvent_BANNER_12.
// The format has to stay the same as in LoadBanner, or a loaded banner would still count as
// missing.
bool UIUEventBannerItem::IsNeedBannerLoad() const {
    return m_Banner->ImageTag() != Format("UEvent_BANNER_{0}", EventIDN);
}

void UIUEventBannerItem::LoadBanner(Action callback) {
    // The callback is not called on this path. A caller that waits for it must test
    // IsNeedBannerLoad first, as SmallBannerLoad does, or it would wait forever.
    if (!IsNeedBannerLoad()) return;
    PlayLoadingIcon(true);
    m_Banner->UnSet();
    m_Banner->SetCallbackApply(Bind(this, &UIUEventBannerItem::OnBannerApplied));
    // Stored before Setup, so that even a load that is applied at once finds the callback to run.
    mBannerLoadingEndCallback = std::move(callback);
    m_Banner->Setup(Format("UEvent_BANNER_{0}", EventIDN), mBannerURL, PAGE_UEvent::ImagePath(mBannerURL));
}

// The flag is ignored: whatever it says, the loading icon stops and the waiting routine moves on
// to the next banner.
void UIUEventBannerItem::OnBannerApplied(bool) {
    PlayLoadingIcon(false);
    // The member is emptied before the call, so the callback runs once per load and may itself
    // start a load that stores a new one.
    if (const Action callback = std::exchange(mBannerLoadingEndCallback, {})) callback();
}

void UIUEventBannerItem::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPage) mPage->OnBannerClicked(this);
}

// The picture

void UIUEventImageOnly::Init() {
    SetHide();
}

void UIUEventImageOnly::SetHide() {
    m_ImageLoader->UnSet();
    m_Root->SetAlpha(0);
}

void UIUEventImageOnly::UnInit() {
    m_ImageLoader->UnSet();
    mData = nullptr;
}

// Needs a detail with image_only_data set, since both are dereferenced without a test. The detail
// is kept for OnJumpClicked.
void UIUEventImageOnly::Setup(const Shared<CS_UEventDetailData>& detail) {
    mData = detail;
    m_Root->SetAlpha(1);
    const CS_UEventData_ImageOnly& image = *detail->image_only_data;
    const std::string tag = Format("UEvent_IMAGE_{0}", detail->event_idn);
    // Showing the same event again keeps its picture instead of loading it anew. The tag holds
    // only the event number, so a changed image_url under the same number does not cause a reload
    // by itself.
    if (m_ImageLoader->ImageTag() != tag) {
        m_ImageLoader->UnSet();
        m_ImageLoader->Setup(tag, image.image_url, PAGE_UEvent::ImagePath(image.image_url));
    }
    if (image.open_url.empty()) {
        m_JumpBtn->SetAlpha(0);
        return;
    }
    m_JumpBtn->SetAlpha(1);
    // A link that starts with [game] gets the go-to label, and any other link gets the detail page
    // label. OnJumpClicked hands both kinds to the same OpenURLText call.
    m_JumpBtnText->SetText(image.open_url.starts_with("[game]") ? "PAGE_UEvent_GotoBtn"
                                                                : "PAGE_UEvent_ImageOnly_DetailURL");
}

void UIUEventImageOnly::OnJumpClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (mData && mData->image_only_data && !mData->image_only_data->open_url.empty())
        GameMain::Instance().OpenURLText(mData->image_only_data->open_url);
}

// The page

Routine PAGE_UEvent::PostInit() {
    // The pool makes new banners by cloning the template under the grid. Refresh takes banners
    // from it and Clear gives them back.
    mBannerTemplatePool = QJX_ComponentPool<UIUEventBannerItem>(
        Ref<SceneObject>(&m_BannerTemplate->Object()), Bind(this, [this](Ref<SceneObject> source) {
            return source->Clone(Ref<SceneObject>(&m_BannerGrid->Object()));
        }));
    m_BannerTemplate->Object().SetActive(false);
    m_ImageOnly->Init();
    m_Step->Init(this);
    m_Mileage->Init(this);
    m_Ranking->Init(this);
    co_await PageBase::PostInit();
}

void PAGE_UEvent::Begin() {
    PageBase::Begin();
    PlayLoading(false);
    Refresh();
}

void PAGE_UEvent::PlayLoading(bool play) {
    PlayTween(m_LoadingTween, m_LoadingIcon, play);
}

void PAGE_UEvent::Clear() {
    // The routine must stop before the banners are released, as it waits on their callbacks. Once
    // stopped it never reaches its own last line, so the running flag is reset here.
    StopRoutines("Banners");
    mSmallBannerCoroutine = false;
    mBannerTemplatePool.ReleaseAll(mBannerUseList, [](UIUEventBannerItem& banner) { banner.UnInit(); });
    // Expired events leave the list here, before Refresh reads it, so no banner is built for them.
    PlayerEventData::Instance().UEvent_RemoveExpired();
}

void PAGE_UEvent::HideDetails() {
    m_ImageOnly->SetHide();
    m_Step->SetHide();
    m_Mileage->SetHide();
    m_Ranking->SetHide();
}

void PAGE_UEvent::Refresh() {
    PageBase::Refresh();
    Clear();
    const Records<CS_UEventListData>& events = PlayerEventData::Instance().UEventList();
    // The template is active only while POP may clone it, and is off again before the grid is laid
    // out.
    m_BannerTemplate->Object().SetActive(true);
    for (int i = 0; i < events.Count(); ++i) {
        const Ref<UIUEventBannerItem> banner = mBannerTemplatePool.POP();
        banner->Object().SetName(Format("{0}_banner", ToText(i, "00#")));
        banner->Object().SetActive(true);
        // Places count from 1 although the loop counts from 0: the first event gets place 1.
        banner->Init(this, *events[i], i + 1);
        banner->SetupActiveFrame(false);
        mBannerUseList.Add(banner);
    }
    m_BannerTemplate->Object().SetActive(false);
    m_BannerGrid->Reposition();
    m_BannerScroll->ResetPosition();
    // Started after mBannerUseList is filled, because the routine collects its pending banners
    // from that list.
    StartRoutine(SmallBannerLoad(), "Banners");

    // With no event left, the page shows its empty list and no detail.
    m_EmptyText->SetAlpha(mBannerUseList.IsEmpty() ? 1 : 0);
    if (mBannerUseList.IsEmpty()) {
        mSelectedEventIdn = -1;
        HideDetails();
        return;
    }
    if (const Ref<UIUEventBannerItem> last = FindBanner(PlayerEventData::Instance().UEvent_LAST_SELECTED_EVENT)) {
        OnBannerClicked(last);
        // The banner seen last comes into view, however far down the list it stands.
        if (m_BannerScroll->movement == UIScrollView::Movement::Vertical)
            m_BannerScroll->CenterOn(last->Object(), true);
        // If this event was already selected, OnBannerClicked returned early and its new banner
        // has no frame yet. If the detail is still being fetched, the numbers differ and
        // RefreshDetailPage lights the frame when the reply comes.
        if (last->EventIDN == mSelectedEventIdn) last->SetupActiveFrame(true);
        return;
    }
    // Clearing the selection keeps OnBannerClicked from ignoring the first banner as one already
    // selected.
    mSelectedEventIdn = -1;
    OnBannerClicked(mBannerUseList.First());
}

Ref<UIUEventBannerItem> PAGE_UEvent::FindBanner(int event_idn) const {
    return mBannerUseList.Find([&](const auto& banner) { return banner && banner->EventIDN == event_idn; });
}

// Loads one image at a time: with three banners of which one already has its image, two loads run
// one after the other. The pending list is gathered first, and each entry is tested again because
// frames may pass before its turn.
Routine PAGE_UEvent::SmallBannerLoad() {
    mSmallBannerCoroutine = true;
    List<Ref<UIUEventBannerItem>> pending;
    for (const Ref<UIUEventBannerItem>& banner : mBannerUseList) {
        if (banner->IsNeedBannerLoad()) pending.Add(banner);
    }
    for (const Ref<UIUEventBannerItem>& banner : pending) {
        if (!banner || !banner->IsNeedBannerLoad()) continue;
        // The callback shares ownership of the flag, so it can still write to it after this
        // routine has been stopped.
        const auto done = MakeShared<bool>(false);
        banner->LoadBanner(Bind(this, [done] { *done = true; }));
        while (!*done && banner) co_await NextFrame();
    }
    mSmallBannerCoroutine = false;
}

void PAGE_UEvent::OnBannerClicked(const Ref<UIUEventBannerItem>& banner) {
    if (!banner || banner->EventIDN == mSelectedEventIdn) return;
    if (!CheckExpired(banner->EventIDN)) DoRefreshDetailGet(banner->EventIDN);
}

// Returns true only when the event is over and the page has been rebuilt, so banners held by the
// caller may have gone back to the pool. With progress ending at 10:00 and the event at 12:00, a
// click at 11:00 blocks the banner but still opens the detail; at 12:00 it shows the alarm and
// removes the event. An event that is not listed or has no times counts as not expired.
bool PAGE_UEvent::CheckExpired(int event_idn) {
    PlayerEventData& events = PlayerEventData::Instance();
    const Shared<CS_UEventListData> entry =
        events.UEventList().Find([&](const auto& listed) { return listed->idn == event_idn; });
    if (!entry || !entry->time_data) return false;
    const DateTime now = HalvTime::REAL_TIME();
    if (entry->time_data->end_time <= now) {
        AlarmManager::Instance().Show("PAGE_UEvent_EventTimeExpired");
        events.UEvent_RemoveExpired();
        Refresh();
        return true;
    }
    if (entry->time_data->progress_end_time <= now) {
        if (const Ref<UIUEventBannerItem> banner = FindBanner(event_idn)) banner->SetupBlock(true);
    }
    return false;
}

// Held detail is drawn at once for a picture or a ranking. For the other kinds the server is asked
// even when valid detail is held, with get_detail off, and the loading icon turns until
// RefreshDetailPage runs.
void PAGE_UEvent::DoRefreshDetailGet(int event_idn) {
    const Shared<CS_UEventDetailData> detail = PlayerEventData::Instance().UEvent_GetDetailData(event_idn);
    const bool valid = detail && detail->IsValid();
    if (valid && IsShownKind(detail->section_type)) return RefreshDetailPage(event_idn);
    PlayLoading(true);
    C2G_UEventDetailGet request;
    request.event_idn = event_idn;
    request.get_detail = !valid;
    Network::Instance().Ask(request, Bind(this, &PAGE_UEvent::G2C_UEventDetailGetAckHandler));
}

void PAGE_UEvent::G2C_UEventDetailGetAckHandler(const G2C_UEventDetailGetAck& packet) {
    // The packet is used only for its event number; the detail itself is read from
    // PlayerEventData, which must hold it by now. If it does not, the current body stays on show.
    RefreshDetailPage(packet.event_idn);
}

void PAGE_UEvent::RefreshDetailPage(int event_idn) {
    // Comes before the early returns, so the loading icon stops even when there is nothing to
    // draw.
    PlayLoading(false);
    PlayerEventData& events = PlayerEventData::Instance();
    const Shared<CS_UEventDetailData> detail = events.UEvent_GetDetailData(event_idn);
    if (!detail || !detail->IsValid()) return;
    if (event_idn != mSelectedEventIdn) {
        const Ref<UIUEventBannerItem> banner = FindBanner(event_idn);
        // The event may have left the list while its reply was on the way; the selection then
        // stays as it was.
        if (!banner) return;
        banner->SetupActiveFrame(true);
        // The old banner is looked up by mSelectedEventIdn, so this has to run before the new
        // number is stored. With -1, meaning no selection, none is expected to be found.
        if (const Ref<UIUEventBannerItem> previous = FindBanner(mSelectedEventIdn)) previous->SetupActiveFrame(false);
    }
    mSelectedEventIdn = event_idn;
    if (mSelectedEventIdn != events.UEvent_LAST_SELECTED_EVENT) {
        events.UEvent_LAST_SELECTED_EVENT = event_idn;
        // An objective number belongs to one event, so it is forgotten when the event changes and
        // kept when the same event is drawn again.
        events.UEvent_LAST_SELECTED_OBJECT = 0;
    }
    switch (detail->section_type) {
        case eUEventSectionType::ImageOnly:
            m_Step->SetHide(), m_Mileage->SetHide(), m_Ranking->SetHide();
            m_ImageOnly->Setup(detail);
            break;
        case eUEventSectionType::Step:
            m_ImageOnly->SetHide(), m_Mileage->SetHide(), m_Ranking->SetHide();
            m_Step->Setup(detail);
            break;
        case eUEventSectionType::Mileage:
            m_ImageOnly->SetHide(), m_Step->SetHide(), m_Ranking->SetHide();
            m_Mileage->Setup(detail);
            break;
        case eUEventSectionType::Ranking:
            m_ImageOnly->SetHide(), m_Step->SetHide(), m_Mileage->SetHide();
            m_Ranking->Setup(detail);
            break;
        default: break;
    }
}

void PAGE_UEvent::OnRewardTake(int event_idn, int object_idx) {
    // The reward shows takeable until the reply: taken again, it would be one taken already, which the server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_UEventRewardTakeAck>()) return;
    PlayerEventData& events = PlayerEventData::Instance();
    const Shared<CS_UEventDetailData> detail = events.UEvent_GetDetailData(event_idn);
    if (!detail) return;
    int has = 0;
    int needs = 0;
    // In a mileage event a negative number means a reward for total points and is sought in
    // mileage_reward_list: -2 is looked up there, while 2 goes to FindObject as an objective.
    if (object_idx < 0 && detail->section_type == eUEventSectionType::Mileage && detail->mileage_data) {
        const auto reward = detail->mileage_data->mileage_reward_list.Find(
            [&](const auto& point) { return point && point->object_idx == object_idx; });
        if (!reward) return;
        has = events.UEvent_GetAllMileagePoints(event_idn);
        needs = reward->complete_point;
    } else {
        const Shared<CS_UEventObject_Base> objective = detail->FindObject(object_idx);
        if (!objective) return;
        const Shared<CS_UEventObjectPlayerData> progress = events.UEvent_FindObjectPlayerData(event_idn, object_idx);
        if (!progress) return;
        has = progress->current_value;
        needs = objective->complete_value;
    }
    // With 80 points against a complete_point of 100, no request is sent. An objective without
    // player data has already returned above, even if it needs 0.
    if (has < needs) return;
    C2G_UEventRewardTake request;
    request.event_idn = event_idn;
    request.object_idx = object_idx;
    Network::Instance().Ask(request, Bind(this, &PAGE_UEvent::G2C_UEventRewardTakeAckHandler));
}

void PAGE_UEvent::G2C_UEventRewardTakeAckHandler(const G2C_UEventRewardTakeAck& packet) {
    if (packet.result == eUEventResult::Invalid || packet.result == eUEventResult::Expired) {
        // The text key is built from the enum name, as in PAGE_UEvent_TakeFail_Expired, so
        // renaming a result value also changes the key.
        AlarmManager::Instance().Show("PAGE_UEvent_TakeFail_" + EnumName(packet.result));
        if (packet.update_play_data) RefreshDetailPage(packet.update_play_data->event_idn);
        return;
    }
    // Any other failure ends silently, with no alarm and no redraw.
    if (packet.result != eUEventResult::Success) return;
    if (m_Step->IsShow()) {
        m_Step->RefreshViewList();
    } else if (m_Mileage->IsShow()) {
        m_Mileage->RefreshViewList();
    }
    StartRoutine(AppearReward(packet.real_reward_list, packet.reward_apply_data), "Reward");
}

// The arguments are taken by value so that they outlive the packet, which the handler holds only
// by reference while this routine may run on for many frames.
Routine PAGE_UEvent::AppearReward(SharedRecords<CS_RewardData> real_reward_list,
                                  Shared<CS_RewardApplyData> reward_apply_data) {
    if (!real_reward_list) co_return;
    co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_apply_data, false,
                                                      eREWARD_EFFECT_ID::UI_GetItem);
}

// A completed objective leads to its reward, or does nothing once taken. An unfinished one follows
// its shortcut, if it has one.
void PAGE_UEvent::OnObjectButton(int event_idn, const CS_UEventObject_Base& objective, bool completed, bool taken) {
    if (completed) {
        if (taken) return;
        SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
        return OnRewardTake(event_idn, objective.idx);
    }
    if (!objective.shortcut_jump) return;
    PlayerEventData::Instance().UEvent_LAST_SELECTED_OBJECT = objective.idx;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    OnShortcutJump(objective.shortcut_jump);
}

// Returns false once the event has ended, when CheckExpired may have rebuilt the page. The caller
// should then stop using the label and the detail. Without times the label is blank and the result
// is true.
bool PAGE_UEvent::ShowExpireTime(UILabel& label, const CS_UEventDetailData* detail) {
    if (!detail || !detail->time_data) {
        label.SetText("");
        return true;
    }
    const DateTime now = HalvTime::REAL_TIME();
    const DateTime end = detail->time_data->end_time;
    // Five seconds past the end the difference would be -5 seconds; the clamp makes the label show
    // zero instead.
    label.SetText(GlobalData::GetLocalizeText("PAGE_UEvent_ExpireTime",
                                              {HalvTime::Parser(std::max(end - now, TimeSpan::Zero()))}));
    if (end > now) return true;
    CheckExpired(detail->event_idn);
    return false;
}

void PAGE_UEvent::OnShortcutJump(const Shared<CS_ShortcutContentsData>& jump) {
    if (jump) GameMain::Instance().ShortcutJump(jump);
}

// Progress made in a popup that an objective led to is fetched again.
void PAGE_UEvent::OnReActive(const std::string& prevPopupName, bool) {
    PlayerEventData& events = PlayerEventData::Instance();
    const Shared<CS_UEventDetailData> detail = events.UEvent_GetDetailData(mSelectedEventIdn);
    if (!detail || !detail->IsValid()) return;
    // Matches an objective that is unfinished, unlocked and whose shortcut leads to the popup just
    // closed. Closing any other popup causes no request.
    const auto open_jump_to = [&](const CS_UEventObject_Base& objective, bool locked) {
        const auto progress = events.UEvent_FindObjectPlayerData(mSelectedEventIdn, objective.idx);
        const bool completed = progress && progress->HasFlag(eUEventObjectPlayerFlag::IsCompleted);
        return !completed && !locked && objective.shortcut_jump &&
               objective.shortcut_jump->contents_name == prevPopupName;
    };
    bool found = false;
    if (detail->section_type == eUEventSectionType::Step && detail->step_data) {
        for (const auto& step : detail->step_data->value_list) {
            DateTime unlock;
            // Steps numbered below 2 or without kind_data are never treated as locked. The unlock
            // time is filled in by the call but not needed here.
            const bool locked =
                step->idx >= 2 && step->kind_data && events.UEvent_IsStepLocked(mSelectedEventIdn, *step, unlock);
            found = found || open_jump_to(*step, locked);
        }
    } else if (detail->section_type == eUEventSectionType::Mileage && detail->mileage_data) {
        for (const auto& objective : detail->mileage_data->value_list) found = found || open_jump_to(*objective, false);
    }
    // Found is set only for Step and Mileage events, the kinds that DoRefreshDetailGet asks the
    // server about even when it holds their detail.
    if (found) DoRefreshDetailGet(mSelectedEventIdn);
}

void PAGE_UEvent::UnInit() {
    m_ImageOnly->UnInit();
    m_Step->UnInit();
    m_Mileage->UnInit();
    m_Ranking->UnInit();
    // Clear returns the banners in use to the pool, so it must run before the pool is destroyed.
    Clear();
    mBannerTemplatePool.Destroy();
    PageBase::UnInit();
}

}  // namespace zqd
