/*
 * Walks the sample tables row by row and checks that each text, picture, sprite, effect and row
 * they name exists. Each Follow method covers one group of tables and passes what it finds to
 * small helpers, most of which end in Expect; that one records the name in a trail as well as
 * checking it. The first test walks the built-in tables once. The second writes the tables out in
 * four file forms, reloads them and requires the same trail each time. The last feeds the loader
 * rows without a key.
 */
#include "base/guards.h"
#include "core/des_cipher.h"
#include "net/packets/account_login.h"
#include "net/packets/reward.h"
#include "tables/abuse_text_info.h"
#include "tables/account_level_info.h"
#include "tables/achievement_info.h"
#include "tables/card_info.h"
#include "tables/data_list_manager.h"
#include "tables/dungeon_drop_info.h"
#include "tables/dungeon_info.h"
#include "tables/equipment_info.h"
#include "tables/equipment_set_info.h"
#include "tables/game_item_info.h"
#include "tables/images_info.h"
#include "tables/item_mix_info.h"
#include "tables/loading_image_info.h"
#include "tables/raid_announce_info.h"
#include "tables/raid_info.h"
#include "tables/skill_info.h"
#include "tables/soul_tower2_info.h"
#include "tables/soul_tower_info.h"
#include "tables/table_encoding.h"
#include "tables/talk_info.h"
#include "tables/terms_info.h"
#include "tables/use_item_info.h"
#include "tables/world_map_icon_info.h"
#include "tests/support/temp_folder.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

// Follows every reference of the sample tables, and keeps the trail so that loads can be compared.
// Those between cards, skills and collections are followed in sample_cards_test.cpp.
class SampleWorld : public TableTest {
protected:
    List<std::string> FollowReferences() {
        // Cleared first, so that a second walk returns its own trail alone. The result is a copy,
        // which lets a caller keep one walk and compare it with a later one. The trail is a list,
        // so the order of the steps below is part of what is compared.
        trail.Clear();
        FollowCards();
        FollowEquipment();
        FollowSets();
        FollowDungeons();
        FollowDrops();
        FollowRaids();
        FollowTowers();
        FollowItems();
        FollowAccount();
        FollowScreens();
        return trail;
    }

private:
    void Expect(bool resolves, const std::string& what) {
        EXPECT_TRUE(resolves) << what;
        // Recorded whether or not it resolves, so the trail shows what the tables ask for and not
        // what was found.
        trail.Add(what);
    }
    void Text(const std::string& key) { Expect(VRL::ClientStringData::Instance().Contains(key), key); }
    void Picture(const std::string& path) { Expect(Resources::Exists("Images/" + path, ".png"), path); }
    void Effect(const std::string& id) { Expect(Resources::Exists("templates/effects/" + id, ".xml"), "effect " + id); }
    void Sprite(const std::string& atlas, const std::string& name) {
        std::string& sprites = atlases[atlas];
        // An empty entry means that the atlas has not been read yet: operator[] has just created
        // it. Each atlas is therefore loaded once, however many sprites are looked up in it.
        if (sprites.empty()) sprites = Resources::LoadText("Atlas/" + atlas + ".atlas").value();
        // The closing quote is part of the search, so "icon_use_1" is not found by way of
        // "icon_use_10".
        Expect(Contains(sprites, Format(R"(name="{0}")", name)), name);
    }
    template <class Manager>
    void Row(int idn) {
        // An int is looked up as the row's number and a string, in the overload below, as its ID;
        // the argument's type chooses between them.
        Expect(Manager::Instance().ContainsIntKey(idn), Format("{0} {1}", Manager::Instance().DATA_ID(), idn));
    }
    template <class Manager>
    void Row(const std::string& id) {
        Expect(Manager::Instance().ContainsStrKey(id), Format("{0} {1}", Manager::Instance().DATA_ID(), id));
    }
    template <class Manager>
    static const auto& Rows() {
        // Without this an empty table would pass, since the loops over its rows would have nothing
        // to check.
        EXPECT_GT(Manager::Instance().Count(), 0) << Manager::Instance().DATA_ID();
        for (const auto& row : Manager::Instance().Values())
            EXPECT_TRUE(row->IsValid()) << Manager::Instance().DATA_ID();
        return Manager::Instance().Values();
    }

