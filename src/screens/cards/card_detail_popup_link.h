#pragma once

#include "base/enum.h"
#include "base/ref.h"
#include "base/shared.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

class CardInfo;
class UIPopupCardDetailTab;

// What the bodies of the card detail popup ask of the popup that holds them. The popup derives from it; the bodies
// hold it as `Ref<CardDetailPopupLink>`, made from the popup's own handle.
class CardDetailPopupLink {
public:
    // The view left of the tabs. None and Card show the card alone.
    ZQD_NESTED_ENUM(eLEFT_SHOW_TYPE, int32_t, None, Card, Equipment, Detail, CardEXP, AutoSkill);

    // The owned card shown, which the player state changes in place.
    virtual Shared<CS_CardData> CurrentCardData() const = 0;
    // The shown card's row.
    virtual Shared<CardInfo> CurrentCardInfo() const = 0;
    virtual eBattleMode DetailBattleMode() const = 0;
    // The skill to show when the skill tab refreshes; reading clears it. 0 for none.
    virtual int GetFocusSkillIDN() = 0;
    // Turns to a card of a skill chain, remembering the card and skill that it leaves.
    virtual void ChainCardTurn(int card_idn, int skill_idn) = 0;
    // A tab was tapped.
    virtual void OnClickedTab(Ref<UIPopupCardDetailTab> tab, bool forced) = 0;
    virtual void UpdateLeftShowType(eLEFT_SHOW_TYPE type) = 0;
    // The button of the automatic first skill shows whether one is chosen.
    virtual void UpdateAutoSkillButton() = 0;

protected:
    ~CardDetailPopupLink() = default;
};

}  // namespace zqd
