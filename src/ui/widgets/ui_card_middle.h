#pragma once

#include "engine/math/color.h"
#include "ui/widgets/ui_card.h"

namespace zqd {

class UIGrid;
class UILabel;
class UISprite;
class UISpriteMulti;
class UITable;

// The card of boards, deck slots, card lists and result panels: the middle picture with level, stars, type and race in
// a frame tinted by grade, and no name. It can be greyed out as disabled.
class UI_CardMiddle : public UI_Card {
    ZQD_COMPONENT(UI_CardMiddle, UI_Card);

public:
    using UI_Card::Setup;

    void Init() override;
    void Uninit() override;
    void UnSet() override;
    void Setup(int card_idn, const std::string& card_id, const std::string& image_id, int level, int enchant, int grade,
               eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse) override;
    // Below 1 the level is hidden, and false is returned.
    bool UpdateLevel(int level) override;
    void UpdateEnchant(int enchant) override;
    void UpdateCardType(eCARD_RACE_TYPE race, const std::string& card_type_id) override;
    void UpdateGrade(int grade) override;
    void UpdateFromSecretFlags(eCardSecretValueFlag flags) override;

    void SetDisable(bool disable);
    void HideAttributeIcons();
    void UpdateAttributeIcons();
    void SetDeadFromBattle(bool dead);
    void HideCardInfo();
    void SetCustomFrameColor(Color color);
    const List<Ref<UISprite>>& StarList() const { return mStarList; }
    const List<Ref<UIWidget>>& GetFXWidgets(bool clonePicture);
    const List<Ref<UIWidget>>& FXWidgetCached();
    int CardLevel() const { return mCardLevel; }
    int CardGrade() const { return mCardGrade; }
    int CardEnchant() const { return mCardEnchant; }

    Ref<UISprite> LevelBG;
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
    Ref<UIWidget> m_VerKR;
    Ref<UIWidget> m_VerJP;
    Ref<UIGrid> m_EnchantGird;
    Ref<UIGrid> m_GradeGrid;
    Ref<UIWidget> m_DisableFrame;
    Ref<UITable> m_AttributeTable;
    Ref<UISprite> m_LockIcon;
    Ref<UISprite> m_FavoriteIcon;
    Ref<SceneObject> m_EnchantTextParent;
    Ref<UILabel> m_EnchantText;
    Ref<UIWidget> m_CardInfoParent;

private:
    void TintFrames(int look, Color color);

    int mCardLevel = -1;
    int mCardGrade = 0;
    int mCardEnchant = 0;
    List<Ref<UISprite>> mStarList;
    Ref<QJUI_ImageLoader> m_CardImageForFX;
    List<Ref<UIWidget>> mFXWidgetCached;
};

}  // namespace zqd
