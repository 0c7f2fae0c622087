/*
 * Checks how the properties of the running app are read from its table row and the nested
 * elements. Malformed or absent attributes must end in defaults, while an absent element leaves
 * its property null. Loading can also pass a store type on to the table settings through a
 * callback.
 */
#include "tables/app_property_info.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

class AppProperties : public TableTest, public Trackable {};

TEST_F(AppProperties, ChildElementsAreReadWithTheirDefaults) {
    const auto app = Load<AppPropertyInfoManager>(R"(
        <!-- not a row -->
        <Row AppIdentifier="12" LoginAllowFlag="Guest|AppleGameCenter">
          <Splash><Data Name="a" BGColor="102030" Vec3Value="0.5,2,0.5"/><Data BGColor="1020304" Vec3Value="1,2"/></Splash>
          <Localize><Support SupportLanguage="ko"/><Support SupportLanguage="en"/></Localize>
          <Naver DefaultChannelID="9"><PlugChannel Channel="a" ChannelID="0"/><PlugChannel Channel="b" ChannelID="2"/></Naver>
          <CultureLand TestKey="test"/><QuickSDK/><YSDK/>
        </Row>
        <Row AppIdentifier="12" DefaultLocalize="second"/>)")
                         .CurrentAppInfo();
    EXPECT_EQ(app->LoginAllowFlag, eLoginAllowFlag::Guest);
    const auto& splashes = app->SplashProperty->DataList;
    // Six hex digits gain a full alpha of FF; seven are not a valid color and give opaque white.
    EXPECT_EQ(std::pair(splashes[0].BGColor, splashes[1].BGColor), std::pair(0x102030FFu, 0xFFFFFFFFu));
    // "1,2" lacks a third component, so the whole vector falls back to ones instead of keeping the
    // 2.
    EXPECT_EQ(std::tuple(splashes[0].Vector3Value.y, splashes[1].Vector3Value.y, splashes[1].Vector2Value.x),
              std::tuple(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(app->LocalizeProperty->ToString(), "ko,en,");
    EXPECT_EQ(app->NaverProperty->DefaultChannel, "en");
    // A channel ID of 0 means none of its own, so the default 9 is returned.
    EXPECT_EQ(app->NaverProperty->FindPlugChannelId("a"), 9);
    EXPECT_EQ(app->NaverProperty->FindPlugChannelId("b"), 2);
    EXPECT_EQ(app->CultureLandProperty->Testkey, "test");
    EXPECT_EQ(app->YSDKProperty->LoginTimeout, 30);
    // An empty element is enough to create its property.
    EXPECT_TRUE(app->QuickSDKProperty);
    EXPECT_FALSE(app->TitleProperty);
}

TEST_F(AppProperties, OnlyTheRunningDevelopmentBuildTakesItsStoreFromTheTable) {
    List<eAppStoreType> stores;
    TableSettings::Current().set_store_type = Bind(this, [&](eAppStoreType store) { stores.Add(store); });
    for (int running : {1, 7, 210}) {
        // Set ahead of Load, since loading compares it with the rows.
        TableSettings::Current().application = ApplicationIdentifier(running);
        Load<AppPropertyInfoManager>(R"(<Row AppIdentifier="1" DevStoreType="Google"/><Row AppIdentifier="7"/>
                                        <Row AppIdentifier="210" DevStoreType="Apple"/>)");
    }
    // App 7 names no store, and app 210 names one that is not taken, so a single call remains.
    EXPECT_THAT(stores, testing::ElementsAre(eAppStoreType::Google));
}

}  // namespace
}  // namespace zqd
