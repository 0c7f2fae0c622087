#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class UILabel;
class UIProgressBar;
class UISprite;
struct CS_CardData;

// The enchant page's preview: the card's abilities, enchant level and progress now and after the chosen pieces, with
// the gains between them and the fee.
class UICardEnchantInfo : public Component {
    ZQD_COMPONENT(UICardEnchantInfo, Component);

public:
    void SetUp(const Shared<CS_CardData>& now, const Shared<CS_CardData>& after, int cost);
    void CostUpdate(int cost);
    // Shows the last fee again, coloured for the gold held now.
    void CostUpdate() { CostUpdate(mCost); }
    int Cost() const { return mCost; }

    // How far a card is from its enchant level towards the next one; 1 at the highest level.
    static float GetAmountEXP(const CS_CardData& card);

    Ref<UILabel> m_HP;
    Ref<UILabel> m_Attack;
    Ref<UILabel> m_Defense;
    Ref<UILabel> m_NextHP;
    Ref<UILabel> m_NextAttack;
    Ref<UILabel> m_NextDefense;
    Ref<UILabel> m_AddHP;
    Ref<UILabel> m_AddAttack;
    Ref<UILabel> m_AddDefense;
    Ref<UIProgressBar> m_CardEXPBar;
    Ref<UIProgressBar> m_CardNextEXPBar;
    Ref<UILabel> m_CardEXP;
    Ref<UILabel> m_CardNextEXP;
    Ref<UILabel> m_Level;
    Ref<UILabel> m_NextLevel;
    Ref<UISprite> m_StarL;
    Ref<UISprite> m_StarR;
    Ref<UILabel> m_EnchantTextL;
    Ref<UILabel> m_EnchantTextR;
    Ref<UILabel> m_Gold;

private:
    void ShowSide(const CS_CardData& card, const Ref<UILabel>& exp_text, const Ref<UIProgressBar>& bar,
                  const Ref<UILabel>& bitmap_level, const Ref<UILabel>& level);

    int mCost = 0;
};

}  // namespace zqd
