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

    // For the developer tools of a non-release build.
    // The OAuth web client for which a server authorisation code is asked.
    std::string google_web_client_id;
    // The account that the packet test screen signs in with. Never log the password.
    std::string debug_login_id;
    std::string debug_login_password;
    // Where the font test finds its font bundles, below the documents folder.
    std::string debug_font_folder;
    // The development web-text service, as "http://host:port".
    std::string debug_web_text_base;
};

}  // namespace zqd
