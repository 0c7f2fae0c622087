#pragma once

#include <string>

#include "base/delegate.h"
#include "base/enum.h"
#include "base/shared.h"
#include "base/value.h"
#include "base/vector.h"
#include "engine/scene/scene_object.h"

namespace zqd {

struct CS_PointMixConfig;
class UIButton;
class UILabel;
class UISprite;

// One row of the settings with a check mark and, when it has one, a button at its end. A point-mix row stores its
// state the moment it is toggled; other rows tell their owner.
class UISettingAddedChecker : public Component {
    ZQD_COMPONENT(UISettingAddedChecker, Component);

public:
    ZQD_NESTED_ENUM(eAddedType, int32_t, None, PointMix, Normal);
    using delToggle = Delegate<void(const Ref<UISettingAddedChecker>&)>;

    void SetupPointMix(const Shared<CS_PointMixConfig>& mix_config, bool bg_highlight);
    void SetupNormal(bool highlight, const std::string& text, bool is_checked, Value param, delToggle toggle) {
        SetupNormal(highlight, text, is_checked, {}, std::move(param), std::move(toggle), {});
    }
    void SetupNormal(bool highlight, const std::string& text, bool is_checked, const std::string& btn_text, Value param,
                     delToggle toggle, Action button_click);
    void SetupNormalEmpty();
    void OnCheckClicked();
    // A point-mix row names its points anew in the new language.
    void OnLocalizeUpdate();
    bool IsChanged() const { return mIsChecked != mSetupChecked; }

    eAddedType AddedType() const { return mAddedType; }
    bool IsChecked() const { return mIsChecked; }
    const Shared<CS_PointMixConfig>& PointMixConfig() const { return mPointMixConfig; }
    const Value& GetParam() const { return mParam; }

    // Alpha 1 for a highlighted row; may be absent.
    Ref<UISprite> m_BG;
    Ref<UILabel> m_Text;
    Ref<UISprite> m_Checker;
    // May be absent.
    Ref<UIButton> m_Button;
    Ref<UILabel> m_ButtonText;
    // Its second component is the text's width while the button shows.
    Vector2 m_TextWidthWithButton{};

private:
    void SetHighlight(bool highlight);
    void ShowPointMixText();
    void SetChecked(bool checked);

    eAddedType mAddedType = eAddedType::None;
    bool mSetupChecked = false;
    bool mIsChecked = false;
    Shared<CS_PointMixConfig> mPointMixConfig;
    Value mParam;
    delToggle mClickedCallback;
};

}  // namespace zqd
