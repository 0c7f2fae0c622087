#pragma once

#include <string>

#include "base/shared.h"
#include "engine/math/bounds.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "ui/tooltips/tooltip_property.h"

namespace zqd {

class Tooltip;
class TooltipFrameBase;
class UIRoot;
class UIWidget;

// Opens, places and closes the tooltips. It keeps two hosts: the first for every tooltip, the second for one that a
// link inside a shown tooltip opens on top of it. It lives in the root scene.
//
//     const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
//     property->Setup(widget, {"Gold buys everything in the market."});
//     TooltipManager::Instance().Open(property);
class TooltipManager : public Component {
    ZQD_COMPONENT(TooltipManager, Component);

public:
    static constexpr const char* EQUIP_TOOLTIP_URL_PREFIX = "equip";
    static constexpr const char* CARD_TOOLTIP_URL_PREFIX = "card";
    static constexpr const char* SKILLTAG_TOOLTIP_URL_PREFIX = "skilltag";
    static constexpr const char* SKILL_TOOLTIP_URL_PREFIX = "skill";

    // Empty, with a warning, when the scene has none.
    static Ref<TooltipManager> Find();
    // Without a manager in the scene, one that shows nothing.
    static TooltipManager& Instance();

    // Makes the hosts; once.
    void Init();
    // Closes what is shown and shows the property. A property that cannot be shown is dropped.
    void Open(const Shared<TooltipProperty>& property);
    // Shows the property over a shown tooltip, if the second host is free.
    void OpenFromTooltip(const Shared<TooltipProperty>& property);
    void Close();
    // Whether either host shows a tooltip.
    bool IsShown() const;

    // Opens the tooltip that a link names; true when the link was understood, whether or not it could be shown.
    bool OpenFromText(const std::string& link, const Ref<UIWidget>& clicked_widget, Vector3 click_world,
                      bool use_position, bool from_tooltip);
    bool OpenFromText(const std::string& link, const Ref<UIWidget>& clicked_widget) {
        return OpenFromText(link, clicked_widget, {}, false, false);
    }
    // One text, with its corner at `at`, or at the finger without it.
    void ShowHelpTooltip(const std::string& text, const Ref<SceneObject>& at = nullptr,
                         TooltipProperty::eTooltipPivot pivot = TooltipProperty::eTooltipPivot::Auto);

    // Texts with links that open tooltips.
    static std::string MakeSkillTagTooltip(const std::string& text, eFUNCTION_TYPE function);
    static std::string MakeSkillTooltip(const std::string& text, int skill_id);
    static std::string MakeFunctionTooltip(eFUNCTION_TYPE function);

    // Above the widget, or below it near the top of the screen, and centred on it.
    void MoveOnWidget(TooltipFrameBase& frame, const UIWidget& pressed) const;
    // Above the finger, or below it near the top, and to its left near the right edge.
    void MoveOnTouch(TooltipFrameBase& frame) const;
    // Moves a frame with its corner at (x, y) into the screen; one larger than the screen gets both corrections.
    void AdjustInnerPositionOnScreen(const TooltipFrameBase& frame, float& x, float& y) const;

    const Ref<Tooltip>& PrimaryHost() const { return mTooltip; }
    const Ref<Tooltip>& SecondaryHost() const { return mTooltip2; }
    // The screen in the frames' units: the origin in the middle, y up.
    const Bounds& ScreenSize() const { return mScreenSize; }

    Ref<UIRoot> m_Root;

private:
    void OnStart() override;
    void MeasureScreen();
    static void SetFramePosition(TooltipFrameBase& frame, float x, float y);

    static inline Ref<TooltipManager> _instance;

    Ref<Tooltip> mTooltip;
    Ref<Tooltip> mTooltip2;
    bool mIsInit = false;
    Bounds mScreenSize;
    float mfHalfScreenWidth = 0;
    float mfHalfScreenHeight = 0;
    float fScreenRatioWidth = 1;
    float fScreenRatioHeight = 1;
};

}  // namespace zqd
