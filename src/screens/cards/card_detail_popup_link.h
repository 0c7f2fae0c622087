#pragma once

#include <string>

#include "base/enum.h"
#include "base/ref.h"
#include "base/shared.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

class CardInfo;
class UIPopupCardDetailBodyBase;
class UIPopupCardDetailTab;
class UI_CardLarge;

// What the bodies of a card's detail ask of the popup that holds them: the card detail popup and the card book's
// detail derive from it, and the bodies hold it as `Ref<CardDetailPopupLink>`, made from the popup's own handle.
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
    // The card book shows cards that need not be owned, so the skill chain there neither lists the player's own
    // cards nor guides to drops.
    virtual bool IsCardBook() const { return false; }

protected:
    ~CardDetailPopupLink() = default;
};

// What the growth and equipment views of the card detail popup ask of it besides.
class CardDetailPopupActions : public CardDetailPopupLink {
public:
    virtual eLEFT_SHOW_TYPE LeftShowType() const = 0;
    // Redraws the card and the chosen body; the opener is told with the first flag, and the equipment list is built
    // anew with the second.
    virtual void Refresh(bool run_refresh_handler, bool rebuild_equipment_pairs) = 0;
    // The large card beside the bodies.
    virtual Ref<UI_CardLarge> Card() const = 0;
    // The body of the chosen tab, or none.
    virtual Ref<UIPopupCardDetailBodyBase> CurrentBody() const = 0;
    // Sends the lock, favourite and automatic-skill marks when they changed since the card was shown.
    virtual void SendAttributeChanged() = 0;
    // Works out the shown card's values again, with what it wears.
    virtual void UpdateFightingPower() = 0;
    // Opens the equipment list for one kind, sorts it again or closes it.
    virtual void OnEquipmentList(int order) = 0;
    // An entry of the equipment list was tapped.
    virtual void OnEquipmentEquipClicked(int equipment_idn, int expand_idn) = 0;
    // Switches the view left of the tabs between the card and its status detail.
    virtual void OnCardDetail() = 0;
    // Plays the level-up effect over the card.
    virtual void StartCardLevelUpEffect() = 0;
    // Passes an event to the tutorial with the popup as its sender.
    virtual void SendTutorialEvent(const std::string& name) = 0;

protected:
    ~CardDetailPopupActions() = default;
};

}  // namespace zqd
