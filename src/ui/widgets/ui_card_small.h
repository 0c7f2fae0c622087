#pragma once

#include "engine/math/color.h"
#include "ui/widgets/ui_card.h"

namespace zqd {

class UILabel;
class UISprite;
class UITable;

// The card icon of lists, tooltips and rankings: the icon picture in a frame tinted by grade, the level in digits, one
// star with a number, type and race. A long press opens its tooltip when the tooltip switch is on.
class UI_CardSmall : public UI_Card {
    ZQD_COMPONENT(UI_CardSmall, UI_Card);

public:
    using UI_Card::Setup;

    void Init() override;
    void Setup(int card_idn, const std::string& card_id, const std::string& image_id, int level, int enchant, int grade,
               eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse) override;
    bool UpdateLevel(int level) override;
    void UpdateGrade(int grade) override;
    void UpdateEnchant(int enchant) override;
    void UpdateCardType(eCARD_RACE_TYPE race, const std::string& card_type_id) override;

    void ShowCardType();
    void HideCardType();
    void ShowFrame();
    void HideFrame();
    void HideAttributeIcons();
    void UpdateAttributeIcons();
    void HideCardInfo();
    void SetCustomFrameColor(Color color);
    // Another player's card that is not revealed.
    void SetUnknown();
    // The long-press tooltip shows only the card's name.
    bool TooltipNameOnlyName() const { return mTooltipShowOnlyName; }
    void SetTooltipNameOnlyName(bool only_name) { mTooltipShowOnlyName = only_name; }

    Ref<UISprite> m_CardFrame;
    Ref<UIWidget> m_CardTypeGroup;
    Ref<UISprite> m_CardTypeIcon;
    Ref<UISprite> m_RaceTypeIcon;
    Ref<UISprite> m_StarIcon;
    Ref<UILabel> m_StartCount;
    Ref<UILabel> m_Level;
    Ref<UITable> m_AttributeTable;
    Ref<UILabel> m_EnchantText;
    Ref<UISprite> m_LockIcon;
    Ref<UISprite> m_FavoriteIcon;
    Ref<UIWidget> m_CardInfoParent;

private:
    void Tooltip_Draw(bool show);

    bool mTooltipShowOnlyName = false;
};

}  // namespace zqd
