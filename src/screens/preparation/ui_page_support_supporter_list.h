#pragma once

#include <optional>

#include <cstdint>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/list.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "net/packets/common_enums.h"
#include "net/packets/dungeon_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class PAGE_Support;
class UI_CardSmall;
class UIDisable;
class UIIcon;
class UILabel;
class UIPageSupportSupporterListContent;
class UISprite;
class UISpriteMulti;
class UIWidget;

// The supporters of the support page: it asks the game server which cards the player may take along, shows them
// under the friend (or guild friend) and mercenary tabs, lets the player choose one, compares the strength of deck and
// supporter with the stage's, and owns the start buttons, which check the costs and start the battle of each mode.
// A supporter's kind is the class of its record, and the choice is that record itself.
class UIPageSupportSupporterList : public Component {
    ZQD_COMPONENT(UIPageSupportSupporterList, Component);

public:
    ZQD_NESTED_ENUM(eListTabType, uint8_t, None, Friend, Mercenary, GuildFriend);

    struct SupportTab {
        ZQD_SCENE_RECORD(SupportTab);
        // Shown or hidden.
        void SetEnable(bool enable);
        void SetLock(bool lock);
        void SetSelected(bool selected);
        bool IsLock() const { return mIsLocked; }

        Ref<UISpriteMulti> m_Button;
        Ref<UILabel> m_BtnText;
        Ref<UISprite> m_LockIcon;
        bool mIsLocked = false;

    private:
        // A tab that few modes show makes its name and lock when it is first shown, and takes the look it was given.
        void Take();
        std::optional<bool> mIsSelected;
    };

    // A start button with its cost. One kind of start shows at a time: a button's caption and cost are made when it
    // is first shown, and take the caption and cost that were set before.
    struct ReadyButtonContainer {
        ZQD_SCENE_RECORD(ReadyButtonContainer);
        void SetStartBtnText(const std::string& key);
        // No cost for `ePOINT_TYPE::None`; a dungeon's entry shows its discount's tip.
        void SetCost(ePOINT_TYPE type, int amount, bool dungeon);
        void Show();

        Ref<UIWidget> m_Button;
        Ref<UIWidget> m_WithPaidParent;
        Ref<UIIcon> m_WithPaidIcon;
        Ref<UILabel> m_WithPaidAmountText;
        Ref<UIWidget> m_WithoutParent;
        List<Ref<LocalizeText>> m_StartBtnTexts;

    private:
        void ShowCost() const;
        ePOINT_TYPE mCostType = ePOINT_TYPE::None;
        int mCostAmount = 0;
        bool mDungeonCost = false;
        std::optional<std::string> mCaption;
    };

    // A row of the friend or guild-friend tab.
    struct RuntimeSupportGMFriendContainer {
        RuntimeSupportGMFriendContainer(eSUPPORTER_TYPE type, bool enable, bool allowed,
                                        Shared<CS_CardBaseShortData> card, int order);
        RuntimeSupportGMFriendContainer(eSUPPORTER_TYPE type, bool enable, bool allowed,
                                        Shared<CS_CardBaseShortData> card, DateTime last_time, bool ad_enable,
                                        int order);

        eSUPPORTER_TYPE support_type;
        // Choosable now or after a video.
        bool is_support_enable = false;
        // Choosable after a video.
        bool is_ad_enable = false;
        // Allowed in this battle.
        bool not_restraint = true;
        Shared<CS_CardBaseShortData> card_data;
        DateTime last_support_time;
        // 1 for the game's own supporters, which come first.
        int order_by = 0;
    };

    struct RuntimeSupportMercenaryContainer {
        bool not_restraint = true;
        Shared<CS_CardBaseShortData> card_data;
    };

    void Init(Ref<PAGE_Support> page);
    void Begin();
    void UnInit();
    const Ref<PAGE_Support>& PageSupport() const { return mPage_Support; }

    // Called by an entry whose button was pressed: chooses its record, or un-chooses it.
    void OnSupportCardSelected(Ref<UIPageSupportSupporterListContent> entry);
    void UpdateDungeonLevel();
    // Makes the caption and cost of the kind of start that shows, where they wait.
    void ShowStartButtons(bool loop);
    void RefreshList() { mSelectedSupportCard = nullptr; }

    void OnFriendTabClicked();
    void OnMercenaryTabClicked();
    void OnGuildFriendTabClicked();
    void OnSupportRefreshClicked();
    void OnDungeonClearPowerClicked();
    void OnClickBattleStart();
    void OnClickBattleLoopStart();

    // For the page's tutorial.
    bool Dialogue_MercenaryBegin() const { return mDialogue_MercenaryBegin; }
    void SetDialogue_MercenaryBegin(bool value) { mDialogue_MercenaryBegin = value; }
    void SetupLock(eListTabType tab, bool lock);
    void OnSelectedTab(eListTabType tab);
    Ref<SceneObject> GetMercenaryDialogueBtn() const;

