#pragma once

#include "base/routine.h"
#include "base/shared.h"
#include "ui/framework/page_base.h"
#include "ui/requests/popup_property.h"

namespace zqd {

struct CS_EventDungeonData;
struct G2C_EventDungeonDataGetAck;
struct G2C_EventDungeonListGetAck;
class TweenRotation;
class UIED_DifficultyList;
class UIED_DungeonInfo;
class UIED_DungeonList;
class UIED_ListContents;
class UIWidget;

// The event dungeons that are open now: their list at one side and, for the chosen one, its difficulties and its
// information at the other. Ready checks the entry and goes on to the battle preparation. A new day while the page is
// open fetches the list again.
class PAGE_EventDungeon : public PageBase {
    ZQD_COMPONENT(PAGE_EventDungeon, PageBase);

public:
    Routine PostInit() override;
    void Begin() override;
    void UnInit() override;

    void Loading(bool show);
    void GetDungeonList(int customSelectIDN);
    void SetupDungeonList(int customSelectIDN);
    void OnSelectedDungeon(const Ref<UIED_ListContents>& entry);
    void RefreshDetailContents(const Shared<CS_EventDungeonData>& data);
    // Ready can then enter nothing until another record is shown.
    void ClearCurrentData();
    void OnReadyClicked();
    void OnCheckCallback(int button, const ValueList& params);

    const Shared<CS_EventDungeonData>& CurrData() const { return mCurrData; }
    bool PauseTimeUpdate() const { return mPauseTimeUpdate; }

    Ref<UIED_DungeonList> m_DungeonList;
    Ref<UIED_DifficultyList> m_DifficultyList;
    Ref<UIED_DungeonInfo> m_DungeonInfo;
    Ref<UIWidget> m_LoadingRoot;
    Ref<UIWidget> m_LoadingTable;
    Ref<TweenRotation> m_LoadingIconAni;
    // Where the guide points.
    Ref<SceneObject> m_ReadyButton;

private:
    void G2C_EventDungeonListGetAckHandler(const G2C_EventDungeonListGetAck& packet);
    void G2C_EventDungeonDataGetAckHandler(const G2C_EventDungeonDataGetAck& packet);
    void ShowEmpty();
    void OnLateUpdate() override;

    int mSelectedListDungeonIDN = 0;
    Shared<CS_EventDungeonData> mCurrData;
    bool mPauseTimeUpdate = true;
    int tempCustomSelectDungeonIDN = 0;
    float tmpOneSecondsChek = 0;
};

}  // namespace zqd
