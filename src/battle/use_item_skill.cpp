/*
 * Lets different cards cast one item skill in turn. `Fire` records the caster, `Tick` and
 * `ResetCasting` work on that card, and the end of the cooldown or `SetDead` lets go of it.
 */
#include "battle/use_item_skill.h"

#include "battle/card.h"
#include "battle/card_deck.h"
#include "tables/use_item_info.h"

namespace zqd {

UseItemSkill::UseItemSkill(CardDeck& owner_deck, Shared<UseItemInfo> info, int use_count)
    : ActiveSkillBase(info->ActiveSkillID, eSKILL_CLASS_TYPE::UseItemSkill, nullptr),
      OwnerDeck(&owner_deck),
      mUseItemInfo(info),
      mUseItemCount(use_count) {
    m_SkillFromType = eSkillFromType::UseItem;
}

void UseItemSkill::Fire(Card& owner, Card& target) {
    ItemOwnerCard = &owner;
    // Stops at zero: 1 becomes 0, and 0 stays 0.
    mUseItemCount = mUseItemCount > 0 ? mUseItemCount - 1 : 0;
    _Fire(owner, target);
}

void UseItemSkill::ResetCasting(bool with_cooltime, bool forced) {
    ActiveSkillBase::ResetCasting(with_cooltime, forced);
    if (ItemOwnerCard) ItemOwnerCard->ResetCastingSkill(this);
}

void UseItemSkill::SetDead() {
    ActiveSkillBase::SetDead();
    ItemOwnerCard = nullptr;
}

}  // namespace zqd
