/*
 * Declares the rows of a guild battle list, the tab that shows them and a badge. A row and its tab
 * know each other: the row keeps a Ref to the tab from Init, and the tab takes a row in
 * OnSelected. The choice itself is held by the tab as an eGuildBattleType, not as a row. Three
 * private handlers take the server's acks for the battle list and for the raid info of the two
 * bosses.
 */
#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_battle_enums.h"
#include "net/packets/guild_enums.h"
#include "net/packets/raid_enums.h"
#include "screens/guild/page_guild.h"
#include "screens/guild/ui_guild_tab_alarm.h"

namespace zqd {

// Names are enough for the Ref members and parameters below; a source file that calls into these
// types must include their headers. UIPageGuildBattle is among them because the row refers to it
// before its definition.
class DP2ListItemBase;
class LocalizeText;
class QJUI_ImageLoader;
class UIDisable;
class UIDraggablePanel2;
class UILabel;
class UIPageGuildBattle;
class UISprite;
class UITweener;
class UIWidget;

// A guild battle in the battle tab's list: its banner, name and state, with the time that its opening has left.
class UIPageGuildBattleListContent : public Component {
    ZQD_COMPONENT(UIPageGuildBattleListContent, Component);

public:
    void Init(const Ref<UIPageGuildBattle>& tab);
    void UnInit();
    void Setup(const Shared<CS_GuildBattleData>& battle);
    void SetSelect(bool on);
    eGuildBattleType BattleType() const { return mBattleType; }
    void UpdateBattleInfo();
    void OnSelectClicked();

    Ref<QJUI_ImageLoader> m_BGLoader;
    Ref<LocalizeText> m_Title;
    Ref<LocalizeText> m_Description;
    Ref<LocalizeText> m_WatchingDescription;
    Ref<UITweener> m_WatchingAnimation;
    Ref<UISprite> m_SelectedFrame;

protected:
    void OnLateUpdate() override;

private:
    void ShowTimeLeft();

    Ref<UIPageGuildBattle> mGuildBattle;
    // BattleType() returns None until a battle's type is stored here.
    eGuildBattleType mBattleType = eGuildBattleType::None;
    // Each time below has its own flag, so a battle may have a begin time to watch, an end time,
    // both or neither. Both flags start false.
    bool mCheckBeginTime = false;
    DateTime mBattleBeginTime;
    bool mCheckEndTime = false;
    DateTime mBattleEndTime;
    Shared<CS_GuildBattleData> mBattleData;
    float tmp_one_sec = 0;
};

// The battle tab: the guild boss and the crack boss with their state, and the way into the chosen one's raid lobby.
class UIPageGuildBattle : public UIPageGuildTabBody {
    ZQD_COMPONENT(UIPageGuildBattle, UIPageGuildTabBody);

public:
    void Init(const Ref<PAGE_Guild>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh();
    // Refresh is not virtual, so the base's hook is overridden to forward to it; a refresh from
    // the page and a direct call do the same work.
    void RefreshFromPage() override { Refresh(); }
    void GetBattleInfo();
    void UpdateDetailText(eGuildBattleType type);
    void OnSelected(const Ref<UIPageGuildBattleListContent>& row);
    void OnLinkClicked();
    void OnGuildCrackBossHelpTooltipClicked();
    void InfoGetResult(eGuildResult result, eRAID_CONTENT_TYPE content);

    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_GuildMemberCount;
    Ref<UIDraggablePanel2> m_ScrollView;
    Ref<UIWidget> m_NotGuildBattleMessage;
    Ref<UILabel> m_BattleDetailText;
    Ref<LocalizeText> m_BattleValueText;
    Ref<UIDisable> m_BattleEnterButtonDisable;
    Ref<UIWidget> m_ForCrackBossRoot;

private:
    void ChangeScrollCallback(const List<Shared<DP2ListItemBase>>& items);
    void G2C_GuildBattleListGetAckHandler(const G2C_GuildBattleListGetAck& packet);
    void G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& packet);
    void G2C_GuildCrackBossRaidInfoGetAckHandler(const G2C_GuildCrackBossRaidInfoGetAck& packet);

    // None stands for no choice, so code that reads this must handle it as well as the two bosses.
    eGuildBattleType mSelectedBattleType = eGuildBattleType::None;
};

// The badge that a guild battle can be fought.
class UIGuildBattleAlarm : public UIGuildTabAlarm {
    ZQD_COMPONENT(UIGuildBattleAlarm, UIGuildTabAlarm);

public:
    void StateUpdate() override;
};

}  // namespace zqd
