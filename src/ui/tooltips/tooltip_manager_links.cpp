// The tooltips that links in texts name, and the help texts.
#include <charconv>

#include "base/format.h"
#include "base/text.h"
#include "system/global_data.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_skill.h"

namespace zqd {

namespace {

// Accepts the text when all of it is one number that fits an int. from_chars stops at the first
// character it can't use, so the end is compared too: "12" gives 12 and "-3" gives -3, while
// "12a", " 12", "+12", an empty text and an overflowing number give nothing.
std::optional<int> ParseId(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Keeps empty parts and returns at least one, since the rest after the last separator is added
// even when it is empty: "card@12" gives "card" and "12", "skill@" gives "skill" and "", "skill"
// gives itself. The parts are views into `text`, so they must not outlive it.
List<std::string_view> SplitAt(std::string_view text, char separator) {
    List<std::string_view> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.Add(text.substr(start, at - start));
        start = at + 1;
    }
    parts.Add(text.substr(start));
    return parts;
}

// The description is looked up before POP, so an unknown tag returns null without taking a
// property out of the pool.
Shared<TooltipProperty> SkillTagProperty(std::string_view tag, const Ref<UIWidget>& clicked_widget) {
    const std::string description = SkillInfoManager::Instance().GetTagDescription(tag);
    if (description.empty()) return nullptr;
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->Setup(clicked_widget, {description});
    return property;
}

// Null when the id is not a number or no skill has it; both are checked before POP. Otherwise the
// texts are the skill's name, its description and its coloured casting line, in that order.
Shared<TooltipProperty> SkillProperty(std::string_view id, const Ref<UIWidget>& clicked_widget) {
    const std::optional<int> skill_idn = ParseId(id);
    if (!skill_idn) return nullptr;
    const Shared<SkillInfo> info = SkillInfoManager::Instance().GetInfoByIntKey(*skill_idn);
    if (!info) return nullptr;
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->Setup(clicked_widget,
                    {GlobalData::GetLocalizeText("TOOLTIP_SkillName", GlobalData::GetLocalizeText(info->NameKey)),
                     info->GetDescription(true), Tooltip_Skill::GetCoolTimeDescription(info)});
    property->SetFontSizes({32, 28, 28});
    property->SetCharacterSpacing(0, 12);
    property->SetSpacePerText({3, 16});
    property->SetMaxDescriptionWidth(560);
    return property;
}

// The prefixes are tested in this order, each only at the beginning of the link.
Shared<TooltipProperty> PropertyFor(const std::string& link, const Ref<UIWidget>& clicked_widget) {
    const bool equip = link.starts_with(TooltipManager::EQUIP_TOOLTIP_URL_PREFIX);
    const bool card = !equip && link.starts_with(TooltipManager::CARD_TOOLTIP_URL_PREFIX);
    // Must come before the test for "skill", which is a prefix of "skilltag" as well. In the other
    // order "skilltag@x" would be taken for a skill, and its tag would then fail to parse as a
    // number.
    const bool skill_tag = !equip && !card && link.starts_with(TooltipManager::SKILLTAG_TOOLTIP_URL_PREFIX);
    const bool skill = !equip && !card && !skill_tag && link.starts_with(TooltipManager::SKILL_TOOLTIP_URL_PREFIX);
    if (!equip && !card && !skill_tag && !skill) return nullptr;
    const List<std::string_view> parts = SplitAt(link, '@');
    // A link without '@' names nothing. Parts after the second are ignored, so "card@12@3" opens
    // card 12.
    if (parts.Count() < 2) return nullptr;
    const std::string_view id = parts[1];
    if (skill_tag) return SkillTagProperty(id, clicked_widget);
    if (skill) return SkillProperty(id, clicked_widget);
    // Equipment and cards share the numeric id; a tag is text, and SkillProperty parses its own
    // id.
    const std::optional<int> idn = ParseId(id);
    if (!idn) return nullptr;
    if (equip) {
        const auto property = TooltipProperty::POP<Tooltip_Equipment>();
        property->Setup(*idn, 0, 0, nullptr, clicked_widget);
        return property;
    }
    const auto property = TooltipProperty::POP<Tooltip_Card>();
    property->Setup(*idn, nullptr, clicked_widget);
    return property;
}

}  // namespace

bool TooltipManager::OpenFromText(const std::string& link, const Ref<UIWidget>& clicked_widget, Vector3 click_world,
                                  bool use_position, bool from_tooltip) {
    // A link that is not understood returns here, so it leaves the shown tooltip open and plays no
    // sound.
    const Shared<TooltipProperty> property = PropertyFor(link, clicked_widget);
    if (!property) return false;
    // Has to follow the building of the property, because TooltipProperty::Setup puts the position
    // back to Auto, and has to precede opening, which takes the property over.
    if (use_position) property->SetCustomPosition(click_world, TooltipProperty::eTooltipPivot::Auto);
    if (from_tooltip) {
        OpenFromTooltip(property);
    } else {
        Open(property);
    }
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    return true;
}

void TooltipManager::ShowHelpTooltip(const std::string& text, const Ref<SceneObject>& at,
                                     TooltipProperty::eTooltipPivot pivot) {
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    // There is no pressed widget, so without `at` the position stays Auto and `pivot` has no
    // effect.
    property->Setup(nullptr, {text});
    property->SetCharacterSpacing(0, 17);
    property->SetFontSizes({28});
    // A long help text wraps rather than spanning the screen.
    property->SetMaxDescriptionWidth(640);
    // The position is read once, here; the tooltip does not follow the object if it moves later.
    if (at) property->SetCustomPosition(at->Position(), pivot);
    Open(property);
}

}  // namespace zqd
