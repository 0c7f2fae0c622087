#pragma once

#include <string>

#include "base/shared.h"
#include "net/packets/fwd.h"

// Card rows joined with what the player owns, for the lists of the card screens.
namespace zqd {

class CardInfo;

struct CardPairDataInfo {
    bool m_IsNew = false;
    // The owned card, or a made-up record for one that is not owned.
    Shared<CS_CardData> m_Card;
    Shared<CS_CardPieceData> m_CardPiece;
    Shared<CardInfo> m_Info;
    int m_CardTypeIDN = 0;
    std::string m_CardName;
    bool m_IsBlock = false;
    // The current mode's entry rule does not allow the card.
    bool m_IsRestraint = false;
    // With equipment and bonuses.
    int m_CalculatedAttack = 0;
    int m_CalculatedDefense = 0;
    int m_CalculatedHP = 0;
};

struct CardPiecePairDataInfo {
    Shared<CardInfo> m_Info;
    int m_CardTypeIDN = 0;
    int m_CardPieceCount = 0;
    bool m_IsMaked = false;
};

}  // namespace zqd
