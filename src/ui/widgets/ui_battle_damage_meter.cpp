/*
 * Chooses which meter types can be paged through and which of two layouts shows them, and passes
 * the drawing on to that layout. `Init` reads the types from the battle configuration, `InitMeter`
 * picks and fills the layout but leaves the meter hidden, and `Open` shows it. The page buttons
 * change the index and go through `Refresh`, as `Open` does. Hiding is done by alpha throughout,
 * so objects stay active.
 */
#include "ui/widgets/ui_battle_damage_meter.h"

#include "base/format.h"
#include "battle/card_meter.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/config.h"
#include "player/battle_data.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_battle_damage_meter_base.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_BattleDamageMeter, "UI_BattleDamageMeter");
ZQD_DESCRIBE(UI_BattleDamageMeter) {
    ZQD_FIELDS(m_Root, m_Title, m_SingleRoot, m_VSRoot, m_GrowUpTimeOfGraph);
    ZQD_OPTIONAL_FIELDS(m_LeftButton, m_RightButton);
    ZQD_HANDLERS(OnClickedLeftButton, OnClickedRightRight);
}

void UI_BattleDamageMeter::Init() {
    UIBase::Init();
    mShowCardMeterTypeFlagList.Clear();
    const Shared<CS_BattleConfig>& config = BattleData::Instance().BattleConfig();
    const eCardMeterTypeFlag shown = config ? config->battle_damage_meter_type : eCardMeterTypeFlag::None;
    // The order of this list is the order of the pages. Without a configuration no type is added,
    // and the meter stays empty.
    for (const eCardMeterTypeFlag type :
         {eCardMeterTypeFlag::None, eCardMeterTypeFlag::Damage, eCardMeterTypeFlag::Heal}) {
        if (type != eCardMeterTypeFlag::None && HasAnyFlag(shown, type)) mShowCardMeterTypeFlagList.Add(type);
    }
    mCurrentMeterTypeIndex = 0;
}

void UI_BattleDamageMeter::InitMeter(const Shared<C_BattleDamageMeterDeckData>& player,
                                     const Shared<C_BattleDamageMeterDeckData>& enemy) {
    if (mShowCardMeterTypeFlagList.IsEmpty()) {
        // With no type to show, no layout is chosen, and `Open` returns at once while
        // `mCurrentMeterRoot` is unset.
        m_SingleRoot->m_Root->SetAlpha(0);
        m_VSRoot->m_Root->SetAlpha(0);
        return;
    }
    mAllBattleDamagemeterCardDataList.Clear();
    // The list gathers the cards of both sides, the player's first.
    if (player) mAllBattleDamagemeterCardDataList.AddRange(OrEmpty(player->card_list));
    if (enemy) {
        mCurrentMeterRoot = m_VSRoot;
        m_SingleRoot->m_Root->SetAlpha(0);
        mAllBattleDamagemeterCardDataList.AddRange(OrEmpty(enemy->card_list));
    } else {
        mCurrentMeterRoot = m_SingleRoot;
        m_VSRoot->m_Root->SetAlpha(0);
    }
    mCurrentMeterRoot->m_Root->SetAlpha(1);
    mCurrentMeterRoot->Init(this, player, enemy);
    // The buttons are of use only with two types or more.
    const float paging = mShowCardMeterTypeFlagList.Count() >= 2 ? 1.f : 0.f;
    if (m_LeftButton) m_LeftButton->SetAlpha(paging);
    if (m_RightButton) m_RightButton->SetAlpha(paging);
    // Hides the root without drawing anything; the cards get their values when the meter is
    // opened.
    Open(false, false);
}

void UI_BattleDamageMeter::Open(bool open, bool first, const std::optional<List<int64_t>>& order) {
    if (!mCurrentMeterRoot) return;
    m_Root->SetAlpha(open ? 1.f : 0.f);
    if (!open) return;
    // Must come before `Refresh`, so that the values are drawn on the cards in their new order.
    if (order) mCurrentMeterRoot->SetPlayerCardsOrder(*order);
    Refresh(first);
}

void UI_BattleDamageMeter::Refresh(bool first) {
    if (mShowCardMeterTypeFlagList.IsEmpty() || mCurrentMeterTypeIndex < 0 ||
        mCurrentMeterTypeIndex >= mShowCardMeterTypeFlagList.Count() || !mCurrentMeterRoot) {
        return;
    }
    const eCardMeterTypeFlag type = mShowCardMeterTypeFlagList[mCurrentMeterTypeIndex];
    // The type's name completes the text key, as in `COMMON_BattleDamageMeterTitle_Damage`.
    m_Title->SetText(Format("COMMON_BattleDamageMeterTitle_{0}", EnumName(type)));
    mCurrentMeterRoot->Refresh(type, first);
}

bool UI_BattleDamageMeter::IsShow() const {
    return m_Root->Alpha() > 0;
}

eCardMeterTypeFlag UI_BattleDamageMeter::CurrentMeterType() const {
    return mShowCardMeterTypeFlagList.AtOr(mCurrentMeterTypeIndex, eCardMeterTypeFlag::None);
}

void UI_BattleDamageMeter::OnClickedLeftButton() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // An empty list would make the index -1 here, and the other button would divide by zero.
    if (mShowCardMeterTypeFlagList.IsEmpty()) return;
    // Wraps round: with two types, going left from 0 leads to 1.
    mCurrentMeterTypeIndex =
        mCurrentMeterTypeIndex <= 0 ? mShowCardMeterTypeFlagList.Count() - 1 : mCurrentMeterTypeIndex - 1;
    // `true` lets the bars grow from nothing again for the new type.
    Refresh(true);
}

void UI_BattleDamageMeter::OnClickedRightRight() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mShowCardMeterTypeFlagList.IsEmpty()) return;
    mCurrentMeterTypeIndex = (mCurrentMeterTypeIndex + 1) % mShowCardMeterTypeFlagList.Count();
    Refresh(true);
}

void UI_BattleDamageMeter::Uninit() {
    mShowCardMeterTypeFlagList.Clear();
    mAllBattleDamagemeterCardDataList.Clear();
    m_SingleRoot->UnInit();
    m_VSRoot->UnInit();
    // Makes `Open` and `Refresh` do nothing until the next `InitMeter`.
    mCurrentMeterRoot = nullptr;
    UIBase::Uninit();
}

}  // namespace zqd
