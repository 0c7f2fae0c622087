/*
 * Fills a fixed set of buttons from a card or its deck, slides them in and out, and passes a press
 * on to the battle page. Init has to come first, since it gathers the buttons and binds them to
 * this column. Open then assigns the slots, lays out the grid and starts the slide; Close sends
 * the buttons back except the fired one. mIsOpen changes as soon as either call is accepted, while
 * mAnimating stays set until the slide has ended and holds back presses meanwhile. The same code
 * serves both kinds of column, told apart by m_ForUseItemCommand.
 */
#include "screens/battle/ui_battle_command_container.h"

#include <algorithm>
#include <optional>

#include "base/format.h"
#include "battle/active_skill.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/use_item_skill.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_board.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command.h"
#include "tables/skill_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {
namespace {

// Both are in seconds. Three buttons that open start at 0, 0.03 and 0.06, so the last one arrives
// after 0.26.
constexpr float kSlideTime = 0.2f;
constexpr float kSlideStagger = 0.03f;
// How much longer a waiter waits for the fired button's act effect.
constexpr float kFireWait = 0.4f;

}  // namespace

// m_Root and m_Grid are used below without a null test, so both must be set before Init runs.
ZQD_DESCRIBE(UIBattle_CommandContainer) {
    ZQD_FIELDS(m_Root, m_Grid, m_Margin, m_ForUseItemCommand);
}

void UIBattle_CommandContainer::Init(Ref<PAGE_Battle> page) {
    mPageBattle = std::move(page);
    mCachedTrans = &Object();
    mCommands.Clear();
    const List<Ref<SceneObject>> children = m_Grid->Object().Children();
    // The grid's last child is the first slot.
    for (int i = children.Count() - 1; i >= 0; --i) {
        // Children without the command component are passed over, so mCommands holds no null and
        // the loops below need not test for one.
        const Ref<UIBattle_Command> command = children[i]->GetComponent<UIBattle_Command>();
        if (!command) continue;
        command->Init(this);
        command->Deactive();
        mCommands.Add(command);
    }
    m_Grid->Reposition();
    mIsOpen = false;
}

void UIBattle_CommandContainer::Open(Ref<UIBattle_Card> card, const Shared<WaitEventDelegate>& wait, bool play_sound) {
    Open(std::move(card), wait, {}, play_sound);
}

void UIBattle_CommandContainer::Open(Ref<UIBattle_Card> card, const Shared<WaitEventDelegate>& wait,
                                     const List<uint8_t>& cooltime_skills, bool play_sound) {
    // Opening twice, or without a card, changes nothing and takes no callback from `wait`, so a
    // refused call does not hold the waiter up.
    if (mIsOpen || !card) return;
    const Shared<Card> model = card->GetCard();
    const Ref<CardDeck> deck = model ? model->m_CardDeck : nullptr;
    // The item column stays shut when the deck has no use items or the battle runs by itself. This
    // is decided before the sound and before mIsOpen is set, so a refusal leaves no trace.
    if (m_ForUseItemCommand) {
        if (!deck || deck->GetUseItemSkillCount() == 0) return;
        if (mPageBattle && mPageBattle->IsCurrentAutoBattle()) return;
    }
    if (play_sound && mPageBattle) mPageBattle->PlaySound(PAGE_Battle::eSound::UI_OrderReady);
    mIsOpen = true;

    const auto clicked = Bind(this, &UIBattle_CommandContainer::OnCommandClicked);
    if (m_ForUseItemCommand) {
        for (int i = 0; i < mCommands.Count(); ++i) {
            // Slot i shows the deck's item i. An empty place in the deck leaves its slot inactive
            // instead of moving the later items up.
            const Shared<UseItemSkill> item = deck->GetUseItemSkill(i, false);
            if (item) {
                mCommands[i]->Setup(eCOMMAND_TYPE::UseItem, clicked, card, item);
                mCommands[i]->Object().SetName(Format("Item{0}", i + 1));
            } else {
                mCommands[i]->Deactive();
                mCommands[i]->Object().SetName("Unused");
            }
        }
    } else {
        // Each button is named by what it does, so that a script can press it as a player would.
        int slot = 0;
        if (slot < mCommands.Count()) {
            mCommands[slot]->Setup(eCOMMAND_TYPE::Attack, clicked, card, nullptr);
            mCommands[slot++]->Object().SetName("Attack");
        }
        // `slot` runs one ahead of `index` because Attack has taken the first button. With five
        // buttons and two skills the order is Attack, Skill1, Skill2, Defense, and the fifth is
        // switched off. A card without a model gets no skill buttons.
        for (int index = 0; model && index < model->GetActiveSkillCount() && slot < mCommands.Count(); ++index) {
            const bool cooling = cooltime_skills.Contains(static_cast<uint8_t>(index));
            mCommands[slot]->Setup(eCOMMAND_TYPE::Skill, clicked, card, model->GetActiveSkill(index), cooling);
            mCommands[slot++]->Object().SetName(Format("Skill{0}", index + 1));
        }
        if (slot < mCommands.Count()) {
            mCommands[slot]->Setup(eCOMMAND_TYPE::Defense, clicked, card, nullptr);
            mCommands[slot++]->Object().SetName("Defense");
        }
        while (slot < mCommands.Count()) {
            mCommands[slot]->Deactive();
            mCommands[slot++]->Object().SetName("Unused");
        }
    }
    // The layout has to be done before the heights are read below and before Slide, which keeps
    // the y that each button has at that moment.
    m_Grid->Reposition();
    // The tips open beside the lowest button, under the own cards, whichever button they belong to.
    std::optional<float> lowest;
    for (const Ref<UIBattle_Command>& command : mCommands) {
        if (!command->IsActived()) continue;
        const float y = command->Object().LocalPosition().y;
        lowest = lowest ? std::min(*lowest, y) : y;
    }
    // Each tooltip is told how far its button stands above the lowest: buttons at -160, -80 and 0
    // pass 0, 80 and 160. Both loops make the same test for active buttons, so `lowest` has a
    // value whenever it is read here.
    for (const Ref<UIBattle_Command>& command : mCommands) {
        if (command->IsActived()) command->HangTooltip(command->Object().LocalPosition().y - *lowest);
    }

    PlaceAtEdge();
    mAnimating = true;
    const float x = RestX();
    Action finished = Bind(this, &UIBattle_CommandContainer::OnOpenFinished);
    if (wait) {
        // The column's own finish runs before the waiter is released, so whoever waited finds
        // mAnimating already cleared.
        Action release = wait->GetCallbackValueTween();
        finished = Bind(this, [finished, release] {
            finished();
            release();
        });
    }
    Slide(mCommands.FindAll([](const Ref<UIBattle_Command>& c) { return c->IsActived(); }), x, true,
          std::move(finished));
}

