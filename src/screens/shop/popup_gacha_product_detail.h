/*
 * Declares a popup that shows a gacha product's cards in a scroll panel, and the component that
 * draws one cell of it. The popup keeps its entries as shared CardProductData objects in two lists
 * and serves the panel through three item callbacks. The order, the direction and three filter
 * numbers exist twice, as members of the popup and in the static Memory(), which outlives a single
 * popup.
 */
#pragma once

#include "engine/math/color.h"
#include "net/packets/common_enums.h"
#include "net/packets/shop_enums.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class CardInfo;
class LocalizeText;
class UIComboBox;
class UILabel;
class UISpriteMulti;
class UIWidget;
class UI_CardMiddle;
class UITweener;

// One card of a gacha product's contents, with its tag and its rate-up, greyed when the filter leaves it out.
class UIPopupGachaProductDetailContent : public Component {
    ZQD_COMPONENT(UIPopupGachaProductDetailContent, Component);

public:
    void Init();
    void UnInit();
    void Setup(const Shared<CardInfo>& card, eGachaProductDetailFlagType tag, float up_value, bool disabled);
    Color GetColorOutLine(eGachaProductDetailFlagType tag) const;
    void OnCardClicked();

    // Colour channels run from 0 to 1, so each 8-bit value is divided by 255. The divisor must
    // stay a float: 100 / 255.0f is about 0.39, while 100 / 255 in integers would be 0.
    Color EventColor{0, 100 / 255.0f, 95 / 255.0f};
    Color HotColor{104 / 255.0f, 14 / 255.0f, 0};
    Color NewColor{167 / 255.0f, 70 / 255.0f, 5 / 255.0f};
    Color BestColor{96 / 255.0f, 0, 140 / 255.0f};

    Ref<SceneObject> m_CardParent;
    Ref<UISpriteMulti> m_Tag;
    Ref<LocalizeText> m_TagName;
    Ref<UILabel> m_UpText;
    Ref<UILabel> m_UpAnimText;
    Ref<UIWidget> m_UpSprite;
    List<Ref<UIWidget>> m_UpAnimationWidgets;
    List<Ref<UITweener>> m_UpAnimations;
    Ref<UIWidget> m_Disable;

private:
    PooledUI<UI_CardMiddle> mCard;
    Shared<CardInfo> mCardInfo;
};

// What a gacha product can give: its cards with their tags and rate-ups, in a chosen order and direction, with a card
// filter that greys what it leaves out, and description lines that take turns. Order and filter stay for the next
// opening.
class POPUP_GachaProductDetail : public PopupOf<PopupGachaProductProperty> {
    ZQD_COMPONENT(POPUP_GachaProductDetail, PopupBase);

public:
    ZQD_NESTED_ENUM(eCardListOrderBy, int32_t, Grade, RaceType, CardType);

    // Held through Shared, so one entry can stand in several lists at once, and a change to its
    // tag, rate-up or disabled state is seen through each of them.
    struct CardProductData {
        Shared<CardInfo> m_CardInfo;
        eGachaProductDetailFlagType m_CardTagType = eGachaProductDetailFlagType::None;
        float m_UpValue = 0;
        bool m_IsDisable = false;
    };

    // What the player chose last, for the application's run.
    struct CPopupGachaInformationMemory {
        // These defaults equal the initial values of the popup's own members below. Change both
        // places together, or a fresh popup and a fresh memory will disagree.
        eCardListOrderBy CardListOrderBy = eCardListOrderBy::Grade;
        int FilterGrade = 255;
        int FilterRace = 127;
        int FilterType = 31;
        bool IsDescending = true;
    };
    static CPopupGachaInformationMemory& Memory();

    static void Open(std::string title, std::string description, const Shared<CS_GachaProductDetailData>& detail,
                     delegatePopupCallback callback);

    void PostInit() override;
    void Begin() override;
    void UnInit() override;

    void Refresh();
    // Const and returning by value, so the popup's own lists are not reassigned here. The caller
    // has to store the result for a new order to take effect.
    List<Shared<CardProductData>> GetCardSortOrderBy(const List<Shared<CardProductData>>& cards, bool disabled) const;
    void OnFilterOnOfClicked();
    void OnDescendingClicked();
    void OnChangeOrderByCombo(int key, bool forced);

    // Returns a reference to the popup's live list, valid while the popup exists. Copy it if it
    // must survive a later change of the list.
    const List<Shared<CardProductData>>& CardProductDataList() const { return mCardProductDataList; }

    Ref<UILabel> m_Title;
    Ref<UIDraggablePanel2> m_CardScrollView;
    Ref<UIComboBox> m_ComboBox;
    Ref<UISpriteMulti> m_CardListOrderByIcon;
    Ref<UISpriteMulti> m_FilterOnOff;
    Ref<UILabel> m_FilterOnOffText;
    Ref<UILabel> m_DescriptionText;

private:
    using Items = UIDraggablePanel2::Items;

    void OnLateUpdate() override;
    // The ignore list is passed by pointer and so may be absent, while values is a reference and
    // must exist.
    void AddCards(eREWARD_TYPE type, const List<int32_t>& values, eMANAGE_FILTER_FLAG filter,
                  const List<int32_t>* ignore);
    Shared<CardProductData> FindOrAdd(int card_idn);
    void UpdateFilterOnOff();
    void UpdateOrderIcon();
    void OnFilterClosed(int button, const ValueList& params);
    void OnInitCardCallback(const Items& items);
    void OnUnInitCardCallback(const Items& items);
    void OnChangeCardCallback(const Items& items);

    eCardListOrderBy mCardListOrderBy = eCardListOrderBy::Grade;
    bool mIsDescending = true;
    int mFilterGrade = 255;
    int mFilterRace = 127;
    int mFilterType = 31;
    List<Shared<CardProductData>> mAllCards;
    List<Shared<CardProductData>> mCardProductDataList;
    List<std::string> mDescriptionList;
    int mDescriptionIdx = 0;
    float mDescriptionLoopTime = 0;
    float tmpCheckDescriptionLoopTime = 0;
};

}  // namespace zqd
