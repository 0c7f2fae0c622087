#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "screens/guild/page_guild.h"
#include "screens/guild/ui_guild_tab_alarm.h"

namespace zqd {

class DP2ListItemBase;
class QJUI_ImageLoader;
class UIDraggablePanel2;
class UILabel;
class UIPageGuildEvent;
class UISprite;
class UIWidget;

// A guild event in the event tab's list: its picture, name and short text.
class UIPageGuildEventListContent : public Component {
    ZQD_COMPONENT(UIPageGuildEventListContent, Component);

public:
    void Init(const Ref<UIPageGuildEvent>& tab);
    void UnInit();
    void Setup(const CS_GuildEventInfoData& event);
    void SetSelect(bool on);
    int EventIDN() const { return mEventIDN; }
    void OnSelectClicked();

    Ref<QJUI_ImageLoader> m_Image;
    Ref<UILabel> m_Title;
    Ref<UILabel> m_Description;
    Ref<UISprite> m_SelectedFrame;

private:
    int mEventIDN = 0;
    Ref<UIPageGuildEvent> mGuildEvent;
};

// The event tab: the events that the server runs for guilds, and for the chosen one its text, the guild's value in it
// and its link. It asks the server again at every showing.
class UIPageGuildEvent : public UIPageGuildTabBody {
    ZQD_COMPONENT(UIPageGuildEvent, UIPageGuildTabBody);

public:
    void Init(const Ref<PAGE_Guild>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh();
    void RefreshFromPage() override { Refresh(); }
    void GetEventInfo();
    void UpdateDetailText(int event_idn);
    void OnSelected(const Ref<UIPageGuildEventListContent>& row);
    void OnLinkClicked();
    int SelectedEventIDN() const { return mSelectedEventIDN; }

    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_GuildMemberCount;
    Ref<LocalizeText> m_LastUpdateTimeText;
    Ref<UIDraggablePanel2> m_ScrollView;
    Ref<UIWidget> m_NotGuildEventMessage;
    Ref<UILabel> m_EventDetailText;
    Ref<UILabel> m_EventValueText;
    Ref<UIWidget> m_LinkBtn;

private:
    void ChangeScrollCallback(const List<Shared<DP2ListItemBase>>& items);
    void G2C_GuildEventGetAckHandler(const G2C_GuildEventGetAck& packet);

    int mSelectedEventIDN = 0;
    DateTime mLastUpdateTime;
};

// The badge that the guild has events.
class UIGuildEventAlarm : public UIGuildTabAlarm {
    ZQD_COMPONENT(UIGuildEventAlarm, UIGuildTabAlarm);

public:
    void StateUpdate() override;
};

}  // namespace zqd
