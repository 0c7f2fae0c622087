/*
 * Asks the server who may support the coming battle, lists the answers under tabs and weighs the
 * deck and the chosen supporter against the required power. `Init` reads the target from the
 * player data, the first `Begin` sends the request, and successful replies meet in
 * `UpdateMercenary`, which opens the first tab. Opening a tab drops the choice, rebuilds the rows
 * and updates the power display, in that order. The panel shows one of two row lists, read by
 * index, and the choice is the card record itself, with its id mirrored in `PlayerDungeonData` for
 * the start buttons.
 */
#include "screens/preparation/ui_page_support_supporter_list.h"

#include <algorithm>

#include "base/error.h"
#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/held_parts.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_card.h"
#include "net/packets/config.h"
#include "net/packets/dungeon.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/purchase_enums.h"
#include "net/packets/social.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_ad_reward_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_friend_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/qjx_text.h"
#include "screens/preparation/page_support.h"
#include "screens/preparation/ui_page_support_card_deck_scroll.h"
#include "screens/preparation/ui_page_support_supporter_list_content.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/dungeon_info.h"
#include "tables/soul_tower2_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageSupportSupporterList::SupportTab) {
    ZQD_FIELDS(m_Button);
    // Optional because `Take` finds both parts by name when the tab is first shown.
    ZQD_OPTIONAL_FIELDS(m_BtnText, m_LockIcon);
}

ZQD_DESCRIBE(UIPageSupportSupporterList::ReadyButtonContainer) {
    ZQD_FIELDS(m_Button);
    ZQD_OPTIONAL_FIELDS(m_WithPaidParent, m_WithPaidIcon, m_WithPaidAmountText, m_WithoutParent, m_StartBtnTexts);
}

ZQD_DESCRIBE(UIPageSupportSupporterList) {
    ZQD_FIELDS(m_ListRootWidget, m_DragPanel, m_SupportTemplate, m_GettingText, m_FriendTab, m_MercenaryTab,
               m_MercenaryRefreshDisable, m_GuildFriendTab, m_DescriptionText, m_DungeonName,
               m_ClearLevelProgressWidget, m_ClearLevelProgress, m_ClearLevelRequireWidget, m_ClearLevelRequireText,
               m_NormalReady, m_LoopReady, m_RefreshButton);
    ZQD_HANDLERS(OnFriendTabClicked, OnMercenaryTabClicked, OnGuildFriendTabClicked, OnSupportRefreshClicked,
                 OnDungeonClearPowerClicked, OnClickBattleStart, OnClickBattleLoopStart);
}

namespace {

// Applies while there is no dungeon config to give the wait between two refreshes.
constexpr int kDefaultRefreshSeconds = 5;

DateTime Now() {
    return HalvTime::REAL_TIME();
}

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// A linked event dungeon takes its rules from the main one.
Shared<CS_EventDungeonData> RuleDungeon(int dungeon_idn) {
    const PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
    const Shared<CS_EventDungeonData> dungeon = dungeons.GetDungeonData(dungeon_idn);
    // The result is null when the dungeon, or the main one it is linked to, is unknown;
    // `IsSupportEnabled` then answers no.
    if (!dungeon || !dungeon->is_linked_dungeon) return dungeon;
    return dungeons.GetDungeonData(dungeon->main_dungeon_idn);
}

}  // namespace

// Tabs and buttons

// A hidden tab leaves no gap among the others.
void UIPageSupportSupporterList::SupportTab::SetEnable(bool enable) {
    // Only a tab that is to be seen has its parts built. A hidden one just remembers its lock and
    // selection.
    if (enable) Take();
    m_Button->Object().SetActive(enable);
}

void UIPageSupportSupporterList::SupportTab::Take() {
    // The label doubles as the mark that the parts were taken, so showing the tab again costs
    // nothing.
    if (m_BtnText) return;
    const SceneObject* tab = BuiltHolder(m_Button, true);
    m_BtnText = NamedPart<UILabel>(*tab, "Text");
    m_LockIcon = NamedPart<UISprite>(*tab, "Lock");
    // `SetLock` and `SetSelected` pass over a missing part in silence, so a tab built without its
    // label or lock is reported here.
    if (!m_BtnText || !m_LockIcon) throw Error(tab->Path() + " has no Text or Lock to show");
    // The lock and the selection may have been set before the parts existed, so both are applied
    // again now.
    SetLock(mIsLocked);
    if (mIsSelected) SetSelected(*mIsSelected);
}

void UIPageSupportSupporterList::SupportTab::SetLock(bool lock) {
    // Stored before the sprite is touched, because without the sprite this value is what `Take`
    // will apply later.
    mIsLocked = lock;
    if (m_LockIcon) m_LockIcon->SetAlpha(lock ? 1.0f : 0.0f);
}

void UIPageSupportSupporterList::SupportTab::SetSelected(bool selected) {
    mIsSelected = selected;
    m_Button->SetActiveIndex(selected ? 1 : 0);
    if (m_BtnText) m_BtnText->ApplyColorPreset(selected ? "White" : "BeigeStrong");
}

