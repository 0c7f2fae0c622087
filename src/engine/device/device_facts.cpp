/*
 * Answers questions about the machine from system files, environment variables and kernel calls,
 * looked up afresh on each call. The only state kept in memory is the name given to
 * UseOwnIdentifier, which feeds the identifier. A source that is missing tends to become an empty
 * string, which the public methods replace with a fallback. The openers check the address or file
 * first, then start a separate process that a detached thread waits for.
 */
#include "engine/device/device_facts.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "base/digest.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/guards.h"
#include "base/text.h"

namespace zqd {
namespace {

constexpr size_t kIdentifierDigits = 32;

// Keys are lower case because LanguageOfLocale lowers its input first. The "c" and "posix" rows
// give the plain C locales a language. Chinese has no row, as its name depends on the region.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"ar", "Arabic"},    {"c", "English"},     {"cs", "Czech"},   {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"}, {"fi", "Finnish"},    {"fr", "French"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},   {"ko", "Korean"},
    {"nb", "Norwegian"}, {"nl", "Dutch"},      {"pl", "Polish"},  {"posix", "English"}, {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sv", "Swedish"}, {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

// The rest of the first line that begins with `prefix`; empty when there is none.
std::string LineOf(const std::string& path, std::string_view prefix = {}) {
    // A file that cannot be opened yields no lines, so it ends in the same empty result as one
    // without a match.
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(prefix)) {
            return Trim(line.substr(prefix.size()), " \t\"");
        }
    }
    return {};
}

// A documents folder is a device of its own: its id is random, made once and kept with the documents.
std::string MachineId() {
    const std::string own_file = JoinPath(Folders::Documents(), "device-id");
    // With no prefix given, LineOf returns the first line. If that is blank the id counts as
    // absent, and a new one is made and stored.
    if (std::string id = LineOf(own_file); !id.empty()) return id;
    std::random_device source;
    std::string id;
    // A 32-bit draw adds one to ten decimal digits, so the loop stops with 64 to 73 digits, after
    // seven draws at the least.
    while (id.size() < 2 * kIdentifierDigits) {
        id += std::to_string(source());
    }
    WriteFileAtomically(own_file, id);
    return id;
}

utsname SystemNames() {
    // Zeroed first, so that a failing call leaves empty names instead of garbage.
    utsname names{};
    uname(&names);
    return names;
}

std::string UserLocale() {
    // The usual order of precedence for message language. A variable that is set but empty counts
    // as unset, and the next one is tried.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* locale = std::getenv(variable); locale != nullptr && *locale != '\0') return locale;
    }
    return {};
}

std::string& OwnName() {
    static std::string name;
    return name;
}

}  // namespace

// Affects only identifiers asked for afterwards, so it belongs before the first use of
// UniqueIdentifier.
void DeviceFacts::UseOwnIdentifier(std::string name) {
    OwnName() = std::move(name);
}

std::string DeviceFacts::UniqueIdentifier() {
    // The seed's spelling is part of the identifier: another prefix, order or separator would give
    // every user a new one. User 1000 with the own name "second" hashes "zqd:", the machine id,
    // then ":1000:second".
    std::string seed = "zqd:" + MachineId() + ":" + std::to_string(getuid());
    if (!OwnName().empty()) seed += ":" + OwnName();
    // SHA-256 gives 64 hexadecimal digits, of which the first half is kept.
    return ToHex(Sha256(AsBytes(seed))).substr(0, kIdentifierDigits);
}

std::string DeviceFacts::Model() {
    // Either file may be missing, and the outer trim then removes the joining blank. With both
    // missing the result is "PC " and the kernel's machine name, such as "PC x86_64".
    const std::string model =
        Trim(LineOf("/sys/class/dmi/id/sys_vendor") + " " + LineOf("/sys/class/dmi/id/product_name"));
    return model.empty() ? std::string("PC ") + SystemNames().machine : model;
}

