#pragma once

#include "engine/toolkit/ui_label.h"

namespace zqd {

// Finds the link under the finger in the label on its object. What a link means is up to the callback.
class UIUrlClick : public Component {
    ZQD_COMPONENT(UIUrlClick, Component);

public:
    using delUrlClickedCallback = Delegate<void(Ref<UILabel>, const std::string& link, Vector3 world)>;
    using delNoneUrlClickedCallback = Delegate<void(Ref<UILabel>)>;

    // Makes a label with links clickable, or with `unset` undoes that. None where there was nothing to do.
    static Ref<UIUrlClick> CHECK_URL_CLICK(const Ref<UILabel>& label, bool unset, delUrlClickedCallback on_link = {},
                                           delNoneUrlClickedCallback beside_link = {}, bool auto_resize = true);

    // With `auto_resize` the touchable area follows the label; without, it keeps the size that it has.
    void Init(Ref<UILabel> label, delUrlClickedCallback on_link, delNoneUrlClickedCallback beside_link,
              bool auto_resize);
    void UnInit();

    bool DontDisableColliderWhenUnInit = false;

private:
    void OnClick();

    Ref<UILabel> mUILabel;
    delUrlClickedCallback mUrlClickCallback;
    delNoneUrlClickedCallback mNoneUrlClickCallback;
};

}  // namespace zqd
