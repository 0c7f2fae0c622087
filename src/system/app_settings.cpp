/*
 * Loads the deployment's values from a built-in XML resource into one settings object that the
 * whole process shares. Current builds it on its first call and then hands out the same object by
 * reference, so a change made through it is seen by later callers, while BuiltIn gives a fresh,
 * independent copy.
 */
#include "system/app_settings.h"

#include "base/resources.h"
#include "base/xml.h"

namespace zqd {

AppSettings& AppSettings::Current() {
    // If BuiltIn throws, the static stays uninitialised and the next call tries again.
    static AppSettings settings = BuiltIn();
    return settings;
}

AppSettings AppSettings::BuiltIn() {
    constexpr const char* kResource = "AppSettings.xml";
    const std::optional<std::string> text = Resources::LoadText(kResource);
    if (!text) throw Error(std::string("The resource ") + kResource + " is missing");

    const XmlNode root = XmlDocument::Parse(text.value(), kResource).Root();
    AppSettings settings;
    settings.local_file_key = root.Attribute("local_file_key");
    settings.login_password_key = root.Attribute("login_password_key");
    if (const XmlNode debug = root.Child("DebugTools")) {
        settings.google_web_client_id = debug.Attribute("google_web_client_id");
        settings.debug_login_id = debug.Attribute("login_id");
        settings.debug_login_password = debug.Attribute("login_password");
        settings.debug_font_folder = debug.Attribute("font_folder");
        settings.debug_web_text_base = debug.Attribute("web_text_base");
    }
    // A name that occurs twice keeps the url of the later element.
    for (const XmlNode& base : root.Children("PatchBase")) {
        settings.patch_bases[base.Attribute("name")] = base.Attribute("url");
    }
    return settings;
}

}  // namespace zqd
