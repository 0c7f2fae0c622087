/*
 * Drives one icon of the profile, which stands either for a category of game buffs or for the
 * current addiction protection step. Setup or SetupAddictionProtect picks the mode, and the flag
 * they set steers the tooltip, the refresh and the expiry afterwards. Once a second OnLateUpdate
 * drops what has run out and then renews the text of an open tooltip. When the last buff has
 * expired, the icon asks its profile to remove it.
 */
#include "screens/lobby/ui_in_game_buff_icon.h"

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/account.h"
#include "net/packets/account_enums.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "screens/lobby/ui_profile.h"
#include "system/halv_time.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

namespace {

// The minimum date stands for a buff without an end, so it must not be compared with the clock as
// a real time.
bool HasEnd(const CS_GameBuffData& buff) {
    return buff.end_time != DateTime::MinValue();
}

bool SomeHaveEnds(const Records<CS_GameBuffData>& buffs) {
    return buffs.Exists([](const Shared<CS_GameBuffData>& buff) { return buff && HasEnd(*buff); });
}

}  // namespace

ZQD_DESCRIBE(UIInGameBuffIcon) {
    ZQD_FIELDS(m_Icon, m_IconWidget, m_Alarm, m_AlarmTween);
    ZQD_HANDLERS(Tooltip_Draw);
}

// The icon stays hidden until one of the two setups gives it something to show.
void UIInGameBuffIcon::Init(const Ref<UIProfile>& uiprofile) {
    mUIProfile = uiprofile;
    Object().SetActive(false);
}

void UIInGameBuffIcon::UnInit() {
    mBuffList.Clear();
    mTooltipProperty = nullptr;
    mUIProfile = nullptr;
    mHasTimeUpdate = false;
}

void UIInGameBuffIcon::Blink(bool blink) {
    m_Alarm->SetAlpha(blink ? 1 : 0);
    m_AlarmTween->SetEnabled(blink);
}

void UIInGameBuffIcon::Setup(eGameBuffIconCategory category, const Records<CS_GameBuffData>& buff_list) {
    mUseAddictionProtect = false;
    mCategory = category;
    mBuffList = buff_list;
    // A list in which no buff ends needs no clock, so OnLateUpdate returns at once for it.
    mHasTimeUpdate = SomeHaveEnds(mBuffList);
    if (category == eGameBuffIconCategory::none) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    m_Icon->SetupGameBuffIcon(category);
    PlayerGameBuffData& buffs = PlayerGameBuffData::Instance();
    // One changed buff is enough to mark the whole category unseen. The mark is kept in the
    // player's buff data, not in this icon, and drawing the tooltip clears it.
    if (mBuffList.Exists(
            [](const Shared<CS_GameBuffData>& buff) { return buff && buff->update_type != eGameBuffUpdateType::None; }))
        buffs.MarkUnseen(category);
    if (buffs.IsUnseen(category)) {
        Blink(true);
    } else {
        m_Alarm->SetAlpha(0);
    }
}

void UIInGameBuffIcon::SetupAddictionProtect() {
    mUseAddictionProtect = true;
    // The step can change with time, so the clock runs in this mode even though the buff list is
    // empty.
    mHasTimeUpdate = true;
    mBuffList.Clear();
    Object().SetActive(true);
    RefreshAddictionInfo(true);
    PlayerData& account = PlayerData::Instance();
    if (account.HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3::AddictionProtectStepReset)) {
        // Clears this one bit and keeps the others, so the reset makes the icon blink once and not
        // at every later setup.
        account.SetCheckUpdateDataFlag3(account.CheckUpdateDataFlag3() &
                                        ~eCheckUpdateDataFlag3::AddictionProtectStepReset);
        Blink(true);
    } else {
        m_Alarm->SetAlpha(0);
    }
}

