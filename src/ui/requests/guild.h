/*
 * Describes the guild popups, from emblem and membership to skills and supporters. Where one popup
 * serves several actions, an enum in its request selects the action, and its first value applies
 * when the opener sets nothing. Levels, costs and names are plain copies taken when the request is
 * filled, so they don't follow later changes to the guild.
 */
#pragma once

#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_enums.h"
#include "ui/requests/popup_property.h"

// The popup requests of guilds.

namespace zqd {

// Declared only, so that the refresh callback can name the popup's class without this header
// including the screen.
class POPUP_GuildSupporterInvite;

struct PopupGuildEmblemManagementProperty : PopupProperty {
    ZQD_NESTED_ENUM(eSETTING_TYPE, int32_t, Create, Change);

    PopupGuildEmblemManagementProperty() : PopupProperty("POPUP_GuildEmblemManagement") {}

    eSETTING_TYPE m_SettingType{};
    std::string m_EmblemData;
};

struct PopupGuildLevelupProperty : PopupProperty {
    PopupGuildLevelupProperty() : PopupProperty("POPUP_GuildLevelUp") {}

    int m_CurrentLevel = 0;
};

struct PopupGuildManagementProperty : PopupProperty {
    ZQD_NESTED_ENUM(eMANAGE_TYPE, int32_t, Join, JoinCancel, GuildWithdrawal);

    PopupGuildManagementProperty() : PopupProperty("POPUP_GuildManagement") {}

    // Unset means Join, so an opener that cancels a request or leaves the guild must set the type.
    eMANAGE_TYPE m_ManageType{};
    std::string m_GuildName;
    std::string m_EmblemData;
};

struct PopupGuildSkillProperty : PopupProperty {
    PopupGuildSkillProperty() : PopupProperty("POPUP_GuildSkill") {}

    eGuildSkillGroupType m_SkillType{};
    int m_GuildSkillIDN = 0;
    int m_GuildSkillLevel = 0;
    int m_GuildSkillValue = 0;
    int m_ReqGuildPoint = 0;
};

// Which list is present chooses the popup's mode; the guild's supporters win when both are.
struct PopupGuildSupporterInviteProperty : PopupProperty {
    PopupGuildSupporterInviteProperty() : PopupProperty("POPUP_GuildSupporterInvite") {}

    // Named outright rather than left to value initialisation, so the default doesn't depend on
    // the order of eBattleMode.
    eBattleMode m_BattleMode = eBattleMode::WorldDungeon;
    SharedList<Shared<CS_GuildSupportCardData>> m_GuildSupportList;
    SharedList<Shared<CS_SupportMercenaryCardData>> m_MercenaryList;
    // The gold that the opener has already promised to other support cards.
    int m_AlreadySupporterTotalPrice = 0;
    // Receives the popup itself, so the opener can act on it while handling the refresh.
    Delegate<void(Ref<POPUP_GuildSupporterInvite>)> m_RefreshCallback;
};

struct PopupGuildSupporterProperty : PopupProperty {
    PopupGuildSupporterProperty() : PopupProperty("POPUP_GuildSupporter") {}
};

struct PopupGuildUserTypeChangeProperty : PopupProperty {
    PopupGuildUserTypeChangeProperty() : PopupProperty("POPUP_GuildUserTypeChange") {}

    eGuildUserType m_UserType{};
};

}  // namespace zqd
