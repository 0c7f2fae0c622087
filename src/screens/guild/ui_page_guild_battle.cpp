/*
 * Shows the guild's battles as a list with the details of the chosen one, and leads from there
 * into the raid lobby. The tab asks the server for the battles when shown, then draws from the
 * shared PlayerGuildData, where the last choice is kept as well. Rows fill themselves from one
 * battle each, report clicks back to the tab, and a crack boss row follows its own begin and end
 * times. Entering a battle first asks for its raid information, and the lobby is loaded only after
 * a successful answer.
 */
#include "screens/guild/ui_page_guild_battle.h"

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "player/player_guild_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/guild_tab_lists.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildBattleListContent) {
    ZQD_FIELDS(m_BGLoader, m_Title, m_Description, m_WatchingDescription, m_WatchingAnimation, m_SelectedFrame);
    ZQD_HANDLERS(OnSelectClicked);
}

ZQD_DESCRIBE(UIPageGuildBattle) {
    ZQD_FIELDS(m_Root, m_GuildMemberCount, m_ScrollView, m_NotGuildBattleMessage, m_BattleDetailText, m_BattleValueText,
               m_BattleEnterButtonDisable, m_ForCrackBossRoot);
    ZQD_HANDLERS(OnLinkClicked, OnGuildCrackBossHelpTooltipClicked);
}

ZQD_DESCRIBE(UIGuildBattleAlarm) {}

namespace {

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// Null when the list holds no battle of this type, which callers have to check.
Shared<CS_GuildBattleData> BattleOf(eGuildBattleType type) {
    return Guild().BattleInfoList().Find([&](const auto& battle) { return battle->battle_type == type; });
}

}  // namespace

// A battle

void UIPageGuildBattleListContent::Init(const Ref<UIPageGuildBattle>& tab) {
    // The row keeps its tab so that a click can be reported to OnSelected.
    mGuildBattle = tab;
    m_Title->SetText("");
    m_Description->SetText("");
    m_WatchingDescription->SetText("");
    m_WatchingAnimation->SetEnabled(false);
}

void UIPageGuildBattleListContent::UnInit() {
    m_BGLoader->UnSet();
    mGuildBattle = nullptr;
    mBattleData = nullptr;
    // With both flags off, OnLateUpdate touches neither texts nor times after the battle has been
    // dropped.
    mCheckBeginTime = mCheckEndTime = false;
}

void UIPageGuildBattleListContent::Setup(const Shared<CS_GuildBattleData>& battle) {
    // Type and data are both set before UpdateBattleInfo, which reads them.
    mBattleType = battle->battle_type;
    mBattleData = battle;
    if (battle->banner_image.empty()) {
        m_BGLoader->UnSet();
    } else {
        const URLData::Image image = URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::ISIZE, battle->banner_image);
        // Rows are set up again at every refresh, so the banner is loaded only when its tag
        // differs from the one already there.
        if (image.tag != m_BGLoader->ImageTag()) {
            m_BGLoader->UnSet();
            m_BGLoader->Setup(image.tag, image.url, image.file_path);
        }
    }
    m_Title->SetText(Format("PAGE_Guild_BattleTitle_{0}", mBattleType));
    UpdateBattleInfo();
}

void UIPageGuildBattleListContent::SetSelect(bool on) {
    m_SelectedFrame->SetAlpha(on ? 1 : 0);
}

void UIPageGuildBattleListContent::ShowTimeLeft() {
    // Counts down to the end: at 16:30 with an end at 18:00, an hour and a half is passed to the
    // parser.
    m_Description->SetText("PAGE_Guild_BattleDesc_GuildCrackBossRaid_Open",
                           {HalvTime::Parser(mBattleEndTime - HalvTime::REAL_TIME(), false)});
}

