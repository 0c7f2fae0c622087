#pragma once

#include "engine/math/color.h"
#include "ui/widgets/ui_card.h"

namespace zqd {

class LocalizeText;
class UIGrid;
class UILabel;
class UISprite;
class UISpriteMulti;
class UITable;

// The full-size card: name, level, grade, enchant, type and race over the large picture, in a frame tinted by grade.
// The JP edition shows the grade as stars and the enchant as a number; the others show a class icon and enchant stars.
class UI_CardLarge : public UI_Card {
    ZQD_COMPONENT(UI_CardLarge, UI_Card);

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

    using UI_Card::Setup;

    void Init() override;
    void Uninit() override;
    void UnSet() override;
    void Setup(int card_idn, const std::string& card_id, const std::string& image_id, int level, int enchant, int grade,
               eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse) override;
    bool UpdateLevel(int level) override;
    void UpdateEnchant(int enchant) override;
    void UpdateCardType(eCARD_RACE_TYPE race, const std::string& card_type_id) override;
    void UpdateGrade(int grade) override;
    void UpdateFromSecretFlags(eCardSecretValueFlag flags) override;

    void SetCardName(const std::string& key);
    void HideAttributeIcons();
    // Shows the lock and favourite marks of the player's own card of this id.
    void UpdateAttributeIcons();
    // Hides type, level and stars, as when a boss comes in.
    void HideCardData();
    void SetDeadFromBattle(bool dead);
    // Outside the JP edition the class icon of that grade; 999 is the hidden one.
    void SetCustomGrade(int grade);
    void UnknownCardInfo(eCardSecretValueFlag flags);
    void HideCardInfo();
    void SetCustomFrameColor(Color color);
    const List<Ref<UISprite>>& StarList() const { return mStarList; }
    // What the battle's card shaders act on. With `clonePicture` the effect picture is set up from the main one.
    const List<Ref<UIWidget>>& GetFXWidgets(bool clonePicture);
    const List<Ref<UIWidget>>& FXWidgetCached();
    int CardLevel() const { return mCardLevel; }
    int CardGrade() const { return mCardGrade; }
    int CardEnchant() const { return mCardEnchant; }

    Ref<UILabel> m_CardLevel;
    Ref<UIWidget> m_CardTypeGroup;
    Ref<UIWidget> m_CardTypeBackGround;
    Ref<UISprite> m_CardTypeIcon;
    Ref<UISprite> m_RaceTypeIcon;
    Ref<UISprite> m_FrameTop;
    Ref<UISpriteMulti> m_FrameTopColor;
    Ref<UISprite> m_FrameBottom;
    Ref<UISprite> m_FrameLeft;
    Ref<UISprite> m_FrameRight;
    Ref<UISpriteMulti> m_FrameRightColor;
    GLOBAL_KR m_VerKR;
    GLOBAL_JP m_VerJP;
    Ref<UITable> m_AttributeTable;
    Ref<UIWidget> m_LockIcon;
    Ref<UIWidget> m_FavoriteIcon;
    Ref<QJUI_ImageLoader> m_CardImageForFX;
    Ref<UIWidget> m_CardInfoParent;

private:
    Ref<LocalizeText> NameLabel() const;
    void TintFrames(int look, Color color);

    int mCardLevel = -1;
    int mCardGrade = 0;
    int mCardEnchant = 0;
    List<Ref<UISprite>> mStarList;
    List<Ref<UIWidget>> mFXWidgetCached;
};

}  // namespace zqd
