#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zqd {

// Runs a command of the test's own making, for comparing with the system's tools.
inline void RunIn(const std::string& folder, const std::string& command) {
    ASSERT_EQ(std::system(("cd '" + folder + "' && " + command).c_str()), 0) << command;
}

}  // namespace zqd
