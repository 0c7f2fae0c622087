#pragma once

#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"
#include "net/packets/fwd.h"

namespace zqd {

class Battle;
class BattleCardsController;
class BattleFinishPlayback;
class BattleFlowController;
class CardDeck;
struct C_BattleDamageMeterCardData;
struct C_BattleDamageMeterDeckData;
struct PopupProperty;

// What a finished battle's result replies and the battle servers' finish notices open: the result or defeat popup of
// each mode with its rewards and both sides' damage meters; every popup's close leads to the finish playback's
// `OnBattleFinished`. The flow controller owns it; it reads the battle and the deck views through their controllers.
class BattleResultReplies : public Trackable {
public:
    struct Parts {
        BattleFlowController& flow;
        BattleCardsController& cards;
        BattleFinishPlayback& finish;
    };

    explicit BattleResultReplies(Parts parts) : mParts(parts) {}

    // Opens a result or defeat popup whose close leads to `OnBattleFinished`.
    void OpenBattleEndPopup(const Shared<PopupProperty>& request);

    // The damage meters of one side, from the model or from the battle server's totals; none when hidden.
    Shared<C_BattleDamageMeterDeckData> CreateBattleMaxDamageMeterDeck(const List<Shared<CardDeck>>& decks,
                                                                       const List<Shared<CardDeck>>& other_decks);
    Shared<C_BattleDamageMeterDeckData> CreateBattleMaxDamageMeterDeck(
        const List<Shared<CardDeck>>& decks, const SharedList<Shared<CS_BattleDamageMeterCardData>>& totals);
    SharedList<Shared<C_BattleDamageMeterCardData>> _CreateBattleMaxDamageMeterCardList(
        const List<Shared<CardDeck>>& decks, const List<Shared<CS_BattleDamageMeterCardData>>& totals);

    // The result replies of the game server and the battle servers' finish notices.
    void G2C_WorldDungeonStageFinishAckHandler(const G2C_WorldDungeonStageFinishAck& packet);
    void G2C_DuelBattleResultAckHandler(const G2C_DuelBattleResultAck& packet);
    void G2C_Duel2BattleResultAckHandler(const G2C_Duel2BattleResultAck& packet);
    void G2C_EventDungeonBattleFinishedAckHandler(const G2C_EventDungeonBattleFinishedAck& packet);
    void G2C_SoulTowerFinishAckHandler(const G2C_SoulTowerFinishAck& packet);
    void G2C_SoulTower_2_BattleFinishedAckHandler(const G2C_SoulTower_2_BattleFinishedAck& packet);
    void G2C_SoulTower_2_BattleFailedAckHandler(const G2C_SoulTower_2_BattleFailedAck& packet);
    void CS2C_ArenaBattleFinishedNotifyHandler(const CS2C_ArenaBattleFinishedNotify& packet);
    void CS2C_PvPBattleFinishedNotifyHandler(const CS2C_PvPBattleFinishedNotify& packet);
    void CS2C_ArenaLabBattleFinishedNotifyHandler(const CS2C_ArenaLabBattleFinishedNotify& packet);

private:
    const Shared<Battle>& Model() const;

    Parts mParts;
};

}  // namespace zqd
