#pragma once

#include <string>

#include "base/delegate.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"

namespace zqd {

class ActiveSkillBase;
class ClickArea;
class PAGE_Battle;
class TweenAlpha;
class UIBattle_Card;
class UIBattle_CommandAlarm;
class UIBattle_CommandContainer;
class UIBattle_UI;
class UIIcon;
class UILabel;
class UISprite;
class UIWidget;

// One command button of a waiting card: attack, a skill, defence or an item. It shows its icon, a gauge with the
// casting or cool-down time left, and a tooltip; one that cannot be used says why when touched.
class UIBattle_Command : public Component {
    ZQD_COMPONENT(UIBattle_Command, Component);

public:
    using delegateCommandClicked = Delegate<void(Ref<UIBattle_Command>)>;

    void Init(Ref<UIBattle_CommandContainer> container);
    void Setup(eCOMMAND_TYPE type, delegateCommandClicked handler, const Ref<UIBattle_Card>& card,
               Shared<ActiveSkillBase> skill, bool cooltime_on_activation = false);
    void Deactive();
    void OnClick();
    // The second flag shows the tooltip of a selected button.
    void SetSelected(bool selected, bool show_tooltip);
    // Shows that the command went out.
    void Fire() { mIsFired = true; }
    // The act effect of a fired button, after which it fades; returns how long that takes.
    float PlayFireEffect();
    void TooltipShow(bool smooth);
    // Hangs the tip as far below its place in the template as the button stands above the column's lowest one, so
    // that every tip of the column opens where the lowest button's does.
    void HangTooltip(float above_lowest);
    void TooltipHide(bool smooth);
    void Tooltip_PreDraw();
    void Tooltip_Draw(bool show);

    eCOMMAND_TYPE CommandType() const { return mCommandType; }
    const Shared<ActiveSkillBase>& Skill() const { return mSkill; }
    const Shared<ActiveSkillBase>& GetSkill() const { return mSkill; }
    Ref<UIWidget> Widget() const { return mWidget; }
    bool CannotFire() const { return mCannotFire; }
    const std::string& CannotFireReasonTextKey() const { return mCannotFireReasonTextKey; }
    bool IsActived() const { return mIsActived; }
    bool IsFired() const { return mIsFired; }
    bool IsSelected() const { return mIsSelected; }
    bool IsSelectedTooltipShow() const { return mIsSelectedTooltipShow; }
    void SetIsSelectedTooltipShow(bool show) { mIsSelectedTooltipShow = show; }
    float GaugeFill() const;
    std::string TimeText() const;
    Ref<UILabel> TooltipTitle() const { return m_TooltipTitle; }
    Ref<UISprite> TooltipFrame() const { return m_TooltipFrame; }
    Ref<UILabel> TooltipText() const { return m_TooltipText; }
    Ref<UILabel> CountText() const { return m_CountText; }
    // Where the marker of a skill whose condition holds sits, and the group whose scale it takes.
    const Ref<SceneObject>& AlarmPosition() const { return m_AlarmPosition; }
    const Ref<SceneObject>& Group() const { return m_Group; }

private:
    struct Texts {
        std::string title, sub_title, text, sub_text;
    };
    void SetupSkill(const Ref<UIBattle_Card>& card, bool cooltime_on_activation, Texts& texts);
    void SetupDefense(const Ref<UIBattle_Card>& card, Texts& texts);
    void SetupUseItem(const Ref<UIBattle_Card>& card, Texts& texts);
    void SetGauge(Color color, float fill, const std::string& time);
    void LayoutTooltip(const Texts& texts);
    void CheckSkillConditionStateAlarm(const Ref<UIBattle_Card>& owner);
    void ReleaseCommandAlarm();
    void OnSkillTextURLClicked(Ref<UILabel> label, const std::string& url, Vector3 position);
    void OnSkillTextNoneURLClicked(Ref<UILabel> label);
    void OnLateUpdate() override;
    Vector2 ClearOfCards(PAGE_Battle& page, const SceneObject& root, const Rect& tip, const Bounds& talk) const;

    Ref<SceneObject> m_Group;
    Ref<UISprite> m_NormalFrame;
    Ref<UISprite> m_SelectedFrame;
    Ref<UIIcon> m_CommandIcon;
    Ref<UISprite> m_Gauge;
    Ref<UILabel> m_TimeText;
    Ref<ClickArea> m_Collider;
    Ref<SceneObject> m_AlarmPosition;
    Ref<UISprite> m_TooltipFrame;
    Ref<UILabel> m_TooltipTitle;
    Ref<UILabel> m_TooltipSubTitle;
    Ref<UILabel> m_TooltipText;
    Ref<UILabel> m_TooltipSubText;
    Ref<UILabel> m_CountText;
    Ref<TweenAlpha> mTooltipFrameTweenAlpha;
    // Where the tip stands unless a talk's frame would cover it, and its place in the template.
    Vector3 mTooltipRest;
    Vector3 mTooltipHome;
    delegateCommandClicked mOnClickedHandler;
    eCOMMAND_TYPE mCommandType = eCOMMAND_TYPE::None;
    Shared<ActiveSkillBase> mSkill;
    Ref<UIWidget> mWidget;
    bool mCannotFire = false;
    std::string mCannotFireReasonTextKey;
    bool mIsActived = false;
    bool mIsFired = false;
    bool mIsSelected = false;
    bool mIsSelectedTooltipShow = true;
    Ref<UIBattle_CommandContainer> mContainer;
    Ref<UIBattle_CommandAlarm> mCommandAlarm;
    Ref<UIBattle_UI> mAlarmOwner;
    Color mGaugeColorForCasting = Color::Black();
    Ref<TweenAlpha> mAlphaTween;
    Color mGaugeColorForCooltime = Color::Black();
    Color mGaugeColorForCannnotFire = Color::Black();
};

}  // namespace zqd