    // The type decides which table the value points into. For types not named here the value is
    // not treated as a reference and nothing is checked. Pieces of a card carry the number of the
    // card itself, so both card types look in the card table.
    void Reward(eREWARD_TYPE type, int value) {
        if (type == eREWARD_TYPE::EquipmentIDN) Row<EquipmentInfoManager>(value);
        if (type == eREWARD_TYPE::CardIDN || type == eREWARD_TYPE::CardPieceIDN) Row<CardInfoManager>(value);
        if (type == eREWARD_TYPE::GameItem) Row<GameItemInfoManager>(value);
        if (type == eREWARD_TYPE::UseItem) Row<UseItemInfoManager>(value);
    }
    void Monster(const TableMonster& monster) {
        // Monsters have no table of their own here: MobID must be found among the cards.
        Row<CardInfoManager>(monster.MobID);
        Expect(monster.MobLv >= 1 && monster.MobLv <= 60, Format("level {0}", monster.MobLv));
    }
    void Monster(const SkilledTableMonster& monster) {
        // The cast selects the overload above; without it this method would call itself without
        // end.
        Monster(static_cast<const TableMonster&>(monster));
        for (const std::string& id : OrEmpty(monster.MobAddPassiveSkillList)) Row<SkillInfoManager>(id);
        for (const std::string& id : OrEmpty(monster.MobAddActiveSkillList)) Row<SkillInfoManager>(id);
    }
    void Field(const std::string& background, const std::string& board) {
        // A background must exist in each of the three size folders, while the board has a single
        // picture.
        for (const char* size : {"LSIZE", "MSIZE", "ISIZE"}) Picture(Format("BGI/{0}/{1}", size, background));
        Picture("BGB/" + board);
    }

    // Only pictures and icons are followed here.
    void FollowCards() {
        for (const auto& card : Rows<CardInfoManager>()) Picture("Card/LSIZE/" + card->ImageID);
        for (const auto& skill : Rows<SkillInfoManager>()) Sprite("Icon_Skill_Active", "icon_skill_" + skill->IconID);
        for (const auto& item : Rows<UseItemInfoManager>()) Sprite("Common", "icon_use_" + item->IconID);
    }

    void FollowEquipment() {
        for (const auto& item : Rows<EquipmentInfoManager>()) {
            Text(item->NameKey);
            Text(item->DescriptionKey);
            Sprite("Icon_Equip", "icon_equip_" + item->IconID);
            // This compares by the order of the enum: Resource and the socket types after it need
            // a second sprite under the "ico_" prefix.
            if (item->SocketType >= eEQUIP_SOCKET_TYPE::Resource) Sprite("Icon_Equip", "ico_" + item->IconID);
            // A number of 0 or less means that the piece belongs to no set.
            if (item->EquipSetIDN > 0) Row<EquipmentSetInfoManager>(item->EquipSetIDN);
            for (const auto& ability : item->AbilityList) Text(Format("TBL_ActFunction_{0}", ability->Function));
            for (const auto& material : item->ProductionList) Row<EquipmentInfoManager>(material.ReqMaterialIDN);
            // Promotion needs, promotion results and dissolve results are all pairs of type and
            // value, so they share Reward.
            for (const auto& need : item->PromotionInfo.ReqList) Reward(need.ReqType, need.ReqValue);
            Reward(item->PromotionInfo.RewardType, item->PromotionInfo.RewardValue);
            Reward(item->DissolveInfo.RewardType, item->DissolveInfo.RewardValue);
        }
    }

    void FollowSets() {
        for (const auto& set : Rows<EquipmentSetInfoManager>()) {
            Text(set->NameKey);
            Text(set->DescKey);
            Sprite("Common", "icon_equipset_" + set->IconID);
            // Every piece of the set: each required equipment followed by its jewels.
            List<int> members;
            for (const auto& require : set->RequireList) {
                members.Add(require->EquipmentIDN);
                members.AddRange(require->JewelIDNList);
            }
            // The lookup from piece to set must lead back to this very set. A piece listed by two
            // sets would fail here for one of them.
            for (const int idn : members) Expect(EquipmentSetInfoManager::Instance().FindSet(idn) == set, set->ID);
            // The last bonus must ask for the full set. Two pieces with one jewel each make four
            // members, so the last SetCount has to be 4.
            EXPECT_EQ(set->ApplyList.Last()->SetCount, members.Count());
            for (const auto& bonus : set->ApplyList) {
                // The value of a Skill bonus is the number of a skill; for other kinds it is not
                // followed as a reference.
                if (bonus->ApplyType == eEQUIP_SET_APPLY_TYPE::Skill)
                    Row<SkillInfoManager>(static_cast<int>(bonus->ApplyValue));
            }
        }
    }

