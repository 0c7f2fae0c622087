#pragma once

#include <string>
#include "tables/card_pair_data_info.h"
#include "base/shared.h"
#include "player/player_data_base.h"
#include "tables/card_enums.h"

namespace zqd {

// The cards of the account.
class PlayerCardData : public PlayerDataSingleton<PlayerCardData> {
public:
    void Init() override;
    void LoadCardPiecePage();
    static std::string GetName(int idn);
    static std::string GetGradeDesc(int grade);
    List<Shared<CS_CardDeckData>> CardDeckList() const;
    Shared<CS_CardDeckData> GetCardDeck(int deck_idx) const;
    SharedList<Shared<CS_CardData>> GetDeckCardList(int deck_idx) const;
    Shared<CS_CardData> GetCard(int card_idn) const;
    bool IsExistCard(int card_idn) const;
    static std::string GetRaceName(eCARD_RACE_TYPE race);
    static std::string GetCardTypeName(eCARD_TYPE type);
    Shared<CS_CardData> GetTopCard(int min_level) const;
    SharedList<Shared<CardPairDataInfo>> CreatePairDataFromOffer(const Shared<CS_CardEquipOfferData>& offer_data) const;
};

}  // namespace zqd
