#pragma once

#include <string>

#include "base/delegate.h"
#include "base/value.h"
#include "engine/scene/scene_object.h"

namespace zqd {

class UISettingAddedChecker;
class UISprite;

// A framed group of check rows, filled from a list: spare rows hide, entries beyond the rows are left out.
class UISettingCheckerGroup : public Component {
    ZQD_COMPONENT(UISettingCheckerGroup, Component);

public:
    struct CheckData {
        std::string text;
        Value param;
        bool is_checked = false;
    };
    using delCallback = Delegate<void(const Ref<UISettingAddedChecker>&)>;

    void Setup(bool highlight, List<CheckData> data, delCallback callback);
    void OnClickedCallback(const Ref<UISettingAddedChecker>& checker);

    Ref<UISprite> m_BG;
    List<Ref<UISettingAddedChecker>> m_UICheckList;

private:
    List<CheckData> mCheckDataList;
    delCallback mCallback;
};

}  // namespace zqd