void UIPageSupportSupporterList::ReadyButtonContainer::SetStartBtnText(const std::string& key) {
    mCaption = key;
    for (const Ref<LocalizeText>& text : m_StartBtnTexts) text->SetText(key);
}

// The short form serves rows without a rest time of their own, the usable friends and the GM
// cards. It stamps them with the current time, which is the last key of the sort.
UIPageSupportSupporterList::RuntimeSupportGMFriendContainer::RuntimeSupportGMFriendContainer(
    eSUPPORTER_TYPE type, bool enable, bool allowed, Shared<CS_CardBaseShortData> card, int order)
    : RuntimeSupportGMFriendContainer(type, enable, allowed, std::move(card), Now(), false, order) {}

UIPageSupportSupporterList::RuntimeSupportGMFriendContainer::RuntimeSupportGMFriendContainer(
    eSUPPORTER_TYPE type, bool enable, bool allowed, Shared<CS_CardBaseShortData> card, DateTime last_time,
    bool ad_enable, int order)
    : support_type(type),
      is_support_enable(enable),
      is_ad_enable(ad_enable),
      not_restraint(allowed),
      card_data(std::move(card)),
      last_support_time(last_time),
      order_by(order) {}

// Set-up

eBattleMode UIPageSupportSupporterList::Mode() const {
    // Without a page the mode is `_None_`, and the switches on it take their default branch: no
    // support, no request and a required power of 0.
    return mPage_Support ? mPage_Support->BattleMode() : eBattleMode::_None_;
}

void UIPageSupportSupporterList::Init(Ref<PAGE_Support> page) {
    mDialogue_MercenaryBegin = false;
    mIsFirst = true;
    mPage_Support = std::move(page);

    // Every entry that the list clones from the template carries its own copy of this card.
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_SupportTemplate->m_CardParent);
    mCardSmall->AddWidgetsDepth(20, -1);
    // The panel is started after the card is in place, since entries cloned from a template
    // without it would have no card to show.
    m_DragPanel->Init(0, Bind(this, &UIPageSupportSupporterList::OnItemInit),
                      Bind(this, &UIPageSupportSupporterList::OnItemRemove),
                      Bind(this, &UIPageSupportSupporterList::OnScrollChangeCallback));

    m_FriendTab.SetEnable(true);
    m_FriendTab.SetLock(false);
    m_MercenaryTab.SetEnable(true);
    m_MercenaryTab.SetLock(false);
    m_GuildFriendTab.SetEnable(false);
    m_GuildFriendTab.SetLock(false);
    // The crack boss is fought with guild friends, so that tab takes the place of the friends'
    // tab. The mercenary tab serves both kinds of battle.
    if (Mode() == eBattleMode::RaidGuildCrackBoss) {
        m_FriendTab.SetEnable(false);
        m_GuildFriendTab.SetEnable(true);
    }
    // Needs the page set above, because the mode comes from it. The ids found here are what the
    // requests, the card rules and the required power are looked up with.
    SetupTarget();
    m_ClearLevelProgressWidget->SetAlpha(0);
    m_ClearLevelRequireWidget->SetAlpha(0);
    SetupStartButtons();
}

void UIPageSupportSupporterList::SetupTarget() {
    // Cleared first, as several branches below return early when a record is missing, and an old
    // name must not stay.
    m_DungeonName->SetText("");
    switch (Mode()) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: {
            const PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
            // `mDungeonIDN` means something else in each mode: a dungeon, an event dungeon, a
            // tower floor or a raid. Read it only together with `Mode()`.
            mDungeonIDN = dungeons.LAST_SELECTED_DUNGEON_IDN;
            mStageIDX = dungeons.LAST_SELECTED_STAGE_IDX;
            mStageDifficulty = dungeons.LAST_SELECTED_DIFFICULTY;
            if (!DungeonInfoManager::Instance().GetInfoByIntKey(mDungeonIDN)) return;
            UIColor::eCOLOR_PRE_SET preset = UIColor::eCOLOR_PRE_SET::White;
            switch (mStageDifficulty) {
                case eDUNGEON_DIFFICULTY::Normal: preset = UIColor::eCOLOR_PRE_SET::BeigeWeak; break;
                case eDUNGEON_DIFFICULTY::Hard: preset = UIColor::eCOLOR_PRE_SET::Orange; break;
                case eDUNGEON_DIFFICULTY::VeryHard: preset = UIColor::eCOLOR_PRE_SET::Red; break;
                default: break;
            }
            // The colour in brackets tints the difficulty's word until the closing `[-]`. Stage 3
            // on Hard reads as the dungeon's name, "-3" and the word in orange.
            m_DungeonName->SetText(
                Format("{0}-{1} [{2}]({3})[-]",
                       DungeonInfo::GetDungeonInfo(mDungeonIDN, DungeonInfo::eDungeonInfoCategory::Name),
                       int{mStageIDX}, UIColor::GetPresetColorString(preset),
                       GlobalData::GetLocalizeText("PAGE_Support_Level_" + std::string(EnumName(mStageDifficulty)))));
            return;
        }
        case eBattleMode::EventDungeon: {
            const PlayerEventDungeonData& dungeons = PlayerEventDungeonData::Instance();
            mDungeonIDN = dungeons.LAST_SELECTED_DUNGEON_IDN;
            const Shared<CS_EventDungeonData> dungeon = dungeons.GetDungeonData(mDungeonIDN);
            if (!dungeon) return;
            // An id below 1 means that the dungeon has no main one and stands for itself: with 40
            // the name is taken from dungeon 40, with 0 from the chosen dungeon.
            const int main_idn = dungeon->main_dungeon_idn >= 1 ? dungeon->main_dungeon_idn : mDungeonIDN;
            const auto listed = dungeons.GetDungeonListData(main_idn);
            if (!listed) return;
            const auto main = dungeons.GetDungeonData(main_idn);
            // The level is added only where there are several to tell apart: level 3 of such a
            // dungeon ends in "-III", while a dungeon with one difficulty shows the bare name.
            if (main && OrEmpty(main->difficulty_list).Count() > 1) {
                m_DungeonName->SetText(
                    Format("{0}-{1}", listed->dungeon_name, QJX_Text::IntToRoman(dungeon->dungeon_level)));
            } else {
                m_DungeonName->SetText(listed->dungeon_name);
            }
            return;
        }
        case eBattleMode::SoulTower2:
            mDungeonIDN = PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR;
            m_DungeonName->SetText(GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_InfoTitle", mDungeonIDN));
            return;
        case eBattleMode::RaidGuildCrackBoss: {
            const PlayerGuildData& guild = PlayerGuildData::Instance();
            mDungeonIDN = guild.LAST_SELECTED_CRACK_BOSS_RAID_IDN;
            const auto info = guild.CrackBossInfoList().Find(
                [&](const Shared<CS_GuildCrackBossRaidInfo>& each) { return each->raid_idn == mDungeonIDN; });
            // A raid that is not in the list is named as in its first phase.
            m_DungeonName->SetText(PlayerRaidData::GetBossName(mDungeonIDN, info ? info->current_phase : 1));
            return;
        }
        default: return;
    }
}

