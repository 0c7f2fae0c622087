#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/vector.h"
#include "net/packets/account_login_enums.h"
#include "tables/edition.h"
#include "tables/info_manager.h"

namespace zqd {

// The settings of one edition: its languages, logins and first screens, and the identifiers of the
// outside services that it uses.
class AppPropertyInfo : public VRL::InfoBase {
public:
    struct SplashInfo {
        struct SplashData {
            // A picture's resource path or a movie's name.
            std::string SplashName;
            bool IsImage = true;
            bool IsBundle = false;
            float MovieLength = 0;
            // 0xRRGGBBAA.
            uint32_t BGColor = 0xFFFFFFFF;
            // A movie's size.
            Vector2 Vector2Value;
            // A picture's seconds to fade in, hold and fade out.
            Vector3 Vector3Value;
        };

        List<SplashData> DataList;
    };
    struct TitleInfo {
        int PartNumber = 0;
        std::string TITLE_EFFECT;
        std::string BG_IMAGE_DAY;
        std::string BG_IMAGE_NIGHT;
        std::string BG_RESOURCE_PATH;
        std::string TITLE_EFFECT_RESOURCE;
    };
    struct LocalizeInfo {
        struct SupportInfo {
            std::string SupportLanguage;
        };

        bool IsSupport(std::string_view localize) const;
        // Each language with a comma behind it.
        std::string ToString() const;

        std::string DefaultFont;
        List<SupportInfo> SupportList;
    };
    struct NaverInfo {
        struct PlugChannelInfo {
            std::string Channel;
            int ChannelID = 0;
        };

        // `DefaultChannelID` for an unknown channel.
        int FindPlugChannelId(std::string_view channel) const;

        std::string ClientID;
        std::string ClientSecret;
        std::string ClientName;
        int CafeID = 0;
        std::string UrlScheme;
        std::string IAPPublicKey;
        std::string ConsumerKey;
        std::string ConsumerSecureKey;
        int CommunityId = 0;
        std::string DefaultChannel = "en";
        int DefaultChannelID = 0;
        int LoungeNo = 0;
        List<PlugChannelInfo> PlugChannelList;
    };
    struct OneSignalInfo {
        std::string AppID;
        std::string GoogleProjectNumber;
    };
    struct GoogleInfo {
        std::string ClientID;
        std::string WebClientID;
        std::string IAPPublicKey;
    };
    struct OneStoreInfo {
        std::string AppID;
    };
    struct CultureLandInfo {
        std::string Testkey;
        std::string RealKey;
        std::string AppCode;
    };
    struct FacebookInfo {
        std::string AppID;
    };
    struct MetapsInfo {
        std::string ApplicationID;
    };
    struct AppleInfo {
        std::string AppID;
    };
    struct PartytrackInfo {
        int AppID = 0;
        std::string AppKey;
    };
    struct SmartBeatInfo {
        std::string AppKey;
    };
    struct MobitrackInfo {
        std::string AppGUID;
        std::string PartnerName;
        bool ADLimit = false;
    };
    struct AdMobInfo {
        std::string AppID;
        std::string VunglePlacement;
    };
    struct LineInfo {
        std::string ChannelID;
        std::string ChannelSecret;
    };
    struct AdjustInfo {
        std::string AppToken;
    };
    struct QuickSDKInfo {};
    struct HMSInfo {
        std::string ApplicationID;
        std::string MerchantID;
        std::string MerchantName;
    };
    struct YSDKInfo {
        bool IsValid() const { return !ZoneID.empty() && !MidasAppKey.empty(); }

        std::string ZoneID;
        std::string MidasAppKey;
        int LoginTimeout = 30;
    };

    void Load(const VRL::XmlSelector& row) override;

    ApplicationIdentifier AppIdentifier{};
    std::string DefaultLocalize;
    int GameRatingIndex = 0;
    // The store that a development build assumes.
    eAppStoreType DevStoreType{};
    eLoginAllowFlag LoginAllowFlag = eLoginAllowFlag::Guest;

    // Each is absent when the row lacks its element.
    Shared<const SplashInfo> SplashProperty;
    Shared<const TitleInfo> TitleProperty;
    Shared<const LocalizeInfo> LocalizeProperty;
    Shared<const NaverInfo> NaverProperty;
    Shared<const OneSignalInfo> OneSignalProperty;
    Shared<const GoogleInfo> GoogleProperty;
    Shared<const OneStoreInfo> OneStoreProperty;
    Shared<const CultureLandInfo> CultureLandProperty;
    Shared<const FacebookInfo> FacebookProperty;
    Shared<const MetapsInfo> MetapsProperty;
    Shared<const AppleInfo> AppleProperty;
    Shared<const PartytrackInfo> PartytrackProperty;
    Shared<const SmartBeatInfo> SmartBeatProperty;
    Shared<const MobitrackInfo> MobitrackProperty;
    Shared<const AdMobInfo> AdMobProperty;
    Shared<const LineInfo> LineProperty;
    Shared<const AdjustInfo> AdjustProperty;
    Shared<const QuickSDKInfo> QuickSDKProperty;
    Shared<const HMSInfo> HMSProperty;
    Shared<const YSDKInfo> YSDKProperty;

private:
    void ApplyDevStoreType() const;
};

class AppPropertyInfoManager : public VRL::InfoManager<AppPropertyInfo, AppPropertyInfoManager> {
public:
    std::string DATA_ID() const override { return "TBC_AppProperty"; }

    Shared<AppPropertyInfo> FindAppInfo(ApplicationIdentifier identifier) const;
    // The row of the running edition, if there is one.
    Shared<AppPropertyInfo> CurrentAppInfo() const;
    // The running edition's row, or the editor's when that has no splash settings: what the first pages show.
    Shared<AppPropertyInfo> TitleAppInfo() const;
    // Its languages and font, or else the editor's.
    Shared<const AppPropertyInfo::LocalizeInfo> CurrentLocalizeInfo() const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override { AddRow(row, ++mUniqueIDN); }

    int mUniqueIDN = 0;
};

}  // namespace zqd
