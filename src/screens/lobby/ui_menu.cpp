/*
 * Runs the menu bar that pages share. SetMenuBar reads the new page's attributes and shows or
 * hides the bar, its point slots and its effects. ProcStack records the page being left, and
 * OnBackConfirmed pops the history to return. Notices wait in a list sorted by time and appear one
 * at a time; adding, unpausing, a finished fade and a one-second tick all lead to
 * CheckGlobalNotify. Init must come first, as it fills the slot list that the point methods walk.
 */
#include "screens/lobby/ui_menu.h"

#include <climits>

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/chat/ui_chatting_btn.h"
#include "screens/lobby/ui_menu_point.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "system/url_data.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/page_attribute.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_icon_alarm.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

// In the order in which they load; the first eight are the shines.
constexpr const char* kEffects[] = {
    UI_Menu::BP_EFFECT_ID,          UI_Menu::GOLD_GEM_EFFECT_ID,
    UI_Menu::SP_EFFECT_ID,          UI_Menu::AP_EFFECT_ID,
    UI_Menu::RP_EFFECT_ID,          UI_Menu::TP_EFFECT_ID,
    UI_Menu::Ether_EFFECT_ID,       UI_Menu::Honor_EFFECT_ID,
    UI_Menu::SP_PURCHASE_EFFECT_ID, UI_Menu::GOLD_PURCHASE_EFFECT_ID,
};
// UpdateEffectRenderQueue moves only this many entries from the head of kEffects, so a new shine
// belongs before the purchase effects and must be counted here.
constexpr int kShineCount = 8;
constexpr int kGuidedTalk = 203;
constexpr float kNotifyFadeSeconds = 0.5f;

}  // namespace

ZQD_DESCRIBE(UI_Menu) {
    ZQD_FIELDS(m_All, m_BtnSetting, m_BtnBack, m_PointTable, m_panelPageBG, m_RootPageBG, m_PageBG, m_PostAlarm,
               m_RaidRequestAlarm, m_ChattingBtn, m_Gudie_BackBtn, m_EffectPanel, m_NotifyPanel, m_NotifyFrame,
               m_NotifyIcon, m_NotifyText);
    ZQD_HANDLERS(OnGameOptionClicked, OnPostClicked, OnClickBackPage, OnPurchaseClicked, OnDialogueTalkFinished);
}

void UI_Menu::Init() {
    UIBase::Init();
    mPointList.Clear();
    // In the table's order; each slot hides itself until a page names its currency.
    for (const Ref<SceneObject>& child : m_PointTable->Children()) {
        const Ref<UIMenuPoint> point = child->GetComponent<UIMenuPoint>();
        if (!point) continue;
        point->Init(Bind(this, &UI_Menu::OnPurchaseClicked));
        mPointList.Add(point);
    }

    const URLData::Image background = URLData::GetUIImage(BACKGROUND_IMG_ID);
    m_PageBG->UnSet();
    m_PageBG->Setup(m_RootPageBG->Width(), m_RootPageBG->Height(), background.tag, background.url,
                    background.file_path);

    m_PostAlarm->Init();
    m_ChattingBtn->Init();

    m_EffectPanel->SetStartingRenderQueueAddForAuto(EFFECT_PANEL_ADD_SQR);
    // Computed before LoadEffects, which loads the effects at this queue.
    mLastUpdateEffectRenderQueue = m_EffectPanel->LastRenderQueue() - EFFECT_UI_ADJUST_VALUE;
    LoadEffects();

    mMainLobbyEffect.clear();
    m_All->SetAlpha(0);
    m_NotifyPanel->SetAlpha(0);
}

void UI_Menu::Uninit() {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    if (!mMainLobbyEffect.empty()) effects.DestroyEffect(mMainLobbyEffect);
    m_PageBG->UnSet();
    m_PostAlarm->UnInit();
    m_RaidRequestAlarm->UnInit();
    m_ChattingBtn->UnInit();
    DestroyEffects();
    for (const Ref<UIMenuPoint>& point : mPointList) {
        if (point) point->UnInit();
    }
    mPointList.Clear();
    UIBase::Uninit();
}

void UI_Menu::LoadEffects() {
    for (const char* effect : kEffects)
        FxParticleCamera::Instance().LoadEffectImmediate(effect, mLastUpdateEffectRenderQueue);
}

void UI_Menu::DestroyEffects() {
    for (const char* effect : kEffects) FxParticleCamera::Instance().DestroyEffect(effect);
}