// The column waits beyond the screen's edge, where its buttons stand while it is closed.
void UIBattle_CommandContainer::PlaceAtEdge() {
    // The item column goes one cell beyond the left edge and keeps its y. The other goes one cell
    // beyond the right edge, with its first row a margin above the bottom: for a height of 720, a
    // margin of 10 and a cell 80 high, y is 10 + 40 - 360 = -310.
    const float width = static_cast<float>(m_Root->Width());
    const float height = static_cast<float>(m_Root->Height());
    const Vector3 at = mCachedTrans->LocalPosition();
    if (m_ForUseItemCommand) {
        mCachedTrans->SetLocalPosition({-width * 0.5f - m_Grid->cell.x, at.y, at.z});
    } else {
        mCachedTrans->SetLocalPosition(
            {width * 0.5f + m_Grid->cell.x, m_Margin.y + m_Grid->cell.y * 0.5f - height * 0.5f, at.z});
    }
}

// An open column rests inside the board's edge, which stands apart from the screen's on a wide screen.
float UIBattle_CommandContainer::RestX() const {
    // The result is local to the column, which PlaceAtEdge has put one cell outside the screen.
    // With a width of 1280, cells of 100, a margin of 20 and a board 1000 wide, the inset is 140
    // and the item column's x is 20 + 140 + 150 = 310. From -740 that is -430, which leaves a cell
    // centred there 20 inside the board's edge at -500. The other column mirrors this with a
    // negative x.
    const float width = static_cast<float>(m_Root->Width());
    float inset = 0;
    if (mPageBattle && mPageBattle->m_BattleBoard && mPageBattle->m_BattleBoard->m_MainRoot) {
        // A board wider than the root would give a negative inset, so it is held at zero.
        inset = std::max(0.f, (width - static_cast<float>(mPageBattle->m_BattleBoard->m_MainRoot->Width())) * 0.5f);
    }
    return (m_ForUseItemCommand ? 1 : -1) * (m_Margin.x + inset + 1.5f * m_Grid->cell.x);
}

// The window took another shape: the column keeps to the screen's edge, and an open one that has come to rest to the
// board's; one that moves goes on to where it was bound.
void UIBattle_CommandContainer::FollowScreen() {
    PlaceAtEdge();
    // The column itself has already been moved; what follows corrects only the buttons' own x.
    // While they slide, the tweens hold the target x and would overwrite it.
    if (!mIsOpen || mAnimating) return;
    const float x = RestX();
    for (const Ref<UIBattle_Command>& command : mCommands) {
        if (!command->IsActived()) continue;
        const Vector3 at = command->Object().LocalPosition();
        command->Object().SetLocalPosition({x, at.y, at.z});
    }
}

