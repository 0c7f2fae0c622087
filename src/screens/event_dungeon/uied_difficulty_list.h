#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

struct CardPairDataInfo;
class PAGE_EventDungeon;
class UIED_DifficultyList;
class UILabel;
class UISpriteMulti;
class UIWidget;

// One difficulty of the selected dungeon, by its level as a Roman numeral.
class UIED_DifficultyButton : public Component {
    ZQD_COMPONENT(UIED_DifficultyButton, Component);

public:
    void Init(const Ref<UIED_DifficultyList>& list);
    void Setup(uint8_t level, int link);
    void SetSelected(bool selected);
    void OnClicked();

    int LinkIDN() const { return mLinkIDN; }
    void SetLinkIDN(int link) { mLinkIDN = link; }

    Ref<UISpriteMulti> m_MultiSprite;
    Ref<UILabel> m_Label;
    Ref<UILabel> m_Title;

private:
    int mLinkIDN = 0;
    Ref<UIED_DifficultyList> mUIDifficultyList;
};

// The difficulties of the selected dungeon. It preselects the hardest one whose key entry condition the player meets
// and hands every chosen record to the page.
class UIED_DifficultyList : public Component {
    ZQD_COMPONENT(UIED_DifficultyList, Component);

public:
    void Init(const Ref<PAGE_EventDungeon>& page);
    void UnInit();
    void SetVisible(bool visible);
    void UpdateInfo(const Shared<CS_EventDungeonData>& data);
    void OnSelectDifficulty(int link);
    void DifficultyButtonRefresh(bool focus);
    // The main record, then the cached records of its difficulties, in their order.
    Records<CS_EventDungeonData> GetDataDungeonDataDifficulyList(const CS_EventDungeonData& data) const;
    // The index of the variant to preselect for this account and these cards.
    static int ChooseVariant(const Records<CS_EventDungeonData>& variants, const Records<CardPairDataInfo>* cards,
                             int account_level);

    int CurrentLinkIdn() const { return mCurrentLinkIdn; }

    Ref<UIDraggablePanel2> m_DifficultyList;
    Ref<UIWidget> m_Root;

private:
    using Items = UIDraggablePanel2::Items;
    void OnItemInit(const Items& items);
    void OnItemChanged(const Items& items);

    Ref<PAGE_EventDungeon> mPage;
    Shared<CS_EventDungeonData> mEventDungeonData;
    int mCurrentLinkIdn = -1;
};

}  // namespace zqd
