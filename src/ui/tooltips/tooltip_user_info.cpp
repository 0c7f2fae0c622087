/*
 * Fills the player tooltip from values stored beforehand. Setup just keeps the values;
 * CreateTooltip later finds the frame in the host, writes the texts into it and takes pooled
 * widgets for the key card and the row of cards. Those widgets belong to the property and hang in
 * places that the frame offers, so Unset lets go of them while the frame's Clear resets texts and
 * the guild icon.
 */
#include "ui/tooltips/tooltip_user_info.h"

#include <algorithm>

#include "base/checked.h"
#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/battle_card.h"
#include "net/packets/common_enums.h"
#include "system/localize_text.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

using CardListContainer = Tooltip_UserInfo::CardListContainer;
ZQD_DESCRIBE(CardListContainer) {
    ZQD_FIELDS(m_PositionWidget, m_SupportIcon);
}

ZQD_DESCRIBE(Tooltip_UserInfo) {
    ZQD_FIELDS(m_name, m_smallCardPosition, m_smallCardFrame, m_guildIcon, m_guildName, m_powerText,
               m_CardListContainerList);
    ZQD_OPTIONAL_FIELDS(m_updateAnchorsList);
}

// The mark is hidden by its alpha, so its object stays active. None returns before the index is
// touched.
void CardListContainer::SetActiveSupport(eSUPPORTER_TYPE type) {
    if (type == eSUPPORTER_TYPE::None) return m_SupportIcon->Sprite()->SetAlpha(0);
    m_SupportIcon->Sprite()->SetAlpha(1);
    m_SupportIcon->SetActiveIndex(0);
}

void Tooltip_UserInfo::Clear() {
    TooltipFrameBase::Clear();
    m_name->SetText("");
    m_guildIcon->SetAlpha(0);
    m_guildName->SetText("");
    // CreateTooltip writes no power when there are no cards, so a cleared frame then shows this
    // "0".
    m_powerText->SetText("0");
}

// Cards past the places still widen the frame.
void Tooltip_UserInfo::Resizing(int card_count, int space) {
    // Without cards the width and the anchors stay as they are, and the first place is not read.
    if (card_count == 0) return;
    const UIWidget& place = *m_CardListContainerList[0].m_PositionWidget;
    const float card_width = static_cast<float>(place.Width()) * place.Object().LocalScale().x;
    // Width() does not include the object's scale, so the two are multiplied. A place 100 wide at
    // scale 0.8 counts 80: two cards and a space of 70 give 3 * 80 + 70 = 310, five cards give
    // 470.
    m_Frame->SetWidth(space + ToInt(static_cast<float>(std::max(card_count, 3)) * card_width));
    // Comes after the new width, which these widgets have to follow.
    for (const Ref<UIWidget>& widget : m_updateAnchorsList) widget->UpdateAnchors();
}

void TooltipUserInfoProperty::Setup(int level, const std::string& name, int key_card_idn, const Cards& cards,
                                    const Ref<UIWidget>& clicked_widget, const std::string& guild_name) {
    TooltipProperty::Setup(clicked_widget);
    mLevel = level;
    mName = name;
    mKey_card_idn = key_card_idn;
    mCard_list = cards;
    mGuild_name = guild_name;
    // Drops the supporters of an earlier player, whose marks would otherwise appear on this one's
    // cards.
    mSupportTypeList = nullptr;
}

void TooltipUserInfoProperty::Setup(int level, const std::string& name, int key_card_idn, const Cards& cards,
                                    const SharedList<eSUPPORTER_TYPE>& supporters, const Ref<UIWidget>& clicked_widget,
                                    const std::string& guild_name) {
    // Must come before the supporters are stored, because the shorter Setup sets them to null.
    Setup(level, name, key_card_idn, cards, clicked_widget, guild_name);
    mSupportTypeList = supporters;
}

// False means that the host has no such frame. A card widget that could not be taken, or an empty
// card list, still counts as success.
bool TooltipUserInfoProperty::CreateTooltip(Tooltip& host) {
    const Ref<Tooltip_UserInfo> frame = host.FindTooltip<Tooltip_UserInfo>();
    mTooltipFrame = frame;
    if (!frame) return false;
    frame->m_name->SetText("TOOLTIP_UserInfo_UserName", {mLevel, PlayerText(mName)});
    frame->m_guildIcon->SetAlpha(mGuild_name.empty() ? 0 : 1);
    frame->m_guildName->SetText(PlayerText(mGuild_name));

    PrefabManager& prefabs = PrefabManager::Instance();
    // An id below 1 means no key card, and the empty frame sprite is shown in its place.
    if (mKey_card_idn >= 1) {
        mKeyCardSmall = prefabs.TakeUI<UI_CardSmall>(frame->m_smallCardPosition);
        if (mKeyCardSmall) {
            mKeyCardSmall->AddWidgetsDepth(10, 50);
            mKeyCardSmall->Setup(mKey_card_idn, 0, 0, false);
            mKeyCardSmall->HideCardType();
        }
        frame->m_smallCardFrame->SetAlpha(0);
    } else {
        frame->m_smallCardFrame->SetAlpha(1);
    }

    if (!mCard_list || mCard_list->IsEmpty()) return true;
    mCardMiddleList = {};
    int64_t total = 0;
    for (int i = 0; i < frame->m_CardListContainerList.Count(); ++i) {
        Tooltip_UserInfo::CardListContainer& place = frame->m_CardListContainerList[i];
        place.SetActiveSupport(eSUPPORTER_TYPE::None);
        // Goes on instead of stopping, so that places without a card still get their mark hidden.
        // With five places and three cards, the last two do nothing more.
        if (i >= mCard_list->Count()) continue;
        const Shared<CS_CardBaseShortData>& card = (*mCard_list)[i];
        PooledUI<UI_CardMiddle> widget = prefabs.TakeUI<UI_CardMiddle>(&place.m_PositionWidget->Object());
        if (widget) {
            widget->AddWidgetsDepth(10, 50);
            widget->Setup(card, false);
            mCardMiddleList.Add(std::move(widget));
        }
        // The supporter list may be shorter than the card list; cards past its end keep the mark
        // hidden.
        if (mSupportTypeList && i < mSupportTypeList->Count()) place.SetActiveSupport((*mSupportTypeList)[i]);
        total += card->fighting_power;
    }
    frame->m_powerText->SetText(Format("{0:N0}", total));
    frame->Resizing(mCard_list->Count(), 70);
    return true;
}

void TooltipUserInfoProperty::Unset() {
    // The card widgets hang in the frame, so they are let go before the base class does its own
    // Unset.
    ResetAll(mCardMiddleList);
    mKeyCardSmall.Reset();
    mLevel = 0;
    mName.clear();
    mGuild_name.clear();
    mKey_card_idn = 0;
    mCard_list = nullptr;
    TooltipProperty::Unset();
}

}  // namespace zqd