std::string DeviceFacts::OperatingSystem() {
    const utsname names = SystemNames();
    return Trim(std::string(names.sysname) + " " + names.release + " " + LineOf("/etc/os-release", "PRETTY_NAME="));
}

std::string DeviceFacts::SystemLanguage() {
    const std::string locale = UserLocale();
    return locale.empty() ? "English" : LanguageOfLocale(locale);
}

std::string DeviceFacts::CultureName() {
    // Cuts the encoding and modifier off: "ko_KR.UTF-8" becomes "ko_KR" here and "ko-KR" below,
    // and "C.UTF-8" becomes plain "C".
    const std::string name = SplitAny(UserLocale(), ".@").First();
    return name == "C" || name == "POSIX" ? "" : Replace(name, "_", "-");
}

std::string DeviceFacts::LanguageOfLocale(std::string_view locale) {
    // "zh_TW.UTF-8" splits into "zh", "tw", "utf" and "8", which gives ChineseTraditional. A bare
    // "zh" or "zh_CN" gives ChineseSimplified.
    const List<std::string> pieces = SplitAny(ToLower(locale), "_-.@");
    if (pieces[0] == "zh") {
        const std::string region = pieces.Count() > 1 ? pieces[1] : "";
        const bool traditional = region == "tw" || region == "hk" || region == "mo" || region == "hant";
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const auto& [code, name] : kLanguages) {
        if (code == pieces[0]) {
            return std::string(name);
        }
    }
    return "Unknown";
}

NetworkReachability DeviceFacts::Reachability() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        // Not being allowed to look is no reason to refuse to connect.
        return NetworkReachability::LocalAreaNetwork;
    }
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> guard(first, freeifaddrs);

    bool loopback = false;
    bool carrier = false;
    for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
        // An interface may have no address, and the pointer is then null. Such entries, and those
        // of other families, are skipped below.
        const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        if ((entry->ifa_flags & IFF_RUNNING) == 0 || (family != AF_INET && family != AF_INET6)) {
            continue;
        }
        if ((entry->ifa_flags & IFF_LOOPBACK) != 0) {
            // Loopback and carrier are only noted, since a later entry may still be a better
            // network. Anything else that is running settles the answer at once.
            loopback = true;
        } else if (StartsWith(entry->ifa_name, "ww")) {
            carrier = true;
        } else {
            return NetworkReachability::LocalAreaNetwork;
        }
    }
    if (carrier) {
        return NetworkReachability::CarrierDataNetwork;
    }
    return loopback ? NetworkReachability::LocalAreaNetwork : NetworkReachability::NotReachable;
}

namespace {

// The desktop's opener, as one argument and without a shell.
bool SpawnOpener(std::string address) {
    // The argument array needs writable characters, which is why both strings are local copies.
    std::string program = "xdg-open";
    char* const arguments[] = {program.data(), address.data(), nullptr};

    // The browser outlives the game, and must not hold its sockets open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    // Returns an error number directly instead of setting errno. Success means that the opener
    // started, not that it could show the address.
    const int result = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        return false;
    }
    // An exited child stays a zombie until someone waits for it. The thread does that without
    // holding up the caller, and copies the process id because this function returns first.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool DeviceFacts::OpenURL(const std::string& url) {
    return IsWebAddress(url) && SpawnOpener(url);
}

bool DeviceFacts::OpenFile(const std::string& path) {
    return FileExists(path) && SpawnOpener("file://" + path);
}

List<std::string> DeviceFacts::InstalledFontNames() {
    List<std::string> names;
    for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        for (const std::string& file : ListFiles(folder, Recursive::Yes)) {
            const std::string ending = ToLower(FileEndingOf(file));
            // The names are file stems, not the family names inside the fonts, and a stem found in
            // both folders is listed twice.
            if (ending == ".ttf" || ending == ".otf" || ending == ".ttc") names.Add(FileStemOf(file));
        }
    }
    return names;
}

}  // namespace zqd
