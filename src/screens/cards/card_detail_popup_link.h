#pragma once

#include "base/shared.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

// What the bodies of the card detail popup ask of the popup that holds them. The popup derives from it; the bodies
// hold it as `Ref<CardDetailPopupLink>`, made from the popup's own handle.
class CardDetailPopupLink {
public:
    // The owned card shown, which the player state changes in place.
    virtual Shared<CS_CardData> CurrentCardData() const = 0;
    virtual eBattleMode DetailBattleMode() const = 0;

protected:
    ~CardDetailPopupLink() = default;
};

}  // namespace zqd
