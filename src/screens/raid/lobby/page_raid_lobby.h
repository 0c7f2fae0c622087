/*
 * Holds the state and the entry points of the raid lobby. PostInit settles the kind of raid and
 * lays out the widgets, Begin asks the server for what that kind needs, and the reply leads to
 * RaidRefresh, which fills the raid list and settles the selected raid and stage. The buttons, the
 * guild's requests and the entry all work from that selection, so it must be settled first.
 * RaidRefresh runs again when the timer finds a change, when a guild boss is opened and when a
 * ranking reply brings a raid state. UnInit passes the selection to a memory that outlives the
 * page.
 */
#pragma once

#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/raid_enums.h"
#include "ui/framework/page_base.h"

namespace zqd {

// Named only, since the header uses these types just through Ref, Shared and references. A source
// file that reaches into one includes its header itself.
class DP2ListItemBase;
struct RaidStageInfo;
class LocalizeText;
class POPUP_Progress;
class PopupBase;
class SceneObject;
class TweenRotation;
class UIGameRankingList;
class UIDisable;
class UIDraggablePanel2;
class UIIcon;
class UILabel;
class UIPanel;
class UIRaid_OtherUserCardsInfo;
class UISprite;
class UISpriteMulti;
class UIWidget;

// Where the player picks a raid, a difficulty and a room before a raid: one page for every kind of raid, whose kind
// decides what it lists, which buttons it shows and what it asks the server. The guild's crack boss shows rankings in
// place of rooms.
class PAGE_RaidLobby : public PageBase {
    ZQD_COMPONENT(PAGE_RaidLobby, PageBase);

public:
    // The page's own sounds, loaded in PostInit and unloaded in UnInit.
    ZQD_NESTED_ENUM(eSound, int32_t, UI_SelectStage);
    static constexpr float PROGRESS_DURATION = 2.0f;

    // The last raid and stage chosen in each kind of raid, for as long as the game runs.
    struct CRaidLobbyMemory {
        struct CRaidSelectData {
            eRAID_CONTENT_TYPE m_RaidContent{};
            // 0 here and in the stage means that no choice is stored.
            int m_RaidIDN = 0;
            int m_RaidStage = 0;
        };
        void SetRaidSelect(eRAID_CONTENT_TYPE raid_content, int raid_idn, int raid_stage);
        void GetRaidStage(eRAID_CONTENT_TYPE raid_content, int& raid_idn, int& raid_stage) const;
        // At most one entry for each kind, which SetRaidSelect keeps true by searching before it
        // adds.
        List<CRaidSelectData> mStageSelectData;
    };
    static CRaidLobbyMemory& RaidLobbyMemory();

    Routine PostInit() override;
    void Begin() override;
    void CheckMenu() override;
    ValueList ConvertShortcutParams(const std::string& text) override;
    void UnInit() override;

    // is_begin applies the memory, the shortcut and the scroll position; list_reload selects the
    // difficulty again. With both false only the raid rows and the buttons are brought up to date.
    void RaidRefresh(bool is_begin, bool list_reload);

    // The raid and its difficulty
    void OnDungeonSelected(int raid_idn, bool is_force_refresh);
    // For the crack boss, stage is a ranking type cast to a number rather than a difficulty.
    void OnDifficultySelected(int stage, bool alarm_ignore, bool is_force_refresh, bool is_resetposition,
                              bool is_focus);
    int GetEnableStageMaxIndex(int acc_level) const;
    Ref<SceneObject> GetDungeonScrollItemObject(int idn) const;
    Shared<DP2ListItemBase> GetDungeonScrollItem(int idn) const;
    void UpdateRaidRoomEnterDescription(const RaidStageInfo& raid_stage, int stage);
    void OnHelpTooltipClicked();

    // Rooms
    void RequestRaidRoomList(bool is_first);
    void ListLoading(bool bLoading);
    bool CheckRaidRequest();
    void OnRefreshClicked();
    void OnCreateClicked();
    void OnFastEnterClicked();
    void DoCreateRoom();
    void CreateRaidRoom(eRAID_ROOM_TYPE room_type, float begin_value, bool is_tutorial);

