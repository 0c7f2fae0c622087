/*
 * Checks that assets load alike from a folder of files and from a packed bundle, by running one
 * set of expectations over the same sample files in both stores. The other tests cover what
 * bundles add: short names, unloading and the refusal of damaged bytes. A small asset type of the
 * tests' own shows that a loader can load from the store that called it.
 */
#include <gtest/gtest.h>

#include "base/byte_stream.h"
#include "base/digest.h"
#include "base/guards.h"
#include "base/resources.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_type.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

// An asset whose file names another file of the same store.
struct Pointer : Asset {
    Shared<TextAsset> target;
};

// Load gives null for a name it can't find; the throw turns that into a failure of the pointer
// itself, which Broken.pointer brings about.
Shared<Pointer> LoadPointer(AssetFile& file) {
    auto pointer = MakeShared<Pointer>();
    pointer->target = file.store.Load<TextAsset>(AsText(file.content));
    if (!pointer->target) throw Error("It points nowhere");
    return pointer;
}

// Nothing uses this by name: constructing it ties the extension to its loader, before the tests
// run.
const AssetType kPointerType({".pointer"}, LoadPointer);

// Two files share the name Deep/Note, so the type asked for must choose between them. The note
// starts with a UTF-8 byte order mark, which its text must not show.
const List<AssetBundle::File> kFiles = {
    {"Deep/Note.pointer", ToBytes("Deep/Note.txt")},
    {"Deep/Note.txt", ToBytes("\xEF\xBB\xBFhello")},
    {"Broken.pointer", ToBytes("nothing")},
    {"Empty.dat", {}},
};

void ExpectSampleAssets(AssetStore& store) {
    const Shared<TextAsset> note = store.Load<TextAsset>("Deep/Note");
    EXPECT_EQ(note->Text(), "hello");
    EXPECT_EQ(note->Name(), "Note");
    // Compares pointers, not texts: both loads must give the same object.
    EXPECT_EQ(store.Load<Pointer>("Deep/Note")->target, note);
    EXPECT_TRUE(As<Pointer>(store.LoadAny("Deep/Note.pointer")));
    EXPECT_TRUE(store.Load<TextAsset>("Empty")->Data().empty());
    // A wrong type or a missing name gives null; only a loader that fails throws.
    EXPECT_FALSE(store.Load<Pointer>("Empty"));
    EXPECT_FALSE(store.Load<TextAsset>("Missing"));
    EXPECT_THROW(store.Load<Pointer>("Broken"), Error);
}

TEST(Assets, ResourcesGiveTypedSharedAssets) {
    const TempFolder folder;
    for (const AssetBundle::File& file : kFiles) WriteFileAtomically(folder / file.path, file.content);
    Resources::AddRoot(folder.Path());
    ExpectSampleAssets(Assets::Store());
    // The store is shared by the whole process, so the root must go before its folder does.
    Resources::RemoveRoot(folder.Path());
}

TEST(Assets, BundlesGiveTheSameAndKnowShortNames) {
    const Shared<AssetBundle> bundle = AssetBundle::FromBytes(AssetBundle::Write(kFiles));
    ExpectSampleAssets(*bundle);
    for (const char* name : {"deep/note.TXT", "Note.txt", "note"})
        EXPECT_EQ(bundle->Load<TextAsset>(name)->Text(), "hello");
    // Lookup ignores case, so two paths that differ in case alone would clash.
    EXPECT_THROW(AssetBundle::Write({{"a", {}}, {"A", {}}}), Error);
}

TEST(Assets, ObjectsOutliveTheirBundleUnlessUnloadedWithIt) {
    for (const bool with_objects : {false, true}) {
        Shared<AssetBundle> bundle = AssetBundle::FromBytes(AssetBundle::Write(kFiles));
        const Shared<TextAsset> note = bundle->Load<TextAsset>("Note");
        bundle->Unload(with_objects);
        EXPECT_FALSE(bundle->Contains("Note"));
        bundle = nullptr;
        // The note outlives the bundle either way, but unloading with objects empties it.
        EXPECT_EQ(note->Text(), with_objects ? "" : "hello");
    }
}

TEST(Assets, DamagedBundlesAreRefused) {
    // The CRC fills bytes 8 to 11 and covers just the body after it.
    constexpr size_t kCrcAt = 8;
    constexpr size_t kBodyAt = 12;
    const Bytes sound = AssetBundle::Write(kFiles);
    const uint32_t crc = AssetBundle::FromBytes(sound)->Crc();
    EXPECT_TRUE(AssetBundle::FromBytes(sound, crc));
    EXPECT_THROW(AssetBundle::FromBytes(sound, crc + 1), Error);

    // Flips the top bit of one byte at a time, header and CRC included.
    for (size_t i = 0; i < sound.size(); ++i) {
        Bytes flipped = sound;
        flipped[i] ^= 0x80;
        EXPECT_THROW(AssetBundle::FromBytes(flipped), Error) << i;
    }
    // With a fitting CRC, only the checks on the lengths are left to notice.
    for (size_t size = 0; size < sound.size() - kBodyAt; ++size) {
        // Tries every shorter body, from none to one byte less than whole.
        const ByteSpan body = ByteSpan(sound).subspan(kBodyAt, size);
        ByteWriter cut;
        cut.Append(ByteSpan(sound).first(kCrcAt));
        cut.Write(Crc32(body));
        cut.Append(body);
        EXPECT_THROW(AssetBundle::FromBytes(cut.Take()), Error) << size;
    }
}

}  // namespace
}  // namespace zqd
