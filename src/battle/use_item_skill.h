#pragma once

#include "battle/active_skill_base.h"

namespace zqd {

class CardDeck;
class UseItemInfo;

// The skill of an item in a deck's bag, which any of its cards may use.
class UseItemSkill : public ActiveSkillBase {
public:
    UseItemSkill(CardDeck& owner_deck, Shared<UseItemInfo> info, int use_count);

    // The use is spent even if the cast is dropped.
    void Fire(Card& owner, Card& target);
    void Tick(float delta_time) override { _Tick(delta_time, ItemOwnerCard.Get()); }
    void SetDead() override;
    void ResetCasting(bool with_cooltime, bool forced) override;

    const Shared<UseItemInfo>& GetInfo() const { return mUseItemInfo; }
    int UseItemCount() const { return mUseItemCount; }

    Ref<CardDeck> OwnerDeck;
    // Who used it last, until it has cooled down.
    Ref<Card> ItemOwnerCard;

private:
    void CoolTimeFinished() override { ItemOwnerCard = nullptr; }

    Shared<UseItemInfo> mUseItemInfo;
    int mUseItemCount;
};

}  // namespace zqd
