#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"
#include "screens/cards/card_detail_popup_link.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class CardInfo;
class SkillInfo;
class UI_Skill;
class UILabel;
class UIPopupCardDetailAutoSkill;
class UISprite;
class UISpriteMulti;
class UIWidget;

// One active skill of the card in the choice of the automatic first skill.
class UIPopupCardDetailAutoSkillContent : public Component {
    ZQD_COMPONENT(UIPopupCardDetailAutoSkillContent, Component);

public:
    void Init(Ref<UIPopupCardDetailAutoSkill> body);
    void UnInit();
    void Setup(const Shared<SkillInfo>& skill, bool is_actived);
    void OnClickedFirstSkill();
    const Shared<SkillInfo>& Skill() const { return mSkillInfo; }

    Ref<SceneObject> m_SkillParent;
    Ref<UILabel> m_SkillName;
    Ref<UISpriteMulti> m_ActiveButton;
    Ref<UILabel> m_ActivebuttonLabel;
    Ref<UISprite> m_SelectedFrame;

private:
    Ref<UIPopupCardDetailAutoSkill> mUIPopupCardDetailAutoSkill;
    Shared<SkillInfo> mSkillInfo;
    PooledUI<UI_Skill> mUISkill;
};

// The view of the card detail popup that chooses which active skill the card uses first on its own in battle. The
// choice is one of three attribute flags of the card, written at once into the player's card; the popup sends it.
class UIPopupCardDetailAutoSkill : public Component {
    ZQD_COMPONENT(UIPopupCardDetailAutoSkill, Component);

public:
    void Init(Ref<CardDetailPopupLink> popup);
    void UnInit();
    void Setup(const Shared<CS_CardData>& card, const Shared<CardInfo>& info);
    void Refresh();
    void SetAutoFirstSkill(int skill_idn);
    void ClearAutoSkillAttribute(bool is_save);
    void OnClickedOk();
    const List<Shared<SkillInfo>>& ActiveSkillList() const { return mActiveSkillList; }

    Ref<UIWidget> m_Panel;
    Ref<UIDraggablePanel2> m_SkillScroll;

private:
    void InitContent();
    void SaveAttribute() const;
    void OnEntriesMade(const UIDraggablePanel2::Items& items);
    void OnEntriesRemoved(const UIDraggablePanel2::Items& items);
    void OnEntriesChanged(const UIDraggablePanel2::Items& items);

    Ref<CardDetailPopupLink> mPOPUPCardDetail;
    Shared<CS_CardData> mCardData;
    Shared<CardInfo> mCardInfo;
    List<Shared<SkillInfo>> mActiveSkillList;
    List<eCARD_ATTRIBUTE_FLAG> mCardAttributeList;
    int mAutoAttributeBeginIndex = 0;
    int mAutoAttributeEndIndex = 0;
};

}  // namespace zqd