void UIBattle_CommandContainer::Slide(const List<Ref<UIBattle_Command>>& buttons, float x, bool out, Action finished) {
    // With nothing to move no tween would ever report back, so the finish is called at once. This
    // happens on closing when the fired button is the only active one.
    if (buttons.IsEmpty()) {
        finished();
        return;
    }
    // The tweens share one counter. With three buttons it goes 3, 2, 1, 0, and only the last
    // arrival calls `finished`.
    const Shared<int> left = MakeShared<int>(buttons.Count());
    for (int k = 0; k < buttons.Count(); ++k) {
        SceneObject& object = buttons[k]->Object();
        const Vector3 at = object.LocalPosition();
        const Ref<TweenPosition> tween = TweenPosition::Begin(&object, kSlideTime, Vector3{x, at.y, at.z});
        tween->ease = out ? Ease::OutExpo : Ease::InExpo;
        tween->delay = out ? kSlideStagger * static_cast<float>(k) : 0;
        tween->on_finished_once += Bind(this, [left, finished] {
            if (--*left == 0) finished();
        });
    }
}

void UIBattle_CommandContainer::OnOpenFinished() {
    // Presses are accepted from here on. The ready effect then plays on the active buttons that
    // can fire.
    mAnimating = false;
    const char* effect = m_ForUseItemCommand ? "UI_ItemReady" : "UI_OrderReady";
    for (const Ref<UIBattle_Command>& command : mCommands) {
        if (!command->IsActived() || command->CannotFire()) continue;
        FxParticleCamera::Instance().PlayEffectEmitterClone(effect, "Act", 1, false, &command->Object(), false);
    }
}

void UIBattle_CommandContainer::Close(const Shared<WaitEventDelegate>& wait) {
    if (!mIsOpen) return;
    mIsOpen = false;
    for (const Ref<UIBattle_Command>& command : mCommands) command->SetSelected(false, true);

    mAnimating = true;
    Ref<UIBattle_Command> fired;
    List<Ref<UIBattle_Command>> back;
    for (const Ref<UIBattle_Command>& command : mCommands) {
        if (!command->IsActived()) continue;
        // The fired button is kept out of the returning list, so it stays in place for its fire
        // effect while the others slide to x 0 under the column.
        if (command->IsFired()) {
            fired = command;
        } else {
            back.Add(command);
        }
    }
    Action finished = Bind(this, [this] { mAnimating = false; });
    if (wait) {
        Action release = wait->GetCallbackValueTween();
        finished = Bind(this, [finished, release] {
            finished();
            release();
        });
    }
    Slide(back, 0, false, std::move(finished));
    if (fired) {
        fired->PlayFireEffect();
        // Added on top of the slide's own callback, so a waiter stays for the fire effect even
        // when no other button had to move.
        if (wait) wait->AddWaitTime(kFireWait);
    }
}

void UIBattle_CommandContainer::OnCommandClicked(Ref<UIBattle_Command> command) {
    // A press during a slide is dropped, not kept for later.
    if (mAnimating || !mPageBattle) return;
    mPageBattle->OnCommandSelected(std::move(command));
}

Ref<UIBattle_Command> UIBattle_CommandContainer::SetSelectedCommand(eCOMMAND_TYPE type,
                                                                    const Shared<ActiveSkillBase>& skill, bool notify,
                                                                    bool tooltip) {
    // Skills are told apart by identity: two buttons may show the same row.
    const Ref<UIBattle_Command> found = mCommands.Find([&](const Ref<UIBattle_Command>& command) {
        return command->CommandType() == type && command->Skill().Get() == skill.Get();
    });
    if (!found) return nullptr;
    if (notify) {
        // This goes straight to the page and not through OnCommandClicked, so a selection made by
        // code also takes effect while the buttons still slide. Without `notify` the page is not
        // told: the button is only marked and its sound played.
        if (mPageBattle) mPageBattle->OnCommandSelected(found, true);
    } else {
        SoundManager::Instance().PlayOneShotUnlessTapSounded(eSoundPreload::UI_Button_E);
        found->SetSelected(true, tooltip);
    }
    return found;
}

Ref<UIBattle_Command> UIBattle_CommandContainer::FindSkillCommand(int skill_id) const {
    return mCommands.Find([&](const Ref<UIBattle_Command>& command) {
        // The type is tested first, so a use item with the same skill number is not taken for a
        // skill, and Attack and Defense, set up without a skill, are never looked into. If two
        // buttons show the same row, the first one is returned.
        return command->CommandType() == eCOMMAND_TYPE::Skill && command->Skill() &&
               command->Skill()->m_SkillInfo->IDN == skill_id;
    });
}

void UIBattle_CommandContainer::CommandTooltipHide(const Ref<UIBattle_Command>& except) {
    for (const Ref<UIBattle_Command>& command : mCommands) {
        // A null `except` hides the tooltip of every button.
        if (command != except) command->TooltipHide(false);
    }
}

bool UIBattle_CommandContainer::IsGuided() const {
    const Ref<SceneObject>& guided = UICamera::LockInputExceptObject;
    return guided &&
           mCommands.Exists([&](const Ref<UIBattle_Command>& command) { return &command->Object() == guided; });
}

void UIBattle_CommandContainer::CommandTooltipShow() {
    const Ref<UIBattle_Command> selected = mCommands.Find(
        [](const Ref<UIBattle_Command>& command) { return command->IsSelected() && command->IsSelectedTooltipShow(); });
    if (selected) selected->TooltipShow(false);
}

}  // namespace zqd
