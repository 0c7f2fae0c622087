/*
 * Builds the notification switches and collects the player's choices in a flag set of its own.
 * Init copies the saved flags, the first Show builds the groups, a touch changes the copy, and
 * DoSave writes it back. Until then this page leaves the stored flags alone, while the external
 * push subscription follows its switch at once.
 */
#include "screens/settings/ui_setting_push.h"

#include "base/checked.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "platform/zqd_native.h"
#include "player/player_data.h"
#include "screens/settings/ui_setting_added_checker.h"
#include "screens/settings/ui_setting_checker_group.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/framework/popup_content.h"

namespace zqd {

ZQD_DESCRIBE(UISettingPush) {
    ZQD_FIELDS(m_Scroll, m_ScrollBar, m_ScrollCollider, m_Grid, m_CheckGroupTemplate);
    ZQD_HANDLERS(OnLocalizeUpdate);
}

// Numbers start at 1, which is the template itself; higher ones are clones named after it, so a
// template called `Group` is followed by `Group (2)`. Ask for each number once, because every call
// above 1 makes another clone.
Ref<UISettingCheckerGroup> UISettingPush::GroupAt(int number) {
    if (number == 1) return m_CheckGroupTemplate;
    const Ref<SceneObject> copy = m_CheckGroupTemplate->Object().Clone(&m_Grid->Object());
    copy->SetName(Format("{0} ({1})", m_CheckGroupTemplate->Object().Name(), number));
    return copy->GetComponent<UISettingCheckerGroup>();
}

void UISettingPush::Init(const Ref<POPUP_Setting>& popup) {
    UISettingContent::Init(popup);
    mCheckedNotifictionFlags = SaveData::Instance().NotificationFlag();
}

// The flags are kept from the opening; the groups are made when the page is first shown.
void UISettingPush::SetUpContent() {
    BuildPopupContent(Object());
    LayoutBox::LayOutUnder(Object());
    const SaveUserData& settings = SaveData::Instance();
    using enum eSettingNotificationFlag;
    const PlayerData& account = PlayerData::Instance();
    List<UISettingCheckerGroup::CheckData> pending;
    Ref<UISettingCheckerGroup> group;
    int number = 0;
    const auto set_up = [&] {
        // The first argument alternates by group: false for group 1, true for group 2. The list is
        // given away here, so it is reset before the next pair is collected.
        group->Setup(number % 2 == 0, std::move(pending), Bind(this, &UISettingPush::OnClickedCallback));
        pending = {};
    };
    for (const eSettingNotificationFlag flag : EnumValues<eSettingNotificationFlag>()) {
        // None and _ALL_ belong to the enumeration but are not kinds of their own, so they get no
        // switch.
        if (flag == None || flag == _ALL_ || !account.HasSettingNotificationFlag(flag)) continue;
        // A group is taken only when its first entry arrives, so none stays empty. Five kinds fill
        // groups 1 and 2 with two entries each and leave one for group 3, which the check after
        // the loop sets up.
        if (pending.IsEmpty()) group = GroupAt(++number);
        pending.Add({KindText(flag), flag, settings.HasNotificationFlag(flag)});
        if (pending.Count() == 2) set_up();
    }
    if (!pending.IsEmpty()) set_up();

    LayoutBox::LayOutUnder(m_Grid->Object());
    m_ScrollCollider->SetHeight(ToInt(m_Scroll->Panel()->BaseClipRegion().w) - 10);
}

std::string UISettingPush::KindText(eSettingNotificationFlag flag) {
    return GlobalData::GetLocalizeText(Format("POPUP_Setting_Notification_{0}", EnumName(flag)));
}

void UISettingPush::OnLocalizeUpdate() {
    // Each row carries its flag as a parameter, which is enough to look its text up again without
    // rebuilding the page or touching the switches.
    for (const Ref<UISettingAddedChecker>& row : GetComponentsInChildren<UISettingAddedChecker>()) {
        if (row->GetParam().Is<eSettingNotificationFlag>())
            row->m_Text->SetText(KindText(row->GetParam().Get<eSettingNotificationFlag>()));
    }
}

void UISettingPush::OnClickedCallback(const Ref<UISettingAddedChecker>& row) {
    if (!row || !row->GetParam().Is<eSettingNotificationFlag>()) return;
    const eSettingNotificationFlag flag = row->GetParam().Get<eSettingNotificationFlag>();
    if (row->IsChecked()) {
        mCheckedNotifictionFlags |= flag;
    } else {
        // Only this bit is cleared. Saved flags for which no switch was built stay in the copy and
        // are written back unchanged.
        mCheckedNotifictionFlags &= ~flag;
    }
    if (flag == eSettingNotificationFlag::ExternalPUSH) ZQDNative::Instance().PushSubscription(row->IsChecked());
}

void UISettingPush::Show(bool is_show) {
    // Hiding a page that was never opened builds nothing.
    if (is_show && !Object().IsBuilt()) SetUpContent();
    ShowScrolled(m_Scroll, m_ScrollBar, is_show);
}

bool UISettingPush::DoSave() {
    SaveData::Instance().SetNotificationFlag(mCheckedNotifictionFlags);
    return false;
}

}  // namespace zqd