void UIPageSupportSupporterList::Begin() {
    // `mIsFirst` falls once a tab has been opened by a reply or for want of support. A later
    // `Begin` therefore sends nothing and keeps the rows and the choice.
    if (!mIsFirst) {
        m_GettingText->SetAlpha(0);
        return;
    }
    m_GettingText->SetAlpha(1);
    m_GettingText->SetText("PAGE_Support_MercenaryGetttingText");
    GetSupportList();
}

void UIPageSupportSupporterList::UnInit() {
    mSelectedSupportCard = nullptr;
    // The entries are destroyed while the card and the row lists still exist, so `OnItemRemove`
    // can release them in an orderly way.
    m_DragPanel->ItemDestroy();
    mCardSmall.Reset();
    mRuntimeSupporGMFriendList.Clear();
    mSupportGMCardList.Clear();
    mRuntimeSupportMercenaryCardList.Clear();
}

// Requests and replies

bool UIPageSupportSupporterList::IsSupportEnabled() const {
    switch (Mode()) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: return true;
        case eBattleMode::EventDungeon: {
            // Whether supporters may join is a rule of the main dungeon, so a linked one is
            // resolved first.
            const auto dungeon = RuleDungeon(mDungeonIDN);
            return dungeon && dungeon->support_enable;
        }
        case eBattleMode::SoulTower2: {
            const auto floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(mDungeonIDN);
            return floor && floor->SupportEnable;
        }
        case eBattleMode::RaidGuildCrackBoss: {
            const auto config = PlayerGuildData::Instance().FindCrackBossConfig(mDungeonIDN);
            // A raid without a config counts as open to support here. `GetSupportList` sends no
            // request for it, so its guild friends are listed without any mercenaries.
            return !config || !config->HasFlag(eGuildCrackBossRaidConfigFlag::SupportDisable);
        }
        default: return false;
    }
}

void UIPageSupportSupporterList::GetSupportList() {
    // Pairs each request with the handler of its own reply. The reply comes later, so nothing
    // after the call may count on the list being there.
    const auto send = [this](const auto& request, auto handler) {
        Network::Instance().Ask(request, Bind(this, handler));
    };
    switch (Mode()) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: {
            C2G_DungeonSupportCardGet request;
            request.dungeon_idn = mDungeonIDN;
            request.stage_idx = mStageIDX;
            request.difficulty = mStageDifficulty;
            // Tells the server that this is the tutorial's request; the same flag makes
            // `UpdateMercenary` keep the order of the reply.
            request.is_mercenary_tutorial = mDialogue_MercenaryBegin;
            return send(request, &UIPageSupportSupporterList::G2C_DungeonSupportCardGetAckHandler);
        }
        case eBattleMode::EventDungeon: {
            if (!IsSupportEnabled()) break;
            C2G_EventDungeonSupportCardGet request;
            request.eventdungeon_idn = mDungeonIDN;
            return send(request, &UIPageSupportSupporterList::G2C_EventDungeonSupportCardGetAckHandler);
        }
        case eBattleMode::SoulTower2: {
            if (!IsSupportEnabled()) break;
            C2G_SoulTower_2_SupportCardGet request;
            request.floor = mDungeonIDN;
            return send(request, &UIPageSupportSupporterList::G2C_SoulTower_2_SupportCardGetAckHandler);
        }
        case eBattleMode::RaidGuildCrackBoss: {
            const auto config = PlayerGuildData::Instance().FindCrackBossConfig(mDungeonIDN);
            if (!config || config->HasFlag(eGuildCrackBossRaidConfigFlag::SupportDisable)) {
                // No reply will open a tab in this case, so it is done here. `RefreshSupportList`
                // then shows the guild friends, or the empty text if the raid forbids support.
                OnSelectedTab(eListTabType::GuildFriend);
                mIsFirst = false;
                return;
            }
            C2G_GuildFriend_SupportCardGet request;
            request.raid_idn = mDungeonIDN;
            return send(request, &UIPageSupportSupporterList::G2C_GuildFriend_SupportCardGetAckHandler);
        }
        default: return;
    }
    // Reached when the event dungeon or the floor allows no supporter. Opening the tab replaces
    // the waiting text with the empty one, which no reply would do.
    OnSelectedTab(eListTabType::Mercenary);
    mIsFirst = false;
}

