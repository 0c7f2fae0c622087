/*
 * Makes item icons from their prefabs under the test's root and reads the tooltip that a long
 * press opens, for whichever test base it is laid over.
 */
#pragma once

#include <string>

#include "engine/toolkit/ui_label.h"
#include "system/global_data.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_dynamic_text.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

// Item icons under the root, and what a long press on one shows in the tooltip.
template <class Base>
class ItemIconsFixture : public Base {
protected:
    // The global type outlives a test, so one that switched it, say to JP, would otherwise change
    // the tests after it.
    ~ItemIconsFixture() override { GlobalData::SetGlobalType(eGlobalType::NE); }

    template <class T>
    Ref<T> Icon(const std::string& name) {
        // The base is a template parameter, so root_ is found only through this.
        return PrefabManager::Instance().GetUI<T>(name, this->root_);
    }
    static Tooltip& Primary() { return *TooltipManager::Find()->PrimaryHost(); }
    static List<std::string> ShownTexts() {
        List<std::string> texts;
        // Labels without text are left out; the others keep the tooltip's order.
        for (const Ref<UILabel>& label : Primary().FindTooltip<Tooltip_DynamicText>()->TextList()) {
            if (!label->Text().empty()) texts.Add(label->Text());
        }
        return texts;
    }
    static void LongPress(const Ref<UIBase>& icon, bool show = true) {
        icon->Object().SendMessage("Tooltip_Draw", show);
    }
};

}  // namespace zqd