void UIPageGuildBattleListContent::UpdateBattleInfo() {
    // Both checks start switched off and only the crack boss branch turns one on, so other battles
    // do nothing in OnLateUpdate.
    mCheckBeginTime = mCheckEndTime = false;
    if (!mBattleData) return;
    // Switches the closed text and its animation together, so that a reused row doesn't keep them
    // from an earlier state.
    const auto closed = [this](bool shown) {
        m_WatchingDescription->SetAlpha(shown ? 1 : 0);
        m_WatchingAnimation->SetEnabled(shown);
        if (shown) m_WatchingAnimation->PlayForward();
    };
    switch (mBattleType) {
        case eGuildBattleType::GuildBossRaid:
            m_Description->SetText("PAGE_Guild_BattleDesc_GuildBossRaid", {mBattleData->open_count});
            return closed(false);
        case eGuildBattleType::GuildCrackBossRaid: {
            const auto& crack = mBattleData->crack_boss_data;
            mBattleBeginTime = crack ? crack->begin_time : DateTime();
            mBattleEndTime = crack ? crack->end_time : DateTime();
            const DateTime now = HalvTime::REAL_TIME();
            // Open takes both a count of at least 1 and an end still ahead. With a count of 1 and
            // an end ten minutes ago, the row shows as closed.
            if (mBattleData->open_count >= 1 && mBattleEndTime > now) {
                ShowTimeLeft();
                closed(false);
                mCheckEndTime = true;
                return;
            }
            // Only a begin still ahead is worth watching; a battle that is over needs no further
            // checks.
            if (mBattleBeginTime > now) mCheckBeginTime = true;
            m_Description->SetText("");
            m_WatchingDescription->SetText("PAGE_Guild_BattleDesc_GuildCrackBossRaid_Closed");
            return closed(true);
        }
        default: return;
    }
}

// The row turns open at the begin and closed at the end, without asking the server.
void UIPageGuildBattleListContent::OnLateUpdate() {
    tmp_one_sec += Time::UnscaledDelta();
    // Times are compared and the countdown redrawn once a second, not on every frame.
    if (tmp_one_sec < 1) return;
    tmp_one_sec = 0;
    const DateTime now = HalvTime::REAL_TIME();
    if (mCheckBeginTime && mBattleBeginTime <= now) {
        // Cleared before the update, which decides afresh which of the two checks to run. If it
        // turns the end check on, the lines below use it in this same pass.
        mCheckBeginTime = false;
        UpdateBattleInfo();
    }
    if (!mCheckEndTime) return;
    if (mBattleEndTime <= now) {
        mCheckEndTime = false;
        return UpdateBattleInfo();
    }
    ShowTimeLeft();
}

void UIPageGuildBattleListContent::OnSelectClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mGuildBattle) mGuildBattle->OnSelected(this);
}

// The tab

void UIPageGuildBattle::Init(const Ref<PAGE_Guild>& page) {
    UIPageGuildTabBody::Init(page);
    InitRowList<UIPageGuildBattleListContent>(*m_ScrollView, this,
                                              Bind(this, &UIPageGuildBattle::ChangeScrollCallback));
    m_NotGuildBattleMessage->SetAlpha(0);
    // The last choice is kept in the player's guild data, so it outlives this tab.
    mSelectedBattleType = Guild().LAST_SELECTED_GUILD_BATTLE_TYPE;
}

void UIPageGuildBattle::UnInit() {
    m_ScrollView->ItemDestroy();
}

void UIPageGuildBattle::Begin() {
    UIPageGuildTabBody::Begin();
    // Draws what is already stored; Show then asks the server for the current battles.
    Refresh();
}

void UIPageGuildBattle::Show() {
    ShowTab(m_Root, eGuildUITab::Battle, true);
    // Hidden until UpdateDetailText finds that a crack boss is selected.
    m_ForCrackBossRoot->SetAlpha(0);
    GetBattleInfo();
}

void UIPageGuildBattle::Hide() {
    HideTab(m_Root);
}

void UIPageGuildBattle::GetBattleInfo() {
    Network::Instance().Ask(C2G_GuildBattleListGet(), Bind(this, &UIPageGuildBattle::G2C_GuildBattleListGetAckHandler));
}

void UIPageGuildBattle::G2C_GuildBattleListGetAckHandler(const G2C_GuildBattleListGetAck& packet) {
    // The packet's contents aren't read here: Refresh draws from the stored battle list, which has
    // to be up to date by then.
    if (packet.result == eGuildResult::Success) return Refresh();
    ShowFailure(packet.result);
}

void UIPageGuildBattle::Refresh() {
    ShowMemberCount(*m_GuildMemberCount, Guild().GuildMemberList().Count());
    const int count = Guild().BattleInfoList().Count();
    m_ScrollView->Refresh(count);
    m_NotGuildBattleMessage->SetAlpha(count == 0 ? 1 : 0);
    // Without a battle there is nothing to enter, so the message shows and the button is disabled.
    m_BattleEnterButtonDisable->SetDisable(count == 0);
    UpdateDetailText(mSelectedBattleType);
}

void UIPageGuildBattle::ChangeScrollCallback(const GuildScreens::ListItems& items) {
    const auto& battles = Guild().BattleInfoList();
    FillRows<UIPageGuildBattleListContent>(
        items, battles, [this](UIPageGuildBattleListContent& row, const auto& battle, int index) {
            row.Setup(battle);
            // With no choice made yet, the first row becomes the choice and is stored at once. The
            // rows after it then compare with the new type and stay unselected.
            if (mSelectedBattleType == eGuildBattleType::None && index == 0) {
                mSelectedBattleType = Guild().LAST_SELECTED_GUILD_BATTLE_TYPE = battle->battle_type;
                row.SetSelect(true);
                UpdateDetailText(mSelectedBattleType);
            } else {
                row.SetSelect(battle->battle_type == mSelectedBattleType);
            }
        });
}

