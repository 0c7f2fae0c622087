#pragma once

#include "base/shared_list.h"
#include "net/packets/battle_enums.h"
#include "tables/skill_enums.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class SkillInfo;
class UIIcon;
class UIPopupSkillBody;
class UISprite;

// The chain of one skill: for each state that its effects put on cards, the skills that react to it, and for each
// state that its effects react to, the skills that cause it, each with the card book's cards that carry them. A grade
// filter narrows the cards; a touched card goes back to the opener.
class POPUP_Skill : public PopupOf<PopupSkillProperty> {
    ZQD_COMPONENT(POPUP_Skill, PopupBase);

public:
    ZQD_NESTED_ENUM(eChainType, int32_t, InvokeFunction = 0, TriggerState = 1);
    ZQD_NESTED_ENUM(eCLOSE_TYPE, int32_t, None = -1, Change = 0);

    POPUP_Skill();

    static void OpenPopup(int skill_idn, bool enable_click_having_card, bool open_drop_guide, bool block_no_having_card,
                          delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void UnInit() override;

    void OnPrevSkillClicked();
    void OnNextSkillClicked();
    void OnAllShowClicked();
    void OnGradeClicked(int grade);
    void CloseAndShowPopupCardDetail(int card_idn, int skill_idn);

    const PopupSkillProperty& Property() const { return *mProp; }
    int GetChainInvokeFunctionCount() const { return mChainInvokeFunctionList ? mChainInvokeFunctionList->Count() : 0; }
    int GetChainTriggerStateList() const { return mChainTriggerStateList ? mChainTriggerStateList->Count() : 0; }
    int GetTotalChainCount() const { return GetChainInvokeFunctionCount() + GetChainTriggerStateList(); }
    int CurrentInfoIndex() const { return mCurrentInfoIndex; }
    const List<int>& ShowGradeList() const { return mShowGradeList; }
    bool IsAllGradesShown() const;

    Ref<LocalizeText> m_Title;
    Ref<UIPopupSkillBody> m_CardSkillBody;
    Ref<UISprite> m_PrevSkillButton;
    Ref<UISprite> m_NextSkillButton;
    Ref<UIIcon> m_AllShowGradeButton;
    Ref<UIDraggablePanel2> m_CardFilterScrollView;

private:
    void UpdateSkill();
    void ShowInvokeFunctionCards(int index);
    void ShowTriggerStateCards(int index);
    void ShowState(eChainType type, eCARD_STATE_TYPE state, bool known);
    void ShowAllGrades();
    void OnInitCardGard(const UIDraggablePanel2::Items& items);
    void OnChageCardGrade(const UIDraggablePanel2::Items& items);

    Shared<SkillInfo> mSkillInfo;
    SharedList<eFUNCTION_TYPE> mChainInvokeFunctionList;
    SharedList<eCARD_STATE_TYPE> mChainTriggerStateList;
    int mCurrentInfoIndex = 0;
    int mSkillLevel = 1;
    int mMaxCardGrade = 0;
    List<int> mShowGradeList;
};

// A grade of the skill chain's filter.
class UIPopupSkillGradeContent : public Component {
    ZQD_COMPONENT(UIPopupSkillGradeContent, Component);

public:
    void Init(Ref<POPUP_Skill> popup) { mPOPUPSkill = std::move(popup); }
    void Setup(int grade, bool on);
    void OnGradeClicked();
    int GetCardGrade() const { return mCardGrade; }

    Ref<UIIcon> m_CardGradeIcon;

private:
    Ref<POPUP_Skill> mPOPUPSkill;
    int mCardGrade = 0;
};

}  // namespace zqd
