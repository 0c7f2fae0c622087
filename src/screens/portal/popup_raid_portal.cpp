/*
 * Lists the portals of one family and sends the enter button of each row to the player data that
 * handles its content. Init copies the family's list into mPortalList and gives the scroll view
 * its size and three callbacks, through which rows are prepared, filled and released. Each filling
 * asks IsLocked and HasAlarm again, so a row shows the state of that moment. The locked_value that
 * IsLocked writes travels through Setup to LockText, and what it means depends on the content.
 */
#include "screens/portal/popup_raid_portal.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "flows/portal_choice.h"
#include "net/packets/common.h"
#include "net/packets/dungeon.h"
#include "net/packets/soul_tower.h"
#include "player/content_entry.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/dungeon_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupRaidPortalContent) {
    ZQD_FIELDS(m_PortalName, m_Alarm, m_PortalImage, m_TagFlag, m_TagFlagText, m_DisablePortal, m_DisableText,
               m_DescriptionBackGround, m_Description, m_EnterButtonDisable, m_EnterButton);
    ZQD_HANDLERS(OnEnterClicked);
}

ZQD_DESCRIBE(POPUP_RaidPortal) {
    ZQD_FIELDS(m_Title, m_RaidPortalScrollView);
}

namespace {

using enum ePORTAL_CONTENS;

// The most cells the frame is made high for; a longer list scrolls inside it.
constexpr int kShownRows = 3;

bool LevelLocked(const char* content, int& locked_value) {
    return PlayerData::Instance().IsLockedContent(content, locked_value);
}

bool IsPointFull(ePOINT_TYPE point) {
    return PlayerData::Instance().GetPointData(point)->IsMax();
}

// The cover's text of a locked content, or none for those whose lock the row does not explain.
std::optional<std::pair<std::string, Value>> LockText(ePORTAL_CONTENS content, int locked_value) {
    // What locked_value holds differs by case: it goes into the text as a number for most
    // contents, is a dungeon's idn for Zuriredir, and is not used for GuildBoss, whose text takes
    // no value.
    switch (content) {
        case PrisonBoss:
        case PrisonBoss2:
        case InstanceBoss: return std::pair{std::string("POPUP_RaidPortal_LevelLocked"), Value(locked_value)};
        case GuildBoss: return std::pair{std::string("POPUP_RaidPortal_GuildLocked"), Value()};
        case SoulTower2: return std::pair{std::string("POPUP_RaidPortal_Locked_SoulTower2"), Value(locked_value)};
        case Zuriredir:
            // IsLocked left the idn of the world dungeon that must be cleared; the player is shown
            // its name instead.
            return std::pair{std::string("POPUP_RaidPortal_Locked_Zuriredir"),
                             Value(DungeonInfo::GetDungeonInfo(locked_value, DungeonInfo::eDungeonInfoCategory::Name))};
        case ArenaLab: return std::pair{std::string("POPUP_RaidPortal_Locked_ArenaLab"), Value(locked_value)};
        // Arena and GuildCrackBoss can be locked too and end up here, so their cover carries no
        // text.
        default: return std::nullopt;
    }
}

}  // namespace

// A row

void UIPopupRaidPortalContent::Init(const Ref<POPUP_RaidPortal>& popup_raidportal) {
    // Needed before the first Setup, which asks the popup for the portal family when it builds the
    // image address.
    mParent = popup_raidportal;
}

void UIPopupRaidPortalContent::UnInit() {
    m_PortalImage->UnSet();
}

void UIPopupRaidPortalContent::Setup(const CS_PortalData& data, bool isLocked, int locked_value, bool is_alarm) {
    // Kept for OnEnterClicked, so that a row filled anew enters the portal it shows now.
    mContentType = data.portal_contents;
    m_PortalName->SetText(Format("POPUP_RaidPortal_Title_{0}", mContentType));
    m_Alarm->SetAlpha(is_alarm ? 1.0f : 0.0f);

    const ePORTAL_TYPE family = mParent ? mParent->PortalType() : ePORTAL_TYPE::None;
    const URLData::Image image = URLData::GetPortalImageURL(family, data.image_name);
    // A row is filled again and again as the list changes. The same tag means the picture is
    // already there; otherwise the old one is let go before the new one is set up.
    if (m_PortalImage->ImageTag() != image.tag) {
        m_PortalImage->UnSet();
        m_PortalImage->Setup(image.tag, image.url, image.file_path);
    }
    m_Description->SetText(Format("POPUP_RaidPortal_Desc_{0}", mContentType));

    // A portal is covered for either of two reasons, being closed in its data or being locked for
    // this player. When both hold, the lock's text is the one shown.
    if (!data.is_open || isLocked) {
        m_Description->Label()->ApplyColorPreset("Gray");
        m_DisablePortal->SetAlpha(1);
        m_EnterButtonDisable->SetDisable(true);
        m_TagFlag->Object().SetActive(false);
        if (!isLocked) {
            // The data's own message comes first; the general text stands in when that message is
            // empty.
            m_DisableText->SetText(data.close_message.empty() ? "POPUP_RaidPortal_ComingSoon" : data.close_message);
        } else if (const auto text = LockText(mContentType, locked_value)) {
            // A text without a value gets an empty list and not a list holding a null.
            m_DisableText->SetText(text->first, text->second.IsNull() ? ValueList{} : ValueList{text->second});
        } else {
            // A lock that the row does not explain shows no earlier row's text.
            m_DisableText->SetText(std::string());
        }
        return;
    }
    // Everything the closed branch changes is set back here, because the same row may have shown a
    // closed portal before.
    m_Description->Label()->ApplyColorPreset("WhiteGra");
    m_DisablePortal->SetAlpha(0);
    m_EnterButtonDisable->SetDisable(false);
    m_TagFlag->Object().SetActive(!data.tag_text.empty());
    m_TagFlagText->SetText(data.tag_text);
}

