/*
 * Builds the tooltips of cards and of card pieces. Both CreateTooltip methods run the base class
 * first, look up the card's table row, make the icon and then pass four texts to FillHeader:
 * grade, name, what the player has, and a description. The static helpers make those texts from
 * the table row, the player's records and localized strings, and need no open tooltip. A missing
 * row ends a tooltip with false, while the helpers that take a shared CardInfo return an empty
 * string or nullopt.
 */
#include "ui/tooltips/tooltip_card.h"

#include "base/format.h"
#include "base/log.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "system/global_data.h"
#include "tables/card_info.h"
#include "tables/card_piece_info.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_static_icon.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_small.h"

namespace zqd {

namespace {

Shared<CardInfo> Row(int card_idn) {
    return CardInfoManager::Instance().GetInfoByIntKey(card_idn);
}

// The grade's own name is a second localized text put into the first: grade 3 looks up
// COMMON_CardGrade_3. The text under `key` takes the colour as its first argument and that name as
// its second.
std::string GradeLine(const char* key, int grade, bool upper_color) {
    return GlobalData::GetLocalizeText(
        key, upper_color ? UIColor::GetUpperGradeColorText(grade) : UIColor::GetCardGradeColorText(grade),
        GlobalData::GetLocalizeText(Format("COMMON_CardGrade_{0}", grade)));
}

std::string Green() {
    return UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green);
}

// For a card that is not owned: made before or never had.
std::string NotOwnedKey(int card_idn) {
    return PlayerCardData::Instance().IsMakedRecordCard(card_idn) ? "TOOLTIP_CardPiece_NoHaveMaked"
                                                                  : "TOOLTIP_CardPiece_NoHave";
}

}  // namespace

std::string Tooltip_Card::GetCardGrade(int grade, bool upper_color) {
    return GradeLine("TOOLTIP_Card_UpperCard", grade, upper_color);
}

std::string Tooltip_Card::GetCardGrade(const Shared<CardInfo>& info, bool upper_color) {
    return info ? GetCardGrade(info->Grade, upper_color) : "";
}

std::string Tooltip_Card::GetName(const Shared<CardInfo>& info, bool brackets) {
    if (!info) return {};
    const std::string name = GlobalData::GetLocalizeText(info->NameKey);
    // Brackets go on before the colouring, so they are part of the coloured string.
    return UIColor::GetColorizeCardString(brackets ? Format("[{0}]", name) : name, info->Grade, true);
}

std::string Tooltip_Card::GetName(int card_idn, bool brackets) {
    return GetName(Row(card_idn), brackets);
}

std::optional<std::string> Tooltip_Card::GetDescriptionName(const Shared<CardInfo>& info) {
    if (!info) return std::nullopt;
    return UIColor::GetColorizeCardString(GlobalData::GetLocalizeText(info->NameKey), info->Grade, false);
}

// Without a card the line has no piece count, unlike the one of Tooltip_CardPiece::GetHaveInfo,
// which gives a count in both cases.
std::string Tooltip_Card::GetHaveInfo(int card_idn, const Shared<CS_CardData>& card) {
    if (!card) return GlobalData::GetLocalizeText(NotOwnedKey(card_idn));
    return Format("{0} / {1}", GlobalData::GetLocalizeText("TOOLTIP_CardPiece_Enchant", card->enchant),
                  GlobalData::GetLocalizeText("TOOLTIP_PossessionNumCP", card->card_piece));
}

std::optional<std::string> Tooltip_Card::GetDescription(const Shared<CardInfo>& info) {
    if (!info) return std::nullopt;
    // The key is made from the main card type, so cards of the same type share one text.
    return GlobalData::GetLocalizeText(Format("TOOLTIP_{0}", info->GetMainCardType()));
}

std::optional<std::string> Tooltip_Card::GetRaceDescription(const Shared<CardInfo>& info) {
    if (!info) return std::nullopt;
    return GlobalData::GetLocalizeText(Format("TOOLTIP_CardRace_{0}", info->RaceType));
}

void Tooltip_Card::CreateIcon() {
    TooltipStaticIconProperty::CreateIcon();
    // An icon that the base class has set up is kept; the small card is made only without one.
    if (mIconObject) return;
    mCreatedCardIcon = PrefabManager::Instance().TakeUI<UI_CardSmall>(&IconFrame()->m_IconParents->Object());
    if (!mCreatedCardIcon) return;
    mCreatedCardIcon->AddWidgetsDepth(10, 50);
    mCreatedCardIcon->ClickEnable(false, nullptr);
    mCreatedCardIcon->Setup(mIDN, 0, 0, false);
}

bool Tooltip_Card::CreateTooltip(Tooltip& host) {
    if (!TooltipStaticIconProperty::CreateTooltip(host)) return false;
    // The row is checked before CreateIcon, so an id without a row takes no small card from the
    // prefab manager.
    const Shared<CardInfo> info = Row(mIDN);
    if (!info) {
        LogWarning(Format("dont find Card : {0}", mIDN));
        return false;
    }
    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(mIDN);
    CreateIcon();
    // A cloned icon may have no UI_CardSmall. Then no enchant or level is written, and the card
    // made in CreateIcon does not step in for it.
    const Ref<UI_CardSmall> icon = mCloneIcon ? mCloneIcon->GetComponent<UI_CardSmall>() : mCreatedCardIcon.Get();
    if (icon) {
        icon->UpdateEnchant(card ? card->enchant : 0);
        icon->UpdateLevel(card ? card->level : 0);
    }
    FillHeader(GetCardGrade(info, true), GetName(info, false), GetHaveInfo(mIDN, card),
               GetDescription(info).value_or(""));
    return true;
}