    // The guild's raids
    void RefreshCrackBossRanking(eGameRankingType rank_type, int raid_idn, bool is_refresh_clicked);
    // Shows what the cache holds and sends no request. Without a cached ranking the list is set up
    // empty.
    void UpdateRankingList(eGameRankingType rank_type, int raid_idn);
    void OnGuildCrackBossRewardClicked();

    eRAID_CONTENT_TYPE RaidContentType() const { return mRaidContentType; }
    int SelectedRaidIDN() const { return mSelectedRaidIDN; }
    int SelectedRaidStage() const { return mSelectedRaidStage; }
    // True while a later opening or closing is known and OnLateUpdate is waiting for it.
    bool IsRefreshTimerRunning() const { return mRunCheckTime; }
    // Refers to the live list, which RaidRefresh may reorder or replace, so a position in it is
    // not to be kept across a refresh.
    const List<int>& RaidIDNList() const { return mRaidIDNList; }
    const Ref<UIRaid_OtherUserCardsInfo>& OtherUserCardsInfo() const { return m_OtherUserCardsInfo; }

    Ref<UIDraggablePanel2> m_DungeonScroll;
    Ref<UIDraggablePanel2> m_DifficultyScroll;
    Ref<UIDraggablePanel2> m_RoomScroll;
    Ref<UIPanel> m_RoomScrollPanel;
    Ref<LocalizeText> m_DungeonListTitle;
    Ref<LocalizeText> m_RoomTitle;
    // Shown for the guild boss and the instance boss.
    Ref<SceneObject> m_Help;
    Ref<UIWidget> m_LoadingParent;
    Ref<LocalizeText> m_LoadingText;
    Ref<TweenRotation> m_LoadingTween;
    Ref<UISprite> m_LoadingIcon;
    Ref<UIWidget> m_InfoRoot;
    Ref<SceneObject> m_InfoTable;
    Ref<LocalizeText> m_InfoTitle;
    List<Ref<UIIcon>> m_InfoIcons;
    List<Ref<UILabel>> m_InfoTexts;
    Ref<UIDisable> m_RefreshBtnDisabler;
    // For the kinds that have rooms. RaidRefresh shows either these or m_OneButton, which belongs
    // to the crack boss.
    Ref<UIWidget> m_TwoButtons;
    Ref<UIDisable> m_CreateBtnDisabler;
    Ref<UIDisable> m_FastEnterBtnDisabler;
    Ref<LocalizeText> m_FastEnterBtnText;
    Ref<UIWidget> m_OneButton;
    Ref<SceneObject> m_OneBtnTable;
    Ref<UILabel> m_OneBtnText;
    Ref<UIIcon> m_OneBtnCostIcon;
    Ref<UILabel> m_OneBtnCostText;
    Ref<UIRaid_OtherUserCardsInfo> m_OtherUserCardsInfo;
    Ref<UIWidget> m_TwoLineDescParent;
    // Used by the kinds with rooms; the crack boss writes to m_ListDescriptionOneLine.
    // mDesctionObject holds whichever applies.
    Ref<LocalizeText> m_ListDescription;
    Ref<UIWidget> m_OneLineDescParent;
    Ref<LocalizeText> m_ListDescriptionOneLine;
    Ref<UIWidget> m_ForRaidRoomParent;
    Ref<LocalizeText> m_RankingTitle;
    Ref<UISprite> m_RankingRewardBtn;
    Ref<UIWidget> m_RankingRoot;
    Ref<UIGameRankingList> m_GuildCrackBossRankingList;
    Ref<UIWidget> m_InfoPanel;
    // Index 1 for PrisonBoss2 and 0 for the other kinds.
    List<Ref<UISpriteMulti>> m_EyeSprites;
    Ref<SceneObject> m_Guide_FastEnter;

private:
    void OnLateUpdate() override;
    void SortRaidList();
    // The crack boss shows its guilds' ranking in place of the rooms and the entry.
    void LayOutGuildCrackBoss();
    void SetupCrackBossEnterButton();
    void RunGuildBossOpen();
    void EnterCrackBoss();
    void ShowLoadingText(const std::string& key, ValueList arguments = {});
    bool SelectedGuildBossOpen() const;

