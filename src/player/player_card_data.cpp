#include "player/player_card_data.h"

#include "app/global_data.h"
#include "base/log.h"
#include "tables/card_info.h"

namespace zqd {

void PlayerCardData::Init() {
    NotBuilt("cards");
}

void PlayerCardData::LoadCardPiecePage() {
    NotBuilt("cards");
}

std::string PlayerCardData::GetName(int idn) {
    const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(idn);
    return row ? GlobalData::GetLocalizeText(row->NameKey) : "_invalid_";
}

std::string PlayerCardData::GetGradeDesc(int grade) {
    return GlobalData::GetLocalizeText(Format("COMMON_CardGrade_{0}", grade));
}

List<Shared<CS_CardDeckData>> PlayerCardData::CardDeckList() const {
    NotBuilt("cards");
    return {};
}

Shared<CS_CardDeckData> PlayerCardData::GetCardDeck(int) const {
    NotBuilt("cards");
    return {};
}

SharedList<Shared<CS_CardData>> PlayerCardData::GetDeckCardList(int) const {
    NotBuilt("cards");
    return {};
}

Shared<CS_CardData> PlayerCardData::GetCard(int) const {
    NotBuilt("cards");
    return {};
}

bool PlayerCardData::IsExistCard(int) const {
    NotBuilt("cards");
    return {};
}

std::string PlayerCardData::GetRaceName(eCARD_RACE_TYPE) {
    NotBuilt("cards");
    return {};
}

std::string PlayerCardData::GetCardTypeName(eCARD_TYPE) {
    NotBuilt("cards");
    return {};
}

Shared<CS_CardData> PlayerCardData::GetTopCard(int) const {
    NotBuilt("card state");
    return {};
}

SharedList<Shared<CardPairDataInfo>> PlayerCardData::CreatePairDataFromOffer(const Shared<CS_CardEquipOfferData>&) const {
    NotBuilt("card state");
    return {};
}

}  // namespace zqd
