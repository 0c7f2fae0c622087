#pragma once

#include <string>
#include "base/value.h"
#include "engine/scene/component.h"

namespace zqd {

class LocalizeText;
class UISprite;

// A button whose icon and text stand together in its middle, and which can count down before it takes clicks.
class UIButtonOnCenterAlign : public Component {
    ZQD_COMPONENT(UIButtonOnCenterAlign, Component);

public:
    using DelCenterAlignOnClick = Delegate<void(const Value&)>;

    // An icon that the atlas lacks is left out.
    void Init(const std::string& icon, std::string textKey, int delaySeconds, DelCenterAlignOnClick callback,
              Value value);
    void UnInit();
    void SetActive(bool active);

private:
    void OnLateUpdate() override;
    void OnClick();
    void RefreshText();

    Ref<LocalizeText> m_Text;
    Ref<UISprite> m_ImgIcon;
    DelCenterAlignOnClick mCallback;
    Value mCallbackReturnValue;
    float mDelaySeconds = 0;
    std::string mTextKey;
};

}  // namespace zqd
