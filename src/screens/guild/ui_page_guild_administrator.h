/*
 * Declares the guild page's administration tab, whose state is mostly a copy taken at the last
 * refresh. The page drives it through the overridden methods, and the clicks, popup closes and
 * server answers lead back to Refresh or to the page. The drop-down lists, the sorted members and
 * the ban limit are kept here because callbacks read them after the refresh has ended.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/date_time.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "screens/guild/page_guild.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class UIComboBox;
class UIDisable;
class UIDraggablePanel2;
class UILabel;
class UISprite;
class UISpriteMulti;
class UIWidget;

// The administration: the members with their ban buttons, today's donations and bans, and every control that runs
// the guild, each live only while the player's member type holds its authority.
class UIPageGuildAdministrator : public UIPageGuildTabBody {
    ZQD_COMPONENT(UIPageGuildAdministrator, UIPageGuildTabBody);

public:
    // Keys and text keys, in the order of the drop-downs.
    using Choices = List<std::pair<int, std::string>>;

    void Init(const Ref<PAGE_Guild>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;
    // The flag decides whether the server is asked for the waiting applicants as well.
    void Refresh(bool request_wait_list);
    // A redraw that comes from the page always asks for the applicants again.
    void RefreshFromPage() override { Refresh(true); }

    void OnGuildEmblemChangeClicked();
    void OnGuildLevelUpClicked();
    void OnJoinRequestClicked();
    void OnGuildMasterChangeClicked();
    void OnGuildDestroyClicked();
    void OnHelpTooltipClicked();
    void OnOderByDescendingClicked();
    void OnChangeOrderByJoinTypeCallback(int key, bool forced);
    void OnChangeUserType(int key, bool forced);
    void OnChangeOrderByGuildUserCallback(int key, bool forced);
    void OnJoinTypeClick();
    void OnUserTypeChangeClick();
    void OnGuildMemberBan(int64_t account_idx);

    // A reference to the tab's own list, which the next refresh replaces; copy it to keep it
    // longer.
    const Records<CS_Guild_User>& ShownMembers() const { return mGuildMemeberList; }

    Ref<UIWidget> m_Root;
    Ref<UIComboBox> m_GuildUserComboBox;
    Ref<UISpriteMulti> m_GuildUserDescending;
    Ref<LocalizeText> m_GuildMemberCount;
    Ref<UIDraggablePanel2> m_GuildMemberListScrollView;
    Ref<LocalizeText> TodayDonationUser;
    Ref<LocalizeText> m_TodayBanCountText;
    Ref<UIDisable> m_GuildEmblemChangeDisable;
    Ref<UIDisable> m_GuildLevelUpDisable;
    Ref<UIWidget> m_GuildLevelUpAlarmIcon;
    Ref<UIDisable> m_GuildJoinTypeDisable;
    Ref<UIDisable> m_GuildJoinRequestDisable;
    Ref<UIDisable> m_GuildGuildUserTypeChangeDisable;
    Ref<UIDisable> m_GuildMasterChangeDisable;
    Ref<UIComboBox> m_GuildJoinTypeComboBox;
    Ref<UIWidget> m_JoinRequestIconWidget;
    Ref<UILabel> m_JoinRequestCount;
    Ref<UIComboBox> m_UserTypeChangeComboBox;
    Ref<UISprite> m_UserTypePopupBG;
    List<Ref<UISprite>> m_PopupLine;
    Ref<LocalizeText> m_DestroyText;

protected:
    void OnLateUpdate() override;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void ChangeGuildMemeberCallback(const Items& items);
    void RefreshBanCount();
    void RefreshUserTypeChoices();
    void ShowJoinRequests(int count);
    void OnEmblemChosen(int button, const ValueList& params);
    void OnLevelUpClosed(int button, const ValueList& params);
    void OnJoinRequestClosed(int button, const ValueList& params);
    void OnUserTypeClosed(int button, const ValueList& params, bool is_master_change);
    void OnBanConfirmed(int64_t account_idx, int button);
    void OnDestroyConfirmed(int button);
    // After a failure: the page's reaction to the usual results; false for one that the caller decides.
    bool ReactToFailure(eGuildResult result);

    void G2C_GuildJoinWaitListAckHandler(const G2C_GuildJoinWaitListAck& packet);
    void G2C_GuildUserBanAckHandler(const G2C_GuildUserBanAck& packet);
    void G2C_GuildEmblemChangeAckHandler(const G2C_GuildEmblemChangeAck& packet);
    void G2C_GuildJoinTypeChangeAckHandler(const G2C_GuildJoinTypeChangeAck& packet);

    // The members in the order shown. Rows are filled from it, so it changes only together with a
    // refresh of the scroll view.
    Records<CS_Guild_User> mGuildMemeberList;
    // Keys are cast to eGuildJoinType for the request and compared with the stored type, so they
    // have to match its values.
    Choices mJoinTypeDic = {{0, "PAGE_Guild_FreeJoin"}, {1, "PAGE_Guild_AcceptJoin"}, {2, "PAGE_Guild_LimitJoin"}};
    // Keys are values of eGuildUserType, listed by rank and not by number: 1, 8, 4, 2.
    Choices mChangeUserType_MasterDic = {
        {1, "PAGE_Guild_Normal"}, {8, "PAGE_Guild_Manager"}, {4, "PAGE_Guild_SubMaster"}, {2, "PAGE_Guild_Master"}};
    // The same entries without the master, for a player who may change types but not hand the
    // guild over.
    Choices mChangeUserTypeDic = {{1, "PAGE_Guild_Normal"}, {8, "PAGE_Guild_Manager"}, {4, "PAGE_Guild_SubMaster"}};
    // 0 means no daily limit: the count isn't shown and the help text leaves its line out.
    int mTodayBanCountMax = 0;
    // The time that the minute check in OnLateUpdate compares with today.
    DateTime mTodayBanLastTime;
    // The number of members when the applications were opened.
    int mMembersBeforeRequests = 0;
    // Seconds gathered since the last check of the day.
    float tmp_sec = 0;
    // Set at the first set-up of the member type box; until then it must not be closed or taken
    // down.
    bool mUserTypeBoxReady = false;
};

}  // namespace zqd
