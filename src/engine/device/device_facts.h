#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/list.h"

namespace zqd {

ZQD_ENUM(NetworkReachability, uint8_t, NotReachable, CarrierDataNetwork, LocalAreaNetwork);

// Facts about the machine, and the way out to its web browser.
class DeviceFacts {
public:
    // 32 hexadecimal digits that stay the same for one user on one machine. The machine's own id
    // cannot be worked out from them.
    static std::string UniqueIdentifier();
    // Makes this process a device of its own, one of several on the machine, named by `name`: for a test that runs
    // several clients side by side.
    static void UseOwnIdentifier(std::string name);
    static std::string Model();
    static std::string OperatingSystem();

    // The English name of the user's language: "Korean", "ChineseSimplified", "ChineseTraditional";
    // "English" when none is set and "Unknown" for one without a name here.
    static std::string SystemLanguage();
    // The user's locale in the form "ko-KR"; empty when none is set.
    static std::string CultureName();
    static std::string LanguageOfLocale(std::string_view locale);

    // The best kind of network that is up. A client that talks to its own machine needs no more than
    // the loopback interface, so that counts as a local network.
    static NetworkReachability Reachability();

    // Hands an http or https address to the desktop's opener, as one argument and without a shell.
    // False for any other address, and when the opener cannot be started.
    static bool OpenURL(const std::string& url);
    // Hands a file of this machine to the same opener; false when there is no such file.
    static bool OpenFile(const std::string& path);
    // The names of the fonts installed on the machine.
    static List<std::string> InstalledFontNames();
};

}  // namespace zqd