void UIPageSupportSupporterList::G2C_DungeonSupportCardGetAckHandler(const G2C_DungeonSupportCardGetAck& packet) {
    // Stored before `UpdateMercenary`, because `FirstTab` and the friend rows, both reached from
    // there, read it.
    mSupportGMCardList = OrEmpty(packet.gm_card_list);
    UpdateMercenary(packet.paid_mercenary_card_list);
}

void UIPageSupportSupporterList::G2C_EventDungeonSupportCardGetAckHandler(
    const G2C_EventDungeonSupportCardGetAck& packet) {
    UpdateMercenary(packet.paid_mercenary_card_list);
}

void UIPageSupportSupporterList::G2C_SoulTower_2_SupportCardGetAckHandler(
    const G2C_SoulTower_2_SupportCardGetAck& packet) {
    UpdateMercenary(packet.paid_mercenary_card_list);
}

void UIPageSupportSupporterList::G2C_GuildFriend_SupportCardGetAckHandler(
    const G2C_GuildFriend_SupportCardGetAck& packet) {
    // A refusal ends the visit: the error is shown and the main page loaded, and no rows are built
    // from the packet.
    if (packet.result != eGuildResult::Success) {
        PlayerGuildData::Instance().ShowError(packet.result, {});
        GameMain::Instance().LoadPage("PAGE_Main");
        return;
    }
    UpdateMercenary(packet.paid_mercenary_card_list);
}

bool UIPageSupportSupporterList::IsGMUsableByVideo() const {
    const PlayerAdRewardData& ads = PlayerAdRewardData::Instance();
    // One card with a video ready is enough, because the GM rows share a single usable flag. An
    // `ad_idn` below 1 means that the card has no video.
    return mSupportGMCardList.Exists([&](const Shared<CS_SupportGMCardData>& card) {
        return card->ad_idn >= 1 && ads.IsAdEnabled(card->ad_idn) != eAdType::None;
    });
}

UIPageSupportSupporterList::eListTabType UIPageSupportSupporterList::FirstTab() const {
    const eListTabType friend_tab =
        Mode() == eBattleMode::RaidGuildCrackBoss ? eListTabType::GuildFriend : eListTabType::Friend;
    // With the mercenaries locked, the friends' tab opens even if nobody there can be used.
    if (m_MercenaryTab.IsLock()) return friend_tab;
    switch (Mode()) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: {
            // The friends' tab wins if it offers anyone usable: first a friend, then a GM card
            // whose rest is over, then a GM card to be had for a video. Otherwise the mercenaries
            // open.
            if (PlayerFriendData::Instance().HasFriendSupportEnable()) return friend_tab;
            const PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
            if (!mSupportGMCardList.IsEmpty() &&
                PlayerFriendData::Instance().IsSupportEnable(dungeons.m_LastGMSupportTime, Now()))
                return friend_tab;
            return IsGMUsableByVideo() ? friend_tab : eListTabType::Mercenary;
        }
        case eBattleMode::RaidGuildCrackBoss:
            return PlayerGuildData::Instance().HasGuildFriendSupportEnable() ? friend_tab : eListTabType::Mercenary;
        default: return PlayerFriendData::Instance().HasFriendSupportEnable() ? friend_tab : eListTabType::Mercenary;
    }
}

