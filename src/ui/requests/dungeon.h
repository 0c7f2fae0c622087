/*
 * Carries what a dungeon, tower or raid screen has selected into the popup that it opens. Ids and
 * floors start at 0 and records are shared handles that start unset, so the opener fills in what
 * its popup needs first.
 */
#pragma once

#include "base/shared_list.h"
#include "net/packets/dungeon_enums.h"
#include "net/packets/fwd.h"
#include "player/player_soul_tower_data.h"
#include "system/url_data.h"
#include "ui/requests/battle.h"
#include "ui/requests/popup_property.h"

// The popup requests of dungeons, towers and raids.

namespace zqd {

// The declaration is enough here because the lists hold Shared handles; code that looks inside an
// entry needs the full definition.
struct DungeonDropItemInfo;

struct PopupDropGuideProperty : PopupProperty {
    ZQD_NESTED_ENUM(eDropGuideType, int32_t, Equip, CardPiece);

    PopupDropGuideProperty() : PopupProperty("POPUP_DropGuide") {}

    std::string ReturnPage;
    eDropGuideType m_GuideType{};
    int m_ItemIDN = 0;
    int m_ExpandIDN = 0;
    List<Shared<DungeonDropItemInfo>> DungeonListItemList;
};

struct PopupPortalProperty : PopupProperty {
    // The popup's name differs from the struct's: this request opens POPUP_RaidPortal.
    PopupPortalProperty() : PopupProperty("POPUP_RaidPortal") {}

    ePORTAL_TYPE m_PortalType{};
};

struct PopupSoulTowerFloorRankProperty : PopupProperty {
    PopupSoulTowerFloorRankProperty() : PopupProperty("POPUP_SoulTowerFloorRank") {}

    Shared<FloorUserPairData> m_PairData;
    int m_Floor = 0;
    List<Shared<P_SoulTower2FloorRankData>> m_Tower2RankList;
};

struct PopupWorldDungeonStageProperty : PopupProperty {
    PopupWorldDungeonStageProperty() : PopupProperty("POPUP_WorldDungeonStage") {}

    int m_DungeonIDN = 0;
    eDUNGEON_DIFFICULTY m_OpenDifficulty{};
    List<Shared<DungeonDropItemInfo>> m_TargetDropStages;
    bool m_NewOpen = false;
};

}  // namespace zqd