void UI_Menu::SetMenuBar(const std::string& pageNewName, const Shared<WaitEventDelegate>&,
                         const Shared<CS_PageMainPointMenuData>& menu_point) {
    const PageAttribute attribute = GameMain::GetAttribute(pageNewName);
    // Cuts short a notice on screen. It has already left the list, so it returns only if it was
    // queued again for a repeat.
    HideGlobalNotify();
    const List<ePOINT_TYPE> order = menu_point ? menu_point->point_order_list : List<ePOINT_TYPE>{};
    if (attribute.CheckFlag(ePAGE_FLAGS::ShowMenu)) {
        m_All->SetAlpha(1);
        m_RaidRequestAlarm->Init();
        const bool back = attribute.CheckFlag(ePAGE_FLAGS::ShowBackBtn);
        m_BtnBack->SetActive(back);
        m_BtnSetting->SetActive(!back);
        // A page without the bar destroys the effects, so they are loaded again here at the last
        // known queue. UpdateEffectRenderQueue below then moves the shines if the panel's queue
        // has changed.
        LoadEffects();
        ShowPoints(attribute, order);
        UpdateEffectRenderQueue();
        // Stops a routine still waiting from the previous page, so that one at most sets the
        // position.
        StopRoutines("chat");
        StartRoutine(ChatNotificationPosition(), "chat");
        return;
    }
    DestroyEffects();
    // The slots are updated even though the bar is hidden, so GetCurrentPointType and
    // HasCurrentPointType answer for the new page.
    ShowPoints(attribute, order);
    m_RaidRequestAlarm->UnInit();
    m_All->SetAlpha(0);
}

Routine UI_Menu::ChatNotificationPosition() {
    // Measures a frame later, once the bar just shown has had a chance to be laid out.
    co_await NextFrame();
    const Ref<UIWidget> background = m_ChattingBtn->m_IconBackGround->GetComponent<UIWidget>();
    const float half = background ? static_cast<float>(background->Height()) / 2 : 0;
    // A background 80 high gives a point 40 below the button's origin; without a widget it is the
    // origin itself.
    ChattingManager::Instance().SetNotificationPosition(m_ChattingBtn->Object().TransformPoint({0, -half, 0}));
}

void UI_Menu::ShowBackgroundImage(bool show) {
    m_panelPageBG->SetAlpha(show ? 1 : 0);
}

void UI_Menu::RepositionPoints() {
    LayoutBox::LayOutUnder(*m_PointTable);
}

// The choice is made slot by slot: with three slots, one type in the order list and two in the
// page's attribute, slot 0 follows the list, slot 1 the attribute's second type, and slot 2 gets
// None. Layout waits until all slots are set.
void UI_Menu::ShowPoints(const PageAttribute& page_attr, const List<ePOINT_TYPE>& point_order_list) {
    for (int i = 0; i < mPointList.Count(); ++i) {
        ePOINT_TYPE type = ePOINT_TYPE::None;
        if (i < point_order_list.Count()) {
            type = point_order_list[i];
        } else if (i < page_attr.m_MenuPoint.Count()) {
            type = page_attr.m_MenuPoint[i];
        }
        SetPointShow(i, type, false);
    }
    RepositionPoints();
}

void UI_Menu::SetPointShow(int index, ePOINT_TYPE point_type, bool is_reposition) {
    if (index < 0 || index >= mPointList.Count()) return;
    mPointList[index]->SetShow(point_type);
    if (is_reposition) RepositionPoints();
}

ePOINT_TYPE UI_Menu::GetCurrentPointType(int index) const {
    if (index < 0 || index >= mPointList.Count()) return ePOINT_TYPE::None;
    return mPointList[index]->PointType();
}

bool UI_Menu::HasCurrentPointType(ePOINT_TYPE point_type) const {
    return mPointList.Exists([&](const Ref<UIMenuPoint>& point) { return point->PointType() == point_type; });
}

// A slot's countdown hangs below it only while it counts; it is measured all the same, so that what stands clear of the
// slots keeps its place when a countdown comes or goes.
std::optional<Bounds> UI_Menu::CountersBounds(const SceneObject& root) const {
    if (!m_All->Object().ActiveInHierarchy() || m_All->FinalAlpha() < UIRect::kHiddenAlpha) return std::nullopt;
    // Starts without a value, not as an empty box, which would pull the origin into the result. It
    // stays so when no slot is active.
    std::optional<Bounds> counters;
    for (const Ref<UIMenuPoint>& point : mPointList) {
        if (!point->Object().ActiveInHierarchy()) continue;
        const Bounds slot = RelativeWidgetBounds(root, point->Object(), Inactive::Include);
        if (counters) {
            counters->Encapsulate(slot);
        } else {
            counters = slot;
        }
    }
    return counters;
}

void UI_Menu::CheckPointAlarm() {
    for (const Ref<UIMenuPoint>& point : mPointList) point->CheckIconAlarm();
}

