#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zqd {

class LocalizeText;
class UIOpenWaitAlarm;

// A label over a content that says at which level it opens, or when.
class UIMainUnlockTemplate : public Component {
    ZQD_COMPONENT(UIMainUnlockTemplate, Component);

public:
    void Setup(const std::string& content_name, int value = 0);
    void SetText(const std::string& key);
    void SetActive(bool active);

    Ref<LocalizeText> m_Text;
    Ref<UIOpenWaitAlarm> m_OpenWaitAlarm;
};

}  // namespace zqd
