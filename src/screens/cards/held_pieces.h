#pragma once

#include "base/list.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/record_lists.h"

namespace zqd {

// The slots of the pages that spend card pieces, each held to the pieces of its chosen entry that the player holds:
// the slot shows the entry, cut to what is held, or stands empty when none of it is held. Slots beyond the entries
// are left as they are.
template <class Slot>
void ShowHeldPieces(const List<Ref<Slot>>& slots, const Records<CS_CardPieceShortData>& chosen) {
    const PlayerCardData& cards = PlayerCardData::Instance();
    for (int i = 0; i < slots.Count() && i < chosen.Count(); ++i) {
        const Ref<Slot>& slot = slots[i];
        CS_CardPieceShortData& entry = *chosen[i];
        if (cards.HoldToPiecesHeld(entry)) {
            slot->Setup(entry.card_idn, entry.piece_count);
        } else {
            slot->SetEmpty();
        }
    }
}

}  // namespace zqd
