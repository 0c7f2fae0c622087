/*
 * Keeps the login, language, font and host data of the installation in one XML file, and the
 * passwords in CredentialStore. LoadData reads the file through ReadAuth and ReadHosts, has
 * SaveData load the settings of the last account, and then writes the file once. Later changes
 * update the fields in memory and let DoSave rewrite the whole file. While mIsLoading is set,
 * DoSave does nothing, so the setters may be called during a load.
 */
#include "system/save/save_main_data.h"

#include "base/log.h"
#include "qjlib/qjx_xml.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/save/credential_store.h"
#include "system/save/save_data.h"
#include "system/save/save_file.h"
#include "system/server_link.h"

namespace zqd {
namespace {

// The prefixes keep the two kinds of entries apart in the one store: a login "abc" and a host
// "abc" have the keys "login:abc" and "host:abc".
std::string LoginKey(const std::string& login_id) {
    return "login:" + login_id;
}

std::string HostKey(const std::string& host_port) {
    return "host:" + host_port;
}

// A password in a file of an earlier version moves into the store.
std::string TakePassword(const std::string& key, const XmlNode& node, std::string_view attribute) {
    // A password found in the file replaces the one in the store. DoSave writes no such attribute,
    // so for its files the store alone answers.
    if (node.HasAttribute(attribute)) CredentialStore::Instance().Set(key, node.Attribute(attribute));
    return CredentialStore::Instance().Get(key);
}

}  // namespace

std::string SaveMainData::SAVED_FILE() {
    return "savemain.dat" + SaveFile::RegionSuffix();
}

void SaveMainData::LoadData() {
    if (const XmlNode root = SaveFile::Read(SaveFile::PathOf(SAVED_FILE()), ROOT_NODE_NAME)) {
        mIsLoading = true;
        LogFailures([&] { Read(root); });
        // While the flag stays set DoSave writes nothing, so it has to be cleared before the save
        // below.
        mIsLoading = false;
    }
    // Runs even when there was no file to read, which creates one. The rewrite also drops password
    // attributes that TakePassword has just moved.
    DoSave();
}

void SaveMainData::Read(const XmlNode& root) {
    // Read before the login part, because a file without an "Auth" node ends the method early and
    // would otherwise lose this list.
    mAssetbundleFailedList.Clear();
    for (const XmlNode& node : root.Child("AssetBundleFailed").Children("Data")) {
        if (std::string path = node.Attribute("BundlePath"); !path.empty()) mAssetbundleFailedList.Add(std::move(path));
    }

    const XmlNode auth = root.Child("Auth");
    if (!auth) return;
    ReadAuth(auth);
    ReadHosts(auth.Child("LoginHost"));
    // Comes last, since it needs the id, platform and world that ReadAuth sets. The final true
    // forces a load even if these settings are held already.
    if (!mLastLoginID.empty() && mLastLoginPlatform != LoginPlatform::None) {
        SaveData::MainInstance().LoadUserData(mLastLoginID, mLastLoginPlatform, mLastSelectedWorldIDN, true);
    }
}

void SaveMainData::ReadAuth(const XmlNode& auth) {
    mLastLoginID = auth.Attribute("LoginID");
    // The store key is built from mLastLoginID, so the id has to be read first.
    mLastLoginPW = TakePassword(LoginKey(mLastLoginID), auth, "LoginPW");
    mLastLoginPlatform = QJX_XML::ParseAttribute(auth, "LastLoginPlatform", LoginPlatform::None);
    mLastLoginPlatformSuccess = QJX_XML::ParseAttribute(auth, "LastLoginPlatformSuccess", false);
    mLastSelectedWorldIDN = QJX_XML::ParseAttribute(auth, "LastSelectedServerGroup", 0);
    mLastLoadedLocalizeIsFirstCheck = mLastLoadedLocalize = auth.Attribute("LastLoadedLocalize");
    mLastLoadedFontName = auth.Attribute("LastLoadedFontName");
    mLastLoadedFontBundleName = auth.Attribute("LastLoadedFontBundleName");
    mLastLoadedFontBundleCRC = QJX_XML::ParseAttribute(auth, "LastLoadedFontBundleCRC", uint32_t{0});
    mLastLoginHostPort = auth.Attribute("LastLoginHostPort");

    // The font is opened before the patch has told any checksum.
    if (!mLastLoadedFontBundleName.empty() && mLastLoadedFontBundleCRC != 0) {
        // A checksum of 0 counts as not recorded, and nothing is registered for it.
        ZQDBundleManager::AddAssetBundleCRC(mLastLoadedFontBundleName, mLastLoadedFontBundleCRC);
    }
}

void SaveMainData::ReadHosts(const XmlNode& hosts) {
    mLoginHostPortList.Clear();
    for (const XmlNode& node : hosts.Children("Data")) {
        const std::string host = node.Attribute("HostPort");
        // The first entry of a repeated host wins. AddLoginHostPort checks this too, but its
        // arguments are evaluated before that, and TakePassword would already have overwritten the
        // stored password with that of the repeated entry.
        if (FindHost(host) < 0)
            AddLoginHostPort(host, node.Attribute("ID"), TakePassword(HostKey(host), node, "PW"), false);
    }
    // Lists the last used host if the file did not. The stored password is passed in because
    // AddLoginHostPort writes what it gets to the store.
    AddLoginHostPort(mLastLoginHostPort, {}, CredentialStore::Instance().Get(HostKey(mLastLoginHostPort)), false);
}

void SaveMainData::DoSave() {
    // Nothing is lost by returning here: LoadData saves once the flag is cleared.
    if (mIsLoading) return;
    // Passing false keeps AddLoginHostPort from starting a second save inside this one.
    AddLoginHostPort(mLastLoginHostPort, {}, {}, false);

    const XmlDocument document;
    const XmlNode root = document.AppendChild(ROOT_NODE_NAME);
    const XmlNode auth = root.AppendChild("Auth");
    SaveFile::Put(auth, "LoginID", mLastLoginID);
    SaveFile::Put(auth, "LastLoginPlatform", mLastLoginPlatform);
    SaveFile::Put(auth, "LastLoginPlatformSuccess", mLastLoginPlatformSuccess);
    SaveFile::Put(auth, "LastSelectedServerGroup", mLastSelectedWorldIDN);
    SaveFile::Put(auth, "LastLoadedLocalize", mLastLoadedLocalize);
    SaveFile::Put(auth, "LastLoadedFontName", mLastLoadedFontName);
    SaveFile::Put(auth, "LastLoadedFontBundleName", mLastLoadedFontBundleName);
    SaveFile::Put(auth, "LastLoadedFontBundleCRC", mLastLoadedFontBundleCRC);
    SaveFile::Put(auth, "LastLoginHostPort", mLastLoginHostPort);

    const XmlNode hosts = auth.AppendChild("LoginHost");
    for (const LoginHostPortData& host : mLoginHostPortList) {
        const XmlNode node = hosts.AppendChild("Data");
        SaveFile::Put(node, "HostPort", host.host_port);
        SaveFile::Put(node, "ID", host.login_id);
    }
    const XmlNode failed = root.AppendChild("AssetBundleFailed");
    for (const std::string& path : mAssetbundleFailedList)
        SaveFile::Put(failed.AppendChild("Data"), "BundlePath", path);
    SaveFile::Write(SaveFile::PathOf(SAVED_FILE()), document);
}

void SaveMainData::SetLastLoginID(const std::string& id) {
    if (!ServerLink::Current().HasCustomLoginHost()) Change(mLastLoginID, id);
}

void SaveMainData::SetLastLoginPW(const std::string& password) {
    mLastLoginPW = password;
    // The password is filed under the current mLastLoginID, so a new id must be set before this
    // call, as UpdateLastLogin does. No DoSave follows, because the file holds no password.
    CredentialStore::Instance().Set(LoginKey(mLastLoginID), password);
}

void SaveMainData::UpdateLastLogin(const std::string& id, const std::string& password) {
    if (id == mLastLoginID && password == mLastLoginPW) return;
    mLastLoginID = id;
    SetLastLoginPW(password);
    DoSave();
}

void SaveMainData::UpdateAuthNode(const std::string& id, LoginPlatform platform) {
    if (id == mLastLoginID && platform == mLastLoginPlatform) return;
    mLastLoginID = id;
    mLastLoginPlatform = platform;
    DoSave();
}

void SaveMainData::UpdateLastFontBundle(const std::string& name, uint32_t crc) {
    if (name == mLastLoadedFontBundleName && crc == mLastLoadedFontBundleCRC) return;
    // Both fields change before the single write, so the file does not pair a new bundle name with
    // the old checksum.
    mLastLoadedFontBundleName = name;
    mLastLoadedFontBundleCRC = crc;
    DoSave();
}

int SaveMainData::FindHost(const std::string& host_port) const {
    // The callers take a negative index as "not listed".
    return mLoginHostPortList.FindIndex([&](const LoginHostPortData& host) { return host.host_port == host_port; });
}

bool SaveMainData::AddLoginHostPort(const std::string& host_port, const std::string& id, const std::string& password,
                                    bool do_save) {
    if (host_port.empty() || FindHost(host_port) >= 0) return false;
    CredentialStore::Instance().Set(HostKey(host_port), password);
    mLoginHostPortList.Add({host_port, id, password});
    if (do_save) DoSave();
    return true;
}

void SaveMainData::UpdateLastLoginByHost(const std::string& host_port, const std::string& id,
                                         const std::string& password) {
    const int index = FindHost(host_port);
    // An unknown host is ignored and not added; AddLoginHostPort is the way to add one.
    if (index < 0) return;
    CredentialStore::Instance().Set(HostKey(host_port), password);
    mLoginHostPortList[index] = {host_port, id, password};
    DoSave();
}

// The parameter is a copy for a reason: a caller may pass the host_port of a listed entry, and
// RemoveAt destroys that entry before HostKey needs the text.
void SaveMainData::RemoveLoginHostPort(std::string host_port) {
    const int index = FindHost(host_port);
    if (index < 0) return;
    mLoginHostPortList.RemoveAt(index);
    CredentialStore::Instance().Remove(HostKey(host_port));
    DoSave();
}

void SaveMainData::SetAssetbundleFailedList(const std::string& path) {
    if (mAssetbundleFailedList.Contains(path)) return;
    mAssetbundleFailedList.Add(path);
    DoSave();
}

void SaveMainData::ClearAssetbundleFailedlist() {
    mAssetbundleFailedList.Clear();
    DoSave();
}

}  // namespace zqd