    void FollowDungeons() {
        for (const auto& dungeon : Rows<DungeonInfoManager>()) {
            Text(Format("TBL_Dungeon_Name_{0}", dungeon->IDN));
            Text(Format("TBL_Dungeon_Description_{0}", dungeon->IDN));
            // The map icon row is keyed by the dungeon's own number, so every dungeon needs one.
            Row<WorldMapIconInfoManager>(dungeon->IDN);
            Sprite("Common", Format("icon_map_{0}", dungeon->ID));
            for (const auto& stage : dungeon->Stages().Values()) {
                Field(stage->BGImage, stage->BGBoard);
                Effect(DungeonInfo::GetDungeonInfo(dungeon->IDN, stage->Stage,
                                                   DungeonInfo::eDungeonInfoCategory::ScreenEffect));
                // Each stage is required to have exactly three steps at its VeryHard difficulty.
                EXPECT_EQ(stage->GetStepMax(eDUNGEON_DIFFICULTY::VeryHard), 3);
                for (const auto& step : stage->DungeonStepList) FollowStep(*step);
            }
        }
    }

    void FollowStep(const DungeonStepInfo& step) {
        for (const auto& monster : step.MonsterList) Monster(*monster);
        for (const int scene : {step.BattleBeginScene, step.BattleWinScene, step.BattleLoseScene}) {
            // A scene number of 0 or less stands for no talk at that moment of the battle.
            if (scene > 0) Row<TalkInfoManager>(scene);
        }
    }

    void FollowDrops() {
        for (const auto& drops : Rows<DungeonDropInfoManager>()) {
            for (const auto& [number, stage] : drops->DropPerStages()) {
                // A drop table is keyed by dungeon and its entries by stage, so both numbers
                // together must name a real stage. This check adds nothing to the trail.
                EXPECT_TRUE(DungeonInfoManager::Instance().GetStageInfo(drops->IDN, number));
                for (const auto& drop : stage->DropEquipList) Row<EquipmentInfoManager>(drop.EquipID);
            }
        }
    }

    void FollowRaids() {
        for (const auto& raid : Rows<RaidInfoManager>()) {
            Sprite("Common", Format("icon_raid_{0}", raid->IDN));
            for (const auto& stage : raid->RaidStageList()) {
                // Texts are keyed by the raid's ID and the stage, whereas the icon above uses the
                // raid's number.
                for (const char* kind : {"Name", "Nick", "DescriptionID"})
                    Text(Format("TBL_Raid_{0}_{1}_{2}", kind, raid->ID, stage->Stage));
                for (const std::string& name : {stage->DungeonListImage, stage->FaceIcon, stage->RoomBG})
                    Picture("Raid/" + name);
                Field(stage->BackGroundImage, stage->BackGroundBoard);
                Row<CardInfoManager>(stage->BossCardID);
                for (const auto& step : stage->RaidStepList) {
                    for (const auto& monster : step->RaidMobList) Monster(*monster);
                }
            }
        }
        for (const auto& announce : Rows<RaidAnnounceInfoManager>()) {
            // The announcement row knows its raid only by number, but its text keys contain the
            // raid's ID, hence the lookup. A rate of 50 then needs the key that ends in that ID
            // and "_50".
            const std::string& id = RaidInfoManager::Instance().GetInfoByIntKey(announce->IDN)->ID;
            for (const int rate : announce->AnnounceHPRateList())
                Text(Format("TBL_RaidAnnounce_Announce_{0}_{1}", id, rate));
        }
    }

    void FollowTowers() {
        for (const auto& floor : Rows<SoulTowerInfoManager>()) {
            Picture("BGB/" + floor->BackGroundBoard);
            Reward(floor->FirstClearRewardType, floor->FirstClearRewardValue);
            for (const auto& monster : floor->MonsterList()) Monster(*monster);
        }
        for (const auto& floor : Rows<SoulTower2InfoManager>()) {
            Text(Format("TBL_SoulTower2_StartDescription_{0}", floor->IDN));
            Text(Format("TBL_SoulTower2_FailedDescription_{0}", floor->IDN));
            Field(floor->BackGroundImage, floor->BackGroundBoard);
            Reward(floor->FirstClearReward->reward_type, floor->FirstClearReward->reward_value);
            // Declared inside the loop, so that each floor's tooltips start from an empty list.
            List<std::string> tooltips;
            floor->GetLimitInfo(tooltips);
            // Tooltips are finished texts, so an underscore in one is taken as a raw key that
            // found no text.
            for (const std::string& tooltip : tooltips) Expect(!Contains(tooltip, "_"), tooltip);
            for (const auto& step : floor->BattleStepList) {
                for (const auto& monster : step->MobList) Monster(*monster);
            }
        }
    }