void UIPageGuildBattle::OnSelected(const Ref<UIPageGuildBattleListContent>& row) {
    // Clicking the row already chosen changes nothing, so the texts aren't redrawn.
    if (!row || row->BattleType() == eGuildBattleType::None || row->BattleType() == mSelectedBattleType) return;
    mSelectedBattleType = Guild().LAST_SELECTED_GUILD_BATTLE_TYPE = row->BattleType();
    // Clears the mark on the other visible rows, which aren't set up again by a mere selection.
    GuildScreens::SelectOnly(*m_ScrollView, row);
    UpdateDetailText(mSelectedBattleType);
}

void UIPageGuildBattle::UpdateDetailText(eGuildBattleType type) {
    // Cleared first, so a type without a battle in the list leaves no text of the one before.
    m_BattleDetailText->SetText("");
    m_BattleValueText->SetText("");
    // Only the guild boss has a value line.
    m_BattleValueText->Object().SetActive(type == eGuildBattleType::GuildBossRaid);
    const auto battle = BattleOf(type);
    if (!battle) return;
    if (type == eGuildBattleType::GuildCrackBossRaid) {
        // The server's text, shown as it stands.
        m_BattleDetailText->SetText(
            battle->crack_boss_data ? PlayerText(battle->crack_boss_data->description_text).ToString() : "");
        m_ForCrackBossRoot->SetAlpha(1);
    } else if (type == eGuildBattleType::GuildBossRaid) {
        // The type is part of the text key. The rune count falls back to 0 when the battle brings
        // no boss data.
        m_BattleValueText->SetText(Format("PAGE_Guild_BattleValue_{0}", type),
                                   {battle->boss_data ? battle->boss_data->raid_rune_count : 0});
        m_BattleDetailText->SetText(GlobalData::GetLocalizeText(Format("PAGE_Guild_BattleDetail_{0}", type)));
        m_ForCrackBossRoot->SetAlpha(0);
    }
}

void UIPageGuildBattle::OnLinkClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Each battle type has its own request, and the answer leads to InfoGetResult. With nothing
    // selected, a click only plays its sound.
    if (mSelectedBattleType == eGuildBattleType::GuildCrackBossRaid) {
        Network::Instance().Ask(C2G_GuildCrackBossRaidInfoGet(),
                                Bind(this, &UIPageGuildBattle::G2C_GuildCrackBossRaidInfoGetAckHandler));
    } else if (mSelectedBattleType == eGuildBattleType::GuildBossRaid) {
        Network::Instance().Ask(C2G_GuildBossRaidInfoGet(),
                                Bind(this, &UIPageGuildBattle::G2C_GuildBossRaidInfoGetAckHandler));
    }
}

void UIPageGuildBattle::G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& packet) {
    InfoGetResult(packet.result, eRAID_CONTENT_TYPE::GuildBoss);
}

void UIPageGuildBattle::G2C_GuildCrackBossRaidInfoGetAckHandler(const G2C_GuildCrackBossRaidInfoGetAck& packet) {
    InfoGetResult(packet.result, eRAID_CONTENT_TYPE::GuildCrackBoss);
}

// Shared end of both requests; the content type tells the lobby which raid to show.
void UIPageGuildBattle::InfoGetResult(eGuildResult result, eRAID_CONTENT_TYPE content) {
    if (result == eGuildResult::Success) return GameMain::Instance().LoadPage("PAGE_RaidLobby", {content, false});
    Guild().ShowError(result);
    // A player who is no longer a member goes to the main page. After other failures the guild is
    // read again, since the stored data may be out of date.
    if (result == eGuildResult::IsNotMember) return mPAGE_Guild->GotoMainPage();
    mPAGE_Guild->GetForceGuildInfo();
}

void UIPageGuildBattle::OnGuildCrackBossHelpTooltipClicked() {
    GuildScreens::ShowHelpText(GlobalData::GetLocalizeText("PAGE_Guild_HelpTooltip_CrackBoss"));
}

// The badge

void UIGuildBattleAlarm::StateUpdate() {
    // Either source is enough: the battle count or the flag in the player's guild data.
    SetShowIcon(Guild().HasBattleCount() || Guild().HasFlag(eGuildHasFlag::HasBattle));
}

}  // namespace zqd
