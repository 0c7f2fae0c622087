#pragma once

#include <memory>

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "tables/card_enums.h"

namespace zqd {

class CardInfo;
class LocalizeText;
class PAGE_CardBook;
class UIIcon;
class UILabel;
class UISprite;
class UIWidget;
class UI_CardMiddle;

// A race's tab of the card book: its name and icon, a highlight and, while chosen, how many of its cards the player
// has had.
class UIPageCardBookTab : public Component {
    ZQD_COMPONENT(UIPageCardBookTab, Component);

public:
    // The cards are shared with every opening until the table or its filters change.
    void Init(Ref<PAGE_CardBook> page, eCARD_RACE_TYPE race, std::shared_ptr<const List<Shared<CardInfo>>> cards);
    void UnInit() { mPageCardBook = nullptr; }
    void Selected(bool selected, bool force);
    void Refresh();
    void OnClick();

    const List<Shared<CardInfo>>& CardRaceInfoList() const {
        static const List<Shared<CardInfo>> kNone;
        return mCardRaceInfoList ? *mCardRaceInfoList : kNone;
    }
    eCARD_RACE_TYPE CardRaceType() const { return mCardRaceType; }
    bool IsSelected() const { return mIsSelected; }

    Ref<LocalizeText> m_TabName;
    Ref<UIIcon> m_TabIcon;
    Ref<UISprite> m_HighLight;
    Ref<UISprite> m_RaceCardsHaveCount;
    Ref<UILabel> m_RaceCardsHaveCountTXT;
    bool m_IsDefaultSelected = false;

private:
    Ref<PAGE_CardBook> mPageCardBook;
    bool mIsSelected = false;
    std::shared_ptr<const List<Shared<CardInfo>>> mCardRaceInfoList;
    eCARD_RACE_TYPE mCardRaceType = eCARD_RACE_TYPE::None;
};

// A cell of the card book: the card, a cover for one never had, its piece gauge and the enchant reached.
class UIPageCardBookCardContent : public Component {
    ZQD_COMPONENT(UIPageCardBookCardContent, Component);

public:
    void Init(Ref<PAGE_CardBook> page);
    void UnInit() {}
    void Setup(const Shared<CardInfo>& card);
    void UpdateCardPieceGauge(int count, int product_count);
    void UpdateEnchant(int enchant);
    void OnClick();
    int CardIDN() const { return mCardIDN; }

    Ref<UIWidget> m_Block;
    Ref<SceneObject> m_CardParent;
    // Where the gauge stands: in the other editions, and in the JP one.
    List<Ref<SceneObject>> m_CardPieceGaugePosition;
    Ref<UIWidget> m_CardPieceGuage;
    Ref<UISprite> m_CardPieceGuageBar;
    Ref<UILabel> m_CardPieceTXT;
    Ref<UISprite> m_EnchantStar;
    Ref<UILabel> m_EnchantText;

private:
    Ref<UI_CardMiddle> mCard;
    Ref<PAGE_CardBook> mPageCardBook;
    int mCardIDN = 0;
};

}  // namespace zqd
