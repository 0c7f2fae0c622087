#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "net/packets/social_enums.h"

namespace zqd {

class LocalizeText;
class POPUP_Post;
class UIPostTabAlarm;
class UISpriteMulti;

// A tab of the mailbox, for one category of reward, with its badge.
class UIPostTabButton : public Component {
    ZQD_COMPONENT(UIPostTabButton, Component);

public:
    void Init(const Ref<POPUP_Post>& popup, ePOST_CATEGORY_TYPE category);
    void OnHighLight(bool on);
    void UnInit();
    void OnClick();

    ePOST_CATEGORY_TYPE PostCategory() const { return mPostCategory; }

    Ref<LocalizeText> m_TabName;
    Ref<UISpriteMulti> m_TabSprite;
    Ref<UIPostTabAlarm> m_Alarm;

private:
    Ref<POPUP_Post> mPopupPost;
    ePOST_CATEGORY_TYPE mPostCategory = ePOST_CATEGORY_TYPE::None;
    // The caption's colour before any tab was chosen, which every tab that is not shown wears.
    Color mCaptionColor;
};

}  // namespace zqd