void UIPageSupportSupporterList::UpdateMercenary(const SharedList<Shared<CS_SupportMercenaryCardData>>& mercenaries) {
    // The wait before the next refresh is counted from the reply, not from the tap that asked for
    // it.
    mLastSupportRefreshTime = Now();
    m_GettingText->SetAlpha(0);
    mRuntimeSupportMercenaryCardList.Clear();
    for (const Shared<CS_SupportMercenaryCardData>& card : OrEmpty(mercenaries)) {
        // Each card is wrapped in a row because the verdict of the battle's card rule is kept
        // beside it and renewed with each rebuild of the tab.
        const auto row = MakeShared<RuntimeSupportMercenaryContainer>();
        row->card_data = card;
        mRuntimeSupportMercenaryCardList.Add(row);
    }
    // The tutorial's lesson points at the first mercenary as the server sent it.
    if (!mDialogue_MercenaryBegin) {
        // Strongest first, and equals stay in the server's order: powers 300, 500, 300 become 500
        // and then the two 300s as they came.
        std::stable_sort(
            mRuntimeSupportMercenaryCardList.begin(), mRuntimeSupportMercenaryCardList.end(),
            [](const auto& a, const auto& b) { return a->card_data->fighting_power > b->card_data->fighting_power; });
    }
    // The flag holds for one reply, so the next refresh is asked for and sorted in the normal way.
    mDialogue_MercenaryBegin = false;
    if (mIsFirst) {
        // The first reply chooses the tab. Later ones keep the open tab, for which `OnSelectedTab`
        // would return at once, so its last three steps are repeated below.
        OnSelectedTab(FirstTab());
    } else {
        ClearChoice();
        RefreshSupportList();
        UpdateDungeonLevel();
    }
    mIsFirst = false;
}

// Tabs

void UIPageSupportSupporterList::OnFriendTabClicked() {
    Sound(eSoundPreload::UI_Button_A);
    OnSelectedTab(eListTabType::Friend);
}

void UIPageSupportSupporterList::OnGuildFriendTabClicked() {
    Sound(eSoundPreload::UI_Button_A);
    OnSelectedTab(eListTabType::GuildFriend);
}

void UIPageSupportSupporterList::OnMercenaryTabClicked() {
    Sound(eSoundPreload::UI_Button_A);
    if (m_MercenaryTab.IsLock()) {
        AlarmManager::Instance().Show("PAGE_Support_DisableMercenary");
        return;
    }
    OnSelectedTab(eListTabType::Mercenary);
}

void UIPageSupportSupporterList::OnSelectedTab(eListTabType tab) {
    // Tapping the open tab must not cost the player the choice or the scroll position.
    if (tab == mCurrentTabType) return;
    mCurrentTabType = tab;
    switch (tab) {
        case eListTabType::GuildFriend:
            // The friends' tab is not touched here, since it is hidden wherever the guild tab is
            // shown.
            m_GuildFriendTab.SetSelected(true);
            m_MercenaryTab.SetSelected(false);
            m_DescriptionText->SetText("PAGE_Support_SupportDescriptGuildFriend");
            break;
        case eListTabType::Mercenary:
            // Either of these two can stand beside the mercenary tab, depending on the mode, so
            // both are deselected.
            m_FriendTab.SetSelected(false);
            m_GuildFriendTab.SetSelected(false);
            m_MercenaryTab.SetSelected(true);
            m_DescriptionText->SetText("PAGE_Support_SupportDescriptMercenary");
            break;
        case eListTabType::Friend:
            m_FriendTab.SetSelected(true);
            m_MercenaryTab.SetSelected(false);
            m_DescriptionText->SetText("PAGE_Support_SupportDescriptFriend");
            break;
        default: break;
    }
    // The choice goes first: the rebuilt rows mark the record held in `mSelectedSupportCard`, and
    // the power display adds its power.
    ClearChoice();
    RefreshSupportList();
    UpdateDungeonLevel();
}

void UIPageSupportSupporterList::SetupLock(eListTabType tab, bool lock) {
    switch (tab) {
        case eListTabType::Friend: m_FriendTab.SetLock(lock); break;
        case eListTabType::GuildFriend: m_GuildFriendTab.SetLock(lock); break;
        case eListTabType::Mercenary:
            m_MercenaryTab.SetLock(lock);
            // Locking the mercenaries also bars the refresh, in step with the tab's lock.
            m_MercenaryRefreshDisable->SetDisable(lock);
            break;
        default: break;
    }
}

// A dropped choice must not leave its card id behind, or the loop start stays hidden for a battle without a
// supporter.
void UIPageSupportSupporterList::ClearChoice() {
    mSelectedSupportCard = nullptr;
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // With no id stored there is nothing to undo for the start buttons, and the page is left
    // alone.
    if (dungeons.LAST_SELECTED_SUPPORT_IDN == 0) return;
    dungeons.LAST_SELECTED_SUPPORT_IDN = 0;
    if (mPage_Support) mPage_Support->UpdateStartButtons();
}

// Rows

void UIPageSupportSupporterList::ShowEmpty() {
    m_GettingText->SetAlpha(1);
    m_GettingText->SetText("PAGE_Support_SupportEmpty");
    m_DragPanel->Refresh(0);
    m_DragPanel->ResetPosition();
}

void UIPageSupportSupporterList::ShowRows(int count) {
    if (count == 0) return ShowEmpty();
    m_GettingText->SetAlpha(0);
    // The panel learns the new count before its position is reset, so the reset applies to the new
    // list and not to the one it replaces.
    m_DragPanel->Refresh(count);
    m_DragPanel->ResetPosition();
}

