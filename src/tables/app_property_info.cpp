#include "tables/app_property_info.h"

#include "base/parse.h"
#include "core/xml_selector.h"
#include "qjlib/qjx_xml.h"
#include "tables/table_settings.h"

namespace zqd {
namespace {

// The field's initial value is the attribute's default.
template <class T>
void Read(const XmlNode& node, std::string_view name, T& field) {
    field = QJX_XML::ParseAttribute(node, name, field);
}

// "RRGGBB" or "RRGGBBAA"; anything else leaves the colour as it is.
void ReadColor(const XmlNode& node, std::string_view name, uint32_t& color) {
    std::string text = node.Attribute(name);
    if (text.size() == 6) text += "FF";
    if (text.size() == 8) color = static_cast<uint32_t>(TryParseHex(text).value_or(color));
}

void Fill(AppPropertyInfo::SplashInfo& info, const XmlNode& node) {
    for (const XmlNode& child : node.Children("Data")) {
        auto& data = info.DataList.Add({});
        Read(child, "Name", data.SplashName);
        Read(child, "IsImage", data.IsImage);
        Read(child, "IsBundle", data.IsBundle);
        Read(child, "MovieLength", data.MovieLength);
        ReadColor(child, "BGColor", data.BGColor);
        data.Vector2Value = QJX_XML::Vector2Parse(child, "Vec2Value", {1, 1});
        data.Vector3Value = QJX_XML::Vector3Parse(child, "Vec3Value", {1, 1, 1});
    }
}

void Fill(AppPropertyInfo::TitleInfo& info, const XmlNode& node) {
    Read(node, "PartNumber", info.PartNumber);
    Read(node, "TITLE_EFFECT", info.TITLE_EFFECT);
    Read(node, "BG_IMAGE_DAY", info.BG_IMAGE_DAY);
    Read(node, "BG_IMAGE_NIGHT", info.BG_IMAGE_NIGHT);
    Read(node, "BG_RESOURCE_PATH", info.BG_RESOURCE_PATH);
    Read(node, "TITLE_EFFECT_RESOURCE", info.TITLE_EFFECT_RESOURCE);
}

void Fill(AppPropertyInfo::LocalizeInfo& info, const XmlNode& node) {
    Read(node, "DefaultFont", info.DefaultFont);
    for (const XmlNode& child : node.Children("Support")) info.SupportList.Add({child.Attribute("SupportLanguage")});
}

void Fill(AppPropertyInfo::NaverInfo& info, const XmlNode& node) {
    Read(node, "ClientID", info.ClientID);
    Read(node, "ClientSecret", info.ClientSecret);
    Read(node, "ClientName", info.ClientName);
    Read(node, "CafeID", info.CafeID);
    Read(node, "UrlScheme", info.UrlScheme);
    Read(node, "IAPPublicKey", info.IAPPublicKey);
    Read(node, "ConsumerKey", info.ConsumerKey);
    Read(node, "ConsumerSecureKey", info.ConsumerSecureKey);
    Read(node, "CommunityId", info.CommunityId);
    Read(node, "DefaultChannel", info.DefaultChannel);
    Read(node, "DefaultChannelID", info.DefaultChannelID);
    Read(node, "LoungeNo", info.LoungeNo);
    for (const XmlNode& child : node.Children("PlugChannel")) {
        AppPropertyInfo::NaverInfo::PlugChannelInfo channel;
        Read(child, "Channel", channel.Channel);
        Read(child, "ChannelID", channel.ChannelID);
        if (channel.ChannelID >= 1 && !channel.Channel.empty()) info.PlugChannelList.Add(channel);
    }
}

void Fill(AppPropertyInfo::OneSignalInfo& info, const XmlNode& node) {
    Read(node, "AppID", info.AppID);
    Read(node, "GoogleProjectNumber", info.GoogleProjectNumber);
}

void Fill(AppPropertyInfo::GoogleInfo& info, const XmlNode& node) {
    Read(node, "ClientID", info.ClientID);
    Read(node, "WebClientID", info.WebClientID);
    Read(node, "IAPPublicKey", info.IAPPublicKey);
}

void Fill(AppPropertyInfo::OneStoreInfo& info, const XmlNode& node) {
    Read(node, "AppID", info.AppID);
}

void Fill(AppPropertyInfo::CultureLandInfo& info, const XmlNode& node) {
    Read(node, "TestKey", info.Testkey);
    Read(node, "RealKey", info.RealKey);
    Read(node, "AppCode", info.AppCode);
}

void Fill(AppPropertyInfo::FacebookInfo& info, const XmlNode& node) {
    Read(node, "AppID", info.AppID);
}

void Fill(AppPropertyInfo::MetapsInfo& info, const XmlNode& node) {
    Read(node, "ApplicationID", info.ApplicationID);
}

void Fill(AppPropertyInfo::AppleInfo& info, const XmlNode& node) {
    Read(node, "AppID", info.AppID);
}

void Fill(AppPropertyInfo::PartytrackInfo& info, const XmlNode& node) {
    Read(node, "AppID", info.AppID);
    Read(node, "AppKey", info.AppKey);
}

void Fill(AppPropertyInfo::SmartBeatInfo& info, const XmlNode& node) {
    Read(node, "AppKey", info.AppKey);
}

void Fill(AppPropertyInfo::MobitrackInfo& info, const XmlNode& node) {
    Read(node, "AppGUID", info.AppGUID);
    Read(node, "PartnerName", info.PartnerName);
    Read(node, "ADLimit", info.ADLimit);
}

void Fill(AppPropertyInfo::AdMobInfo& info, const XmlNode& node) {
    Read(node, "AppID", info.AppID);
    Read(node, "VunglePlacement", info.VunglePlacement);
}

void Fill(AppPropertyInfo::LineInfo& info, const XmlNode& node) {
    Read(node, "ChannelID", info.ChannelID);
    Read(node, "ChannelSecret", info.ChannelSecret);
}

void Fill(AppPropertyInfo::AdjustInfo& info, const XmlNode& node) {
    Read(node, "AppToken", info.AppToken);
}

// The element says all by being there.
void Fill(AppPropertyInfo::QuickSDKInfo& info, const XmlNode& node) {}

void Fill(AppPropertyInfo::HMSInfo& info, const XmlNode& node) {
    Read(node, "ApplicationID", info.ApplicationID);
    Read(node, "MerchantID", info.MerchantID);
    Read(node, "MerchantName", info.MerchantName);
}

void Fill(AppPropertyInfo::YSDKInfo& info, const XmlNode& node) {
    Read(node, "ZoneID", info.ZoneID);
    Read(node, "MidasAppKey", info.MidasAppKey);
    Read(node, "LoginTimeout", info.LoginTimeout);
}

template <class Info>
void ReadElement(const XmlNode& row, std::string_view name, Shared<const Info>& property) {
    const XmlNode node = row.Child(name);
    if (!node) return;
    const auto info = MakeShared<Info>();
    Fill(*info, node);
    property = info;
}

}  // namespace

bool AppPropertyInfo::LocalizeInfo::IsSupport(std::string_view localize) const {
    return SupportList.Exists([&](const SupportInfo& support) { return support.SupportLanguage == localize; });
}

std::string AppPropertyInfo::LocalizeInfo::ToString() const {
    std::string text;
    for (const SupportInfo& support : SupportList) text += support.SupportLanguage + ",";
    return text;
}

int AppPropertyInfo::NaverInfo::FindPlugChannelId(std::string_view channel) const {
    for (const PlugChannelInfo& plug : PlugChannelList) {
        if (plug.Channel == channel) return plug.ChannelID;
    }
    return DefaultChannelID;
}

void AppPropertyInfo::Load(const VRL::XmlSelector& row) {
    const XmlNode& node = row.m_XmlNode;
    Read(node, "AppIdentifier", AppIdentifier);
    Read(node, "DefaultLocalize", DefaultLocalize);
    Read(node, "GameRatingIndex", GameRatingIndex);
    Read(node, "DevStoreType", DevStoreType);
    ApplyDevStoreType();
    Read(node, "LoginAllowFlag", LoginAllowFlag);
    if (!TableSettings::Current().is_iphone) LoginAllowFlag &= ~eLoginAllowFlag::AppleGameCenter;

    ReadElement(node, "Splash", SplashProperty);
    ReadElement(node, "Title", TitleProperty);
    ReadElement(node, "Localize", LocalizeProperty);
    ReadElement(node, "Naver", NaverProperty);
    ReadElement(node, "OneSignal", OneSignalProperty);
    ReadElement(node, "Google", GoogleProperty);
    ReadElement(node, "OneStore", OneStoreProperty);
    ReadElement(node, "CultureLand", CultureLandProperty);
    ReadElement(node, "Facebook", FacebookProperty);
    ReadElement(node, "Metaps", MetapsProperty);
    ReadElement(node, "Apple", AppleProperty);
    ReadElement(node, "Partytrack", PartytrackProperty);
    ReadElement(node, "SmartBeat", SmartBeatProperty);
    ReadElement(node, "Mobitrack", MobitrackProperty);
    ReadElement(node, "AdMob", AdMobProperty);
    ReadElement(node, "Line", LineProperty);
    ReadElement(node, "Adjust", AdjustProperty);
    ReadElement(node, "QuickSDK", QuickSDKProperty);
    ReadElement(node, "HMS", HMSProperty);
    ReadElement(node, "YSDK", YSDKProperty);
}

void AppPropertyInfo::ApplyDevStoreType() const {
    const TableSettings& settings = TableSettings::Current();
    if (DevStoreType == eAppStoreType::None || AppIdentifier != settings.application) return;
    if (AppIdentifier == ApplicationIdentifier::editor || AppIdentifier == ApplicationIdentifier::zqd_dev_android ||
        AppIdentifier == ApplicationIdentifier::zqd_local_android) {
        settings.set_store_type(DevStoreType);
    }
}

Shared<AppPropertyInfo> AppPropertyInfoManager::FindAppInfo(ApplicationIdentifier identifier) const {
    return Values().Find([&](const auto& info) { return info->AppIdentifier == identifier; });
}

Shared<AppPropertyInfo> AppPropertyInfoManager::CurrentAppInfo() const {
    return FindAppInfo(TableSettings::Current().application);
}

Shared<AppPropertyInfo> AppPropertyInfoManager::TitleAppInfo() const {
    Shared<AppPropertyInfo> row = CurrentAppInfo();
    if (!row || !row->SplashProperty) row = FindAppInfo(ApplicationIdentifier::editor);
    return row;
}

Shared<const AppPropertyInfo::LocalizeInfo> AppPropertyInfoManager::CurrentLocalizeInfo() const {
    for (const Shared<AppPropertyInfo>& row : {CurrentAppInfo(), FindAppInfo(ApplicationIdentifier::editor)}) {
        if (row && row->LocalizeProperty) return row->LocalizeProperty;
    }
    return nullptr;
}

}  // namespace zqd
