#pragma once

#include <optional>
#include <string>

#include "base/shared.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/tooltips/tooltip_static_icon_property.h"

namespace zqd {

class CardInfo;
class UI_CardSmall;

// The tooltip of a card: its grade, its name, what the player has of it and what kind of card it is.
class Tooltip_Card : public TooltipStaticIconProperty {
public:
    bool CreateTooltip(Tooltip& host) override;
    // Without a pressed icon, a small card of its own.
    void CreateIcon() override;
    void Unset() override;

    static std::string GetCardGrade(int grade, bool upper_color);
    static std::string GetCardGrade(const Shared<CardInfo>& info, bool upper_color);
    static std::string GetName(const Shared<CardInfo>& info, bool brackets);
    // Empty for an id without a card.
    static std::string GetName(int card_idn, bool brackets);
    static std::optional<std::string> GetDescriptionName(const Shared<CardInfo>& info);
    static std::string GetHaveInfo(int card_idn, const Shared<CS_CardData>& card);
    static std::optional<std::string> GetDescription(const Shared<CardInfo>& info);
    static std::optional<std::string> GetRaceDescription(const Shared<CardInfo>& info);

private:
    PooledUI<UI_CardSmall> mCreatedCardIcon;
};

// The tooltip of a card's pieces: how many the player has and how many the next step needs.
class Tooltip_CardPiece : public TooltipStaticIconProperty {
public:
    bool CreateTooltip(Tooltip& host) override;

    static std::string GetCardPieceGrade(int grade, bool upper_color);
    static std::string GetCardPieceGrade(const Shared<CardInfo>& info, bool upper_color);
    static std::string GetHaveInfo(int card_idn, const Shared<CS_CardData>& card,
                                   const Shared<CS_CardPieceData>& pieces, int& count);
    static std::string GetHaveInfo(int card_idn, int& count);
    static std::string GetHaveInfo(int card_idn);
    static std::string GetDescription(const Shared<CS_CardData>& card, const Shared<CS_CardPieceData>& pieces,
                                      const CardInfo& info);
    // Empty for an id without a card.
    static std::string GetDescription(int card_idn);
};

}  // namespace zqd