void UIPageSupportSupporterList::RefreshSupportList() {
    // One moment is used for the friend and guild rows. Asking the clock again could put a friend
    // whose rest is just ending into both groups, or into neither.
    const DateTime now = Now();
    // Where support is off the panel is emptied whichever tab is open, and the row lists are not
    // rebuilt.
    if (!IsSupportEnabled()) {
        m_GettingText->SetAlpha(1);
        m_GettingText->SetText("PAGE_Support_SupportEmpty");
        m_DragPanel->Refresh(0);
        return;
    }
    const eBattleMode mode = Mode();
    // The number of arguments picks the constructor: five for a row without a rest time, seven for
    // a resting supporter with its last support time and video flag.
    const auto add = [this](auto&&... args) {
        mRuntimeSupporGMFriendList.Add(MakeShared<RuntimeSupportGMFriendContainer>(args...));
    };
    switch (mCurrentTabType) {
        case eListTabType::Friend: {
            mRuntimeSupporGMFriendList.Clear();
            const PlayerFriendData& friends = PlayerFriendData::Instance();
            const auto& cards = friends.FriendSupportCardList();
            const auto usable = cards.FindAll([&](const auto& card) { return friends.IsSupportEnable(*card, now); });
            const auto resting = cards.FindAll([&](const auto& card) { return !friends.IsSupportEnable(*card, now); });
            // Only event dungeons and tower floors restrict cards. A floor without a record
            // refuses them all.
            const auto allowed = [&](const CS_SupportFriendCardData& card) {
                if (mode == eBattleMode::EventDungeon)
                    return PlayerEventDungeonData::Instance().IsAvailableCard(mDungeonIDN, card);
                if (mode == eBattleMode::SoulTower2) {
                    const auto floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(mDungeonIDN);
                    return floor && floor->IsAvailableCard(card);
                }
                return true;
            };
            const auto add_resting = [&] {
                for (const auto& card : resting) {
                    // A resting friend stays in the list. The same answer fills both the usable
                    // and the video flag, because only a video can bring that friend in before the
                    // rest is over.
                    const bool video = friends.IsSupportADEnable(*card, now);
                    add(eSUPPORTER_TYPE::Friend, video, allowed(*card), Shared<CS_CardBaseShortData>(card),
                        card->last_supported_time, video, 0);
                }
            };
            // These two modes judge each friend's card by their rule and list no GM cards.
            if (mode == eBattleMode::EventDungeon || mode == eBattleMode::SoulTower2) {
                for (const auto& card : usable)
                    add(eSUPPORTER_TYPE::Friend, true, allowed(*card), Shared<CS_CardBaseShortData>(card), 0);
                add_resting();
            } else if (mode == eBattleMode::WorldDungeon || mode == eBattleMode::ZuriredirDungeon) {
                for (const auto& card : usable)
                    add(eSUPPORTER_TYPE::Friend, true, true, Shared<CS_CardBaseShortData>(card), 0);
                // The GM cards share one rest time and so one flag. Their order of 1 beats the
                // friends' 0, which puts them at the head of the list even while they are resting.
                const bool gm_enable = PlayerDungeonData::Instance().IsGMSupportEnable(now) || IsGMUsableByVideo();
                for (const auto& card : mSupportGMCardList)
                    add(eSUPPORTER_TYPE::GM, gm_enable, true, Shared<CS_CardBaseShortData>(card), 1);
                add_resting();
            }
            break;
        }
        case eListTabType::GuildFriend: {
            mRuntimeSupporGMFriendList.Clear();
            const PlayerGuildData& guild = PlayerGuildData::Instance();
            const auto& cards = guild.GuildFriendSupportList();
            // Two passes, usable and then resting, as for friends, but without a card rule: every
            // guild row counts as allowed.
            for (const auto& card : cards) {
                if (guild.IsSupportEnable(*card, now))
                    add(eSUPPORTER_TYPE::GuildFriend, true, true, Shared<CS_CardBaseShortData>(card), 0);
            }
            for (const auto& card : cards) {
                if (guild.IsSupportEnable(*card, now)) continue;
                const bool video = guild.IsSupportADEnable(*card, now);
                add(eSUPPORTER_TYPE::GuildFriend, video, true, Shared<CS_CardBaseShortData>(card),
                    card->last_supported_time, video, 0);
            }
            break;
        }
        case eListTabType::Mercenary: {
            // The mercenary rows last from one reply to the next, and only their permission is
            // worked out again here. In other modes the flag stays as the row was made.
            for (const Shared<RuntimeSupportMercenaryContainer>& row : mRuntimeSupportMercenaryCardList) {
                if (mode == eBattleMode::SoulTower2) {
                    const auto floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(mDungeonIDN);
                    row->not_restraint = floor && floor->IsAvailableCard(*row->card_data);
                } else if (mode == eBattleMode::EventDungeon) {
                    row->not_restraint =
                        PlayerEventDungeonData::Instance().IsAvailableCard(mDungeonIDN, *row->card_data);
                }
            }
            // Leaves before the arranging below, which belongs to the friend rows; the mercenaries
            // got their order in `UpdateMercenary`.
            return ShowRows(mRuntimeSupportMercenaryCardList.Count());
        }
        default: m_DragPanel->ResetPosition(); return;
    }
    ArrangeFriendListByRistrict(mRuntimeSupporGMFriendList);
    ShowRows(mRuntimeSupporGMFriendList.Count());
}

