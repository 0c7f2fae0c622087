#pragma once

#include "base/enum.h"
#include "engine/toolkit/controls/ui_drag_drop_item.h"

namespace zqd {

class ClipPlayer;
class PAGE_CardEnchant;
class UILabel;
class UISpriteMulti;
class UIWidget;
class UI_CardPiece;

// One row of the enchant page's piece list: the piece with what is left of it beside the slots, a dark cover when
// nothing is left, and a badge for the target's own pieces and those of its race. A tap asks the page for one more
// step of the piece.
class UICardEnchantListContent : public UIDragDropItem {
    ZQD_COMPONENT(UICardEnchantListContent, UIDragDropItem);

public:
    ZQD_NESTED_ENUM(eCardPieceBlockType, int32_t, None = -1, Dark = 0, Red = 1);

    void Init(Ref<PAGE_CardEnchant> page);
    void UnInit() { CardPieceIDN = 0; }
    void Setup(int card_piece_idn, int count);
    void OnClick();

    int CardPieceIDN = 0;
    int CardPieceCount() const { return mCardPieceCount; }

    Ref<SceneObject> m_CardPieceParent;
    // The holder of the cover and the bonus badge, which take their content when one is first shown; none of them
    // until then.
    Ref<UIWidget> m_Badges;
    Ref<UISpriteMulti> m_Block;
    Ref<UISpriteMulti> m_BonusArrow;
    Ref<UILabel> m_BonusValue;
    Ref<ClipPlayer> m_BonusAnim;

private:
    bool TakeBadges(bool make);
    bool HasBonus() const;
    void ShowBonus();

    int mCardPieceCount = 0;
    Ref<UI_CardPiece> mCardpiece;
    Ref<PAGE_CardEnchant> mPAGE_CardEnchant;
    static inline Ref<UICardEnchantListContent> mDragAndDropCardPieceContent;
};

}  // namespace zqd