void UI_Menu::CheckUpdate() {
    for (const Ref<UIMenuPoint>& point : mPointList) point->CheckUpdate();
}

// Updates the back history for a move between two pages, neither of which may be null. Trimming
// comes before the push, so the page being left ends up on top: leaving "PAGE_Main" empties the
// history, then pushes "PAGE_Main" if its attribute has PushStack.
void UI_Menu::ProcStack(const Ref<PageBase>& current, const Ref<PageBase>& next) {
    const std::string& from = current->m_PageName;
    const std::string& to = next->m_PageName;
    if (from == "PAGE_Main") {
        mStackPageNames.Clear();
    } else {
        mStackPageNames.RemoveStackRange2End(to);
    }
    if (to == "PAGE_Guild") mStackPageNames.RemovePageNames({"PAGE_GuildWaiting"});
    // A back move must not push the page being left, or the next back would return to it.
    const bool skipped = (from == "PAGE_Support" && to == "PAGE_Battle") ||
                         (from == "PAGE_GuildWaiting" && to == "PAGE_Guild") || mIsBackProcess ||
                         !GameMain::GetAttribute(from).CheckFlag(ePAGE_FLAGS::PushStack);
    // The parameters are stored with the name so that going back can reopen the page with them.
    if (!skipped) mStackPageNames.Push(from, current->Params());
    // The flag covers a single move.
    mIsBackProcess = false;
}

void UI_Menu::OnClickBackPage() {
    if (PopupManager::Instance().PopupLoadProgress()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_D);
    GameMain::Instance().CheckConfirmPage(true, Bind(this, &UI_Menu::OnBackConfirmed));
}

void UI_Menu::OnBackConfirmed(int btnId) {
    if (btnId != kYes) return;
    const Ref<PageBase> page = GameMain::Instance().CurrentPage();
    // The page may handle the back itself; the history is then left untouched.
    if (page && page->ProcessWhenPageBack()) return;
    ValueList params;
    const std::string name = mStackPageNames.Pop(params);
    // With no page to return to, the button does nothing more.
    if (name.empty()) return;
    // Set before the load because ProcStack reads this flag and then clears it.
    mIsBackProcess = true;
    GameMain::Instance().LoadPageForce(name, {}, std::move(params));
}

void UI_Menu::OnGameOptionClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    PopupManager::Instance().OpenPopup("POPUP_Setting", {});
}

void UI_Menu::OnPostClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    PopupManager::Instance().OpenPopup("POPUP_Post", {});
}

// The point's add button has played its sound.
void UI_Menu::OnPurchaseClicked(ePOINT_TYPE point_type) {
    PlayerData::Instance().PurchasePoint(point_type);
}

void UI_Menu::OnDialogueTalkFinished(int finished_talk_scene) {
    if (finished_talk_scene == kGuidedTalk) Tutorial::Current().Guide(kGuidedTalk, 1, m_BtnBack, true);
}

// Skips the work while the panel's queue is unchanged. The purchase effects keep the queue they
// were loaded with.
void UI_Menu::UpdateEffectRenderQueue() {
    const int queue = m_EffectPanel->LastRenderQueue() - EFFECT_UI_ADJUST_VALUE;
    if (queue == mLastUpdateEffectRenderQueue) return;
    mLastUpdateEffectRenderQueue = queue;
    for (int i = 0; i < kShineCount; ++i) FxParticleCamera::UpdateRenderQueue(kEffects[i], queue);
}

void UI_Menu::LoadMainEffect(const std::string& effectName, int renderQueue) {
    // The same name returns at once, so a different renderQueue is not applied to an effect
    // already loaded.
    if (effectName == mMainLobbyEffect) return;
    FxParticleCamera& effects = FxParticleCamera::Instance();
    if (!mMainLobbyEffect.empty()) effects.DestroyEffect(mMainLobbyEffect);
    mMainLobbyEffect = effectName;
    effects.LoadEffectImmediate(effectName, renderQueue);
}

int UI_Menu::AddGlobalNotify(eGlobalNotifyType type, DateTime time, const std::string& message,
                             const std::string& icon_id, float show_time, float repeat_time, int repeat_count) {
    const auto data = MakeShared<GlobalNotifyData>();
    data->notify_type = type;
    data->notify_time = time;
    data->message = message;
    data->icon_id = icon_id;
    data->show_time = show_time;
    data->repeat_time = repeat_time;
    data->repeat_count = repeat_count;
    return AddGlobalNotify(data, false);
}