void UIPageSupportSupporterList::ArrangeFriendListByRistrict(List<Shared<RuntimeSupportGMFriendContainer>>& rows) {
    if (rows.IsEmpty()) return;
    // Cards the battle refuses go below all the others, however strong, and are ordered among
    // themselves by power alone.
    auto allowed = rows.FindAll([](const auto& row) { return row->not_restraint; });
    auto refused = rows.FindAll([](const auto& row) { return !row->not_restraint; });
    const auto power = [](const auto& row) { return row->card_data->fighting_power; };
    std::stable_sort(allowed.begin(), allowed.end(), [&](const auto& a, const auto& b) {
        // The keys apply in turn. In a world dungeon a GM card of power 100 comes first, then a
        // usable friend of 500, then a resting friend of 900 with no video, because being usable
        // counts before power.
        if (a->order_by != b->order_by) return a->order_by > b->order_by;
        if (a->is_support_enable != b->is_support_enable) return a->is_support_enable;
        if (power(a) != power(b)) return power(a) > power(b);
        if (a->is_ad_enable != b->is_ad_enable) return a->is_ad_enable;
        // Among rows equal in all else, the one whose last support lies further back comes first.
        return a->last_support_time < b->last_support_time;
    });
    std::stable_sort(refused.begin(), refused.end(), [&](const auto& a, const auto& b) { return power(a) > power(b); });
    rows = std::move(allowed);
    rows.AddRange(refused);
}

void UIPageSupportSupporterList::OnItemInit(const UIDraggablePanel2::Items& items) {
    EachRow<UIPageSupportSupporterListContent>(items,
                                               [this](UIPageSupportSupporterListContent& row) { row.Init(this); });
}

void UIPageSupportSupporterList::OnItemRemove(const UIDraggablePanel2::Items& items) {
    EachRow<UIPageSupportSupporterListContent>(items, [](UIPageSupportSupporterListContent& row) { row.UnInit(); });
}

void UIPageSupportSupporterList::OnScrollChangeCallback(const UIDraggablePanel2::Items& items) {
    const bool mercenary = mCurrentTabType == eListTabType::Mercenary;
    // One panel serves both lists, so the bound must come from the list of the open tab.
    const int count = mercenary ? mRuntimeSupportMercenaryCardList.Count() : mRuntimeSupporGMFriendList.Count();
    for (const Shared<DP2ListItemBase>& item : items) {
        if (!item->NeedRefresh) continue;
        const int index = item->Index();
        // Guards the list access below: with 3 rows, only the indices 0 to 2 have a record.
        if (index < 0 || index >= count) return;
        const Ref<UIPageSupportSupporterListContent> entry = item->ItemComponent<UIPageSupportSupporterListContent>();
        if (!entry) continue;
        // Cleared only when there is an entry to fill; an item without one stays due for a later
        // call.
        item->NeedRefresh = false;
        Shared<CS_CardBaseShortData> record;
        bool allowed = true;
        if (mercenary) {
            record = mRuntimeSupportMercenaryCardList[index]->card_data;
            allowed = mRuntimeSupportMercenaryCardList[index]->not_restraint;
        } else {
            record = mRuntimeSupporGMFriendList[index]->card_data;
            allowed = mRuntimeSupporGMFriendList[index]->not_restraint;
        }
        // The mark follows the record and not the entry, since an entry can show another record
        // after scrolling.
        entry->Setup(record, record == mSelectedSupportCard);
        entry->SetRestraint(!allowed);
    }
}

Ref<SceneObject> UIPageSupportSupporterList::GetMercenaryDialogueBtn() const {
    for (const Shared<DP2ListItemBase>& item : m_DragPanel->GetList()) {
        // The lesson points at the first row, which is a mercenary only while that tab is open.
        // The result is null when the panel has no such entry.
        if (item->Index() != 0) continue;
        if (const auto entry = item->ItemComponent<UIPageSupportSupporterListContent>())
            return &entry->m_SelectBtn->Object();
    }
    return nullptr;
}

// Choosing

void UIPageSupportSupporterList::OnSupportCardSelected(Ref<UIPageSupportSupporterListContent> entry) {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    const Shared<CS_CardBaseShortData>& record = entry->GetCardData();
    // Tapping the chosen supporter again takes the choice back, so the battle can be started
    // without one.
    if (record && record == mSelectedSupportCard) {
        mSelectedSupportCard = nullptr;
        entry->UpdateSelect(false);
        // The id is cleared before the page updates its buttons, because the loop start is offered
        // only without a supporter.
        dungeons.LAST_SELECTED_SUPPORT_IDN = 0;
        if (mPage_Support) mPage_Support->UpdateStartButtons();
        UpdateDungeonLevel();
        return;
    }
    mSelectedSupportCard = record;
    entry->UpdateSelect(true);
    // Stored before the buttons are updated, for the same reason as above; 0 stands for no
    // supporter.
    dungeons.LAST_SELECTED_SUPPORT_IDN = record ? record->card_idn : 0;
    if (mPage_Support) mPage_Support->UpdateStartButtons();
    // At most one entry may look chosen. Rows that are filled later get the right mark in
    // `OnScrollChangeCallback`.
    for (const Shared<DP2ListItemBase>& item : m_DragPanel->GetList()) {
        const auto other = item->ItemComponent<UIPageSupportSupporterListContent>();
        if (other && other != entry) other->UpdateSelect(false);
    }
    UpdateDungeonLevel();
}

