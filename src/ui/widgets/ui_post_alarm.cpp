/*
 * Drives the mailbox badges. StateUpdate asks the post data whether there is something to show and
 * passes the answer to SetShowIcon, which both badges share; the tab's badge asks about its own
 * category only.
 */
#include "ui/widgets/ui_post_alarm.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "player/player_post_data.h"
#include "ui/anim/game_tween_container.h"

namespace zqd {

ZQD_DESCRIBE(UIPostAlarm) {
    ZQD_FIELDS(m_Icon);
    ZQD_OPTIONAL_FIELDS(m_NewLabelAnim);
}

ZQD_DESCRIBE(UIPostTabAlarm) {}

void UIPostAlarm::StateUpdate() {
    SetShowIcon(PlayerPostData::Instance().IsExistPost());
}

void UIPostAlarm::SetShowIcon(bool show) {
    ShowPulsing(*m_Icon, m_NewLabelAnim, show);
}

// Hidden until the mailbox's next refresh asks all badges.
void UIPostTabAlarm::Setup(const Ref<POPUP_Post>& /*popup*/, ePOST_CATEGORY_TYPE category) {
    mPostCategory = category;
    SetShowIcon(false);
}

void UIPostTabAlarm::StateUpdate() {
    // A tab whose category is still None stays hidden without asking.
    SetShowIcon(mPostCategory != ePOST_CATEGORY_TYPE::None && PlayerPostData::Instance().ExistPost(mPostCategory));
}

}  // namespace zqd