    void DungeonScrollInitDelegate(const List<Shared<DP2ListItemBase>>& items);
    void DungeonScrollChangeIndexDelegate(const List<Shared<DP2ListItemBase>>& items);
    void DungeonScrollRemoveDelegate(const List<Shared<DP2ListItemBase>>& items);
    void DiffScrollInitDelegate(const List<Shared<DP2ListItemBase>>& items);
    void DiffScrollChangeIndexDelegate(const List<Shared<DP2ListItemBase>>& items);
    void DiffScrollRemoveDelegate(const List<Shared<DP2ListItemBase>>& items);
    void RoomScrollInitDelegate(const List<Shared<DP2ListItemBase>>& items);
    void RoomScrollChangeIndexDelegate(const List<Shared<DP2ListItemBase>>& items);
    void RoomScrollRemoveDelegate(const List<Shared<DP2ListItemBase>>& items);

    bool OnRoomInfoChanged(const std::string& room_title, const std::string& def_text, int num, bool auto_select,
                           bool checked_value);
    void OnCreateConnectionPopupCreated(const Ref<PopupBase>& popup);
    void OnFastEnterConnectionPopupCreated(const Ref<PopupBase>& popup);
    void OnRaidRoomEntered(bool is_success, int error_code);
    void OnConnectionPopupClosed(int btn_id, const ValueList& parms);

    void G2C_RaidInfoGetAckHandler(const G2C_RaidInfoGetAck& packet);
    void G2C_GuildBossRaidInfoGetAckHandler_Begin(const G2C_GuildBossRaidInfoGetAck& packet);
    void G2C_GuildCrackBossRaidInfoGetAckHandler_Begin(const G2C_GuildCrackBossRaidInfoGetAck& packet);
    void G2C_GuildInfoGetAckHandler_Begin(const G2C_GuildInfoGetAck& packet);
    void G2C_RaidRoomListGetAckHandler(const G2C_RaidRoomListGetAck& packet);
    void G2C_RaidRoomCreateAckHandler(const G2C_RaidRoomCreateAck& packet);
    void G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet);
    void G2C_GuildBossRaidOpenAckHandler(const G2C_GuildBossRaidOpenAck& packet);
    // Unlike the handler whose name ends in _Begin, this one refreshes with is_begin false, so the
    // selection and the scroll position stay.
    void G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& packet);
    void G2C_GuildCrackBossGuildRankGetAckHandler(const G2C_GuildCrackBossGuildRankGetAck& packet);
    void G2C_GuildCrackBossGuildUserRankGetAckHandler(const G2C_GuildCrackBossGuildUserRankGetAck& packet);
    void G2C_GuildCrackBossBattleUserRankGetAckHandler(const G2C_GuildCrackBossBattleUserRankGetAck& packet);
    void G2C_RankRewardGetAckHandler(const G2C_RankRewardGetAck& packet);
    // Shared by the replies of the three rankings. A Reply needs the members boss_raid_state and
    // raid_idn. The body stands in a source file, so only code in that file can use it with a new
    // type.
    template <class Reply>
    void OnRankingReply(eGameRankingType type, const Reply& packet);

    // The kind shown when neither the parameters nor the last visit name one.
    eRAID_CONTENT_TYPE mRaidContentType = eRAID_CONTENT_TYPE::PrisonBoss;
    // In the order of the rows, so a position here is a row of m_DungeonScroll.
    List<int> mRaidIDNList;
    // 0 while nothing is selected, which makes RaidRefresh look for a raid.
    int mSelectedRaidIDN = 0;
    // 0 makes RaidRefresh choose a stage by the account level.
    int mSelectedRaidStage = 0;
    int mShortcutRaidIdn = 0;
    // False lets a guild raid start from the data already held, unless the crack boss has no raids
    // there.
    bool mReloadGuildInfo = true;
    eGameRankingType mSelectedRankingType = eGameRankingType::None;
    Ref<LocalizeText> mDesctionObject;
    List<Shared<CS_RaidRoomListData>> mRoomListData;
    int mRoomListPage = 0;
    bool mIsListLoading = false;
    Ref<POPUP_Progress> mProgressPopup;
    std::string mRaidRoomTitle;
    int mReqLevel = 0;
    eRAID_ROOM_OPTION_FLAG mRoomOptionFlags{};
    bool tmpIsTutorial = false;
    // Goes with mNextRefreshTime: true only while that time is not MaxValue.
    bool mRunCheckTime = false;
    DateTime mNextRefreshTime = DateTime::MaxValue();
    // Unscaled seconds since the last check of mNextRefreshTime.
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
