/*
 * Shows an item's icon, count and remaining time. Setup fills it from a table row and stores the
 * item's number and end time; SetuEmpty resets both, which keeps the tooltip shut and the gauge
 * still. OnLateUpdate calls UpdateTimeGauge about once a second while there is an end time, so the
 * gauge appears by itself when the last day begins.
 */
#include "ui/widgets/ui_game_item.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/halv_time.h"
#include "tables/game_item_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_game_item.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_GameItem, "UI_GameItem");
ZQD_DESCRIBE(UI_GameItem) {
    ZQD_FIELDS(m_RootWidget, m_Item, m_Collider, m_Count, m_TimeIcon, m_TimeGauge, m_IMGGroup);
    ZQD_COPIED_FIELDS(mGameItemIDN, mDeleteTime);
    ZQD_HANDLERS(OnClick, Tooltip_Draw);
}

namespace {

constexpr double kSecondsPerDay = 86400;

}  // namespace

void UI_GameItem::ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) {
    m_Collider->SetEnabled(enable);
    mOnClickedCallback = enable ? std::move(clicked) : nullptr;
}

void UI_GameItem::SetShow(bool show) {
    m_RootWidget->SetAlpha(show ? 1 : 0);
}

void UI_GameItem::Setup(int item_idn, int count) {
    Setup(GameItemInfoManager::Instance().GetInfoByIntKey(item_idn), count);
}

void UI_GameItem::Setup(const Shared<GameItemInfo>& info, int count) {
    if (!info) return SetuEmpty();
    mGameItemIDN = info->IDN;
    // UpdateTimeGauge only turns the gauge on, so one left by an earlier item has to be hidden
    // here.
    m_TimeGauge->SetAlpha(0);
    m_Item->SetupGameItemIcon(info->IDN);
    m_Item->SetAlpha(1);
    // MaxValue stands for an item that does not expire.
    if (info->DeleteTime != DateTime::MaxValue()) {
        m_TimeIcon->SetAlpha(1);
        // Stored first, because UpdateTimeGauge reads it.
        mDeleteTime = info->DeleteTime;
        UpdateTimeGauge();
    } else {
        mDeleteTime = DateTime::MaxValue();
        m_TimeIcon->SetAlpha(0);
    }
    UpdateCount(count);
}

void UI_GameItem::SetuEmpty() {
    mGameItemIDN = 0;
    mDeleteTime = DateTime::MaxValue();
    m_TimeIcon->SetAlpha(0);
    m_TimeGauge->SetAlpha(0);
    m_Item->SetAlpha(0);
    m_Count->SetText("");
}

// The gauge is full a day before the end and empty at it.
void UI_GameItem::UpdateTimeGauge() {
    const double remaining = (mDeleteTime - HalvTime::REAL_TIME()).TotalSeconds();
    if (remaining >= kSecondsPerDay) return;
    if (m_TimeGauge->Alpha() == 0) m_TimeGauge->SetAlpha(1);
    // Six hours left are 21600 / 86400 = 0.25 of the gauge; past the end the negative rest is held
    // at 0.
    m_TimeGauge->SetFillAmount(static_cast<float>(std::clamp(remaining / kSecondsPerDay, 0.0, 1.0)));
}

void UI_GameItem::UpdateCount(int count) {
    // A single item goes without a number, as does a count of 0 or less.
    m_Count->SetText(count < 2 ? "" : std::to_string(count));
}

void UI_GameItem::CountRandom() {
    m_Count->SetText("?");
}

void UI_GameItem::CountHide() {
    m_Count->SetText("");
}

void UI_GameItem::OnLateUpdate() {
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds < 1) return;
    // Starts from 0 again and drops the excess, so a check comes a second or more after the last
    // and a long frame causes just one.
    tmpCheckSeconds = 0;
    if (mDeleteTime != DateTime::MaxValue()) UpdateTimeGauge();
}

void UI_GameItem::OnClick() {
    mOnClickedCallback(this);
}

void UI_GameItem::Tooltip_Draw(bool show) {
    // An empty slot, or one emptied while the finger stayed on it, has nothing to describe.
    if (!TooltipEnable || !show || mGameItemIDN == 0) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<Tooltip_GameItem>();
    property->Setup(mGameItemIDN, &m_IMGGroup->Object(), RootWidget());
    TooltipManager::Instance().Open(property);
}

}  // namespace zqd
