#pragma once

#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"

// Conversions between the full and the short records of a card.
namespace zqd {

// A new `To` with only the fields that both kinds of record have.
template <class To, class From>
Shared<To> CopyCardSummary(const From& from) {
    const auto to = MakeShared<To>();
    to->card_idn = from.card_idn;
    to->level = from.level;
    to->enchant = from.enchant;
    to->fighting_power = from.fighting_power;
    return to;
}

template <class Short = CS_CardBaseShortData>
Shared<Short> ToShort(const CS_CardBaseData& card) {
    return CopyCardSummary<Short>(card);
}

template <class Base = CS_CardBaseData>
Shared<Base> ToEmptyBase(const CS_CardBaseShortData& card) {
    return CopyCardSummary<Base>(card);
}

// A record without attributes, which shares the card's equipment list.
inline Shared<CS_AttributeCardBaseData> ConvertFrom(const CS_CardBaseData& card) {
    const auto converted = MakeShared<CS_AttributeCardBaseData>();
    static_cast<CS_CardBaseData&>(*converted) = card;
    return converted;
}

}  // namespace zqd
