/*
 * Gives a list row one pooled middle card and passes each Setup on to it. Init has to come before
 * Setup and UnSet, which count on the card being there; UnInit lets it go, and a later Init
 * fetches one again.
 */
#include "ui/widgets/ui_card_middle_list_item.h"

#include "engine/scene/describe.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "tables/card_info.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {

ZQD_DESCRIBE(UICardMiddleListItem) {}

int UICardMiddleListItem::CardIDN() const {
    return mCardMiddle ? mCardMiddle->CardIDN() : 0;
}

void UICardMiddleListItem::Init() {
    // A second call keeps the card already held.
    if (mCardMiddle) return;
    // A row cloned from a template that holds a card keeps its own copy of it.
    for (const Ref<SceneObject>& child : Object().Children()) {
        if ((mCardMiddle = PrefabManager::Instance().AdoptUI(child->GetComponent<UI_CardMiddle>()))) break;
    }
    if (!mCardMiddle) mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(&Object());
    mCardMiddle->ClickEnable(false, {});
}

void UICardMiddleListItem::UnInit() {
    mCardMiddle.Reset();
}

void UICardMiddleListItem::Setup(int card_idn) {
    if (const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn)) {
        mCardMiddle->Setup(card, false);
    } else {
        mCardMiddle->Setup(card_idn, false);
    }
    // The Setup of UI_CardMiddle switches the lock and favorite icons off, so they are refreshed
    // after it.
    mCardMiddle->UpdateAttributeIcons();
}

void UICardMiddleListItem::Setup(int card_idn, int level, int enchant) {
    // No icon refresh follows here, so lock and favorite stay off.
    mCardMiddle->Setup(card_idn, level, enchant, false);
}

void UICardMiddleListItem::Setup(const Shared<CS_CardBaseData>& card, const Shared<CardInfo>& info) {
    mCardMiddle->Setup(card, info, false);
    mCardMiddle->UpdateAttributeIcons();
}

void UICardMiddleListItem::UnSet() {
    mCardMiddle->UnSet();
}

}  // namespace zqd
