/*
 * Declares a popup that lists decks and reports a chosen deck index, together with the component
 * that stands for one deck's row. A row gets the popup in Init and its deck in Setup, while the
 * popup takes a deck index and a flag through OnSelectedDeck. The choice is therefore held twice,
 * as a flag in the row and as an index in the popup, and the two have to agree.
 */
#pragma once

#include <optional>

#include "ui/anim/frame_numeric.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"

namespace zqd {

// Forward declarations are enough here because these types are only named through handles; a
// source that calls their members needs their headers.
class LocalizeText;
class POPUP_DeckSelect;
class DP2ListItemBase;
class UIDraggablePanel2;
class UIProgressBar;
class UISpriteMulti;
class UI_CardMiddle;

// One row of the deck select popup: a deck's owned cards and its mark button.
class UIPopupDeckSelectContent : public Component {
    ZQD_COMPONENT(UIPopupDeckSelectContent, Component);

public:
    void Init(const Ref<POPUP_DeckSelect>& popup);
    void UnInit();
    void Setup(int deck_index, const Shared<DeckSelectCardData>& deck, bool selected);
    void SetSelected(bool selected);
    void OnClickedDeck();

    int DeckIndex() const { return mDeckIndex; }
    bool IsSelected() const { return mSelected; }
    const List<PooledUI<UI_CardMiddle>>& Cards() const { return mCardList; }

    Ref<SceneObject> m_SelectedFrame;
    List<Ref<SceneObject>> m_CardParents;
    Ref<UISpriteMulti> m_SelectedButton;
    Ref<UISpriteMulti> m_SelectedIcon;
    Ref<LocalizeText> m_SelectedText;

private:
    // Starts outside the range of list indices, so that a row without a deck is not mistaken for
    // deck 0.
    int mDeckIndex = -1;
    List<PooledUI<UI_CardMiddle>> mCardList;
    Ref<POPUP_DeckSelect> mPopupDeckSelect;
    bool mSelected = false;
    Shared<DeckSelectCardData> mDeckCardData;
};

// Offers decks as rows of cards, lets the player mark at most one, and when its countdown ends closes by itself with
// the index of the marked deck, or -1.
class POPUP_DeckSelect : public PopupOf<PopupDeckSelectProperty> {
    ZQD_COMPONENT(POPUP_DeckSelect, PopupBase);

public:
    using DeckCardData = DeckSelectCardData;

    static void OpenPopup(std::string title, List<Shared<DeckCardData>> deck_list, std::string information,
                          int timeout_seconds, delegatePopupCallback closed_callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;

    void OnSelectedDeck(int deck_index, bool selected);
    int SelectedDeck() const { return mSelectedDeck; }

    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_CardListPanel;
    Ref<LocalizeText> m_TopInformation;
    Ref<LocalizeText> m_CenterInformation;
    Ref<UIProgressBar> m_ProgressBar;

protected:
    void OnLateUpdate() override;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnItemChanged(const Items& items);

    // Index 0 is a real deck, so test for -1 and not for zero.
    int mSelectedDeck = -1;
    // Empty from construction; check that it holds a value before reading it.
    std::optional<FrameNumericFloat> mNumFloat;
};

}  // namespace zqd
