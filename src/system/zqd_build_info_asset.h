#pragma once

#include <optional>
#include <string>

#include "base/enum.h"
#include "base/list.h"
#include "base/shared.h"

namespace zqd {

class XmlNode;

// The record that the build writes into the resources. The client reads the edition, the build numbers and
// `UseOptimize`; the rest is for the tools that prepare the iOS project.
class ZQDBuildInfoAsset {
public:
    ZQD_NESTED_ENUM(eIOSPlistType, int32_t, None, ArrayString);

    struct IOSBuildProperty {
        std::string Key;
        std::string Value;
        std::string Value2;
    };
    struct IOSUrlSchemes {
        std::string URL_Name;
        std::string URL_Scheme;
        int URL_Order = 0;
    };
    struct IOSTBDLibs {
        std::string TBD_Name;
        bool RemoveDylib = false;
    };
    struct PlaybackEngeinOverwrite {
        std::string BuildTargetString;
        std::string SourcePath;
        std::string TargetPath;
    };
    struct IOSPlist {
        std::string Key;
        eIOSPlistType ValueType = eIOSPlistType::None;
        bool ForcedNew = false;
        std::string Value;
    };
    struct IOSRemoveFiles {
        std::string FilePath;
    };
    struct IOSInfoPlistLproj {
        std::string Key;
        std::string Value;
    };

    // Reads the resource anew; empty when it is missing or unreadable.
    static Shared<ZQDBuildInfoAsset> Load();
    // The resource, read once, or else an empty record.
    static ZQDBuildInfoAsset& Instance();

    // An entry takes the place of those with the same name, key or path, and comes last.
    void IOS_AddLib(IOSTBDLibs entry);
    void IOS_SetBuildProperty(IOSBuildProperty entry);
    void IOS_AddUrlScheme(IOSUrlSchemes entry);
    void IOS_SetPlaybackEngeinOverwrite(PlaybackEngeinOverwrite entry);
    void IOS_ZQDSetPlist(IOSPlist entry);
    void IOS_SetRemoveFiles(IOSRemoveFiles entry);
    void IOS_UnsetRemoveFiles(const std::string& path);
    std::optional<IOSBuildProperty> IOS_FindBuildProperty(const std::string& key) const;
    void ClearLists();

    std::string DO_NOT_MODIFY = "Automatic Created On ZQD_BuildMenu!";
    int m_BuildNumber = 0;
    int m_XBuildNumber = 0;
    int m_XRevision = 0;
    std::string m_BuildVersion;
    std::string m_BundleIdentifier;
    int m_AOSLastBuildVersionCode = 0;
    List<IOSBuildProperty> m_IOSBuildPropertyList;
    List<IOSUrlSchemes> m_IOSUrlSchemeList;
    List<IOSTBDLibs> m_IOSTBDLibList;
    List<PlaybackEngeinOverwrite> m_PlaybackEngeinOverwriteList;
    List<IOSPlist> m_IOSPlist;
    List<IOSRemoveFiles> m_IOSRemoveFiles;
    std::string m_IOSlprojPath;
    std::string m_IOSMarketIconPath;
    std::string m_IPhoneXLaunchIconPath;
    List<std::string> m_IOSPlistRemoveKey;
    bool UseOptimize = false;

private:
    void ReadFields(const XmlNode& root);
    void ReadLists(const XmlNode& root);
};

}  // namespace zqd
