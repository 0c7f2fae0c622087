#pragma once

#include "engine/math/color.h"
#include "ui/widgets/ui_card.h"

namespace zqd {

class UILabel;
class UISprite;
class UISpriteMulti;
class UITable;

// What the large and the middle card share: a picture in a frame whose two overlays are tinted by grade, level, type
// and race, stars, the owned card's marks and a second picture for the battle's effects.
class UI_CardFramed : public UI_Card {
    ZQD_COMPONENT(UI_CardFramed, UI_Card);

public:
    void Uninit() override;
    void UnSet() override;
    void UpdateCardType(eCARD_RACE_TYPE race, const std::string& card_type_id) override;
    void UpdateFromSecretFlags(eCardSecretValueFlag flags) override;

    void HideAttributeIcons();
    // Shows the lock and favourite marks of the player's own card of this id.
    void UpdateAttributeIcons();
    // White stars for a dead card; otherwise the remembered grade and enchant again.
    void SetDeadFromBattle(bool dead);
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
    // Look 0 is tinted by grade, look 1 stands for a grade kept secret.
    Ref<UISpriteMulti> m_FrameTopColor;
    Ref<UISprite> m_FrameBottom;
    Ref<UISprite> m_FrameLeft;
    Ref<UISprite> m_FrameRight;
    Ref<UISpriteMulti> m_FrameRightColor;
    Ref<UITable> m_AttributeTable;
    Ref<UIWidget> m_LockIcon;
    Ref<UIWidget> m_FavoriteIcon;
    Ref<QJUI_ImageLoader> m_CardImageForFX;
    Ref<UIWidget> m_CardInfoParent;

protected:
    static constexpr int kHiddenGradeLook = 1;

    // In the order in which the battle's effects take them.
    virtual void GatherFXWidgets(List<Ref<UIWidget>>& widgets) = 0;
    // How a grade kept secret looks; the frames have turned white already.
    virtual void HideGrade() {}
    // The enchant number of the JP edition.
    virtual Ref<UILabel> EnchantNumber() const = 0;
    void TintFrames(int look, Color color);
    // The frames in their order, for the effect list.
    void AddFrames(List<Ref<UIWidget>>& widgets) const;

    int mCardLevel = -1;
    int mCardGrade = 0;
    int mCardEnchant = 0;
    List<Ref<UISprite>> mStarList;

private:
    List<Ref<UIWidget>> mFXWidgetCached;
};

}  // namespace zqd
