#pragma once

#include <string>

namespace zqd::standin {

class Server;

// Runs one line of the control port; docs/network.md lists the commands. Throws for a bad one.
std::string RunCommand(Server& server, const std::string& line);

}  // namespace zqd::standin