// Power

int UIPageSupportSupporterList::RequiredPower() const {
    // A result of 0 means that no requirement is known: a missing stage, dungeon or floor, or a
    // mode without one, such as the crack boss. `UpdateDungeonLevel` shows it as question marks.
    switch (Mode()) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: {
            const auto stage = DungeonInfoManager::Instance().GetStageInfo(mDungeonIDN, mStageIDX);
            const auto step = stage ? stage->GetStepInfo(mStageDifficulty) : nullptr;
            return step ? step->ReqPower : 0;
        }
        case eBattleMode::EventDungeon: {
            const auto dungeon = PlayerEventDungeonData::Instance().GetDungeonData(mDungeonIDN);
            return dungeon ? dungeon->req_power : 0;
        }
        case eBattleMode::SoulTower2: {
            const auto floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(mDungeonIDN);
            return floor ? floor->ReqPower : 0;
        }
        default: return 0;
    }
}

// A level's mark is made when it is first shown, and its word found in it then.
Ref<UILabel> UIPageSupportSupporterList::MarkText(int index) {
    const SceneObject* mark = BuiltHolder(m_ClearLevelProgress.AtOr(index), true);
    if (!mark) return nullptr;
    // Given as many places as there are marks, so an index valid for one list is valid for the
    // other. The resize comes before the reference below is taken, as it can move the elements.
    if (m_ClearLevelProgressText.Count() < m_ClearLevelProgress.Count())
        m_ClearLevelProgressText.Resize(m_ClearLevelProgress.Count());
    Ref<UILabel>& text = m_ClearLevelProgressText[index];
    if (!text) text = NamedPart<UILabel>(*mark, "Text");
    return text;
}

void UIPageSupportSupporterList::UpdateDungeonLevel() {
    int own = mPage_Support ? mPage_Support->DeckView()->DeckPower() : 0;
    // The sum stops at the largest value instead of wrapping round to a negative power, which
    // would rate a very strong team as weak.
    if (mSelectedSupportCard) own = SaturatingAdd(own, mSelectedSupportCard->fighting_power);
    const int required = RequiredPower();
    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    // Until the battle config is there the level is `Unknown`, which leads to the last mark below
    // and to its own colour.
    const eFightingPowerCompareLevel level =
        config ? config->GetFightingPowerCompareLevel(own, required) : eFightingPowerCompareLevel::Unknown;
    const Color color = UIColor::GetFightPowerComapreLevelColor(level);

    // Two displays take turns: the mark of the level, or the required power as a number. Both use
    // the colour worked out above.
    if (mIsShowDungeonClearLevelProgress) {
        m_ClearLevelProgressWidget->SetAlpha(1);
        m_ClearLevelRequireWidget->SetAlpha(0);
        // All marks are hidden first, so the one of the previous level does not stay beside the
        // new one.
        for (const Ref<UIWidget>& mark : m_ClearLevelProgress) mark->SetAlpha(0);
        // The fourth mark stands for whatever is not Easy, Normal or Hard: Hard gives index 2,
        // `Unknown` stays at 3.
        int index = 3;
        switch (level) {
            case eFightingPowerCompareLevel::Easy: index = 0; break;
            case eFightingPowerCompareLevel::Normal: index = 1; break;
            case eFightingPowerCompareLevel::Hard: index = 2; break;
            default: break;
        }
        // A layout with fewer marks simply shows none for that level.
        if (const Ref<UIWidget> mark = m_ClearLevelProgress.AtOr(index)) {
            if (const Ref<UILabel> text = MarkText(index)) UIColor::SetLabelTextColor(text, color);
            mark->SetAlpha(1);
        }
        return;
    }
    m_ClearLevelProgressWidget->SetAlpha(0);
    m_ClearLevelRequireWidget->SetAlpha(1);
    m_ClearLevelRequireText->SetText(required == 0 ? std::string("???") : ToText(required, "N0"));
    UIColor::SetLabelTextColor(m_ClearLevelRequireText, color);
}

void UIPageSupportSupporterList::OnDungeonClearPowerClicked() {
    Sound(eSoundPreload::UI_Button_A);
    mIsShowDungeonClearLevelProgress = !mIsShowDungeonClearLevelProgress;
    // Only the display in view is kept up to date, so the one switched to must be filled now.
    UpdateDungeonLevel();
}

void UIPageSupportSupporterList::OnSupportRefreshClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const auto& config = PlayerDungeonData::Instance().DungeonConfig();
    const int wait = config ? config->support_refresh_timeout : kDefaultRefreshSeconds;
    // With a wait of 5 seconds and a reply at second 10, a tap at second 14 is turned down and one
    // at second 15 goes through.
    if (mLastSupportRefreshTime + TimeSpan::FromSeconds(wait) > Now()) {
        AlarmManager::Instance().Show("PAGE_Support_SupportRefreshTimeoutAlarm");
        return;
    }
    // Once a first reply has opened a tab, the new one renews that tab and drops the choice.
    GetSupportList();
}

}  // namespace zqd
