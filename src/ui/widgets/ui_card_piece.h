#pragma once

#include "ui/widgets/ui_card.h"

namespace zqd {

class UILabel;
class UISprite;

// The icon of a card's pieces, with their count. A long press opens its tooltip when the tooltip switch is on.
class UI_CardPiece : public UI_Card {
    ZQD_COMPONENT(UI_CardPiece, UI_Card);

public:
    using UI_Card::Setup;

    void Init() override;
    void UpdateGrade(int grade) override;

    // A card without a row leaves the picture and frame as they were.
    void SetupCardPiece(int card_idn, int count);
    void SetupCardPiece(const Shared<CardInfo>& info, int count);
    // A count of 0 or 1 shows no number.
    void UpdatePieceCount(int count);
    // A count drawn at random shows "?".
    void CountRandom();
    void CountHide();
    int PieceCount() const { return mPieceCount; }

    Ref<UISprite> m_CardFrame;
    Ref<UILabel> m_PieceCountText;

private:
    void Tooltip_Draw(bool show);

    int mPieceCount = 0;
};

}  // namespace zqd