void UIInGameBuffIcon::RefreshAddictionInfo(bool is_setup) {
    PlayerData& account = PlayerData::Instance();
    tmpAddictionNextStepTime = account.AddictionRefreshInfo();
    const int step = account.AddictionCurrStep();
    m_Icon->SetupAddictionProtectIcon(step);
    // During setup the stored step may be left from earlier use, so no comparison is made. Later,
    // a move from step 2 to 3 makes the icon blink. The new step is stored after the test, or the
    // two would always match.
    if (!is_setup && step != tmpAddictionCurrStep) Blink(true);
    tmpAddictionCurrStep = step;
}

List<std::string> UIInGameBuffIcon::TooltipTexts() const {
    std::string details;
    // This call also fills details, so it has to finish before the list is built.
    const std::string title = PlayerGameBuffData::GameBuffTooltip(mCategory, mBuffList, details);
    return {title, details};
}

void UIInGameBuffIcon::Tooltip_Draw(bool bShow) {
    if (!bShow) return;
    Blink(false);
    if (!mUseAddictionProtect) PlayerGameBuffData::Instance().MarkSeen(mCategory);
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    if (mUseAddictionProtect) {
        mTooltipProperty =
            PlayerData::Instance().AddictionTooltipCreate(m_IconWidget, Bind(this, &UIInGameBuffIcon::OnTooltipClosed));
        return;
    }
    const auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
    tooltip->SetCharacterSpacing(0, 4);
    tooltip->SetFontSizes({36, 28});
    tooltip->Setup(m_IconWidget, Bind(this, &UIInGameBuffIcon::OnTooltipClosed), TooltipTexts());
    TooltipManager::Instance().Open(tooltip);
    // Kept so that OnLateUpdate can renew the text while the tooltip is open; OnTooltipClosed lets
    // go of it.
    mTooltipProperty = tooltip;
}

void UIInGameBuffIcon::OnTooltipClosed() {
    mTooltipProperty = nullptr;
}

void UIInGameBuffIcon::OnLateUpdate() {
    if (!mHasTimeUpdate) return;
    // Unscaled time keeps the count going when the game's time scale changes. Frames of 0.4
    // seconds give 0.4, 0.8 and 1.2; the third does the work and the count restarts from 0,
    // dropping the extra 0.2.
    tmpSeconds += Time::UnscaledDelta();
    if (tmpSeconds < 1) return;
    tmpSeconds = 0;
    // Comes before the tooltip test because it can close the tooltip, which then has no text to
    // renew.
    CheckRemoveExpired();
    if (!mTooltipProperty) return;
    if (mUseAddictionProtect) {
        PlayerData::Instance().AddictionTooltipUpdate(mTooltipProperty);
    } else {
        mTooltipProperty->UpdateText(TooltipTexts());
    }
}

void UIInGameBuffIcon::CheckRemoveExpired() {
    const DateTime now = HalvTime::REAL_TIME();
    if (mUseAddictionProtect) {
        // A minimum date means no further step is expected. Otherwise the step is refreshed once
        // its time lies in the past.
        if (tmpAddictionNextStepTime == DateTime::MinValue() || !(tmpAddictionNextStepTime < now)) return;
        if (mTooltipProperty) TooltipManager::Instance().Close();
        RefreshAddictionInfo(false);
        return;
    }
    if (mBuffList.IsEmpty()) return;
    // Drops null entries and buffs whose end has come: one ending at 12:00:00 goes at exactly that
    // time. Buffs without an end stay.
    mBuffList.RemoveAll(
        [&](const Shared<CS_GameBuffData>& buff) { return !buff || (HasEnd(*buff) && buff->end_time <= now); });
    PlayerGameBuffData::Instance().RemoveExpiredBuff();
    // If just endless buffs remain, the clock stops after this pass.
    mHasTimeUpdate = SomeHaveEnds(mBuffList);
    if (!mBuffList.IsEmpty()) return;
    if (mTooltipProperty) TooltipManager::Instance().Close();
    mTooltipProperty = nullptr;
    mBuffList.Clear();
    // The category is now empty, so its unseen mark is cleared too; a leftover mark would make the
    // next buff of this category blink even if unchanged.
    PlayerGameBuffData::Instance().MarkSeen(mCategory);
    if (mUIProfile) mUIProfile->GameBuffRemove(this);
}

}  // namespace zqd