    void FollowItems() {
        for (const auto& item : Rows<GameItemInfoManager>()) {
            Text(Format("TBL_GameItem_Name_{0}", item->IDN));
            Text(Format("TBL_GameItem_Description_{0}", item->IDN));
            Sprite("Common", "icon_gameitem_" +
                                 GameItemInfo::GetGameItemInfo(item->IDN, GameItemInfo::eGameItemInfoCategory::IconID));
        }
        for (const auto& recipe : Rows<ItemMixInfoManager>()) {
            // Names and icons of recipes go by category, so recipes of one category share them.
            Text(Format("TBL_ItemMix_Name_{0}", recipe->CategoryIDN));
            // The icon's id is itself stored as a text and must be read from there before the
            // sprite can be looked up.
            Sprite("Common", "icon_itemmix_" + TableText(Format("TBL_ItemMix_IconID_{0}", recipe->CategoryIDN)));
            Reward(recipe->RewardType, recipe->RewardValue);
            for (const auto& need : recipe->ReqItemList) Reward(need.ReqItemType, need.ReqItemValue);
        }
    }

    void FollowAccount() {
        for (const auto& level : Rows<AccountLevelInfoManager>()) {
            for (const auto& unlock : level->ClientUnlockContentList) {
                // The content's name is the only link between an unlock, its notice and its icon;
                // renaming a content means renaming both.
                Text("TBL_AccountLevel_UnlockNotifyText_" + unlock.ContentName);
                Sprite("Common", "icon_unlock_" + unlock.ContentName);
            }
        }
        for (const auto& achievement : Rows<AchievementInfoManager>()) {
            Text(achievement->NameKey);
            Text(achievement->DescriptionKey);
            for (const auto& step : achievement->StepList()) {
                Sprite("Common", "icon_achievement_" + step->IconID);
                Reward(step->RewardType, step->RewardValue);
            }
        }
        // The filters are asked for by name, and both of these must exist.
        for (const char* filter : {"Nickname", "Chat"})
            Expect(AbuseTextInfoManager::Instance().GetFilter(filter) != nullptr, filter);
    }

    void FollowScreens() {
        for (const auto& talk : Rows<TalkInfoManager>()) {
            for (const auto& line : talk->SequenceList()) {
                Text(line->ActorNameKey);
                Text(line->ActorDialogueKey);
                // Actor name and dialogue are required on every line; a picture is optional and
                // empty when the line has none.
                if (!line->ActorImage.empty()) Picture("Actor/" + line->ActorImage);
            }
        }
        const auto& map = WorldMapIconInfoManager::Instance();
        Picture(Format("Map/{0}_{1:00}", map.WorldMapImage, map.WorldMapSplit));
        Picture(Format("Map/{0}_{1:00}", map.ZuriredirMapImage, map.ZuriredirMapSplit));
        for (const auto& terms : Rows<TermsInfoManager>())
            Expect(Resources::Exists("Config/" + terms->FileName), terms->FileName);
        for (const auto& loading : Rows<LoadingImageInfoManager>()) {
            if (!loading->ImageName.empty()) Picture("Loading-NE/" + loading->ImageName);
        }
        for (const auto& tip : ImagesInfoManager::Instance().GetInfoByStrKey("POPUP_BattleDefeat")->ImageList()) {
            Picture("Loading-NE/" + tip->Image);
            // The tip's ID becomes part of the text key: an ID of 3 needs the title of "Tip3".
            Text(Format("POPUP_BattleDefeat_WorldDungeon_Tip{0}_Title", tip->ID));
        }
        for (const auto& scene : ImagesInfoManager::Instance().GetInfoByStrKey("PAGE_PrologZuriredir")->ImageList()) {
            Picture("Loading-NE/" + scene->Image);
            // In this set Value_1 holds the scene number of the talk that belongs to the picture.
            Row<TalkInfoManager>(static_cast<int>(scene->Value_1));
        }
    }

