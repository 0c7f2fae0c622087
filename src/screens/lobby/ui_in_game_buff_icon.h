#pragma once

#include "base/date_time.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "player/player_game_buff_data.h"
#include "player/record_lists.h"

namespace zqd {

class TooltipDynamicTextProperty;
class TweenAlpha;
class UIIcon;
class UIProfile;
class UISprite;
class UIWidget;

// One icon of the profile's row: the active game buffs of one kind, or the play-time protection of the account. It
// blinks while its buffs are new and takes itself away when the last one ends.
class UIInGameBuffIcon : public Component {
    ZQD_COMPONENT(UIInGameBuffIcon, Component);

public:
    void Init(const Ref<UIProfile>& uiprofile);
    void UnInit();
    void Setup(eGameBuffIconCategory category, const Records<CS_GameBuffData>& buff_list);
    void SetupAddictionProtect();
    void RefreshAddictionInfo(bool is_setup);
    void CheckRemoveExpired();
    void Tooltip_Draw(bool bShow);
    void OnTooltipClosed();

    eGameBuffIconCategory Category() const { return mCategory; }

    Ref<UIIcon> m_Icon;
    Ref<UIWidget> m_IconWidget;
    Ref<UISprite> m_Alarm;
    Ref<TweenAlpha> m_AlarmTween;

private:
    void OnLateUpdate() override;
    void Blink(bool blink);
    List<std::string> TooltipTexts() const;

    eGameBuffIconCategory mCategory = eGameBuffIconCategory::none;
    Records<CS_GameBuffData> mBuffList;
    bool mHasTimeUpdate = false;
    Ref<UIProfile> mUIProfile;
    bool mUseAddictionProtect = false;
    int tmpAddictionCurrStep = 0;
    DateTime tmpAddictionNextStepTime = DateTime::MinValue();
    Shared<TooltipDynamicTextProperty> mTooltipProperty;
    float tmpSeconds = 0;
};

}  // namespace zqd
