#pragma once

#include <string>

#include "base/list.h"
#include "core/singleton.h"
#include "net/packets/account_login_enums.h"

namespace zqd {

class XmlNode;

// What belongs to the installation and not to an account. A change is written at once; passwords go to the credential
// store and never into the file.
class SaveMainData : public VRL::Singleton<SaveMainData> {
public:
    struct LoginHostPortData {
        std::string host_port;
        std::string login_id;
        std::string login_pw;
    };

    static std::string SAVED_FILE();
    // Also loads the settings of the last login.
    void LoadData();
    void DoSave();

    const std::string& LastLoginID() const { return mLastLoginID; }
    // Ignored while a custom login host is set.
    void SetLastLoginID(const std::string& id);
    const std::string& LastLoginPW() const { return mLastLoginPW; }
    void SetLastLoginPW(const std::string& password);
    void UpdateLastLogin(const std::string& id, const std::string& password);
    void UpdateAuthNode(const std::string& id, LoginPlatform platform);

    LoginPlatform LastLoginPlatform() const { return mLastLoginPlatform; }
    void SetLastLoginPlatform(LoginPlatform platform) { Change(mLastLoginPlatform, platform); }
    bool LastLoginPlatformSuccess() const { return mLastLoginPlatformSuccess; }
    void SetLastLoginPlatformSuccess(bool success) { Change(mLastLoginPlatformSuccess, success); }
    int LastSelectedWorldIDN() const { return mLastSelectedWorldIDN; }
    void SetLastSelectedWorldIDN(int idn) { Change(mLastSelectedWorldIDN, idn); }

    const std::string& LastLoadedLocalize() const { return mLastLoadedLocalize; }
    void SetLastLoadedLocalize(const std::string& language) { Change(mLastLoadedLocalize, language); }
    // The language that the file held at the start. It is not written.
    const std::string& LastLoadedLocalizeIsFirstCheck() const { return mLastLoadedLocalizeIsFirstCheck; }
    void SetLastLoadedLocalizeIsFirstCheck(const std::string& language) { mLastLoadedLocalizeIsFirstCheck = language; }
    const std::string& LastLoadedFontName() const { return mLastLoadedFontName; }
    void SetLastLoadedFontName(const std::string& name) { Change(mLastLoadedFontName, name); }
    const std::string& LastLoadedFontBundleName() const { return mLastLoadedFontBundleName; }
    uint32_t LastLoadedFontBundleCRC() const { return mLastLoadedFontBundleCRC; }
    void UpdateLastFontBundle(const std::string& name, uint32_t crc);

    // Empty for the edition's own login server.
    const std::string& LastLoginHostPort() const { return mLastLoginHostPort; }
    void SetLastLoginHostPort(const std::string& host_port) { Change(mLastLoginHostPort, host_port); }
    const List<LoginHostPortData>& LoginHostPortList() const { return mLoginHostPortList; }
    // False for an empty host and for one that is listed, which keeps its values.
    bool AddLoginHostPort(const std::string& host_port, const std::string& id, const std::string& password,
                          bool do_save);
    void UpdateLastLoginByHost(const std::string& host_port, const std::string& id, const std::string& password);
    void RemoveLoginHostPort(std::string host_port);

    const List<std::string>& AssetbundleFailedList() const { return mAssetbundleFailedList; }
    void SetAssetbundleFailedList(const std::string& path);
    void ClearAssetbundleFailedlist();

private:
    static constexpr const char* ROOT_NODE_NAME = "SaveData";

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        DoSave();
    }

    void Read(const XmlNode& root);
    void ReadAuth(const XmlNode& auth);
    void ReadHosts(const XmlNode& hosts);
    int FindHost(const std::string& host_port) const;

    std::string mLastLoginID;
    std::string mLastLoginPW;
    LoginPlatform mLastLoginPlatform = LoginPlatform::None;
    bool mLastLoginPlatformSuccess = false;
    int mLastSelectedWorldIDN = 0;
    std::string mLastLoadedLocalize;
    std::string mLastLoadedLocalizeIsFirstCheck;
    std::string mLastLoadedFontName;
    std::string mLastLoadedFontBundleName;
    uint32_t mLastLoadedFontBundleCRC = 0;
    std::string mLastLoginHostPort;
    List<LoginHostPortData> mLoginHostPortList;
    List<std::string> mAssetbundleFailedList;
    // A write in the middle of a load would lose what is not read yet.
    bool mIsLoading = false;
};

}  // namespace zqd
