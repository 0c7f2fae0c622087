#pragma once

#include <string>

#include "player/record_lists.h"
#include "screens/event_dungeon/uied_detail_base.h"

// The panels that put an event dungeon's rules into words: who may enter, when it opens and how it is won. The first
// and the last also check a deck before a start.
namespace zqd {

struct CardPairDataInfo;
class LocalizeText;

class UIED_EnterCondition : public UIED_DetailBase {
    ZQD_COMPONENT(UIED_EnterCondition, UIED_DetailBase);

public:
    void Init(const Ref<PAGE_EventDungeon>& page) override;
    void UnInit() override;
    void UpdateInfo(const Shared<CS_EventDungeonData>& data) override;
    bool IsAvailable(const List<int>& deck_card_idns) override;
    // The cards that the shown conditions let in, in their order.
    Records<CardPairDataInfo> CheckEnterConditionCards(const Records<CardPairDataInfo>& cards) const;

    const List<std::string>& CachedConditionValueText() const { return mCachedConditionValueText; }

    Ref<LocalizeText> m_EnterDescText;

private:
    Records<CS_EventDungeonEnterConditionData> mCachedConditionList;
    List<std::string> mCachedConditionValueText;
};

class UIED_EntranceTime : public UIED_DetailBase {
    ZQD_COMPONENT(UIED_EntranceTime, UIED_DetailBase);

public:
    void Init(const Ref<PAGE_EventDungeon>& page) override;
    void UpdateInfo(const Shared<CS_EventDungeonData>& data) override;

    Ref<LocalizeText> m_Description;
};

class UIED_WinCondition : public UIED_DetailBase {
    ZQD_COMPONENT(UIED_WinCondition, UIED_DetailBase);

public:
    void Init(const Ref<PAGE_EventDungeon>& page) override;
    void UnInit() override;
    void UpdateInfo(const Shared<CS_EventDungeonData>& data) override;
    bool IsAvailable(const List<int>& deck_card_idns) override;

    Ref<LocalizeText> m_WinDescText;

private:
    Records<CS_EventDungeonWinConditionData> mCachedConditionList;
};

}  // namespace zqd
