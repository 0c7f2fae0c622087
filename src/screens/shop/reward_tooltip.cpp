/*
 * Joins a localized heading and one line per reward into a single string, then opens it as a text
 * tooltip at the anchor with the tooltip sound.
 */
#include "screens/shop/reward_tooltip.h"

#include "base/format.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/reward.h"
#include "system/global_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {

void OpenRewardListTooltip(const Ref<UIWidget>& anchor, const std::string& heading_key,
                           const Records<CS_RewardData>& rewards, int first) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    std::string text = GlobalData::GetLocalizeText(heading_key);
    // A `first` at or past the count skips the loop, and the tooltip opens with the heading alone.
    for (int i = first; i < rewards.Count(); ++i) {
        text += Format("\n{0} x{1}", GlobalData::GetRewardNameText(rewards[i], false), rewards[i]->reward_count);
    }
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    tooltip->Setup(anchor, List<std::string>{text});
    tooltip->SetCharacterSpacing(0, 4);
    TooltipManager::Instance().Open(tooltip);
}

}  // namespace zqd
