// A card enchanted with card pieces: the pieces and their fee are paid, their points raise the card's enchant EXP up
// to the highest level, and the level follows the points reached.

#include <algorithm>

#include "base/checked.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/card_enums.h"
#include "net/packets/currency.h"
#include "standin/areas/collections.h"
#include "standin/areas/quest_progress.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/card_info.h"
#include "tables/card_piece_info.h"

namespace zqd::standin {

namespace {

// Worth of one piece to the target card, as enchant points. The CPValue is scaled by a factor and
// turned into an int here, before Enchant multiplies it by the piece count, so any fraction is
// settled per piece and not on the sum.
int PieceValue(const CS_CardConfig& config, const CardInfo& piece, const CardInfo& target) {
    float factor = config.card_enchant_mul_normal;
    // Tested before the race, since a card also shares its own race and would otherwise get the
    // racetype factor.
    if (piece.IDN == target.IDN) {
        factor = config.card_enchant_mul_equal;
    } else if (piece.RaceType == target.RaceType) {
        factor = config.card_enchant_mul_racetype;
    }
    return ToInt(static_cast<float>(piece.CPValue) * factor);
}

// Checks run before anything is spent: the card, then each entry, then the gold. A Refuse ends the
// request, so the code after it relies on the condition it tested.
void Enchant(Peer& peer, const C2G_CardEnchantAdvance& request) {
    Player player(peer);
    const Shared<CS_CardData> card = player.FindCard(request.card_idn);
    const Shared<CardInfo> target = CardInfoManager::Instance().GetInfoByIntKey(request.card_idn);
    if (!card || !target) Refuse("The account does not own that card.");
    const CS_CardConfig& config = *player.Config().card_config;
    if (target->HasCardFilter(eCARD_FILTER_FLAG::CannotCardEnchant)) Refuse("That card cannot be enchanted.");
    if (card->enchant >= config.card_enchant_max) Refuse("The card is fully enchanted.");

    int64_t points = 0;
    int64_t price = 0;
    List<Shared<CS_CardPieceShortData>> used;
    for (const Shared<CS_CardPieceShortData>& entry : request.card_piece_list) {
        // Only a wholly blank entry is skipped. Card 0 with a count, or a card with count 0, goes
        // on to the checks below.
        if (entry->card_idn == 0 && entry->piece_count == 0) continue;
        const Shared<CardInfo> piece = CardInfoManager::Instance().GetInfoByIntKey(entry->card_idn);
        if (!piece || piece->HasCardFilter(eCARD_FILTER_FLAG::CannotUseEnchant)) Refuse("That piece cannot be used.");
        // The lower bound also keeps a negative count from reducing points and price.
        if (entry->piece_count < 1 || player.Count(eREWARD_TYPE::CardPieceIDN, entry->card_idn) < entry->piece_count)
            Refuse("The account does not hold those pieces.");
        // Holdings are checked per entry, so two entries of 5 would both pass for an account that
        // holds 5.
        if (std::any_of(used.begin(), used.end(), [&](const auto& other) { return other->card_idn == piece->IDN; }))
            Refuse("A piece is named twice.");
        points += int64_t{entry->piece_count} * PieceValue(config, *piece, *target);
        price += int64_t{entry->piece_count} * piece->UpgradeCost;
        used.Add(entry);
    }
    if (used.IsEmpty()) Refuse("No piece was named.");

    CS_RewardApplyData applied;
    // Gold goes first because it is the payment not checked before; a refusal here leaves the
    // pieces unspent.
    if (!player.Pay({eREWARD_TYPE::Gold, 0, Saturate<int>(price)}, applied, ePointMixDisableContents::CardEnchant))
        Refuse("Not enough gold for that enchant.");
    for (const Shared<CS_CardPieceShortData>& entry : used)
        player.Pay({eREWARD_TYPE::CardPieceIDN, entry->card_idn, entry->piece_count}, applied);

    const CardPieceInfoManager& table = CardPieceInfoManager::Instance();
    const auto top = table.GetPieceGradeInfo(config.card_enchant_max, target->Grade);
    int64_t exp = int64_t{card->enchant_exp} + points;
    // Points past the highest level's EXP are lost though their pieces are spent: with a top of
    // 1000, 950 plus 100 is stored as 1000. Without a table row, only the int range limits the
    // sum.
    if (top) exp = std::min<int64_t>(exp, top->CardPiece);
    card->enchant_exp = Saturate<int>(exp);
    const auto reached = table.FindPossibleEnchantInfo(card->enchant_exp, target->Grade);
    const int enchant = reached ? reached->Enchant : 0;

    G2C_CardEnchantAdvanceAck reply;
    reply.card_idn = card->card_idn;
    reply.update_enchant_exp = card->enchant_exp;
    // The level only rises, perhaps by several steps at once; if it stays, the reply carries the
    // new EXP without card data. The refresh precedes the copy so that the client gets the
    // refreshed card.
    if (enchant > card->enchant) {
        card->enchant = Narrow<decltype(card->enchant)>(enchant);
        Player::RefreshCard(*card);
        reply.enchanted_card_data = MakeShared<CS_CardData>(*card);
    }
    player.NotifyOtherPoints(peer, applied);
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    for (const Shared<CS_CardPieceShortData>& entry : used) {
        const auto left = MakeShared<CS_CardPieceShortData>();
        left->card_idn = entry->card_idn;
        left->piece_count = player.Count(eREWARD_TYPE::CardPieceIDN, entry->card_idn);
        reply.update_piece_list.Add(left);
    }
    peer.Send(reply);
    CountDeed(peer, Deed::EnchantCard);
    CompleteCollections(peer, player);
}

const Area kArea([](Routes& routes) { routes.On(Enchant); });

}  // namespace

}  // namespace zqd::standin