    // For tests and the tutorial.
    eListTabType CurrentTab() const { return mCurrentTabType; }
    const Shared<CS_CardBaseShortData>& SelectedSupportCard() const { return mSelectedSupportCard; }
    const List<Shared<RuntimeSupportGMFriendContainer>>& FriendRows() const { return mRuntimeSupporGMFriendList; }
    const List<Shared<RuntimeSupportMercenaryContainer>>& MercenaryRows() const {
        return mRuntimeSupportMercenaryCardList;
    }
    // Allowed rows first, each group by its keys.
    static void ArrangeFriendListByRistrict(List<Shared<RuntimeSupportGMFriendContainer>>& rows);
    // The chosen supporter as it goes to the server; false stops the start.
    bool CheckSupport(eBattleMode mode, Shared<CS_SupportSelectData>& supporter);

    Ref<UIWidget> m_ListRootWidget;
    Ref<UIDraggablePanel2> m_DragPanel;
    Ref<UIPageSupportSupporterListContent> m_SupportTemplate;
    Ref<LocalizeText> m_GettingText;
    SupportTab m_FriendTab;
    SupportTab m_MercenaryTab;
    Ref<UIDisable> m_MercenaryRefreshDisable;
    SupportTab m_GuildFriendTab;
    Ref<LocalizeText> m_DescriptionText;
    Ref<UILabel> m_DungeonName;
    Ref<UIWidget> m_ClearLevelProgressWidget;
    List<Ref<UIWidget>> m_ClearLevelProgress;
    // The marks' words, each found when its mark is first shown.
    List<Ref<UILabel>> m_ClearLevelProgressText;
    Ref<UIWidget> m_ClearLevelRequireWidget;
    Ref<UILabel> m_ClearLevelRequireText;
    ReadyButtonContainer m_NormalReady;
    ReadyButtonContainer m_LoopReady;
    Ref<UISprite> m_RefreshButton;

private:
    eBattleMode Mode() const;
    Ref<UILabel> MarkText(int index);
    void SetupTarget();
    void GetSupportList();
    void G2C_DungeonSupportCardGetAckHandler(const G2C_DungeonSupportCardGetAck& packet);
    void G2C_EventDungeonSupportCardGetAckHandler(const G2C_EventDungeonSupportCardGetAck& packet);
    void G2C_SoulTower_2_SupportCardGetAckHandler(const G2C_SoulTower_2_SupportCardGetAck& packet);
    void G2C_GuildFriend_SupportCardGetAckHandler(const G2C_GuildFriend_SupportCardGetAck& packet);
    void UpdateMercenary(const SharedList<Shared<CS_SupportMercenaryCardData>>& mercenaries);
    eListTabType FirstTab() const;
    // Whether the mode's target lends supporters at all.
    bool IsSupportEnabled() const;
    void ShowEmpty();
    void RefreshSupportList();
    void ShowRows(int count);
    void OnItemInit(const UIDraggablePanel2::Items& items);
    void OnItemRemove(const UIDraggablePanel2::Items& items);
    void OnScrollChangeCallback(const UIDraggablePanel2::Items& items);
    int RequiredPower() const;
    bool IsGMUsableByVideo() const;
    // Drops the choice, and the page forgets it too.
    void ClearChoice();

    // --- Starting (ui_page_support_supporter_list_start.cpp) ---
    void SetupStartButtons();
    void StartWorldDungeon(eBattleMode mode);
    void StartStage(eBattleMode mode, Shared<CS_SupportSelectData> supporter, eREWARD_TYPE req_item_type);
    void OnWorldDungeonStartCallback(eWorldDungeonStageStartAckResult result);
    void OnEventDungeonCheckCallback(int button);
    void OnEventDungeonStartCallback(bool success);
    void StartSoulTower2();
    void StartGuildCrackBoss();
    void _StartGuildCrackBoss(eREWARD_TYPE req_item_type);
    void OnStartLoopBattle(int button);
    // A start that does not go through leaves no loop behind.
    void StartFailed();

    PooledUI<UI_CardSmall> mCardSmall;
    eListTabType mCurrentTabType = eListTabType::None;
    int mDungeonIDN = 0;
    uint8_t mStageIDX = 0;
    eDUNGEON_DIFFICULTY mStageDifficulty{};
    List<Shared<CS_SupportGMCardData>> mSupportGMCardList;
    List<Shared<RuntimeSupportGMFriendContainer>> mRuntimeSupporGMFriendList;
    List<Shared<RuntimeSupportMercenaryContainer>> mRuntimeSupportMercenaryCardList;
    Shared<CS_CardBaseShortData> mSelectedSupportCard;
    Ref<PAGE_Support> mPage_Support;
    bool mIsShowDungeonClearLevelProgress = true;
    bool mIsFirst = true;
    DateTime mLastSupportRefreshTime = DateTime::MinValue();
    bool mDialogue_MercenaryBegin = false;
};

}  // namespace zqd
