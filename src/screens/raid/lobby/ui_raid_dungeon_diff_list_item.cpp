/*
 * Fills one entry of the lobby's difficulty list and reports touches on it. Setup picks one of
 * three looks: locked, open with a Roman numeral, or open with a required icon. SetupRankText
 * fills the same labels for a ranking instead. Both finish unselected through SetSelected, and
 * OnClicked hands the page whichever number the last of the two stored.
 */
#include "screens/raid/lobby/ui_raid_dungeon_diff_list_item.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "player/player_data.h"
#include "qjlib/qjx_text.h"
#include "screens/raid/lobby/page_raid_lobby.h"
#include "system/localize_text.h"
#include "tables/raid_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIRaidDungeonDiffListItem) {
    ZQD_FIELDS(m_MultiSprite, m_Title, m_IconTitle, m_Text, m_Icon, m_LockSprite);
    ZQD_HANDLERS(OnClicked);
}

void UIRaidDungeonDiffListItem::Init(const Ref<PAGE_RaidLobby>& page) {
    mRaidLobby = page;
}

void UIRaidDungeonDiffListItem::UnInit() {
    mRaidLobby = nullptr;
    mStage = 0;
    mIsIcon = false;
}

void UIRaidDungeonDiffListItem::Setup(int group, const RaidStageInfo& first_stage) {
    mStage = first_stage.Stage;
    mReqLevel = first_stage.ReqLevel;
    m_Text->Object().SetActive(true);
    // The lock is decided before the icon or numeral: with a ReqLevel of 30, an account at 29 sees
    // the lock and the number 30, and at exactly 30 the entry opens.
    if (PlayerData::Instance().AccountLevel() < mReqLevel) {
        m_Title->SetText("PAGE_RaidLobby_Content_DiffTitle");
        m_IconTitle->SetText("");
        m_Text->SetText("PAGE_RaidLobby_Content_DiffText", {std::to_string(mReqLevel)});
        m_Icon->Object().SetActive(false);
        m_LockSprite->Object().SetActive(true);
    } else {
        m_LockSprite->Object().SetActive(false);
        mIsIcon = !first_stage.ReqIconID.empty();
        if (!mIsIcon) {
            m_Title->SetText("PAGE_RaidLobby_Content_ReqDiffTitle");
            m_IconTitle->SetText("");
            m_Text->SetText("");
            // The label is emptied first and then given the group as a numeral, so group 4 reads
            // IV.
            m_Text->UpdateText(QJX_Text::IntToRoman(group));
            m_Icon->Object().SetActive(false);
        } else {
            m_IconTitle->SetText("PAGE_RaidLobby_Content_ReqIconTitle");
            m_Title->SetText("");
            m_Text->SetText("");
            // The icon stands alone under its title, not beside the room of an empty text.
            m_Text->Object().SetActive(false);
            m_Icon->Object().SetActive(true);
            m_Icon->SetupRaidIcon(first_stage.ReqIconID);
        }
    }
    // Comes last because SetSelected reads mIsIcon and the icon's sprite, which the icon branch
    // has just set up.
    SetSelected(false, false);
}

void UIRaidDungeonDiffListItem::SetupRankText(eGameRankingType ranking_type) {
    // The ranking type takes the stage's place as a number, so OnClicked works unchanged for both
    // kinds of entry.
    mStage = static_cast<int>(ranking_type);
    m_Title->SetText("PAGE_RaidLobby_DiffBtn_RankingTitle");
    m_IconTitle->SetText("");
    m_Text->SetText(Format("PAGE_RaidLobby_DiffBtn_RankingName_{0}", ranking_type));
    m_Text->Object().SetActive(true);
    m_Icon->Object().SetActive(false);
    m_LockSprite->Object().SetActive(false);
    SetSelected(false, false);
}

void UIRaidDungeonDiffListItem::SetSelected(bool select, bool alternative) {
    // Index 0 is unselected, 1 selected and 2 the alternative selection; alternative has no effect
    // while select is false.
    m_MultiSprite->SetActiveIndex(select ? (alternative ? 2 : 1) : 0);
    const Color color =
        UIColor::GetPresetColor(select ? UIColor::eCOLOR_PRE_SET::WhiteGra : UIColor::eCOLOR_PRE_SET::BeigeStrong);
    for (const Ref<LocalizeText>& label : {m_Title, m_IconTitle, m_Text}) label->SetColor(color);
    if (mIsIcon && m_Icon->IconSprite()) m_Icon->IconSprite()->SetColor(color);
}

void UIRaidDungeonDiffListItem::OnClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mRaidLobby) mRaidLobby->OnDifficultySelected(mStage, false, false, false, false);
}

}  // namespace zqd
