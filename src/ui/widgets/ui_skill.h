#pragma once

#include "base/shared.h"
#include "tables/skill_info.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class ClickArea;
class TooltipDynamicTextProperty;
class UIIcon;
class UILabel;
class UIWidget;
enum class eSKILL_TYPE : int32_t;
enum class eTooltipMessageType : int32_t;

// A skill in the frame of its type, with its level from 2 on. A long press describes it.
class UI_Skill : public UIBase {
    ZQD_COMPONENT(UI_Skill, UIBase);

public:
    static constexpr const char* QUESTIONMARK_ICON = "QuestionMark";
    static constexpr const char* UI_FRAME = "uiframe";
    static constexpr const char* UI_GAUGE = "uigauge";

    void Uninit() override;
    void ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) override;
    void SetShow(bool show) override;

    // Without a row, a question mark in the frame of `fallback_type`.
    void Setup(const Shared<SkillInfo>& info, int level, eSKILL_TYPE fallback_type);
    void Setup(const Shared<SkillInfo>& info, int level, eSKILL_TYPE fallback_type, SkillInfo::Link addition_link);
    void UpdateLevel(int level);
    // None without a row.
    Shared<TooltipDynamicTextProperty> GetSkillTooltipProperty() const;

    Ref<UIWidget> m_RootWidget;
    Ref<ClickArea> m_Collider;
    Ref<UIIcon> m_Frame;
    Ref<UIIcon> m_SkillIcon;
    Ref<UILabel> m_SkillLevel;

private:
    void OnClick();
    void Tooltip_Draw(bool show);
    void Tooltip_DrawAdvance(eTooltipMessageType type);

    Shared<SkillInfo> mSkillInfo;
    Delegate<void(Ref<UIBase>)> mOnClickedCallback;
    SkillInfo::Link mSkillAdditionLink;
};

}  // namespace zqd
