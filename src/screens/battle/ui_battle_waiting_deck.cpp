/*
 * Fills a panel with a deck's small cards and slides it between x = 0 and one panel width to its
 * side. Init comes first and leaves the panel closed and transparent; SetupDeck then decides
 * whether it is valid, which Open requires. Open and Close both end in Slide, whose finish
 * callback clears the animating flag before it tells the waiter.
 */
#include "screens/battle/ui_battle_waiting_deck.h"

#include "base/format.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr int kCardDepth = 10;

}  // namespace

ZQD_DESCRIBE(UIBattle_WaitingDeck) {
    ZQD_FIELDS(m_Target, m_Grid, m_Number);
    ZQD_OPTIONAL_FIELDS(SidePosition);
}

void UIBattle_WaitingDeck::Init() {
    mAnimating = mIsOpen = mIsValid = false;
    mTargetStartPos = m_Target->Object().LocalPosition();
    // Only the modes with several decks set the panel up; its small cards are made then.
    m_Target->SetAlpha(0);
    // mIsValid is already false here, so the end of this slide sets the alpha to 0 again.
    Close(nullptr);
}

void UIBattle_WaitingDeck::UnInit() {
    ResetAll(mCardSmallList);
    // Left set, this flag would make MakeCards return at once, and a later SetupDeck would get no
    // new cards.
    mCardsMade = false;
}

// A small card in each slot of the grid, above the panel and not to be touched.
void UIBattle_WaitingDeck::MakeCards() {
    // The flag is set before the loop, so a slot that yields no card is not tried again until
    // UnInit clears it.
    if (std::exchange(mCardsMade, true)) return;
    for (const Ref<SceneObject>& slot : m_Grid->Object().Children()) {
        PooledUI<UI_CardSmall> card = PrefabManager::Instance().TakeUI<UI_CardSmall>(slot);
        if (!card) continue;
        card->AddWidgetsDepth(kCardDepth, 0);
        card->ClickEnable(false, {});
        mCardSmallList.Add(std::move(card));
    }
}

void UIBattle_WaitingDeck::SetupDeck(const Shared<CardDeck>& deck) {
    MakeCards();
    // A missing deck counts as an empty one. With 5 small cards and a deck of 3, the first 3 are
    // set up and the other 2 turn transparent; deck cards beyond the small cards are not shown.
    const int count = deck ? deck->CardList().Count() : 0;
    for (int i = 0; i < mCardSmallList.Count(); ++i) {
        const Ref<UI_CardSmall>& card = mCardSmallList[i];
        if (i < count) {
            card->Setup(deck->CardList()[i]->m_CardData, false);
            card->SetAlpha(1);
        } else {
            card->SetAlpha(0);
        }
    }
    mIsValid = count > 0 && !mCardSmallList.IsEmpty();
    if (!mIsValid) return Close(nullptr);
    m_Target->SetAlpha(1);
    m_Number->SetSpriteName(Format("icon_deckNum_{0:00}", deck->Step));
}

void UIBattle_WaitingDeck::Open(const Shared<WaitEventDelegate>& wait) {
    // An invalid panel stays as it is and takes no callback from `wait`, since only Slide asks for
    // one.
    if (!mIsValid) return;
    mIsOpen = true;
    Slide(0, wait, true);
}

void UIBattle_WaitingDeck::Close(const Shared<WaitEventDelegate>& wait) {
    mIsOpen = false;
    const float width = static_cast<float>(m_Target->Width());
    // With a width of 300 the right panel goes to x = 300 and the left one to x = -300.
    Slide(SidePosition == eSidePosition::Right ? width : -width, wait, false);
}

void UIBattle_WaitingDeck::Slide(float x, const Shared<WaitEventDelegate>& wait, bool /*open*/) {
    mAnimating = true;
    // Only x moves; y and z are kept from where the panel is now.
    const Vector3 at = m_Target->Object().LocalPosition();
    const Ref<TweenPosition> tween = TweenPosition::Begin(&m_Target->Object(), kSlideSeconds, {x, at.y, at.z});
    tween->ease = Ease::OutExpo;
    Action done = wait ? wait->GetCallback() : Action{};
    tween->on_finished_once += Bind(this, [this, done] {
        // This runs first, so the waiter's callback already finds IsAnimating false.
        OnOpenFinished();
        if (done) done();
    });
}

// Runs after closing as well as opening. A valid panel that closed stays opaque in its side
// position.
void UIBattle_WaitingDeck::OnOpenFinished() {
    mAnimating = false;
    if (!mIsValid) m_Target->SetAlpha(0);
}

}  // namespace zqd
