/*
 * Turns ids, grades and step numbers into keys, looks up their colour codes in the localized
 * texts, and makes colours, label settings or markup from them. FindCode reports a missing key, so
 * its caller can choose white or plain text, while results of CodeOrKey rely on GetColor to turn
 * an unusable code into white. Star and card frame colours pass through a shared map that is
 * emptied when the string tables report a change. The hook installed at the end lets the tables
 * colour card names through this class.
 */
#include "ui/ui_color.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "system/global_data.h"
#include "tables/player_hooks.h"
#include "tables/string_manager.h"

namespace zqd {
namespace {

constexpr const char* kWhite = "FFFFFF";
// No table defines more steps; a number from a server must not make the search long.
constexpr int kMostSteps = 1000;

std::optional<std::string> FindCode(std::string_view key) {
    return GlobalData::FindLocalizeText(key);
}

std::string CodeOrKey(std::string_view pattern, int number) {
    return GlobalData::GetLocalizeText(Format(pattern, number));
}

// Searches downwards, so gaps between steps are allowed: with steps 1 and 3 defined and `last` 5,
// it tries 5 and 4 and returns step 3. A `last` of 5000 starts at 1000, and one below `first`
// gives white without a lookup.
Color HighestStep(std::string_view pattern, int first, int last) {
    for (int step = std::min(last, kMostSteps); step >= first; --step) {
        if (const auto code = FindCode(Format(pattern, step))) return UIColor::GetColor(*code);
    }
    return Color::White();
}

// Colours of numbered steps, worked out from the texts once and kept until they change: every card shown asks for
// those of its grade and its stars. The patterns are literals, so their views stay valid.
struct KeptColours {
    std::map<std::pair<std::string_view, int>, Color> by_step;
    // The count of table changes for which the colours in the map hold.
    uint64_t changes = 0;
};

KeptColours& Kept() {
    // Allocated once and not deleted, so it stays usable while other statics are destroyed at
    // exit.
    static auto& kept = *new KeptColours;
    return kept;
}

template <class Work>
Color KeptColour(std::string_view pattern, int number, Work work) {
    KeptColours& kept = Kept();
    // Numbers outside the range are worked out anew each time, which limits the map to 1001
    // entries for a pattern whatever numbers arrive.
    if (number < 0 || number > kMostSteps) return work();
    const uint64_t changes = VRL::StringManager::Changes();
    // Runs before the lookup, so that no colour from the earlier texts is returned.
    if (kept.changes != changes) {
        kept.by_step.clear();
        kept.changes = changes;
    }
    // One lookup both finds and inserts; `work` runs just for a new entry. White from a missing
    // key is kept as well, until the texts change.
    const auto [entry, is_new] = kept.by_step.try_emplace({pattern, number});
    if (is_new) entry->second = work();
    return entry->second;
}

// "Hero" with "FF0000" becomes "[FF0000]Hero[-]"; as a gradient with "FFFFFF,B9B9B9" it becomes
// "[FFFFFF,B9B9B9]Hero[-,-]". The caller must pass the flag that suits the code, since it is not
// checked here.
std::string Wrap(const std::string& text, const std::string& code, bool gradient) {
    return "[" + code + "]" + text + (gradient ? "[-,-]" : "[-]");
}

std::string WrapByKey(const std::string& text, const std::string& key) {
    const auto code = FindCode(key);
    // The code that was found decides on the closing tag, not the key: exactly one comma makes it
    // a gradient.
    return code ? Wrap(text, *code, std::ranges::count(*code, ',') == 1) : text;
}

}  // namespace

Color UIColor::GetColor(std::string_view code) {
    // A gradient such as "FFFFFF,B9B9B9" has 13 characters and so gives white, as does a short
    // form like "FFF".
    if (code.size() != 6 && code.size() != 8) return Color::White();
    return Color::ParseHex(code).value_or(Color::White());
}

Color UIColor::GetColorCode(std::string_view color_id) {
    return GetColor(FindCode("COLORCODE_" + std::string(color_id)).value_or(kWhite));
}

Color UIColor::GetCardStarColor(int stars, bool gray) {
    const std::string_view pattern = gray ? "COLORCODE_Card_StarGray_{0}" : "COLORCODE_Card_Star_{0}";
    // The two patterns differ, so gray and normal colours of the same count are kept apart. Steps
    // begin at 1, so zero stars are white.
    return KeptColour(pattern, stars, [&] { return HighestStep(pattern, 1, stars); });
}

Color UIColor::GetEquipUpgradeColor(int upgrade) {
    // Begins at step 0, so an item without upgrades can have a colour of its own.
    return HighestStep("COLORCODE_Equip_Star_{0}", 0, upgrade);
}

Color UIColor::GetCardFrameColor(int grade) {
    constexpr std::string_view kPattern = "COLORCODE_CardFrameGrade_{0}";
    // There is no fall back to a lower grade here: an undefined grade does not take the colour of
    // the one below.
    return KeptColour(kPattern, grade, [&] { return GetColor(CodeOrKey(kPattern, grade)); });
}

Color UIColor::GetEquipRankColor(int rank) {
    return GetColor(CodeOrKey("COLORCODE_EquipRank_{0}", rank));
}

Color UIColor::GetGuildColor(int color_idx, bool& is_exist) {
    const auto code = FindCode(Format("COLORCODE_GuildColor_{0}", color_idx));
    // Set on every call, so a caller can tell a guild colour defined as white from a missing one.
    is_exist = code.has_value();
    return GetColor(code.value_or(kWhite));
}

Color UIColor::GetFightPowerComapreLevelColor(eFightingPowerCompareLevel level) {
    // The member's name becomes part of the key, so renaming a member of the enum changes which
    // text is looked up.
    return GetColorCode("FPCompareLevel_" + EnumName(level));
}

std::string UIColor::GetPresetColorString(std::string_view preset) {
    return FindCode(Format("TEXTCOLORCODE_PreSet_{0}", preset)).value_or(kWhite);
}

std::string UIColor::GetCardGradeColorText(int grade) {
    // GetGradeColorText gives just the key; this looks up the code behind it.
    return GlobalData::GetLocalizeText(GetGradeColorText(grade, false));
}

std::string UIColor::GetEquipGradeColorCode(int grade) {
    return CodeOrKey("COLORCODE_EquipGrade_{0}", grade);
}

std::string UIColor::GetUpperGradeColorText(int grade) {
    return CodeOrKey("COLORCODE_UpperGrade_{0}", grade);
}

std::string UIColor::GetChattingColor(std::string_view type) {
    return FindCode(Format("COLORCODE_Chatting_{0}", type)).value_or(kWhite);
}

std::string UIColor::GetGradeColorText(int grade, bool gradient) {
    return Format(gradient ? "TEXTCOLORCODE_CardGrade_{0}" : "COLORCODE_CardGrade_{0}", grade);
}

std::string UIColor::GetTextWithColorCode(const std::string& text, std::string_view color_id) {
    const auto code = FindCode(Format("COLORCODE_{0}", color_id));
    // A missing code leaves the text without markup, whereas the preset and chatting versions wrap
    // it in white.
    return code ? Wrap(text, *code, false) : text;
}

std::string UIColor::GetColorizePreSetString(const std::string& text, std::string_view preset) {
    const std::string code = GetPresetColorString(preset);
    return Wrap(text, code, code.find(',') != std::string::npos);
}

std::string UIColor::GetColorizePreSetString(const std::string& text, eCOLOR_PRE_SET preset) {
    return GetColorizePreSetString(text, EnumName(preset));
}

std::string UIColor::GetColorizeString(const std::string& text, Color color) {
    return Wrap(text, color.ToHex(), false);
}

std::string UIColor::GetColorizeString(const std::string& text, Color top, Color bottom, bool gradient) {
    return gradient ? Wrap(text, top.ToHex() + "," + bottom.ToHex(), true) : GetColorizeString(text, top);
}

std::string UIColor::GetColorizeCardString(std::string_view key, int grade, bool gradient) {
    return WrapByKey(GlobalData::GetLocalizeText(key), GetGradeColorText(grade, gradient));
}

std::string UIColor::GetColorizeEquipString(const std::string& key, int grade, int upgrade, bool gradient) {
    // The upgrade is appended before wrapping, so it takes the same colour: an upgrade of 3 adds "
    // +3", and 0 adds nothing.
    return WrapByKey(GlobalData::GetLocalizeText(key) + (upgrade >= 1 ? Format(" +{0}", upgrade) : ""),
                     Format(gradient ? "TEXTCOLORCODE_EquipGrade_{0}" : "COLORCODE_EquipGrade_{0}", grade));
}

std::string UIColor::GetColorizeChattingString(const std::string& text, eCHATTING_MESSAGE_TYPE type) {
    return Wrap(text, GetChattingColor(type), false);
}

void UIColor::SetLabelTextColor(const Ref<UILabel>& label, Color color) {
    // A gradient left from an earlier setting must go, or it would still affect the new colour.
    label->SetApplyGradient(false);
    label->SetColor(color);
}

void UIColor::SetLabelTextGradientColor(const Ref<UILabel>& label, Color top, Color bottom) {
    label->SetGradient(top, bottom);
    // White keeps the label's own colour from tinting the gradient.
    label->SetColor(Color::White());
}

void UIColor::SetLabelEffectColor(const Ref<UILabel>& label, Color color, UILabel::Effect effect) {
    // None leaves the label's present effect as it is and does not remove it.
    if (effect == UILabel::Effect::None) return;
    label->SetEffectStyle(effect);
    label->SetEffectColor(color);
}

void UIColor::SetLabelTextColorCode(const Ref<UILabel>& label, std::string_view color_id) {
    auto fields = Split(FindCode(Format("TEXTCOLORCODE_{0}", color_id)).value_or(""), ',');
    // Padding to four lets absent fields be read as empty. "FFFFFF,,000000" has no bottom and no
    // shadow: it gives plain white words with a black outline.
    fields.Resize(4);
    const auto &top = fields[0], &bottom = fields[1], &outline = fields[2], &shadow = fields[3];
    if (!top.empty() && bottom.empty()) SetLabelTextColor(label, GetColor(top));
    if (!top.empty() && !bottom.empty()) SetLabelTextGradientColor(label, GetColor(top), GetColor(bottom));
    // The label is given one effect style, so an outline takes precedence over a shadow.
    if (!outline.empty()) {
        SetLabelEffectColor(label, GetColor(outline), UILabel::Effect::Outline);
    } else if (!shadow.empty()) {
        SetLabelEffectColor(label, GetColor(shadow), UILabel::Effect::Shadow);
    }
}

Color UIColor::GetButtonWordsColor(bool gold) {
    return gold ? Color::Rgb(0x2B1D07) : Color::Rgb(0xF3E7CC);
}

void UIColor::SetTabLabelColor(const Ref<UILabel>& label, bool on) {
    if (on) return label->ApplyColorPreset("WhiteGra");
    label->SetGradientTop({0.6f, 0.53f, 0.38f});
    label->SetGradientBottom({0.38f, 0.34f, 0.25f});
}

void UIColor::SetTabLabelColor(const Ref<UILabel>& label, bool on, Color rest) {
    // Comes first because it sets the shown look completely; for a tab at rest, the lines below
    // then switch the gradient off and set the plain colour.
    SetTabLabelColor(label, on);
    if (on) return;
    label->SetApplyGradient(false);
    label->SetColor(rest);
}

namespace {

// The tables name a card in its grade's colour.
[[maybe_unused]] const bool kIsInstalled = (
    TablePlayerHooks::Current().colorize_card_string =
        [](const std::string& key, int grade) { return UIColor::GetColorizeCardString(key, grade, false); },
    true);

}  // namespace

}  // namespace zqd
