// The play-time protection: which step the player has reached, and the tooltip that explains it.

#include "net/packets/account.h"
#include "player/player_data.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"

namespace zqd {

// Works out the current step and stores its number, colour and texts for the tooltip methods, then
// returns when the next step begins, or MinValue if there is none.
DateTime PlayerData::AddictionRefreshInfo() {
    const DateTime now = HalvTime::REAL_TIME();
    const Records<CS_AddictionStepData>& steps = OrEmpty(mAddictionUpdateData->update_step_config_list);
    const Shared<CS_AddictionStepData> reached = mAddictionUpdateData->GetCurrStep(now);
    // Before any step is reached, the next one is the first in the list. From step 2 on, it is the
    // entry numbered 3, wherever it stands in the list.
    const Shared<CS_AddictionStepData> next =
        reached ? FirstWith(steps, &CS_AddictionStepData::step, reached->step + 1) : steps.AtOr(0);
    // Steps begin after a number of seconds online. If the next begins at 10800 and the player has
    // 9000, it is due 1800 seconds from now, provided that the player stays online.
    tmpAddictionNextStepTime =
        next ? now.AddSeconds(SaturatingSub(next->begin_online_second, mAddictionUpdateData->GetOnlineTimeSecond(now)))
             : DateTime::MinValue();

    // The fields below are read without null checks, so a blank step stands in when none is
    // reached.
    const Shared<CS_AddictionStepData> step = OrBlank(reached);
    tmpAddictionCurrStep = step->step;
    tmpAddictionStepColor = Format("Addiction_Step_{0}", tmpAddictionCurrStep);
    const std::string step_name = UIColor::GetTextWithColorCode(
        GlobalData::GetLocalizeText(Format("Main_AddictionTooltip_Step_{0}", tmpAddictionCurrStep)),
        tmpAddictionStepColor);
    tmpAddictionTooltipTitle = GlobalData::GetLocalizeText("Main_AddictionTooltip_Title",
                                                           step->state_text.empty() ? step_name : step->state_text);
    tmpAddictionStepDescription = step->description;
    // Texts that come with the step win, here and in the title; the localized ones are built only
    // when those are empty.
    if (step->description.empty()) {
        tmpAddictionStepDescription = GlobalData::GetLocalizeText(
            Format("Main_AddictionTooltip_DescSub_{0}", tmpAddictionCurrStep), step_name, step->decrement_rate,
            HalvTime::ParserAuto(TimeSpan::FromSeconds(step->reset_second)));
    }
    return tmpAddictionNextStepTime;
}

// The title, the colour and the last text come from the latest AddictionRefreshInfo, which must
// therefore run first. The played and rested times are worked out anew on each call.
List<std::string> PlayerData::AddictionTooltipTexts() const {
    const auto played = TimeSpan::FromSeconds(mAddictionUpdateData->GetOnlineTimeSecond(HalvTime::REAL_TIME()));
    // Rest is the offline time counted at run time plus the offline seconds in the update data.
    const auto rested =
        TimeSpan::FromSeconds(SaturatingAdd(mAddictionRuntimeOfflineTime, mAddictionUpdateData->offline_second));
    const std::string body = GlobalData::GetLocalizeText(
        "Main_AddictionTooltip_DescBase",
        UIColor::GetTextWithColorCode(HalvTime::Parser(played), tmpAddictionStepColor), HalvTime::Parser(rested));
    return {tmpAddictionTooltipTitle, body, tmpAddictionStepDescription};
}

// Returns the property so that the caller can keep it and hand it to AddictionTooltipUpdate while
// the tooltip is open.
Shared<TooltipDynamicTextProperty> PlayerData::AddictionTooltipCreate(const Ref<UIWidget>& widget,
                                                                      Action close_handler) const {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->SetCharacterSpacing(0, 4);
    // The three sizes match the three texts from AddictionTooltipTexts, so both lists have to
    // change together.
    property->SetFontSizes({36, 30, 28});
    property->Setup(widget, std::move(close_handler), AddictionTooltipTexts());
    TooltipManager::Instance().Open(property);
    return property;
}

// Does nothing for a null property. The times move on with each call, but a new step shows only
// after AddictionRefreshInfo has run.
void PlayerData::AddictionTooltipUpdate(const Shared<TooltipDynamicTextProperty>& property) const {
    if (property) property->UpdateText(AddictionTooltipTexts());
}

}  // namespace zqd
