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

}  // namespace zqd