void Tooltip_Card::Unset() {
    mCreatedCardIcon.Reset();
    TooltipStaticIconProperty::Unset();
}

std::string Tooltip_CardPiece::GetCardPieceGrade(int grade, bool upper_color) {
    return GradeLine("TOOLTIP_CardPiece_Upper", grade, upper_color);
}

std::string Tooltip_CardPiece::GetCardPieceGrade(const Shared<CardInfo>& info, bool upper_color) {
    return info ? GetCardPieceGrade(info->Grade, upper_color) : "";
}

// Writes `count` on both paths: the owned card's card_piece, or else the piece record's
// piece_count, or 0 without a record. An owned card with enchant 2 and 15 pieces gives the enchant
// text for 2, and `count` becomes 15.
std::string Tooltip_CardPiece::GetHaveInfo(int card_idn, const Shared<CS_CardData>& card,
                                           const Shared<CS_CardPieceData>& pieces, int& count) {
    std::string first;
    if (card) {
        count = card->card_piece;
        first = GlobalData::GetLocalizeText("TOOLTIP_CardPiece_Enchant", card->enchant);
    } else {
        count = pieces ? pieces->piece_count : 0;
        // For a card not owned, the summon flag goes before the made-before text, so such a card
        // never shows the latter.
        first = CardInfoManager::Instance().HasCardFilter(card_idn, eCARD_FILTER_FLAG::CannotSummon)
                    ? GlobalData::GetLocalizeText("TOOLTIP_CardPiece_CannotSummon")
                    : GlobalData::GetLocalizeText(NotOwnedKey(card_idn));
    }
    return Format("{0} / {1}", first, GlobalData::GetLocalizeText("TOOLTIP_PossessionNumCP", count));
}

std::string Tooltip_CardPiece::GetHaveInfo(int card_idn, int& count) {
    const PlayerCardData& cards = PlayerCardData::Instance();
    return GetHaveInfo(card_idn, cards.GetCard(card_idn), cards.GetCardPiece(card_idn), count);
}

std::string Tooltip_CardPiece::GetHaveInfo(int card_idn) {
    int count = 0;
    return GetHaveInfo(card_idn, count);
}

std::string Tooltip_CardPiece::GetDescription(const Shared<CS_CardData>& card, const Shared<CS_CardPieceData>& pieces,
                                              const CardInfo& info) {
    // Tested first, so a card with this flag shows its own description even when the player owns
    // it.
    if (info.HasCardFilter(eCARD_FILTER_FLAG::CannotSummon)) {
        return info.ParseCPValue(GlobalData::GetLocalizeText(info.DescriptionKey), Green());
    }
    // Tested before the next step is worked out, so that the piece table is not asked for a step
    // past the maximum.
    if (card && card->enchant >= PlayerCardData::Instance().CardMaxEnchant()) {
        return GlobalData::GetLocalizeText("TOOLTIP_CardPiece_MaxEnchant");
    }
    if (card) {
        const int next = card->enchant + 1;
        // What the card has gathered is taken off the total: with a total of 50 for the next step
        // and an enchant_exp of 30, 20 are still needed.
        const int needed =
            CardPieceInfoManager::Instance().GetTotalEnchantPieceValue(info.Grade, next) - card->enchant_exp;
        return GlobalData::GetLocalizeText("TOOLTIP_CardPiece_EnchantNeedPiece", next, Green(), needed);
    }
    // Without the card, the number comes from the player's piece record, or from the row's CPMake
    // when there is no record.
    return GlobalData::GetLocalizeText("TOOLTIP_CardPiece_MakeNeedPiece", Green(),
                                       pieces ? pieces->product_piece_count : info.CPMake);
}

std::string Tooltip_CardPiece::GetDescription(int card_idn) {
    // Ids come in rewards from the server: one without a row has no text.
    const Shared<CardInfo> info = Row(card_idn);
    if (!info) return {};
    const PlayerCardData& cards = PlayerCardData::Instance();
    return GetDescription(cards.GetCard(card_idn), cards.GetCardPiece(card_idn), *info);
}

bool Tooltip_CardPiece::CreateTooltip(Tooltip& host) {
    if (!TooltipStaticIconProperty::CreateTooltip(host)) return false;
    const Shared<CardInfo> info = Row(mIDN);
    // GetDescription takes the row by reference, so a null one has to end the method here.
    if (!info) {
        LogError(Format("dont find CardInfo info : {0}", mIDN));
        return false;
    }
    const PlayerCardData& cards = PlayerCardData::Instance();
    const Shared<CS_CardData> card = cards.GetCard(mIDN);
    const Shared<CS_CardPieceData> pieces = cards.GetCardPiece(mIDN);
    CreateIcon();
    int count = 0;
    FillHeader(GetCardPieceGrade(info, true), Tooltip_Card::GetName(info, false),
               GetHaveInfo(mIDN, card, pieces, count), GetDescription(card, pieces, *info));
    return true;
}

}  // namespace zqd
