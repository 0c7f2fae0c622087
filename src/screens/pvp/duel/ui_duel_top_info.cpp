/*
 * Shows the first-ranked player's panel and keeps its time label running. Setup stores the data,
 * fills the win count and rewards and starts with the title; OnLateUpdate then replaces the title
 * with the time held and renews it about once a second. Both phases share one countdown, and a
 * touch on the label brings the title back. Unset hides the panel and makes the next Setup load
 * the picture again.
 */
#include "screens/pvp/duel/ui_duel_top_info.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/duel.h"
#include "net/packets/reward.h"
#include "player/player_duel_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_bytes.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_multi_reward_item.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIDuelTopInfo) {
    ZQD_FIELDS(m_Root, m_CongrateImageLoader, m_KeepTimeText, m_WinCountText, m_RewardTable, m_RewardValueText,
               m_RewardIcon, m_RewardMoreIcon);
    ZQD_OPTIONAL_FIELDS(m_CongrateBytesImage);
    ZQD_HANDLERS(OnTipClicked, OnRewardMoreClicked, OnKeepTimeClicked);
}

void UIDuelTopInfo::Setup(const Shared<CS_DuelTopInfo>& top_info) {
    mTopInfo = top_info;
    // The picture is loaded only while the panel is not set, so repeated calls skip the decoding.
    // The flag must therefore be raised after this block.
    if (!mIsSetted && m_CongrateBytesImage) {
        if (const Shared<Texture> picture = QJX_Bytes::ImageLoad(m_CongrateBytesImage, false))
            m_CongrateImageLoader->SetupByTexture(picture);
    }
    m_Root->SetAlpha(1);
    mIsSetted = true;
    m_WinCountText->SetText("PAGE_Duel_TopInfoWinCountValue", {top_info ? top_info->win_count : 0});
    ShowTitle();
    // A missing top info and a missing reward list both end up as an empty list, so the steps
    // below need only one check.
    const List<Shared<CS_RewardData>> rewards =
        top_info ? OrEmpty(top_info->reward_list) : List<Shared<CS_RewardData>>{};
    m_RewardTable->Object().SetActive(!rewards.IsEmpty());
    // The lines below read the first reward and need at least one.
    if (rewards.IsEmpty()) return;
    // Only the first reward is drawn; with two or more this icon shows that there are others.
    m_RewardMoreIcon->Object().SetActive(rewards.Count() > 1);
    m_RewardValueText->SetText(ToText(rewards[0]->reward_count, "N0"));
    m_RewardIcon->SetupRewardIcon(rewards[0]);
    m_RewardTable->Reposition();
}

void UIDuelTopInfo::Unset() {
    mTopInfo = nullptr;
    mIsSetted = false;
    m_CongrateImageLoader->UnSet();
    m_Root->SetAlpha(0);
}

void UIDuelTopInfo::ShowTitle() {
    m_KeepTimeText->SetText(GlobalData::GetLocalizeText("PAGE_Duel_TopInfoTitle"));
    mIsTitleShow = true;
    // Restarts the countdown used by OnLateUpdate, so the title stays for three seconds before the
    // time appears.
    tmp_seconds = TITLE_SHOW_KEEP_TIME;
}

void UIDuelTopInfo::OnLateUpdate() {
    // Unscaled time keeps the label running at real speed when the game's time scale changes.
    tmp_seconds -= Time::UnscaledDelta();
    if (tmp_seconds > 0) return;
    // Set to 1 for the phase after the title: one update at three seconds, then one each second.
    tmp_seconds = 1;
    UpdateKeepTime();
}

void UIDuelTopInfo::UpdateKeepTime() {
    mIsTitleShow = false;
    // Shows the time since the top place was taken: a clock at 5000 and a start at 1400 give 3600.
    // Without top info the old text stays.
    if (mTopInfo) m_KeepTimeText->SetText(HalvTime::ParserCountdown(HalvTime::REAL_TIME() - mTopInfo->top_begin_time));
}

void UIDuelTopInfo::OnTipClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    std::string text = GlobalData::GetLocalizeText("PAGE_Duel_TopInfoHelpTooltip");
    const Shared<CS_DuelConfig>& config = PlayerDuelData::Instance().DuelConfig();
    // The server's description goes on a line of its own, and an empty one adds no blank line.
    if (config && !config->topinfo_reward_description.empty()) text += "\n" + config->topinfo_reward_description;
    TooltipManager::Instance().ShowHelpTooltip(text);
}

void UIDuelTopInfo::OnRewardMoreClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The list itself can be null, so it is checked before being dereferenced below.
    if (!mTopInfo || IsNullOrEmpty(mTopInfo->reward_list)) return;
    POPUP_MultiRewardItem::OpenPopup(*mTopInfo->reward_list, {}, false, {});
}

void UIDuelTopInfo::OnKeepTimeClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // A touch while the title is up does not restart its three seconds.
    if (!mIsTitleShow) ShowTitle();
}

}  // namespace zqd
