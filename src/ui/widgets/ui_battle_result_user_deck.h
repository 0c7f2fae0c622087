#pragma once

#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class Card;
class PlayerText;
class TweenShader;
class UIBattleResultUserCard;
class UIGrid;
class UILabel;
class UITable;

// A player's battle deck on a result panel: one slot a card, with the hit points it kept, and the dead ones in grey.
class UIBattleResultUserDeck : public Component {
    ZQD_COMPONENT(UIBattleResultUserDeck, Component);

public:
    static constexpr int CARD_SHADER_GRAYSCALE_FX_GID = 10;

    // Without a name the name label is left empty.
    void Setup(const List<Shared<Card>>& cards);
    void Setup(const PlayerText& user_name, const List<Shared<Card>>& cards);
    void UnInit();
    // Sizes the result text like another label.
    void SetResultIconWidth(const Ref<UILabel>& label);

    const List<Ref<UIBattleResultUserCard>>& CardList() const { return mCardList; }
    const Ref<TweenShader>& GrayScaleFX() const { return mCardShaderGrayScaleFX; }

    Ref<UITable> m_ReusltIconTable;
    Ref<UILabel> m_ResultText;
    Ref<UILabel> m_UserName;
    Ref<UIGrid> m_DeckGrid;
    Ref<UIBattleResultUserCard> m_Template;

private:
    List<Ref<UIBattleResultUserCard>> mCardList;
    Ref<TweenShader> mCardShaderGrayScaleFX;
};

}  // namespace zqd
