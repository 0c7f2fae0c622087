#pragma once

#include <cstdint>

#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "screens/guild/ui_popup_guild_user_row.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/guild.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class POPUP_GuildUserTypeChange;
class UIDraggablePanel2;

// A member who can be given the popup's member type.
class UIPopupGuildMasterChangeListContent : public UIPopupGuildUserRow {
    ZQD_COMPONENT(UIPopupGuildMasterChangeListContent, UIPopupGuildUserRow);

public:
    void Init(const Ref<POPUP_GuildUserTypeChange>& popup) { mPOPUP_GuildUserTypeChange = popup; }
    void OnGiveClicked();

    Ref<LocalizeText> m_ButtonText;

private:
    Ref<POPUP_GuildUserTypeChange> mPOPUP_GuildUserTypeChange;
};

// The members who can be made normal members, managers, sub-masters or the master, each given it after a confirmation.
// It reports `kYes` after a change, or 2 with the result.
class POPUP_GuildUserTypeChange : public PopupOf<PopupGuildUserTypeChangeProperty> {
    ZQD_COMPONENT(POPUP_GuildUserTypeChange, PopupBase);

public:
    static void OpenPopup(eGuildUserType user_type, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void UnInit() override;
    void Refresh();
    void OnChange(int64_t account_idx);

    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_JoinRequestUserListScrollview;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnConfirmed(int64_t account_idx, int button);
    void G2C_GuildUserTypeChangeAckHandler(const G2C_GuildUserTypeChangeAck& packet);

    Records<CS_Guild_User> mGuildMember;
};

}  // namespace zqd