void UIPopupRaidPortalContent::OnEnterClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Each family of contents is handed to the player data that runs it, which decides what
    // happens next. A content that is not listed does nothing.
    switch (mContentType) {
        case SoulTower1:
        case SoulTower2: return PlayerSoulTowerData::Instance().OnSoulTowerPortalSelected(mContentType, false);
        case WorldDungeon:
        case Zuriredir:
            return PlayerDungeonData::Instance().OnDungeonPortalSelected(mContentType, 0, 0,
                                                                         eDUNGEON_DIFFICULTY::Normal, nullptr);
        case Arena:
        case ArenaLab: return PlayerArenaData::Instance().OnArenaPortalSelected(mContentType, false);
        case PrisonBoss:
        case GuildBoss:
        case PrisonBoss2:
        case InstanceBoss:
        case GuildCrackBoss: return PlayerRaidData::Instance().OnRaidPortalSelected(mContentType, 0);
        default: return;
    }
}

// The popup

void POPUP_RaidPortal::OpenPopup(ePORTAL_TYPE portal_type, delegatePopupCallback callback) {
    OpenPortalPopup(portal_type, std::move(callback));
}

bool POPUP_RaidPortal::IsLocked(ePORTAL_CONTENS content, int& locked_value) {
    // Cleared first, so that a content whose lock has no number reports 0 and not what the
    // caller's variable held.
    locked_value = 0;
    switch (content) {
        case PrisonBoss: return LevelLocked("Raid_1", locked_value);
        case PrisonBoss2: return LevelLocked("Raid2_1", locked_value);
        case InstanceBoss: return LevelLocked("Raid_InstanceBoss", locked_value);
        case GuildBoss: return PlayerGuildData::Instance().CheckedGuildIdx() == 0;
        case SoulTower2: return PlayerSoulTowerData::Instance().IsTower2Locked(locked_value);
        case GuildCrackBoss:
            // Init leaves this portal out of the raid list while the flag is off, unless its show
            // type is Show. A locked row for it therefore appears only with that show type.
            return !PlayerData::Instance().HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::RaidGuildCrackBossOpen);
        case Zuriredir: {
            const auto& config = PlayerDungeonData::Instance().ZuriredirConfig();
            // Without a config there is no requirement to test, and the content counts as open.
            if (!config) return false;
            locked_value = config->require_worlddungeon_clear;
            // Takes the idns to rise with progress: with 120 required, a last completed 119 is
            // still locked and 120 is open.
            return PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN() < locked_value;
        }
        case Arena: return LevelLocked("PvP_Arena", locked_value);
        case ArenaLab: return LevelLocked("PvP_ArenaLab", locked_value);
        default: return false;
    }
}

bool POPUP_RaidPortal::HasAlarm(ePORTAL_CONTENS content) {
    // The alarm means that something is ready to be used: a point that has reached its maximum, a
    // tower that can be played or a free entry. Contents outside the list never raise it.
    switch (content) {
        case PrisonBoss: return IsPointFull(ePOINT_TYPE::RP);
        case PrisonBoss2: return IsPointFull(ePOINT_TYPE::RP2);
        case SoulTower1: return PlayerSoulTowerData::Instance().IsSoulTower_1_PlayAvilable();
        case SoulTower2: return PlayerSoulTowerData::Instance().IsSoulTower_2_PlayAvilable();
        case Arena: return IsPointFull(ePOINT_TYPE::AP);
        case ArenaLab:
            // The flag is tested first, so the free entry is not asked about while the lab is
            // shut.
            return PlayerData::Instance().HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3::ArenaLabOpen) &&
                   PlayerArenaData::Instance().IsFreeEnterArenaLab();
        default: return false;
    }
}

