#pragma once

#include <cstdint>

#include "base/shared.h"
#include "engine/toolkit/controls/ui_drag_drop_item.h"
#include "screens/cards/card_management_page_link.h"

namespace zqd {

class LocalizeText;
class UI_CardMiddle;
class UICardManagementCardList;
class UISprite;
class UISpriteMulti;
class UIWidget;
struct CardPairDataInfo;

// One entry of the card management list: a middle card with its mark (in this deck, in another, new, lent to the
// guild), the grey cover of a card that misses the filter, the cover of one that the page's dungeon refuses and, while
// cards are ticked for disassembly, a tick box. A tap opens the detail; a card held for a moment can be dragged onto a
// deck slot or the deck area.
class UICardManagementCardContent : public UIDragDropItem {
    ZQD_COMPONENT(UICardManagementCardContent, UIDragDropItem);

public:
    ZQD_NESTED_ENUM(CardTag, int32_t, None = -1, MarkCurrentDeckSet = 0, MarkOtherDeckSet = 1, MarkNew = 2,
                    MarkEnchant = 3, MarkGet = 4, MarkSupporter = 5);

    void Init(Ref<CardManagementPageLink> page, Ref<UICardManagementCardList> list);
    void UnInit() {}
    void Setup(const Shared<CardPairDataInfo>& entry, uint8_t current_deck, bool block, bool restraint_mode,
               bool restrained, bool show_check_box, bool checked);
    bool IsDragEnable() const;
    // The card's table id; 0 without an entry.
    int CardIDN() const;
    CardTag Mark() const { return mMark; }
    const Shared<CardPairDataInfo>& Entry() const { return mCardPairData; }
    Ref<UI_CardMiddle> Card() const { return mCard; }

    Ref<UISpriteMulti> m_CardMark;
    Ref<LocalizeText> m_CardMarkText;
    Ref<SceneObject> m_CardParent;
    // The holder of the covers, which take their content when one is first wanted; none of them until then.
    Ref<UIWidget> m_Covers;
    Ref<UISprite> m_Block;
    Ref<UISprite> m_Restraint;
    Ref<UISprite> m_CheckBox;
    Ref<UISprite> m_Check;

protected:
    void StartDragging() override;
    void OnDragDropStart() override;
    void OnDragDropRelease(Ref<SceneObject> surface) override;

private:
    void OnClick();
    bool TakeCovers(bool make);
    CardTag ChooseMark(uint8_t current_deck, bool restraint_mode) const;
    void ShowMark();

    Ref<UI_CardMiddle> mCard;
    Shared<CardPairDataInfo> mCardPairData;
    Ref<CardManagementPageLink> mPage_CardManagement;
    Ref<UICardManagementCardList> mCardManagementList;
    CardTag mMark = CardTag::None;
    static inline Ref<UICardManagementCardContent> mDragAndDropCardContent;
};

}  // namespace zqd
