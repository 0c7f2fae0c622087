#pragma once

#include <map>
#include <string>

#include "base/enum.h"

namespace zqd {

// The kind of machine that the client behaves as.
ZQD_ENUM(RuntimePlatform, uint8_t, WindowsPlayer, Editor, Android, IPhonePlayer, Other);

// What a deployment chooses. The values come from the resource "AppSettings.xml"; the command line may change them
// before the start-up.
struct AppSettings {
    static AppSettings& Current();
    static AppSettings BuiltIn();

    RuntimePlatform platform = RuntimePlatform::WindowsPlayer;
    // Takes the place of the build-info record's bundle identifier, and so chooses the edition.
    std::string bundle_identifier;
    // Eight ASCII characters. Never log it.
    std::string local_file_key;
    // The DES key of passwords on their way to the login, eight ASCII characters that the servers share. Never log it.
    std::string login_password_key;
    // Takes the place of all of `patch_bases`.
    std::string patch_base;
    // By region and stage, such as "NE.Dev" (see `URLData`).
    std::map<std::string, std::string> patch_bases;
};

}  // namespace zqd