    // Everything looked up by the latest walk, in the order of the visits.
    List<std::string> trail;
    // The text of each atlas by its name. It is kept from one walk to the next, since the reloads
    // below concern tables and not atlases.
    OrderedMap<std::string, std::string> atlases;
};

TEST_F(SampleWorld, EveryReferenceResolves) {
    LoadSampleWorld();
    FollowReferences();
    EXPECT_THAT(log.warnings, testing::IsEmpty());
    // These totals pin the list of tables and the list of versions; a table added to either must
    // be counted here, and the first total again in the next test.
    EXPECT_EQ(VRL::DataListManager::Instance().GetDataList().Count(), 29);
    EXPECT_EQ(ConfigManager::Instance().GetTBLVersionList()->Count(), 19);
}

TEST_F(SampleWorld, EveryTableLoadsAlikeFromEachOfItsForms) {
    // Differs from the version 1 that the replacement below looks for, so finding it after a
    // reload proves that the written file was read and not the built-in one.
    constexpr int kPatched = 1000;
    LoadSampleWorld();
    // Taken before any file is written, as the measure for all four passes.
    const List<std::string> built_in = FollowReferences();
    const auto& tables = VRL::DataListManager::Instance();
    TableSettings& settings = TableSettings::Current();
    // DES takes a key of eight bytes. The files below are encrypted with this same setting.
    settings.data_key = "testkey1";

    // In turn: plain XML, encrypted XML, binary, and encrypted binary. The second is encrypted
    // although its ending does not say so.
    for (const std::string ending : {".xml", ".xml.bytes", ".xml.bin.bytes", ".xml.bin.enc.bytes"}) {
        SCOPED_TRACE(ending);
        // A new folder for each pass, so that files of an earlier form cannot be loaded in place
        // of the one under test.
        const TempFolder folder;
        settings.data_folder = folder / "data";
        const bool is_binary = Contains(ending, ".bin");
        const auto ids =
            tables.GetDataList().FindAll([&](const auto& id) { return !is_binary || tables.UseXmlBinary(id); });
        // Only 21 of the 29 tables have a binary form. In the binary passes the other 8 get no
        // file, yet the walk below still covers them.
        EXPECT_EQ(ids.Count(), is_binary ? 21 : 29);
        for (const std::string& id : ids) {
            const std::string xml = Replace(Resources::LoadText("Config/" + id + "-NE.xml").value(), R"( version="1")",
                                            Format(R"( version="{0}")", kPatched));
            Bytes file = is_binary ? ToBinaryTable(xml) : ToBytes(xml);
            // Encryption comes last, over the bytes of the XML or of the binary table, so a reader
            // has to decrypt before it can parse.
            if (ending == ".xml.bytes" || Contains(ending, ".enc")) file = des::Encrypt(file, settings.data_key);
            WriteFileAtomically(folder / ("data/config/" + id + "-NE" + ending), file);
        }

        // Drops earlier messages, so that the next check sees those of this reload alone.
        log.Clear();
        ConfigManager::Instance().Reload();
        // Notices that a file was loaded are expected; a warning of any other kind fails. Each
        // also accepts an empty list, so the versions below are what prove that the files were
        // used.
        EXPECT_THAT(log.warnings, testing::Each(testing::StartsWith("- Load:File")));
        for (const std::string& id : ids) EXPECT_EQ(tables.GetVersion(id), kPatched) << id;
        EXPECT_EQ(FollowReferences(), built_in);
    }
}

TEST_F(SampleWorld, ARowWithoutAKeyIsSkippedOrFailsItsTable) {
    const auto load = [](const char* id) { ConfigManager::Instance().LoadConfig(id, TableXml(id, "<Row/>")); };
    // These three tables refuse the whole load when a row has no key. The ten below log the row as
    // invalid and carry on without throwing.
    for (const char* id : {"TBL_EquipmentSet", "TBL_RaidAnnounce", "TBL_Talk"}) EXPECT_THROW(load(id), Error) << id;
    for (const char* id : {"TBL_Equipment", "TBL_Dungeon", "TBL_DungeonDrop", "TBL_Raid", "TBL_SoulTower",
                           "TBL_SoulTower2", "TBL_GameItem", "TBL_ItemMix", "TBL_AccountLevel", "TBL_Achievement"}) {
        // Cleared for each table, or the message of the one before would satisfy the check.
        log.Clear();
        load(id);
        EXPECT_TRUE(log.Has("invalid")) << id;
    }
}

}  // namespace
}  // namespace zqd
