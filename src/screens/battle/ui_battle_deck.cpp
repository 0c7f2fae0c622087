/*
 * Keeps the card views of one side of a battle and the slots they stand in, and passes each stage
 * of the fight on to them. Setup takes the deck and readies the slots, AddBattleCard then puts
 * each view in the slot of its card's index, and UnSet hands the views back to the page; the slots
 * outlast this and go only in UnInit. The other methods find cards, gather the effects to load,
 * choose and mark targets, and take over hit points sent for the guild crack boss. Where the
 * opposing side matters, they go through mEnemyDeck.
 */
#include "screens/battle/ui_battle_deck.h"

#include "base/format.h"
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/passive_skill.h"
#include "battle/use_item_skill.h"
#include "engine/math/engine_random.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/content_server.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid_room.h"
#include "player/player_guild_data.h"
#include "qjlib/engine/qjx_transform.h"
#include "screens/battle/ui_battle_battle_front.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_talk.h"
#include "tables/card_info.h"
#include "tables/skill_info.h"

namespace zqd {

namespace {

constexpr char kSlotName[] = "card_parent";
constexpr int kWideEmitters = 4;

using EffectType = PAGE_Battle::eBattleEffectType;

// The kind of boss depends on the mode: the guild crack boss mode looks for a RaidBoss, every
// other mode for a MonsterBoss.
bool IsBossOf(const Card& card, eBattleMode mode) {
    return card.m_BattleCardType ==
           (mode == eBattleMode::RaidGuildCrackBoss ? eBATTLE_CARD_TYPE::RaidBoss : eBATTLE_CARD_TYPE::MonsterBoss);
}

}  // namespace

ZQD_DESCRIBE(UIBattle_Deck) {
    ZQD_FIELDS(m_Grid);
}

// CollectFunctionEffect asks a skill only for the functions in this list, so one left out gets no
// buff effect collected. A function added here needs an effect named BF_ and its enumerator,
// unless it is given a marker there. The list is built once and returned by reference.
const List<eFUNCTION_TYPE>& UIBattle_Deck::BUFF_EFFECT_LIST() {
    using enum eFUNCTION_TYPE;
    static const List<eFUNCTION_TYPE> list{MarkerDamage,
                                           MarkerState,
                                           MarkerDeBuff,
                                           Stun,
                                           Sleep,
                                           Exhaust,
                                           Taunt,
                                           Aim,
                                           Heal,
                                           ImmuneAll,
                                           Freeze,
                                           InstantKill,
                                           Solidarity,
                                           Sacrifice,
                                           EvadeChance,
                                           CriticalChance,
                                           BlockChance,
                                           CounterChance,
                                           DamageImmuneChance};
    return list;
}

void UIBattle_Deck::Init(float scale) {
    mScale = scale;
    const Vector3 at = Object().LocalScale();
    // Only x and y take the scale; the depth stays as it was.
    Object().SetLocalScale({scale, scale, at.z});
}

void UIBattle_Deck::UnInit() {
    // The member is emptied before the first slot is destroyed, so a second call finds nothing to
    // destroy.
    for (const Ref<SceneObject>& slot : std::exchange(mCardParent, {})) {
        if (slot) slot->Destroy();
    }
    mPageBattle = nullptr;
}

Ref<SceneObject> UIBattle_Deck::MakeSlot(int index) {
    // The new slot is appended whatever `index` says, so callers pass the current count and fill
    // up in order. That keeps a slot's place in mCardParent equal to the card index it serves.
    const Ref<SceneObject> slot = SceneObject::Create(kSlotName);
    const Ref<UIWidget> widget = slot->AddComponent<UIWidget>();
    // A slot is as large as the card that it holds, so that the grid spaces them.
    if (!mCards.IsEmpty() && mCards[0]->GetComponent<UIWidget>()) {
        const Ref<UIWidget> card_widget = mCards[0]->GetComponent<UIWidget>();
        widget->SetDimensions(card_widget->Width(), card_widget->Height());
    } else {
        widget->SetDimensions(160, 224);
    }
    QJX_Transform::SetUniformParent(slot, &m_Grid->Object());
    slot->SetLocalPosition({});
    slot->SetLocalScale(Vector3::One());
    mCardParent.Add(slot);
    (void)index;
    return slot;
}

void UIBattle_Deck::Setup(Shared<CardDeck> deck, Ref<PAGE_Battle> page, bool is_enemy) {
    mCardDeck = std::move(deck);
    mPageBattle = std::move(page);
    mIsEnemy = is_enemy;
    const int count = mCardDeck ? mCardDeck->CardList().Count() : 0;
    for (int i = 0; i < mCardParent.Count(); ++i) {
        // Slots are used again from one deck to the next, and SetParent may have left one at 0.9
        // or 1.1. With five slots and three cards, the first three are switched on and the last
        // two off; with three slots and five cards, two more are made.
        mCardParent[i]->SetLocalScale(Vector3::One());
        mCardParent[i]->SetActive(i < count);
    }
    while (mCardParent.Count() < count) MakeSlot(mCardParent.Count());
    mCards.Clear();
}

void UIBattle_Deck::UnSet() {
    // The list is taken out of the member first, so the deck already counts as empty while its
    // cards are torn down.
    for (const Ref<UIBattle_Card>& card : std::exchange(mCards, {})) {
        if (!card) continue;
        // The large card goes back to the battle front while the view still refers to it, before
        // DestroyCard, and the view itself goes back to the page last.
        if (mPageBattle && mPageBattle->BattleFront() && card->CardLarge()) {
            mPageBattle->BattleFront()->PushBattleCardLarge(card->CardLarge());
        }
        card->DestroyCard();
        if (mPageBattle) mPageBattle->PushBattleCard(card);
    }
    // Cleared only after the loop, which needs the page to take the cards back.
    mPageBattle = nullptr;
    mCardDeck = nullptr;
}

void UIBattle_Deck::AddBattleCard(Ref<UIBattle_Card> card) {
    // Added before it gets its parent, because a slot made on the way takes its size from the
    // first card in mCards.
    mCards.Add(card);
    SetParent(std::move(card), true);
}

void UIBattle_Deck::SetParent(Ref<UIBattle_Card> card, bool uniform) {
    if (!card || !card->GetCard()) return;
    // The card's own index decides the slot, not the order in which cards are added. Missing slots
    // are made up to that index: with two slots and an index of 4, three are added.
    const int index = card->GetCard()->m_Index;
    while (mCardParent.Count() <= index) MakeSlot(mCardParent.Count());
    const Ref<SceneObject>& slot = mCardParent[index];
    slot->SetActive(true);
    if (mPageBattle && mPageBattle->GetBattle() &&
        mPageBattle->GetBattle()->BattleMode() == eBattleMode::RaidGuildCrackBoss) {
        // In this mode ordinary monsters shrink to 0.9 and the raid boss grows to 1.1. Card and
        // slot get the same factor, and Setup puts the slot back to one for the next deck.
        const eBATTLE_CARD_TYPE type = card->GetCard()->m_BattleCardType;
        if (type == eBATTLE_CARD_TYPE::Monster || type == eBATTLE_CARD_TYPE::RaidBoss) {
            const float scale = type == eBATTLE_CARD_TYPE::Monster ? 0.9f : 1.1f;
            card->SetCardCustomScale(scale);
            const Vector3 at = slot->LocalScale();
            slot->SetLocalScale({scale, scale, at.z});
        }
    }
    if (uniform) {
        QJX_Transform::SetUniformParent(&card->Object(), slot);
    } else {
        card->Object().SetParent(slot, Keep::World);
    }
    card->MarkParentAsChanged();
}

void UIBattle_Deck::SetDeckPosition(Ref<UIBattle_Card> card) {
    if (!card || !card->GetCard()) return;
    const int index = card->GetCard()->m_Index;
    // A card whose index has no slot keeps the deck position it had.
    if (index >= 0 && index < mCardParent.Count()) card->SetDeckPosition(mCardParent[index]->Position());
}

// --- Queries ---

Ref<UIBattle_Card> UIBattle_Deck::GetCard(int idx) const {
    // `idx` counts the views in the order they were added; it is not the card's m_Index, which
    // picks the slot. Out of range gives null, so callers can pass an index they have not checked.
    return idx >= 0 && idx < mCards.Count() ? mCards[idx] : nullptr;
}

Ref<UIBattle_Card> UIBattle_Deck::GetRandomCard() const {
    if (mCards.IsEmpty()) return nullptr;
    // The engine's general source: the battle's generator is kept for the battle.
    return GetCard(EngineRandom::Range(0, mCards.Count()));
}

Ref<UIBattle_Card> UIBattle_Deck::GetBossCard(eBattleMode mode) const {
    // The first match in the order of adding wins, and null means that this side has no boss of
    // the mode.
    for (const Ref<UIBattle_Card>& card : mCards) {
        if (card && card->GetCard() && IsBossOf(*card->GetCard(), mode)) return card;
    }
    return nullptr;
}

List<Ref<UIBattle_Card>> UIBattle_Deck::GetBattleCardList(const List<Shared<Card>>& cards) const {
    List<Ref<UIBattle_Card>> found;
    // The result follows this deck's order and not that of `cards`. A card that stands twice in
    // `cards` gives one view, and one without a view here is left out.
    for (const Ref<UIBattle_Card>& card : mCards) {
        if (card && cards.Contains(card->GetCard())) found.Add(card);
    }
    return found;
}

Ref<UIBattle_Card> UIBattle_Deck::FindBattleCard(const Card& card) const {
    for (const Ref<UIBattle_Card>& battle_card : mCards) {
        // Compared by address, so a copy of a card with equal data is not found.
        if (battle_card && battle_card->GetCard().Get() == &card) return battle_card;
    }
    return nullptr;
}

bool UIBattle_Deck::HasSupportCard() const {
    if (!mCardDeck) return false;
    using enum eBATTLE_CARD_TYPE;
    for (const eBATTLE_CARD_TYPE type : {SupportFriend, SupportGM, SupportMercenary, SupportGuildFriend}) {
        if (mCardDeck->HasBattleCardType({type})) return true;
    }
    return false;
}

bool UIBattle_Deck::HasSkillConditionState(SkillBase* skill, Ref<UIBattle_Card> owner) const {
    if (!skill) return false;
    // One matching card is enough. A missing deck counts as no match, so a skill aimed at the
    // enemy gives false while no enemy deck is set.
    const auto any_of = [&](const UIBattle_Deck* deck) {
        if (!deck) return false;
        for (const Ref<UIBattle_Card>& card : deck->mCards) {
            if (card && card->HasSkillConditionState(skill)) return true;
        }
        return false;
    };
    // The skill's target type picks whose state counts: the owner alone, some card of the enemy
    // deck, or some card of this one. Other target types never match.
    switch (skill->m_SkillInfo->TargetType) {
        case eSKILL_TARGET_TYPE::Self: return owner && owner->HasSkillConditionState(skill);
        case eSKILL_TARGET_TYPE::Enemy:
        case eSKILL_TARGET_TYPE::Enemy_All: return any_of(mEnemyDeck.Get());
        case eSKILL_TARGET_TYPE::Friend:
        case eSKILL_TARGET_TYPE::Friend_All: return any_of(this);
        default: return false;
    }
}

// --- What every card does ---

void UIBattle_Deck::Tick(float deltaTime) {
    // This loop and the ones after it, down to DestroyDeck, call each view without a null test, so
    // nothing null may be given to AddBattleCard.
    for (const Ref<UIBattle_Card>& card : mCards) card->Tick(deltaTime);
}

void UIBattle_Deck::Spawn(const Shared<WaitEventDelegate>& wait, bool playEffect) {
    // All cards get the same `wait`, so one waiter can stand for the whole deck.
    for (const Ref<UIBattle_Card>& card : mCards) card->Spawn(wait, playEffect);
}

void UIBattle_Deck::Respawn(const Shared<WaitEventDelegate>& wait, bool playEffect) {
    for (const Ref<UIBattle_Card>& card : mCards) card->Respawn(wait, playEffect);
}

void UIBattle_Deck::Begin(const Shared<WaitEventDelegate>& wait) {
    for (const Ref<UIBattle_Card>& card : mCards) card->Begin(wait);
}

void UIBattle_Deck::OnDead(Card& deadCard) {
    for (const Ref<UIBattle_Card>& card : mCards) card->OnDead(deadCard);
}

void UIBattle_Deck::OnResurrection(Card& resurrected) {
    for (const Ref<UIBattle_Card>& card : mCards) card->OnResurrection(resurrected);
}

void UIBattle_Deck::DoCardActions(const Shared<WaitEventDelegate>& wait) {
    for (const Ref<UIBattle_Card>& card : mCards) card->DoCardActions(wait);
}

void UIBattle_Deck::DoPostCardActions(const Shared<WaitEventDelegate>& wait) {
    for (const Ref<UIBattle_Card>& card : mCards) card->DoPostCardActions(wait);
}

void UIBattle_Deck::DoFinishCardActions(const Shared<WaitEventDelegate>& wait) {
    for (const Ref<UIBattle_Card>& card : mCards) card->DoFinishCardActions(wait);
}

void UIBattle_Deck::ClearAll(const Shared<WaitEventDelegate>& wait) {
    for (const Ref<UIBattle_Card>& card : mCards) card->ClearAll(wait);
}

void UIBattle_Deck::HideAll(bool hide) {
    for (const Ref<UIBattle_Card>& card : mCards) card->HideAll(hide, false);
}

void UIBattle_Deck::ReleaseAll() {
    for (const Ref<UIBattle_Card>& card : mCards) card->ReleaseAll();
}

void UIBattle_Deck::SetHPMonitorCheck(bool check) {
    for (const Ref<UIBattle_Card>& card : mCards) card->SetHPMonitorCheck(check);
}

void UIBattle_Deck::DestroyDeck(const Shared<WaitEventDelegate>& wait, eBattleMode mode) {
    // The views stay in mCards after this; UnSet is what empties the list and returns them to the
    // page.
    for (const Ref<UIBattle_Card>& card : mCards) card->DestroyCard(wait, mode);
}

void UIBattle_Deck::DeactiveAll() {
    for (const Ref<UIBattle_Card>& card : mCards) {
        if (!card || !card->GetCard()) continue;
        const Card& model = *card->GetCard();
        // A dead card is left as it is unless it is due to rise again: with a waiting time of 0 it
        // is skipped, with 2 it is reset like a living one.
        if (model.IsDead() && model.AutoResurrectionWaitTime() <= 0) continue;
        card->PlayActivation(false);
        card->SetSelected(false);
        card->SetTarget(false);
    }
}

void UIBattle_Deck::OnCardHPChange() {
    // Without a listener or a deck the totals are not worked out at all. The listener gets the
    // sums for the whole deck, not those of the card that changed.
    if (!mHPChangeCallback || !mCardDeck) return;
    int hp = 0;
    int hp_max = 0;
    mCardDeck->CalcTotalHP(hp, hp_max, true);
    mHPChangeCallback(hp, hp_max);
}

void UIBattle_Deck::OnBattleChat(const Shared<CS_Chatting>& chat) {
    if (!chat) return;
    for (const Ref<UIBattle_Card>& card : mCards) {
        // Sender and card are matched by player name alone. The first card of that name ends the
        // search, even when it has no talk component, so a message shows at most once on this
        // side.
        if (!card || !card->GetCard() || card->GetCard()->m_PlayerName != chat->sender) continue;
        // A player's message stands as typed: it is never taken for a text key or a link.
        if (const Ref<UIBattle_Talk> talk = card->GetComponentInChildren<UIBattle_Talk>(Inactive::Include)) {
            talk->AddChat(chat->message_txt);
        }
        return;
    }
}

// --- Effects ---

void UIBattle_Deck::CollectSkillEffect(const SkillBase& skill) {
    const SkillInfo& info = *skill.m_SkillInfo;
    // A skill that hits all its targets is entered as a wide effect with four emitters, one with a
    // single target with the default number.
    if (info.TargetIsAll()) {
        mLoadEffectInfo.AddEffect(info.EffectID, EffectType::SkillWide, kWideEmitters);
    } else {
        mLoadEffectInfo.AddEffect(info.EffectID, EffectType::Skill);
    }
}

const PAGE_Battle::LoadEffectInfo& UIBattle_Deck::CollectEffectInfo() {
    // The list is a member that is built anew on each call and returned by reference, so a caller
    // that needs the earlier result must copy it before calling again.
    mLoadEffectInfo.Clear();
    if (!mCardDeck) return mLoadEffectInfo;
    for (const Shared<Card>& card : mCardDeck->CardList()) {
        mLoadEffectInfo.AddEffect(card->m_CardInfo->EffectID, EffectType::NormalAttack);
        if (!card->m_CardEffectID.empty())
            mLoadEffectInfo.AddEffect(card->m_CardEffectID, EffectType::UI_UnderBoardTop);
        for (const Shared<ActiveSkill>& skill : card->ActiveSkillList()) {
            if (!skill) continue;
            CollectSkillEffect(*skill);
            CollectFunctionEffect(*skill);
        }
        // Passive skills add only what their functions need; their own effect is not entered,
        // unlike that of active skills and use items.
        for (const Shared<PassiveSkill>& skill : card->PassiveSkillList()) {
            if (skill) CollectFunctionEffect(*skill);
        }
    }
    // Use items belong to the deck and not to a card, so they are gathered once, after the cards.
    for (int i = 0; i < mCardDeck->GetUseItemSkillCount(); ++i) {
        const Shared<UseItemSkill> skill = mCardDeck->GetUseItemSkill(i, false);
        if (!skill) continue;
        CollectSkillEffect(*skill);
        CollectFunctionEffect(*skill);
    }
    return mLoadEffectInfo;
}

void UIBattle_Deck::CollectFunctionEffect(const SkillBase& skill) {
    const SharedList<eFUNCTION_TYPE> functions = skill.HasFunctionList(BUFF_EFFECT_LIST());
    for (const eFUNCTION_TYPE function : OrEmpty(functions)) {
        std::string marker;
        switch (function) {
            case eFUNCTION_TYPE::MarkerDamage: marker = "MK_Damage"; break;
            case eFUNCTION_TYPE::MarkerState: marker = "MK_State"; break;
            case eFUNCTION_TYPE::MarkerDeBuff: marker = "MK_DeBuff"; break;
            default: break;
        }
        // Only the three marker functions set a marker. The rest load one buff effect, so Stun
        // asks for BF_Stun.
        if (marker.empty()) {
            mLoadEffectInfo.AddEffect(Format("BF_{0}", EnumName(function)), EffectType::Buff);
            continue;
        }
        // A marker needs three entries. For MarkerDamage they are MK_Damage_1 and MK_Damage_2 as
        // single effects, then MK_Damage_1 again as a wide one together with MK_Damage_1_Middle.
        mLoadEffectInfo.AddEffect(marker + "_1", EffectType::Skill);
        mLoadEffectInfo.AddEffect(marker + "_2", EffectType::Skill);
        mLoadEffectInfo.AddEffect(marker + "_1", EffectType::SkillWide, kWideEmitters, marker + "_1_Middle");
    }
    // Kept, so that the list outlives the loop.
    const auto timer_values = skill.HasFunctionValueList(eFUNCTION_TYPE::TimerActiveSkill);
    // For this function the value is the key of another skill, stored as a float. That skill's
    // effect has to be loaded too, although no card need list the skill. Keys without a row and
    // rows without an effect are passed over, and the functions of the timed skill are not
    // followed further.
    for (const float value : OrEmpty(timer_values)) {
        const Shared<SkillInfo> timed = SkillInfoManager::Instance().GetInfoByIntKey(ToInt(value));
        if (!timed || timed->EffectID.empty()) continue;
        // The same choice as in CollectSkillEffect, repeated because only the table row is at hand
        // here and not a skill object.
        if (timed->TargetIsAll()) {
            mLoadEffectInfo.AddEffect(timed->EffectID, EffectType::SkillWide, kWideEmitters);
        } else {
            mLoadEffectInfo.AddEffect(timed->EffectID, EffectType::Skill);
        }
    }
}

// --- Targets ---

Ref<UIBattle_Card> UIBattle_Deck::TargetSelectionActive(eSKILL_TARGET_TYPE type, Ref<UIBattle_Card> owner,
                                                        const Shared<ActiveSkillBase>& skill,
                                                        Ref<UIBattle_Card> lastTargeted) {
    // Works on the deck that is aimed at, while the owner may stand on the other side. It switches
    // on the cards that can be chosen, switches off the rest, and returns the card to aim at
    // first, or null when none fits.
    SkillBase* const skill_base = skill.Get();
    const Card* const owner_card = owner ? owner->GetCard().Get() : nullptr;
    // Marks from an earlier choice are taken off first, so only the cards marked below remain.
    for (const Ref<UIBattle_Card>& card : mCards) card->SetTarget(false);
    mTmpTargetingCards.Clear();
    Ref<UIBattle_Card> result;
    // Each card switched on is also noted, because the closing loop switches off whatever is not
    // in that list.
    const auto enable = [&](const Ref<UIBattle_Card>& card) {
        card->EnableTargetSelection(true, owner_card, skill_base);
        mTmpTargetingCards.Add(card);
    };
    const auto draw_single = [&] {
        // Without an owner or a page there is nowhere to draw from or to, so the card is not
        // marked either, though it is still returned.
        if (!result || !owner || !mPageBattle) return;
        result->SetTarget(true);
        mPageBattle->TargetSelection_Draw(owner->WorldPosition(), result->WorldPosition());
    };

    using enum eSKILL_TARGET_TYPE;
    switch (type) {
        case Self:
            if (owner) {
                owner->EnableTargetSelection(true, owner_card, skill_base);
                owner->SetTarget(true);
                mTmpTargetingCards.Add(owner);
                result = owner;
            }
            break;
        case Friend:
            for (const Ref<UIBattle_Card>& card : mCards) {
                if (!card->CanTargeting(skill_base)) continue;
                enable(card);
                // The card aimed at last time is taken wherever it stands in the list, as long as
                // it can still be targeted, so the aim stays put from one choice to the next.
                if (card == lastTargeted) {
                    result = card;
                } else if (!result && card != owner) {
                    result = card;
                }
                // The owner stands in while no other friend has been found yet.
                if (!result) result = owner;
            }
            draw_single();
            break;
        case Enemy: {
            // Two passes, so that taunting cards come first. If A taunts, B has Aim and C has
            // neither, the first pass enables A, the second adds B, and C stays off. If nobody
            // taunts, the second pass enables all three.
            bool taunted = false;
            for (const Ref<UIBattle_Card>& card : mCards) {
                if (!card->CanTargeting(skill_base) || card->GetCard()->GetFunctionValue(eFUNCTION_TYPE::Taunt) <= 0)
                    continue;
                enable(card);
                if (card == lastTargeted || !result) result = card;
                taunted = true;
            }
            for (const Ref<UIBattle_Card>& card : mCards) {
                if (!card->CanTargeting(skill_base)) continue;
                if (taunted && card->GetCard()->GetFunctionValue(eFUNCTION_TYPE::Aim) <= 0) continue;
                // A card with both Taunt and Aim was enabled in the first pass and must not be
                // entered twice.
                if (!mTmpTargetingCards.Contains(card)) enable(card);
                // By now `result` may be a taunting card, which gives way only to the last target,
                // and only if that one may be chosen at all.
                if (card == lastTargeted || !result) result = card;
            }
            draw_single();
            break;
        }
        case Friend_All:
        case Enemy_All: {
            List<Vector3> ends;
            for (const Ref<UIBattle_Card>& card : mCards) {
                if (!card->CanTargeting(skill_base)) continue;
                card->SetTarget(true);
                // Every card that can be hit is marked, but one is still returned so that the
                // caller has a card to go on from: the last target if it is among them, otherwise
                // the first.
                if (card == lastTargeted || !result) result = card;
                enable(card);
                // No line is drawn from the owner to itself. When it is one of five friends, four
                // ends remain.
                if (card != owner) ends.Add(card->WorldPosition());
            }
            if (owner && mPageBattle) mPageBattle->TargetSelection_Draw(owner->WorldPosition(), ends);
            break;
        }
        default: break;
    }
    // Runs for every target type. For one that the switch does not handle nothing was noted, so
    // the whole deck is switched off.
    for (const Ref<UIBattle_Card>& card : mCards) {
        if (!mTmpTargetingCards.Contains(card)) card->EnableTargetSelection(false, nullptr, skill_base);
    }
    mTmpTargetingCards.Clear();
    return result;
}

// --- The guild crack boss ---

void UIBattle_Deck::ApplyRGCBCardSync(uint8_t phase, const Shared<SC_RGCB_SYNC_BASE_DATA>& data) {
    if (!data) return;
    const Ref<UIBattle_Card> view = GetCard(data->card_idx);
    // The index finds the view and the card number confirms it. If they disagree, the data belongs
    // to another card and nothing is changed.
    if (!view || !view->GetCard() || view->GetCard()->m_CardData->card_idn != data->card_idn) return;
    Card& card = *view->GetCard();
    if (const Shared<SC_RGCB_SYNC_CARD_DATA>& sync = card.RGCBCardData()) {
        sync->hp = data->hp;
        sync->hp_max = data->hp_max;
        // For the boss the guild's own record is kept in step as well, including the phase, which
        // is stored nowhere else here.
        if (sync->HasFlag(eRGCB_SYNC_FLAG::IsBoss) && mPageBattle && mPageBattle->GetBattle()) {
            const auto boss = PlayerGuildData::Instance().FindCrackBossInfo(mPageBattle->GetBattle()->DungeonIDN);
            if (boss) {
                boss->current_phase = phase;
                boss->boss_hp_current = data->hp;
                boss->boss_hp_max = data->hp_max;
            }
        }
    }
    card.SetHPMax(data->hp_max);
    card.SetHP(data->hp, true);
    if (card.IsDead()) {
        Shared<Card> killer;
        if (mEnemyDeck && mEnemyDeck->GetCardDeck()) killer = mEnemyDeck->GetCardDeck()->FindAliveCard();
        // A death needs somebody who caused it. A living card of the enemy deck stands in, and if
        // there is none the card itself, so `by` is never null. `killer` stays in scope to keep
        // that card alive through both calls.
        Card* const by = killer ? killer.Get() : &card;
        card.SetDead(by, eBattleAllDeadType::None);
        card.CheckDieAct(by);
    }
    // The monitor is set after the death has been dealt with, so it shows the card's final state.
    // The deck's total follows for dead and living cards alike.
    view->SetHpMonitor(card.m_HP(), card.Shield(), false, 0, false);
    OnCardHPChange();
}

}  // namespace zqd
