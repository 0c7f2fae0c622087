#pragma once

#include "ui/widgets/ui_card_framed.h"

namespace zqd {

class LocalizeText;
class UIGrid;

// The full-size card: name, level, grade, enchant, type and race over the large picture, in a frame tinted by grade.
// The JP edition shows the grade as stars and the enchant as a number; the others show a class icon and enchant stars.
class UI_CardLarge : public UI_CardFramed {
    ZQD_COMPONENT(UI_CardLarge, UI_CardFramed);

public:
    // The layout of the editions other than JP.
    struct GLOBAL_KR {
        ZQD_SCENE_RECORD(GLOBAL_KR);
        void Init();

        Ref<UIWidget> m_Root;
        Ref<LocalizeText> m_CardName;
        Ref<UISprite> m_CardGrade;
        Ref<UIGrid> m_EnchantGird;
    };

    // The layout of the JP edition.
    struct GLOBAL_JP {
        ZQD_SCENE_RECORD(GLOBAL_JP);
        void Init();
        // Below 1 nothing shows.
        void SetEnchant(int enchant);

        Ref<UIWidget> m_Root;
        Ref<LocalizeText> m_CardName;
        Ref<UIGrid> m_GradeGrid;
        Ref<SceneObject> m_EnchantTextParent;
        Ref<UILabel> m_EnchantText;
    };

    // Stands for a grade that is kept secret.
    static constexpr int kHiddenGrade = 999;

    using UI_Card::Setup;

    void Init() override;
    void Setup(int card_idn, const std::string& card_id, const std::string& image_id, int level, int enchant, int grade,
               eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse) override;
    // Level 0 shows like any other.
    bool UpdateLevel(int level) override;
    void UpdateEnchant(int enchant) override;
    void UpdateGrade(int grade) override;

    void SetCardName(const std::string& key);
    // Hides type, level and stars, as when a boss comes in.
    void HideCardData();
    // Outside the JP edition the class icon of that grade.
    void SetCustomGrade(int grade);
    void UnknownCardInfo(eCardSecretValueFlag flags);
    void HideCardInfo();

    GLOBAL_KR m_VerKR;
    GLOBAL_JP m_VerJP;

protected:
    void GatherFXWidgets(List<Ref<UIWidget>>& widgets) override;
    void HideGrade() override { SetCustomGrade(kHiddenGrade); }
    Ref<UILabel> EnchantNumber() const override { return m_VerJP.m_EnchantText; }

private:
    Ref<LocalizeText> NameLabel() const;
};

}  // namespace zqd