void POPUP_RaidPortal::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // Read only after the base Init has been given the property.
    mPortalType = mProp->m_PortalType;
    // Emptied before the switch, so that a family without data, or a type the switch does not
    // know, gives a popup without rows.
    mPortalList.Clear();
    switch (mPortalType) {
        case ePORTAL_TYPE::Raid: {
            const bool crack_open =
                PlayerData::Instance().HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::RaidGuildCrackBossOpen);
            for (const auto& entry : PlayerRaidData::Instance().PortalList()) {
                // Left out only when all three conditions hold: once the boss is open, its portal
                // is listed whatever its show type says.
                if (entry->portal_contents == GuildCrackBoss && entry->show_type != ePortalShowType::Show &&
                    !crack_open)
                    continue;
                mPortalList.Add(entry);
            }
            m_Title->SetText("POPUP_RaidPortal_Title");
            break;
        }
        case ePORTAL_TYPE::SoulTower: {
            const auto& portal = PlayerSoulTowerData::Instance().PortalData();
            // A missing portal leaves the list empty, and so does a portal whose own list is null.
            if (portal) mPortalList = OrEmpty(portal->portal_list);
            m_Title->SetText("POPUP_RaidPortal_TopTitle_SoulTower");
            break;
        }
        case ePORTAL_TYPE::Dungeon:
            mPortalList = OrEmpty(PlayerDungeonData::Instance().DungeonPortalList());
            m_Title->SetText("POPUP_RaidPortal_TopTitle_Dungeon");
            break;
        case ePORTAL_TYPE::Arena:
            mPortalList = OrEmpty(PlayerArenaData::Instance().ArenaPortalList());
            m_Title->SetText("POPUP_RaidPortal_TopTitle_Arena");
            break;
        default: break;
    }
    // The list must be complete by now, because ChangePortalCallback fills the rows from
    // mPortalList and the count given here has to match it.
    m_RaidPortalScrollView->Init(mPortalList.Count(), Bind(this, &POPUP_RaidPortal::InitPortalCallback),
                                 Bind(this, &POPUP_RaidPortal::UnInitPortalCallback),
                                 Bind(this, &POPUP_RaidPortal::ChangePortalCallback));
    m_RaidPortalScrollView->Refresh(mPortalList.Count());
    // Lists of up to four portals are put back to their top; longer ones keep the position the
    // view gives them.
    if (mPortalList.Count() < 5) m_RaidPortalScrollView->ResetPosition();
    // The frame fits a short list and scrolls a long one.
    const Ref<SceneObject> view = m_RaidPortalScrollView->Object().Parent();
    const Ref<UIWidget> frame = view ? view->GetComponent<UIWidget>() : nullptr;
    const float cell = m_RaidPortalScrollView->CellHeight;
    // With a cell height of 200, two portals give a frame of 400 and five give 600. An empty list
    // still gets one cell, and a cell height of 0 leaves the frame as it is.
    if (frame && cell > 0)
        frame->SetHeight(ToInt(cell * static_cast<float>(std::clamp(mPortalList.Count(), 1, kShownRows))));
}

void POPUP_RaidPortal::Begin() {
    PopupBase::Begin();
    // The tutorial is told for these two families alone, and the event hands it the popup itself.
    if (mPortalType == ePORTAL_TYPE::Raid || mPortalType == ePORTAL_TYPE::Dungeon)
        Tutorial::Current().CustomEvent("POPUP_RaidPortal_Begin", Value(Ref<POPUP_RaidPortal>(this)));
}

void POPUP_RaidPortal::UnInit() {
    // The rows go before the base is taken down, since they hold a reference to this popup.
    m_RaidPortalScrollView->ItemDestroy();
    PopupBase::UnInit();
}

// It has no close button but closes on a touch outside its frame, and the back key does as that touch.
void POPUP_RaidPortal::HandleBackKeyClicked() {
    Close();
}

void POPUP_RaidPortal::InitPortalCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupRaidPortalContent>()->Init(this);
}

void POPUP_RaidPortal::UnInitPortalCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupRaidPortalContent>()->UnInit();
}

void POPUP_RaidPortal::ChangePortalCallback(const Items& items) {
    FillRows<UIPopupRaidPortalContent>(items, mPortalList, [](UIPopupRaidPortalContent& row, const auto& portal) {
        const CS_PortalData& data = *portal;
        int locked_value = 0;
        // Kept apart from the Setup call on purpose: IsLocked writes locked_value, and C++ does
        // not fix the order in which arguments are evaluated, so calling it inside the list could
        // pass the value on before it is written.
        const bool locked = IsLocked(data.portal_contents, locked_value);
        row.Setup(data, locked, locked_value, HasAlarm(data.portal_contents));
    });
}

}  // namespace zqd
