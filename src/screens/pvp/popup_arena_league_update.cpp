/*
 * Fills the league change popup in one pass: the request's tier, division and win flag choose the
 * localized sentence, its colour and the badge sprite.
 */
#include "screens/pvp/popup_arena_league_update.h"

#include "base/enum.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/global_data.h"
#include "ui/ui_color.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_ArenaLeagueUpdate) {
    ZQD_FIELDS(m_TitleText, m_gradeIcon, m_gradeText);
}

void POPUP_ArenaLeagueUpdate::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // The result that opened it plays the sound of its closing.
    SetDefaultPlaySoundWhenClosed(false);
    const std::string tier = EnumName(mProp->m_Tier);
    const std::string league = GlobalData::GetLocalizeText(Format("POPUP_ArenaLeagueUpdate_{0}", tier));
    const std::string division =
        GlobalData::GetLocalizeText(Format("POPUP_ArenaLeagueUpdate_Division_{0}", mProp->m_Division));
    // The key only fixes the direction of the move; the league and division texts, localized
    // above, go into it as arguments.
    const char* key = mProp->m_IsWin ? "POPUP_ArenaLeagueUpdate_LeagueUp" : "POPUP_ArenaLeagueUpdate_LeagueDown";
    UIColor::SetLabelTextColorCode(m_TitleText, mProp->m_IsWin ? "PreSet_GreenGra" : "PreSet_RedGra");
    m_gradeText->SetText(GlobalData::GetLocalizeText(key, league, division));
    // The badge name is put in lower case, so a tier named Bronze asks for icon_tier_bronze, while
    // the text key above keeps the enum's spelling.
    m_gradeIcon->SetSpriteName(ToLower(Format("icon_tier_{0}", tier)));
}

}  // namespace zqd
