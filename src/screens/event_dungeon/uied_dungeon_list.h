#pragma once

#include "base/date_time.h"
#include "base/delegate.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class PAGE_EventDungeon;
class QJUI_ImageLoader;
class UIDisable;
class UILabel;
class UISprite;
class UIWidget;

// One event dungeon of the list: its picture, name, description, the entries left, and a mark while a battle event
// runs in it. It is dimmed, and cannot be touched, while its window is closed.
class UIED_ListContents : public Component {
    ZQD_COMPONENT(UIED_ListContents, Component);

public:
    using delegateSelect = Delegate<void(Ref<UIED_ListContents>)>;

    void Init();
    void UnInit();
    void Setup(delegateSelect handler, const Shared<CS_EventDungeonListData>& record);
    void SetSelected(bool selected);
    void UpdatePlayCount(int dungeonIDN, uint8_t dailyMax, uint8_t timeMax);
    void UpdatePlayCountCurrent();
    void CheckBattleEndTime();
    void OnClicked();

    int MainDungeonIDN() const { return mMainDungeonIDN; }
    bool IsAvailable() const { return mIsAvailable; }
    const Shared<CS_EventDungeonListData>& DungeonListData() const { return mDungeonListData; }
    DateTime NextCheckBattleEventEndTime() const { return mNextCheckBattleEventEndTime; }

    Ref<UIWidget> m_Frame;
    Ref<UIWidget> m_SelectedFrame;
    Ref<UIDisable> m_FrameDisabler;
    Ref<QJUI_ImageLoader> m_BGImageLoader;
    Ref<UIWidget> m_TitleTable;
    Ref<UILabel> m_TitleText;
    Ref<UISprite> m_BattleEventIcon;
    Ref<UILabel> m_DescText;
    Ref<LocalizeText> m_RemainTime;

private:
    void OnLateUpdate() override;

    int mMainDungeonIDN = 0;
    Shared<CS_EventDungeonListData> mDungeonListData;
    delegateSelect mOnSelectDungeonHandler;
    bool mIsAvailable = false;
    int mPlayCountCurrentDungeonIDN = 0;
    uint8_t mPlayCountCurrentDailyMax = 0;
    uint8_t mPlayCountCurrentTimeMax = 0;
    DateTime mNextCheckBattleEventEndTime = DateTime::MaxValue();
    float tmpOneSecondsChek = 0;
};

// The list of the event dungeons that are open, of which one is selected.
class UIED_DungeonList : public Component {
    ZQD_COMPONENT(UIED_DungeonList, Component);

public:
    void Init(const Ref<PAGE_EventDungeon>& page);
    void UnInit();
    void SetVisible(bool visible);
    void UpdateList(const List<Shared<CS_EventDungeonListData>>& records);
    void SetSelectedDungeon(int index, bool immediate);
    void OnSelectedDungeon(const Ref<UIED_ListContents>& entry);
    // Every entry of that main dungeon shows the counts of the counted dungeon.
    void UpdatePlayCount(int mainIDN, int dungeonIDN, uint8_t dailyMax, uint8_t timeMax);
    void UpdatePlayCountAll();
    // The frame of the entry of that dungeon, while it is in view.
    Ref<SceneObject> GetDungeonGameObject(int mainDungeonIDN) const;

    int CurrentSelectIndex() const { return mCurrentSelectIndex; }
    const List<Shared<CS_EventDungeonListData>>& ListData() const { return mListData; }
    const List<Ref<UIED_ListContents>>& ListContents() const { return mListContents; }

    Ref<UIDraggablePanel2> m_EventDungeonList;

private:
    using Items = UIDraggablePanel2::Items;
    void OnItemInit(const Items& items);
    void OnItemRemove(const Items& items);
    void OnItemChanged(const Items& items);

    Ref<PAGE_EventDungeon> mPage;
    List<Shared<CS_EventDungeonListData>> mListData;
    List<Ref<UIED_ListContents>> mListContents;
    int mCurrentSelectIndex = -1;
};

}  // namespace zqd
