/*
 * Loads small tables from XML literals and checks how loading pictures, talks, terms, map icons,
 * dialogue guides and image sets answer lookups. Each test states its rows and then asks the
 * returned manager, with the edge cases placed in the rows themselves: duplicates, absent columns,
 * wrong counts of numbers. The loading pictures also depend on a turn counter and a random source
 * in the player hooks, which outlive a single lookup.
 */
#include "tables/dialogue_guide_info.h"
#include "tables/images_info.h"
#include "tables/loading_image_info.h"
#include "tables/player_hooks.h"
#include "tables/talk_info.h"
#include "tables/terms_info.h"
#include "tables/world_map_icon_info.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using ScreenTables = TableTest;

TEST_F(ScreenTables, LoadingPicturesFitTheirPagesAndTakeTurns) {
    const auto& images = Load<LoadingImageInfoManager>(R"(
        <Row ShowPageName="P" ImageName="a"/><Row ShowPageName="P" ImageName="b" AlsoHide="true"/>
        <Row ShowPageName="P" ImageName="from" HidePageName="Q"/><Row ShowPageName="P" ImageName="boss" Param="Boss"/>)");
    TablePlayerHooks::Current().LastLoadingImage = 1;
    // Only "a" and "b" fit a lookup whose hidden page and parameter match no row, so they
    // alternate, and a counter of 1 starts with "b".
    EXPECT_EQ(images.FindLoadingShow("P", "Other", "x", false)->ImageName, "b");
    EXPECT_EQ(images.FindLoadingShow("P", "Other", "x", false)->ImageName, "a");
    // A row that names the hidden page wins over the general ones, and so does one that names the
    // parameter in the next line.
    EXPECT_EQ(images.FindLoadingShow("P", "Q", "", false)->ImageName, "from");
    EXPECT_EQ(images.FindLoadingShow("P", "", "Boss", false)->ImageName, "boss");
    // The last argument leaves only pictures marked AlsoHide, which is "b" alone.
    EXPECT_EQ(images.FindLoadingShow("P", "Q", "", true)->ImageName, "b");
    EXPECT_FALSE(images.FindLoadingShow("Q", "", "", false));

    // The first picture after a new player state is drawn from the platform's general source, over all that fit.
    TablePlayerHooks& hooks = TablePlayerHooks::Current();
    hooks.LastLoadingImage = -1;
    int drawn_below = 0;
    hooks.general_random = Unowned([&](int min, int max) {
        drawn_below = max;
        return max - 1;
    });
    EXPECT_EQ(images.FindLoadingShow("P", "Other", "x", false)->ImageName, "b");
    // Two pictures fit, so the bound is 2 and is itself never drawn: max - 1 gives 1, which is
    // "b".
    EXPECT_EQ(drawn_below, 2);
    // Another draw would give "b" again, so "a" shows that the turns have taken over.
    EXPECT_EQ(images.FindLoadingShow("P", "Other", "x", false)->ImageName, "a");
    // The hook refers to a local variable and the hooks outlive this test, so it must be cleared
    // before the end.
    hooks.general_random = {};
}

TEST_F(ScreenTables, TalksListTheirActorsBySceneNumber) {
    const auto& talks = Load<TalkInfoManager>(R"(<Row Scene="9" Sequence="4" SkeletonActor="late" ActorImage="x"/>
        <Row Scene="7" Sequence="2" SkeletonActor="early"/><Row Scene="7" Sequence="1" ActorImage="x" Voice="v"/>)");
    // Scene 7 comes first although the row of scene 9 was read before it; the line without a
    // skeleton actor adds nothing.
    EXPECT_THAT(talks.GetSkeletonActorList(1, 9), ElementsAre("early", "late"));
    // Here a line without a picture does count, as an empty name, while "x" is listed once
    // although both scenes use it.
    EXPECT_THAT(talks.GetActorImageList(7, 9), ElementsAre("", "x"));
    const auto& lines = talks.GetInfoByIntKey(7)->SequenceList();
    // Lines keep the order of their rows, not of Sequence. Without a Voice the id is made of scene
    // and sequence.
    EXPECT_EQ(lines[0]->GetVoiceID(), "7_2");
    EXPECT_EQ(lines[1]->GetVoiceID(), "v");
}

TEST_F(ScreenTables, TermsFallBackToTheSlotsDefault) {
    const auto& terms = Load<TermsInfoManager>(R"(<Row Order="1" Localize="English" IsDefault="true" FileName="en"/>
        <Row Order="1" Localize="Korean" FileName="ko"/><Row Order="2" Localize="Korean"/>)");
    EXPECT_EQ(terms.FindTerms(1, "Korean")->FileName, "ko");
    EXPECT_EQ(terms.FindTerms(1, "French")->FileName, "en");
    // Slot 2 has a Korean row but no default, so another language finds nothing.
    EXPECT_FALSE(terms.FindTerms(2, "French"));
}

TEST_F(ScreenTables, PositionsNeedTheRightCountOfNumbers) {
    const auto icon = Load<WorldMapIconInfoManager>(R"(<Row DungeonIDN="7" IconPosition="120.5,-40"/>
        <Row DungeonIDN="7" IconPosition="1,2,3"/>)")
                          .GetInfoByIntKey(7);
    EXPECT_EQ(icon->StageDataList[0]->IconPosition, Vector2(120.5f, -40));
    // Three numbers where two are needed leave the whole position at zero, not its first two
    // values.
    EXPECT_EQ(icon->StageDataList[1]->IconPosition, Vector2());

    const auto& guides = Load<DialogueGuideInfoManager>(R"(<Row Scene="5"/>
        <Row Scene="5" Step="2" GuidePosition="12.5,-40,3" PointPosition="12,5"/><Row Scene="5" Step="2"/>)");
    EXPECT_EQ(guides.Count(), 1);
    // The third number, 3, is dropped, but it must be there: PointPosition has only two numbers
    // and stays zero. The later row for the same step does not displace this one.
    EXPECT_EQ(guides.GetDialogueGuide(5, 2)->GuidePosition, Vector3(12.5f, -40, 0));
    EXPECT_EQ(guides.GetDialogueGuide(5, 2)->PointPosition, Vector3());
    EXPECT_EQ(guides.GetDialogueGuide(5, 2)->TextKey, "TBC_DialogueGuide_Text_5_2");
}

TEST_F(ScreenTables, ImagesGatherIntoSets) {
    const auto& images = Load<ImagesInfoManager>(R"(<Row UIName="S" ID="a" Image="one" Value_1="2.5" Value_2="2"/>
        <Row ID="stray"/><Row UIName="S" ID="b" Image="two"/>)");
    EXPECT_EQ(images.Count(), 1);
    // Without an ID the set's first image is given, and an unknown ID gives an empty string.
    EXPECT_EQ(images.GetImage("S") + images.GetImage("S", "b") + images.GetImage("S", "c"), "onetwo");
    // "2.5" is not a whole number and reads as 0; it is not rounded.
    EXPECT_EQ(images.GetInfoByStrKey("S")->GetImageInfo("a")->Value_1, 0);
    EXPECT_EQ(images.GetInfoByStrKey("S")->GetImageInfo("a")->Value_2, 2);
}

}  // namespace
}  // namespace zqd