// With id_ignore the notice keeps its identity, so a repeating notice can still be removed by the
// id its first caller received.
int UI_Menu::AddGlobalNotify(const Shared<GlobalNotifyData>& data, bool id_ignore) {
    if (!id_ignore) {
        // Ids run up to INT_MAX - 1 and then start again at 1, so the addition cannot overflow.
        mGlobalNotifyUniqueIdenety = mGlobalNotifyUniqueIdenety >= INT_MAX - 1 ? 1 : mGlobalNotifyUniqueIdenety + 1;
        data->identity = mGlobalNotifyUniqueIdenety;
    }
    // The queue stays in order of time, and of arrival among equal times.
    int place = mGlobalNotifyList.Count();
    while (place > 0 && mGlobalNotifyList[place - 1]->notify_time > data->notify_time) --place;
    // With 10:00 and 10:05 waiting, a new 10:05 goes to place 2 and a new 10:02 to place 1.
    mGlobalNotifyList.Insert(place, data);
    CheckGlobalNotify();
    return data->identity;
}

// Reaches waiting notices only. One on screen runs to its end, but its queued repeat is removed.
void UI_Menu::RemoveGlobalNotify(int identity) {
    mGlobalNotifyList.RemoveAll([&](const Shared<GlobalNotifyData>& data) { return data->identity == identity; });
}

void UI_Menu::ClearGlobalNotifyAll() {
    mGlobalNotifyList.Clear();
}

// A pause holds back waiting notices; one already on screen still fades, and new ones still join
// the list.
void UI_Menu::SetGlobalNotifyCheckPaused(bool paused) {
    mGlobalNotifyCheckPaused = paused;
    if (!paused) CheckGlobalNotify();
}

void UI_Menu::CheckGlobalNotify() {
    // The tween doubles as the sign that a notice is on screen.
    if (mGlobalNotifyList.IsEmpty() || mGlobalNotifyCheckPaused || mGlobalNotifyTween) return;
    // The first notice is the earliest, so if it is not due, none is.
    if (mGlobalNotifyList[0]->notify_time > HalvTime::REAL_TIME()) return;
    ShowGlobalNotify(mGlobalNotifyList.TakeFirst());
}

void UI_Menu::ShowGlobalNotify(const Shared<GlobalNotifyData>& data) {
    m_NotifyIcon->Setup(data->icon_id);
    m_NotifyText->SetText(data->message);
    m_NotifyText->UpdateAnchors();
    if (const Ref<UISprite> sprite = m_NotifyIcon->IconSprite()) sprite->UpdateAnchors();
    m_NotifyFrame->UpdateAnchors();
    m_NotifyPanel->SetAlpha(1);
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);

    // The fade starts from the alpha of 1 set above, after the delay: a show_time of 3 means gone
    // after 3.5 seconds.
    mGlobalNotifyTween = TweenAlpha::Begin(&m_NotifyPanel->Object(), kNotifyFadeSeconds, 0.0f);
    mGlobalNotifyTween->delay = data->show_time;
    mGlobalNotifyTween->on_finished_once.Set(Bind(this, &UI_Menu::OnGlobalNotifyFaded));

    if (data->notify_type == eGlobalNotifyType::AddictionProtect) {
        // Showing one protection notice is what asks for the next, naming this one's index as the
        // last.
        C2G_AddictionProtectNextAlarm request;
        request.last_idx = data->idx_value;
        Network::Instance().SendPacket(request);
    }
    if (data->repeat_time <= 0) return;
    // A count of -1 repeats without end; otherwise it is the total number of showings. From 3, the
    // first showing leaves 2 and the second 1, both queued again, and the third leaves 0 and
    // stops.
    if (data->repeat_count == -1 || (data->repeat_count >= 1 && --data->repeat_count >= 1)) {
        data->notify_time = HalvTime::REAL_TIME() + TimeSpan::FromSeconds(data->repeat_time);
        // The tween is already set, so the check inside AddGlobalNotify returns at once and the
        // repeat waits at least until this notice has faded.
        AddGlobalNotify(data, true);
    }
}

void UI_Menu::OnGlobalNotifyFaded() {
    // Cleared first, since CheckGlobalNotify shows nothing while a tween is set.
    mGlobalNotifyTween = nullptr;
    CheckGlobalNotify();
}

void UI_Menu::HideGlobalNotify() {
    m_NotifyPanel->SetAlpha(0);
    if (!mGlobalNotifyTween) return;
    // The callback is dropped before the tween is let go, so a cancelled fade cannot later clear
    // the tween of a newer notice.
    mGlobalNotifyTween->on_finished_once.Set({});
    mGlobalNotifyTween->SetEnabled(false);
    mGlobalNotifyTween = nullptr;
}

void UI_Menu::OnLateUpdate() {
    // Unscaled time keeps notices coming while game time is slowed or stopped.
    tmponesecondcheck += Time::UnscaledDelta();
    if (tmponesecondcheck < 1) return;
    tmponesecondcheck = 0;
    CheckGlobalNotify();
}

}  // namespace zqd
