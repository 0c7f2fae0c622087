#pragma once

#include <string>

#include "base/delegate.h"
#include "base/ref.h"
#include "base/shared.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_enums.h"
#include "ui/framework/pooled_ui.h"

// What the guild's screens do alike.
namespace zqd {

class QJUI_ImageLoader;
class LocalizeText;
class SceneObject;
class UI_GuildEmblem;
class UIWidget;

namespace GuildScreens {

// The help of a guild screen: one text, its first two arguments the strong and the weak beige, then `more`.
void ShowHelpTooltip(const std::string& key, ValueList more = {});
// A help text that is ready.
void ShowHelpText(const std::string& text);
// An emblem under `parent`, raised by `depth`; a `label_depth` of -1 leaves the labels' depth alone.
PooledUI<UI_GuildEmblem> MakeEmblem(const Ref<SceneObject>& parent, int depth, int label_depth = -1);
void SetAlpha(const Ref<UIWidget>& widget, bool shown);
// What a learned skill of the group gives, beside the widget that was touched.
void ShowSkillTooltip(const Ref<UIWidget>& clicked, eGuildSkillGroupType group, int value);
// The buff lines of a guild's skills: line i tells what skill i gives; the lines beyond are hidden.
void ShowSkillBuffs(const List<Ref<LocalizeText>>& lines, const List<Shared<CS_Guild_Skill>>& skills);
// The guild's points, 0 without a guild.
int GuildPoint();
// "have / need": the guild's points in red while they fall short of `required`.
void ShowRequiredPoints(LocalizeText& text, const std::string& key, int required);
// A player's key card, small; the loader is emptied for a card that the table lacks and left alone for the same image.
void ShowKeyCard(QJUI_ImageLoader& loader, int card_idn);
// The members of a guild of a list, asked for its information page; the answer goes to `answered`.
void AskGuildInformation(int64_t guild_idx, Delegate<void(const G2C_GuildUserListGetAck&)> answered);
// The answer: the information page with the list's record of the guild and its members; for a guild that is gone
// or unknown the server's reason, and `gone`, which takes it out of the list; any other reason alone.
void ShowGuildInformation(const G2C_GuildUserListGetAck& packet, const Shared<CS_GuildListData>& guild,
                          const Action& gone);

}  // namespace GuildScreens

}  // namespace zqd
