#pragma once

#include <map>
#include <string>

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_enums.h"
#include "player/record_lists.h"
#include "screens/guild/page_guild.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class UIComboBox;
class UIDisable;
class UIDraggablePanel2;
class UIInput;
class UIScrollView;
class UISpriteMulti;
class UIWidget;

// The guild's notice or its introduction, shown in a field that a member with the authority edits in place. A change
// waits the configured seconds after the last reply.
class UIPageGuildLobbyText : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPageGuildLobbyText, UITabButtonBodyBase);

public:
    void Init(const Ref<PAGE_Guild>& page);
    void Show() override;
    void Hide() override;
    void SetActiveEdit(bool on);
    void Refresh();
    void OnEditClicked();
    void OnClick() { OnEditClicked(); }
    void InputDeSelect();
    // When the field is left.
    void OnChange();

    Ref<UIWidget> m_Root;
    Ref<UIDisable> m_EditButton;
    Ref<UIInput> m_Input;
    Ref<UIScrollView> m_Scroll;

protected:
    virtual int Limit() const = 0;
    virtual eGuildAuthority Authority() const = 0;
    virtual std::string StoredText() const = 0;
    virtual void SendChange(const std::string& text) = 0;
    virtual const char* SuccessToast() const = 0;
    // The reply's result; all replies finish here.
    void OnReply(eGuildResult result);

    Ref<PAGE_Guild> mPageGuild;

private:
    DateTime mLastInputUpdateTime;
    // What the field showed after the last refresh: committing it unchanged changes nothing.
    std::string mShownText;
    // What was sent lost characters to the typed-text rule; the success toast says so too, as a toast replaces another.
    bool mSentChanged = false;
};

class UIPageGuildLobbyNotice : public UIPageGuildLobbyText {
    ZQD_COMPONENT(UIPageGuildLobbyNotice, UIPageGuildLobbyText);

public:
    void OnNoticeEditButtonClicked() { OnEditClicked(); }
    void ChangeNotice() { OnChange(); }

protected:
    int Limit() const override;
    eGuildAuthority Authority() const override { return eGuildAuthority::NoticeChange; }
    std::string StoredText() const override;
    void SendChange(const std::string& text) override;
    const char* SuccessToast() const override { return "PAGE_Guild_NewNotice"; }

private:
    void G2C_GuildNoticeChangeAckHandler(const G2C_GuildNoticeChangeAck& packet);
};

class UIPageGuildLobbyIntroduce : public UIPageGuildLobbyText {
    ZQD_COMPONENT(UIPageGuildLobbyIntroduce, UIPageGuildLobbyText);

public:
    void ChangeIntroduction() { OnChange(); }

protected:
    int Limit() const override;
    eGuildAuthority Authority() const override { return eGuildAuthority::IntroductionChange; }
    std::string StoredText() const override;
    void SendChange(const std::string& text) override;
    const char* SuccessToast() const override { return "PAGE_Guild_NewIntroduce"; }

private:
    void G2C_GuildIntroductionChangeAckHandler(const G2C_GuildIntroductionChangeAck& packet);
};

// The lobby: the members in the shared order, their count, the player's guild coins, and the notice and the
// introduction.
class UIPageGuildLobby : public UIPageGuildTabBody {
    ZQD_COMPONENT(UIPageGuildLobby, UIPageGuildTabBody);

public:
    void Init(const Ref<PAGE_Guild>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh();
    void RefreshFromPage() override { Refresh(); }
    void UpdateOrderByGuildUserDescendingIcon();
    void OnChangeOrderByGuildUserCallback(int key, bool forced);
    void OnOderByDescendingClicked();
    void OnHelpTooltipClicked();

    const Records<CS_Guild_User>& ShownMembers() const { return mGuildMemeberList; }

    Ref<UIWidget> m_Root;
    Ref<UIComboBox> m_GuildUserComboBox;
    Ref<UISpriteMulti> m_GuildUserDescending;
    Ref<LocalizeText> m_GuildMemberCount;
    Ref<UIDraggablePanel2> m_GuildMemberListScrollView;
    Ref<LocalizeText> m_GCPPoint;
    Ref<UITabManager> m_DescriptionTabManager;
    Ref<UIPageGuildLobbyNotice> m_LobbyNotice;
    Ref<UIPageGuildLobbyIntroduce> m_LobbyIntroduce;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void ChangeGuildMemeberCallback(const Items& items);
    void G2C_GuildInfoGetAckHandler(const G2C_GuildInfoGetAck& packet);

    Records<CS_Guild_User> mGuildMemeberList;
    bool mGuildInfoRefresh = false;
};

}  // namespace zqd
