/*
 * Helpers that the guild screens share for tooltips, emblems, skill lines, points, key cards and
 * the guild information page. They keep no state of their own: each works on the widgets and
 * records it is given and reads the rest from the game's singletons. The information page takes
 * two steps, AskGuildInformation to send the request and ShowGuildInformation to act on the reply
 * its caller receives.
 */
#include "screens/guild/guild_screens.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "player/player_game_buff_data.h"
#include "player/player_guild_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/card_info.h"
#include "tables/info_static.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_guild_emblem.h"

namespace zqd::GuildScreens {

void ShowHelpTooltip(const std::string& key, ValueList more) {
    // The colours take places 0 and 1 of the text, so the first value of `more` lands in place 2.
    ValueList arguments = {UIColor::GetPresetColorString("BeigeStrong"), UIColor::GetPresetColorString("BeigeWeak")};
    for (Value& argument : more) arguments.Add(std::move(argument));
    ShowHelpText(GlobalData::GetLocalizeText(key, arguments));
}

void ShowHelpText(const std::string& text) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    // No widget is given, unlike in ShowSkillTooltip, which passes the one that was clicked.
    property->Setup(nullptr, {text});
    property->SetCharacterSpacing(0, 14);
    property->SetFontSizes({28});
    TooltipManager::Instance().Open(property);
}

PooledUI<UI_GuildEmblem> MakeEmblem(const Ref<SceneObject>& parent, int depth, int label_depth) {
    PooledUI<UI_GuildEmblem> emblem = PrefabManager::Instance().TakeUI<UI_GuildEmblem>(parent);
    emblem->AddWidgetsDepth(depth, label_depth);
    return emblem;
}

void SetAlpha(const Ref<UIWidget>& widget, bool shown) {
    // A null widget is passed over, so callers need not check for one.
    if (widget) widget->SetAlpha(shown ? 1 : 0);
}

void ShowSkillTooltip(const Ref<UIWidget>& clicked, eGuildSkillGroupType group, int value) {
    // The grid's icon has sounded its tap already.
    SoundManager::Instance().PlayOneShotUnlessTapSounded(eSoundPreload::UI_ToolTip);
    const std::string text = PlayerGameBuffData::GuildBuffTooltip(InfoStatic::GetGuildSkillGameBuffType(group), value);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->Setup(clicked, {UIColor::GetColorizePreSetString(text, "GuildName")});
    TooltipManager::Instance().Open(property);
}

void ShowSkillBuffs(const List<Ref<LocalizeText>>& lines, const List<Shared<CS_Guild_Skill>>& skills) {
    const auto& infos = PlayerGuildData::Instance().GuildSkillInfoList();
    for (int i = 0; i < lines.Count(); ++i) {
        const auto skill = skills.AtOr(i);
        const auto info =
            skill ? infos.Find([&](const auto& each) { return each->skill_idn == skill->skill_idn; }) : nullptr;
        lines[i]->Object().SetActive(info != nullptr);
        // The text's key is built from the skill's group type, so each group needs its own
        // localized entry.
        if (info) lines[i]->SetText(Format("PAGE_Guild_GuildBuff{0}", info->group_type), {skill->skill_value});
    }
}

int GuildPoint() {
    const auto& guild = PlayerGuildData::Instance().GuildData();
    return guild ? guild->guild_point : 0;
}

void ShowRequiredPoints(LocalizeText& text, const std::string& key, int required) {
    const int point = GuildPoint();
    // Red only while strictly short: for 100 required, 99 points are red and 100 are white.
    text.SetText(key, {UIColor::GetPresetColorString(point < required ? "Red" : "White"), point,
                       UIColor::GetPresetColorString("BeigeStrong"), required});
}

void ShowKeyCard(QJUI_ImageLoader& loader, int card_idn) {
    const auto card = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    if (!card) return loader.UnSet();
    const URLData::Image image = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
    // Tested before UnSet, so an image that is already set is neither dropped nor loaded again.
    if (image.tag == loader.ImageTag()) return;
    loader.UnSet();
    loader.Setup(image.tag, image.url, image.file_path);
}

void AskGuildInformation(int64_t guild_idx, Delegate<void(const G2C_GuildUserListGetAck&)> answered) {
    C2G_GuildUserListGet request;
    request.guild_idx = guild_idx;
    Network::Instance().Ask(request, std::move(answered));
}

void ShowGuildInformation(const G2C_GuildUserListGetAck& packet, const Shared<CS_GuildListData>& guild,
                          const Action& gone) {
    // Only Invalid and IsDeleted call `gone`; after another error the guild stays in the caller's
    // list and can be asked for again.
    switch (packet.result) {
        case eGuildResult::Success:
            return GameMain::Instance().LoadPage("PAGE_GuildInformation", {guild, packet.user_list});
        case eGuildResult::Invalid:
        case eGuildResult::IsDeleted: PlayerGuildData::Instance().ShowError(packet.result); return gone();
        default: return PlayerGuildData::Instance().ShowError(packet.result);
    }
}

}  // namespace zqd::GuildScreens
