// What a player holds, as the stand-in keeps it, for the control port: a journey compares it with what the player's
// screen shows. "holds NAME REWARD [VALUE]" tells how much the signed-in player of that name holds of a currency or of
// a thing named by its kind and id, such as "holds Brightmarch Gem" or "holds Wanderer CardPieceIDN 3".

#include "base/enum.h"
#include "base/error.h"
#include "base/parse.h"
#include "base/text.h"
#include "standin/player.h"
#include "standin/routes.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

std::string Holds(Server& server, const std::string& arguments) {
    const List<std::string> words = Split(arguments, ' ');
    if (words.Count() < 2 || words.Count() > 3) throw Error("holds NAME REWARD [VALUE]");
    const std::optional<eREWARD_TYPE> type = ParseEnum<eREWARD_TYPE>(words[1]);
    if (!type) throw Error("No such reward type: " + words[1]);
    const std::optional<int> value = words.Count() == 3 ? TryParse<int>(words[2]) : std::optional<int>(0);
    if (!value) throw Error("Not a number: " + words[2]);
    Peer* const found =
        SignedInPlayers(server).Find([&](Peer* peer) { return Player(*peer).State().nick_name == words[0]; });
    if (!found) throw Error("Nobody of that name is signed in: " + words[0]);
    return std::to_string(Player(*found).Count(*type, *value));
}

const Area kArea([](Routes& routes) { routes.commands["holds"] = Holds; });

}  // namespace

}  // namespace zqd::standin
