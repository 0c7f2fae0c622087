/*
 * Shows a card's icon with a piece count, and a tooltip on request. SetupCardPiece runs the usual
 * card Setup and then writes the count, which UpdatePieceCount, CountRandom and CountHide can
 * change on their own later.
 */
#include "ui/widgets/ui_card_piece.h"

#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "tables/card_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_CardPiece, "UI_CardPiece");
ZQD_DESCRIBE(UI_CardPiece) {
    ZQD_FIELDS(m_CardFrame, m_PieceCountText);
    ZQD_HANDLERS(Tooltip_Draw);
}

void UI_CardPiece::Init() {
    UI_Card::Init();
    mImageType = eCARD_IMAGE_TYPE::ISIZE;
    m_PieceCountText->SetText("");
}

void UI_CardPiece::UpdateGrade(int grade) {
    m_CardFrame->SetTint(UIColor::GetCardFrameColor(grade));
}

void UI_CardPiece::SetupCardPiece(int card_idn, int count) {
    SetupCardPiece(CardInfoManager::Instance().GetInfoByIntKey(card_idn), count);
}

void UI_CardPiece::SetupCardPiece(const Shared<CardInfo>& info, int count) {
    // Level and enchant are 0, since pieces show neither; the count below is written even when
    // there is no card row.
    Setup(info, 0, 0, false);
    UpdatePieceCount(count);
}

void UI_CardPiece::UpdatePieceCount(int count) {
    mPieceCount = count;
    // A count of 1 gives an empty label and 5 gives "5", while PieceCount returns the number
    // itself in both cases.
    m_PieceCountText->SetText(count > 1 ? std::to_string(count) : "");
}

void UI_CardPiece::CountRandom() {
    mPieceCount = 0;
    m_PieceCountText->SetText("?");
}

void UI_CardPiece::CountHide() {
    // Only the label is emptied; mPieceCount stays.
    m_PieceCountText->SetText("");
}

void UI_CardPiece::Tooltip_Draw(bool show) {
    if (!show || !TooltipEnable) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<Tooltip_CardPiece>();
    property->Setup(CardIDN(), &Object(), UIBase::RootWidget());
    TooltipManager::Instance().Open(property);
}

}  // namespace zqd
