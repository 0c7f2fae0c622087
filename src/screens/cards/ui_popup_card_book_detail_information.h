#pragma once

#include "base/list.h"
#include "screens/cards/ui_popup_card_book_detail_body_base.h"

namespace zqd {

class LocalizeText;
class UIGrid;
class UIHaveItemInfo;
class UILabel;
class UIPopupCardBookDetailInformation;
class UISprite;

// One enchant level the card book can show the card at.
class UIPopupCardBookDetailEnchantTab : public Component {
    ZQD_COMPONENT(UIPopupCardBookDetailEnchantTab, Component);

public:
    void Init(Ref<UIPopupCardBookDetailInformation> body, int enchant_level);
    void SetupOnOff(bool on);
    void OnClick();
    int EnchantLevel() const { return mEnchantLevel; }
    bool IsOn() const { return mIsOn; }

    Ref<UISprite> m_HighLight;
    Ref<UILabel> m_CardEnchantTXT;

private:
    int mEnchantLevel = 0;
    bool mIsOn = false;
    Ref<UIPopupCardBookDetailInformation> mUIPopupCardBookDetailInformation;
};

// The card book's information tab: the card's pieces, its level and values at a chosen level and enchant, with
// buttons that step the level and tabs that choose the enchant.
class UIPopupCardBookDetailInformation : public UIPopupCardBookDetailBodyBase {
    ZQD_COMPONENT(UIPopupCardBookDetailInformation, UIPopupCardBookDetailBodyBase);

public:
    void Init(Ref<CardDetailPopupLink> popup) override;
    void UnInit() override;
    void Show() override;
    void Refresh() override;

    void OnEnchantLevel(Ref<UIPopupCardBookDetailEnchantTab> tab);
    void OnBigMinusLevelClicked();
    void OnMinusLevelClicked();
    void OnPlusLevelClicked();
    void OnBigPlusLevelClicked();
    void OnCardDiscussionClicked();
    // The popup's drop-guide button, placed on this tab.
    void OnGainRootClick();

    Ref<UIPopupCardBookDetailEnchantTab> CurrentEnchantTab() const { return mCurrentEnchantTab; }
    const List<Ref<UIPopupCardBookDetailEnchantTab>>& EnchantTabs() const { return mEnchantTabList; }

    int BigPlusLevel = 5;
    Ref<UIHaveItemInfo> m_CardPieceInfo;
    Ref<UILabel> m_CurrentLevel;
    Ref<LocalizeText> m_CardPower;
    Ref<UILabel> m_CardHP;
    Ref<UILabel> m_CardAttack;
    Ref<UILabel> m_CardDefense;
    Ref<UILabel> m_CardActiveTimeString;
    Ref<UILabel> m_CardActiveTime;
    Ref<UIGrid> m_EnchantTabGrid;

private:
    void StepLevel(int level);
    void Highlight(const Ref<UIPopupCardBookDetailEnchantTab>& tab);

    Ref<UIPopupCardBookDetailEnchantTab> mCurrentEnchantTab;
    List<Ref<UIPopupCardBookDetailEnchantTab>> mEnchantTabList;
};

}  // namespace zqd
