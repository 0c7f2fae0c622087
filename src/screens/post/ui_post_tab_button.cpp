/*
 * Ties one tab of the mailbox to a category: a press reports the category to the popup, and the
 * popup in turn calls OnHighLight on the tabs it leaves and enters.
 */
#include "screens/post/ui_post_tab_button.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "screens/post/popup_post.h"
#include "system/localize_text.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_post_alarm.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPostTabButton) {
    ZQD_FIELDS(m_TabName, m_TabSprite, m_Alarm);
    ZQD_HANDLERS(OnClick);
}

void UIPostTabButton::Init(const Ref<POPUP_Post>& popup, ePOST_CATEGORY_TYPE category) {
    mPopupPost = popup;
    mPostCategory = category;
    // Read before OnHighLight recolours the caption below.
    mCaptionColor = m_TabName->Label()->GetColor();
    // Money, for example, needs a text under POPUP_Post_Category_Money.
    m_TabName->SetText(Format("POPUP_Post_Category_{0}", EnumName(category)));
    m_Alarm->Init();
    m_Alarm->Setup(popup, category);
    OnHighLight(false);
}

void UIPostTabButton::OnHighLight(bool on) {
    m_TabSprite->SetActiveIndex(on ? 1 : 0);
    UIColor::SetTabLabelColor(m_TabName->Label(), on, mCaptionColor);
}

void UIPostTabButton::UnInit() {
    m_Alarm->UnInit();
}

void UIPostTabButton::OnClick() {
    if (mPopupPost) mPopupPost->OnClickedTab(mPostCategory, true);
}

}  // namespace zqd
