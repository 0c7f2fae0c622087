#pragma once

#include "ui/widgets/ui_card_framed.h"

namespace zqd {

class LocalizeText;
class UIGrid;

// The card of boards, deck slots, card lists and result panels: the middle picture with level, stars, type, race and
// the card's name in a frame tinted by grade. It can be greyed out as disabled.
class UI_CardMiddle : public UI_CardFramed {
    ZQD_COMPONENT(UI_CardMiddle, UI_CardFramed);

public:
    using UI_Card::Setup;

    void Init() override;
    void Setup(int card_idn, const std::string& card_id, const std::string& image_id, int level, int enchant, int grade,
               eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse) override;
    // Below 1 the level is hidden, and false is returned.
    bool UpdateLevel(int level) override;
    void UpdateEnchant(int enchant) override;
    void UpdateGrade(int grade) override;
    // A card whose identity the battle keeps secret shows no name either.
    void UpdateFromSecretFlags(eCardSecretValueFlag flags) override;

    void SetDisable(bool disable);
    void HideCardInfo();

    Ref<UISprite> LevelBG;
    Ref<UIWidget> m_VerKR;
    Ref<UIWidget> m_VerJP;
    Ref<UIGrid> m_EnchantGird;
    Ref<UIGrid> m_GradeGrid;
    Ref<UIWidget> m_DisableFrame;
    Ref<SceneObject> m_EnchantTextParent;
    Ref<UILabel> m_EnchantText;
    Ref<LocalizeText> m_CardName;

protected:
    void GatherFXWidgets(List<Ref<UIWidget>>& widgets) override;
    Ref<UILabel> EnchantNumber() const override { return m_EnchantText; }
};

}  // namespace zqd
