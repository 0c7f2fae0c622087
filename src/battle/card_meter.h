// Who dealt how much damage and healing. A meter is kept by the card that received it.
#pragma once

#include <string>

#include "base/shared.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

struct CardMeterBase {
    virtual ~CardMeterBase() = default;
    virtual int GetDamage() const { return 0; }
    virtual int GetHeal() const { return 0; }

    int seq = 0;
    eCardMeterTypeFlag meter_type{};
    // These two and `deck_group_idx` name the card that caused it.
    int owner_card_idx = 0;
    int owner_card_idn = 0;
    bool is_collect_marked = false;
    uint8_t deck_group_idx = 0;
};

struct CardDamageMeter : CardMeterBase {
    int GetDamage() const override { return damage; }
    int damage = 0;
};

struct CardHealMeter : CardMeterBase {
    int GetHeal() const override { return heal; }
    int heal = 0;
};

// The meters collected from one card.
struct CardDeckMeterContainer {
    uint8_t deck_group_idx = 0;
    int card_idx = 0;
    int card_idn = 0;
    SharedList<Shared<CardMeterBase>> meter_list;
};

// A card's totals, as the screens show them.
struct C_BattleDamageMeterCardData {
    int GetValue(eCardMeterTypeFlag type) const;

    uint8_t deck_group_idx = 1;
    int card_idx = 0;
    int64_t player_idx = 0;
    std::string card_name;
    Shared<CS_CardBaseData> card_base_data;
    SharedList<Shared<CS_BattleDamageMeterData>> meter_list;
};

struct C_BattleDamageMeterDeckData {
    int GetMaxValue(eCardMeterTypeFlag type) const;
    Shared<C_BattleDamageMeterCardData> GetCardData(int idx) const { return OrEmpty(card_list).AtOr(idx); }

    std::string user_name;
    SharedList<Shared<C_BattleDamageMeterCardData>> card_list;
};

}  // namespace zqd
