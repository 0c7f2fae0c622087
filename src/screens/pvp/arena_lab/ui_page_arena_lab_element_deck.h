#pragma once

#include "base/date_time.h"
#include "screens/pvp/arena_lab/ui_page_arena_lab_element.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class QJUI_ImageLoader;
class TextAsset;
class UIPageArenaLabCard;

// One deck row of the arena lab: the slots of one deck group.
class UIPageArenaLabElementDeckContent : public Component {
    ZQD_COMPONENT(UIPageArenaLabElementDeckContent, Component);

public:
    void Init(const Ref<PAGE_ArenaLab>& page, bool enable_modify);
    void UnInit();
    void Setup(const List<Shared<CS_ArenaLabPlayCardData>>* card_list, uint8_t deck_group_idx);
    // None past the end or before `Init`.
    Ref<UIPageArenaLabCard> GetCard(int index) const;

    Ref<UIWidget> m_Grid;

private:
    List<Ref<UIPageArenaLabCard>> mCards;
};

// The arena-lab deck of the Ready and InBattle steps: one row per deck group, the switch between groups, the theme,
// the ban vote and the save, which checks the deck first and keeps a cool-down.
class UIPageArenaLabElementDeck : public UIPageArenaLabElement {
    ZQD_COMPONENT(UIPageArenaLabElementDeck, UIPageArenaLabElement);

public:
    void Init(const Ref<PAGE_ArenaLab>& page, bool enable_modify, bool is_two_groups);
    void UnInit() override;
    void Refresh() override;
    void OnChagneDeckGroupIDX() override;

    void OnDeckGroupIDXChangeClick();
    void OnClickedTheme();
    void OnClickedVoteBanCard();
    void OnClickedSaveDeck();

    Shared<TextAsset> m_AssetBackGround;
    Ref<QJUI_ImageLoader> m_BackGroundLeft;
    Ref<QJUI_ImageLoader> m_BackGroundRight;
    Ref<UIDraggablePanel2> m_DeckScroll;
    Ref<UIWidget> m_TabButtonRoot;
    Ref<UITabManager> m_TabButtonManager;
    Ref<UITabButton> m_DeckGroupButton_1;
    Ref<UITabButton> m_DeckGroupButton_2;
    Ref<UIWidget> m_DeckChangeBtn;
    Ref<UIWidget> m_DeckSaveBtn;

private:
    using Items = UIDraggablePanel2::Items;
    void Init(const Ref<PAGE_ArenaLab>& page) override { UIPageArenaLabElement::Init(page); }
    void OnIntDeckCallback(const Items& items);
    void OnUnInitDeckCallback(const Items& items);
    void OnChangeDeckCallback(const Items& items);
    void OnSwipeChangeIndexCallback(int index, bool begin, bool finished);
    void OnDeckGroupButtonClickCallback(Ref<UITabButton> button, bool is_begin);
    void G2C_ArenaLabDeckSaveAckHandler(const G2C_ArenaLabDeckSaveAck& packet);
    int GroupCount() const;

    DateTime mEnableDeckSaveTime = DateTime::MinValue();
    bool mIsModify = false;
    bool mIsTwoGroups = false;
    List<Shared<CS_ArenaLabPlayCardData>> mCardList;
};

}  // namespace zqd
