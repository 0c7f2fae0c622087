/*
 * Takes a card from the pool the first time one flies, then for each flight fills it, moves its
 * holder to the start point, shows it and plays the clip. When the clip ends the caller's callback
 * runs first and the holder is hidden after it. UnInit gives the card back, and the next Play
 * takes one again.
 */
#include "screens/cards/ui_card_management_equip_card_ani.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "ui/anim/game_tween_container.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {

namespace {

constexpr float kFlyingScale = 1.35f;

}  // namespace

ZQD_DESCRIBE(UICardManagementEquipCardAni) {
    ZQD_FIELDS(m_CardParent, m_Animation);
}

// The card is hidden until it flies: it and what holds it come when it first flies, the holder hidden.
void UICardManagementEquipCardAni::Init() {
    if (m_CardParent) m_CardParent->SetAlpha(0);
}

void UICardManagementEquipCardAni::MakeCard() {
    if (mCardMiddle) return;
    Object().EnsureBuilt();
    mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(&m_CardParent->Object());
    mCardMiddle->ClickEnable(false, {});
}

void UICardManagementEquipCardAni::UnInit() {
    mCardMiddle.Reset();
}

void UICardManagementEquipCardAni::Play(int card_idn, Vector3 world_position, Action finished) {
    MakeCard();
    // An id with no card data skips the fill, but the flight still runs, so the caller's callback
    // still comes.
    if (const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn)) {
        mCardMiddle->Setup(Shared<CS_CardBaseData>(card), false);
        mCardMiddle->UpdateAttributeIcons();
    }
    SceneObject& parent = m_CardParent->Object();
    parent.SetLocalScale(Vector3(kFlyingScale, kFlyingScale, 1));
    parent.SetPosition(world_position);
    m_CardParent->SetAlpha(1);
    m_Animation->Play("Card_Equip", Bind(this, [this, finished] {
                          if (finished) finished();
                          m_CardParent->SetAlpha(0);
                      }));
}

}  // namespace zqd
