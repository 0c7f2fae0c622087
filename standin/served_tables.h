#pragma once

#include <map>
#include <string>

#include "base/shared_list.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;

// The stand-in plays by the client's tables, and sends a client those in which it is behind.
class ServedTables {
public:
    static void LoadBundled();

    // Puts a table in force in place of the bundled one. Throws for one that does not load.
    void Replace(const std::string& xml);
    // Answers the versions of an account login.
    void SendNewer(Peer& peer, const SharedList<Shared<CS_TBLClientVersionData>>& client_versions) const;

private:
    std::string XmlOf(const std::string& data_id) const;

    std::map<std::string, std::string> replaced_;
};

}  // namespace zqd::standin
