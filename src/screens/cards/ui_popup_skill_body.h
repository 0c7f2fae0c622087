#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "screens/cards/popup_skill.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class CardInfo;
class SkillInfo;
class UIPopupSkillRepresentSkill;
class UISprite;
class UI_CardSmall;
class UI_Skill;

// The skill chain popup's view of one state: the skill, an arrow, and a row for each chained skill with its cards.
// The skill stands on the left for a state it causes and on the right for one it reacts to.
class UIPopupSkillBody : public Component {
    ZQD_COMPONENT(UIPopupSkillBody, Component);

public:
    // A chained skill and the card book's cards that carry it, after the grade filter.
    struct SkillContainer {
        Shared<SkillInfo> m_SkillInfo;
        List<Shared<CardInfo>> m_CardInfoList;
        int m_HaveCount = 0;
        int m_MaxGrade = 0;

        void UpdateMaxGrade();
    };

    void Init(Ref<POPUP_Skill> popup);
    void Setup(POPUP_Skill::eChainType chain_type, const Shared<SkillInfo>& skill, int skill_level,
               const List<Shared<SkillInfo>>& chained, const List<int>& shown_grades);
    void UnInit();

    const List<SkillContainer>& PopupSkillData() const { return mPopupSkillData; }
    POPUP_Skill::eChainType ChainType() const { return mChainType; }

    List<float> m_SkillIconPositionX;
    Ref<SceneObject> m_SkillIconGroup;
    Ref<SceneObject> m_SkillIconParent;
    List<float> m_SkillScrollPositionX;
    Ref<SceneObject> m_SkillScrollPos;
    Ref<UIDraggablePanel2> m_SkillScrollView;
    List<Ref<UISprite>> m_Arrows;

private:
    void OnRowsChanged(const UIDraggablePanel2::Items& items);

    PooledUI<UI_Skill> mUISkill;
    Ref<POPUP_Skill> mPopupSkill;
    int mSkillLevel = 1;
    POPUP_Skill::eChainType mChainType = POPUP_Skill::eChainType::InvokeFunction;
    List<Shared<CardInfo>> mAllCardList;
    List<SkillContainer> mPopupSkillData;
};

// A row of the chain: a chained skill and its cards, with the lines that join it to the skill.
class UIPopupSkillSkillContent : public Component {
    ZQD_COMPONENT(UIPopupSkillSkillContent, Component);

public:
    void Init(Ref<POPUP_Skill> popup);
    void Setup(POPUP_Skill::eChainType chain_type, const Shared<SkillInfo>& skill, int skill_level,
               List<Shared<CardInfo>> cards, bool up_line, bool down_line);
    void UnInit();
    void OnCardClicked(int card_idn);
    const List<Shared<CardInfo>>& CardInfoList() const { return mCardInfoList; }
    const Shared<SkillInfo>& Skill() const { return mSkillInfo; }

    List<float> m_CardsScrollPositionX;
    List<float> m_ContentPositionX;
    List<float> m_SkillIconPositionX;
    List<float> m_SplitPositionX;
    Ref<SceneObject> m_CardScrollPos;
    Ref<SceneObject> m_ContentRoot;
    Ref<SceneObject> m_SkillIconParent;
    Ref<SceneObject> m_Split;
    Ref<UIDraggablePanel2> m_CardsScrollView;
    Ref<UIPopupSkillRepresentSkill> m_SkillParent;
    List<Ref<UISprite>> m_CenterLine;
    List<Ref<UISprite>> m_UpLine;
    List<Ref<UISprite>> m_DownLine;

private:
    void OnCellsChanged(const UIDraggablePanel2::Items& items);

    Shared<SkillInfo> mSkillInfo;
    List<Shared<CardInfo>> mCardInfoList;
    Ref<POPUP_Skill> mPOPUP_Skill;
};

// A card of a chain row, covered while not owned when the opener asks.
class UIPopupSkillCardContent : public Component {
    ZQD_COMPONENT(UIPopupSkillCardContent, Component);

public:
    void Init(Ref<UIPopupSkillSkillContent> row);
    void Setup(const Shared<CardInfo>& card, bool block_no_having_card);
    void UnInit();
    void OnClick();
    int CardIDN() const { return mCardIDN; }

    Ref<SceneObject> m_CardParent;
    Ref<UISprite> m_Block;

private:
    Ref<UIPopupSkillSkillContent> mUIPopupSkillSkillContent;
    PooledUI<UI_CardSmall> mCardSmall;
    int mCardIDN = 0;
};

// The skill icon of a chain row, which describes the skill on a touch.
class UIPopupSkillRepresentSkill : public Component {
    ZQD_COMPONENT(UIPopupSkillRepresentSkill, Component);

public:
    void Init();
    void Setup(const Shared<SkillInfo>& skill, int level);
    void UnInit();
    void OnClick();

    Ref<SceneObject> m_SkillParent;

private:
    PooledUI<UI_Skill> mSkill;
};

}  // namespace zqd
