/*
 * Writes the folders that a patch server hands out, one for each version from v1 up. Build puts
 * together the entries of one version in memory: bundles, a config file, texts and a table.
 * WriteVersion then writes those entries, the full-patch archives and the XML lists that describe
 * them. The versions are all built before the first is written, because the sound deltas of a
 * version are made from the contents of the versions before it. An entry keeps the client's final
 * file apart from the bytes served, and the lists state sizes for both.
 */
#include "tools/pack/sample_patch.h"

#include <filesystem>
#include <map>

#include "base/digest.h"
#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "base/xml.h"
#include "engine/assets/asset_bundle.h"
#include "qjlib/delta_file.h"
#include "qjlib/lz4_file.h"
#include "tools/pack/archives.h"

// What each version changes: version 1 fetches its first files through full-patch archives; version 2 changes
// the sound bundle (a delta), adds a note, raises a table and drops the voice bundle, which becomes stale;
// version 3 changes the sound bundle again, so a client of version 1 applies a chain of two deltas.

namespace zqd::pack {
namespace {

// The lists carry $(http) exactly as it stands here; nothing in this code replaces it.
constexpr const char* kBase = "http://127.0.0.1:$(http)/patch";
const char* const kListNames[] = {"zqdpatch2.xml", "zqdpatchcn.xml", "zqdpatchjp.xml", "zqdpatchne.xml"};

// FileSize, FileCRC and MD5Hash are taken from content, CompressedFileSize from served. A
// bundle_crc of 0 stands for an entry without one, and the attribute is then left out.
struct Entry {
    std::string patch_type = "Download";
    std::string apply_type = "None";
    std::string id;
    std::string location;
    std::string file_name;
    int version = 1;
    std::string archive_ext;
    bool require = true;
    bool encrypt = false;
    // The file that the client ends with, and what is served for it.
    Bytes content;
    Bytes served;
    uint32_t bundle_crc = 0;
};

// name_of receives the path below the folder, with forward slashes, and returns the name inside
// the bundle; an empty name leaves the file out.
List<AssetBundle::File> FilesBelow(const std::string& folder,
                                   const std::function<std::string(const std::string&)>& name_of) {
    List<AssetBundle::File> files;
    for (const std::string& file : ListFiles(folder, Recursive::Yes)) {
        const std::string relative = std::filesystem::path(file).lexically_relative(folder).generic_string();
        const std::string name = name_of(relative);
        if (!name.empty()) files.Add({name, ReadFile(file)});
    }
    return files;
}

// Each atlas under the skin root, and its picture under the path that the atlas names.
List<AssetBundle::File> SkinFiles(const std::string& resources) {
    List<AssetBundle::File> files;
    for (const std::string& file : ListFiles(JoinPath(resources, "Atlas"))) {
        const std::string stem = FileStemOf(file);
        if (FileEndingOf(file) == ".atlas") {
            // main.atlas goes to Assets/Atlas/SKIN/main/0/main.atlas, and main.png beside it to
            // Atlas/main.png.
            files.Add({Format("Assets/Atlas/SKIN/{0}/0/{1}", stem, FileNameOf(file)), ReadFile(file)});
        } else {
            files.Add({Format("Atlas/{0}", FileNameOf(file)), ReadFile(file)});
        }
    }
    return files;
}

XmlNode AddBundleIndex(XmlNode& index, const std::string& name, const std::string& type,
                       const List<AssetBundle::File>& files,
                       const std::function<std::string(const std::string&)>& asset_name) {
    XmlNode bundle = index.AppendChild("Bundle");
    bundle.SetAttribute("Name", name);
    bundle.SetAttribute("Type", type);
    bundle.SetAttribute("Path", "bundle");
    for (const AssetBundle::File& file : files) {
        const std::string listed = asset_name(file.path);
        // An empty name keeps a file out of the index only; it is still packed in the bundle.
        if (listed.empty()) continue;
        XmlNode data = bundle.AppendChild("Data");
        data.SetAttribute("Name", listed);
        data.SetAttribute("Asset", file.path);
    }
    return bundle;
}

Entry BundleEntry(const std::string& name, Bytes bundle) {
    Entry entry;
    entry.apply_type = "Skin";
    entry.id = name;
    entry.location = "bundle";
    entry.file_name = name + ".vexpak";
    // The CRC has to be read before the bytes are moved. Callers that serve a packed form replace
    // served afterwards, while content stays the bare bundle.
    entry.bundle_crc = AssetBundle::FromBytes(bundle)->Crc();
    entry.content = std::move(bundle);
    entry.served = entry.content;
    return entry;
}

// The content of every entry of one version, without the deltas.
struct Version {
    List<Entry> main;
    List<Entry> common;
};

Version Build(const SampleOptions& options, int version) {
    Version made;
    XmlDocument index;
    XmlNode root = index.AppendChild("AssetInfoList");

    const List<AssetBundle::File> skins = SkinFiles(options.resources);
    AddBundleIndex(root, "a_skin", "Atlas", skins, [](const std::string& path) {
        return FileEndingOf(path) == ".atlas" ? FileStemOf(path) : std::string();
    });
    List<AssetBundle::File> sounds =
        FilesBelow(JoinPath(options.resources, "Sound"), [](const std::string& name) { return "Sound/" + name; });
    // The note names the version, so the sound bundle differs from version to version and each
    // delta has something to carry.
    if (version >= 2)
        sounds.Add({"Sound/patch_note.txt", ToBytes(Format("This is version {0} of the sample patch.", version))});
    // The note has no .wav ending, so it is in the bundle but not in the index.
    AddBundleIndex(root, "a_sound", "Sound", sounds, [](const std::string& path) {
        return FileEndingOf(path) == ".wav" ? FileStemOf(path) : std::string();
    });
    const List<AssetBundle::File> images =
        FilesBelow(JoinPath(options.resources, "Images"), [](const std::string& name) {
            if (FileEndingOf(name) != ".png") return std::string();
            const std::string folder = FolderOf(name);
            // Loading-NE/loading_peaks.png becomes
            // Assets/Bundle/Images/Loading-NE/loading_peaks.bytes; a picture directly in Images
            // gets no folder part.
            return Format("Assets/Bundle/Images/{0}{1}.bytes", folder.empty() ? "" : folder + "/", FileStemOf(name));
        });
    AddBundleIndex(root, "a_image", "Image", images, [](const std::string& path) { return FileStemOf(path); });
    const List<AssetBundle::File> voices =
        FilesBelow(JoinPath(options.resources, "Voice"), [](const std::string& name) { return "Voice/" + name; });
    if (version == 1)
        AddBundleIndex(root, "a_voice", "Voice", voices, [](const std::string& path) { return FileStemOf(path); });

    // The text is taken once the last bundle is in the index; one added later would be missing
    // from info.
    const std::string index_text = index.ToString();
    Entry info = BundleEntry("info", AssetBundle::Write({{"assetbundleinfos.txt", ToBytes(index_text)}}));
    info.patch_type = "Asset";
    info.location = "bundle/info";
    info.version = version;
    made.main.Add(std::move(info));

    // Taken whole by a first start, through the full-patch archive.
    Entry sound = BundleEntry("a_sound", AssetBundle::Write(sounds));
    sound.apply_type = "Sound";
    // This is 1 only in the first version, so only there does FullPatch take the bundle in.
    sound.version = version;
    made.main.Add(std::move(sound));

    Entry skin = BundleEntry("a_skin", AssetBundle::Write(skins));
    skin.apply_type = "Archive";
    skin.archive_ext = "lz4";
    // The 2 is the same in every version of the patch. It keeps the bundle out of FullPatch, which
    // takes entries of version 1, so the LZ4 form is served on its own; the image below does
    // likewise with ZIP.
    skin.version = 2;
    skin.served = LZ4File::Compress(skin.content);
    made.main.Add(std::move(skin));

    Entry image = BundleEntry("a_image", AssetBundle::Write(images));
    image.apply_type = "Archive";
    image.archive_ext = "zip";
    image.version = 2;
    // The archive holds the bundle under its plain name, a_image.vexpak, while ServedName adds
    // .zip to the file served.
    image.served = WriteZip({{image.file_name, image.content}});
    made.main.Add(std::move(image));

    if (version == 1) made.main.Add(BundleEntry("a_voice", AssetBundle::Write(voices)));

    Entry network;
    network.patch_type = "Config";
    network.apply_type = "Network";
    network.id = "NetworkConfig";
    network.location = "network";
    network.file_name = "NetworkConfig-NE.xml";
    network.content = ReadFile(JoinPath(options.assets, "NetworkConfig-NE.xml"));
    network.served = network.content;
    made.main.Add(std::move(network));

    // Texts and a table go through the common list.
    for (const std::string& file : ListFiles(JoinPath(options.assets, "Localize/English"))) {
        Entry text;
        text.patch_type = "Config";
        text.apply_type = "Localize";
        // The texts share their ID and location; the file name tells them apart.
        text.id = "English";
        text.location = "localize/English";
        text.file_name = FileNameOf(file);
        text.content = ReadFile(file);
        text.served = text.content;
        made.common.Add(std::move(text));
    }
    Entry table;
    table.patch_type = "Config";
    table.apply_type = "DataList";
    table.id = "TBC_Images";
    table.location = "config";
    table.file_name = "TBC_Images-NE.xml";
    // Version 1 of the patch has the table at 2, version 2 has it at 3. The same number is written
    // into the table's text, so the source has to contain exactly version="1" for the file and the
    // list to agree.
    table.version = 1 + version;
    table.content = ToBytes(Replace(ReadTextFile(JoinPath(options.assets, "Config/TBC_Images-NE.xml")), "version=\"1\"",
                                    Format("version=\"{0}\"", 1 + version)));
    table.served = table.content;
    made.common.Add(std::move(table));
    return made;
}

void SetFileAttributes(XmlNode& node, const Entry& entry) {
    node.SetAttribute("PatchType", entry.patch_type);
    node.SetAttribute("ApplyType", entry.apply_type);
    node.SetAttribute("ID", entry.id);
    node.SetAttribute("Location", entry.location);
    node.SetAttribute("FileName", entry.file_name);
    node.SetAttribute("Version", ToText(entry.version));
    if (!entry.archive_ext.empty()) node.SetAttribute("ArchiveExt", entry.archive_ext);
    if (entry.require) node.SetAttribute("Require", "true");
    node.SetAttribute("FileSize", ToText(entry.content.size()));
    node.SetAttribute("CompressedFileSize", ToText(entry.served.size()));
    node.SetAttribute("FileCRC", ToText(Crc32(entry.content)));
    node.SetAttribute("MD5Hash", ToBase64(Md5(entry.content)));
    if (entry.bundle_crc != 0) node.SetAttribute("BundleCRC", ToText(entry.bundle_crc));
}

void Serve(const std::string& folder, const std::string& name, ByteSpan content) {
    WriteFileAtomically(JoinPath(folder, name), content);
}

// A packed bundle gives bundle/a_skin.vexpak.lz4, and the full patch, which has no location, gives
// fullpatch.zip.
std::string ServedName(const Entry& entry) {
    const std::string file = entry.archive_ext.empty() ? entry.file_name : entry.file_name + "." + entry.archive_ext;
    return entry.location.empty() ? file : entry.location + "/" + file;
}

// Two archives that stand in for the entries of version 1, one for each list.
Entry FullPatch(const List<Entry>& entries, const std::string& id) {
    List<NamedBytes> files;
    for (const Entry& entry : entries) {
        // In the first version this takes in info, a_sound, a_voice and NetworkConfig; later only
        // NetworkConfig is still at 1. Of the common list the texts qualify and the table, at 2 or
        // more, does not.
        if (entry.version == 1)
            files.Add(
                {entry.location.empty() ? entry.file_name : entry.location + "/" + entry.file_name, entry.content});
    }
    // content stays empty here, so the list gives the archive a FileSize of 0 and its real size as
    // CompressedFileSize.
    Entry archive;
    archive.apply_type = "FullPatch";
    archive.id = id;
    archive.location = "";
    archive.file_name = id;
    archive.archive_ext = "zip";
    archive.require = true;
    archive.served = WriteZip(files);
    return archive;
}

void WriteVersion(const SampleOptions& options, int number, const List<Version>& versions) {
    const std::string folder = JoinPath(options.output, Format("v{0}/patch", number));
    // Files of an earlier run must not stay behind, such as a delta that is no longer listed.
    RemoveFolder(JoinPath(options.output, Format("v{0}", number)));
    // number counts from 1 and the list from 0.
    const Version& made = versions[number - 1];

    XmlDocument list;
    XmlNode patch = list.AppendChild("Patch");
    patch.SetAttribute("BaseURL", kBase);
    patch.SetAttribute("Version", "1.0");
    patch.SetAttribute("Checksum", "CRC");
    // Larger than the sample, so that only a journey that asks for it meets the size question.
    patch.SetAttribute("Alert", ToText(100 * 1024 * 1024));
    patch.SetAttribute("ShowDownSize", "true");
    patch.SetAttribute("RequireForce", "true");
    patch.SetAttribute("RecoveryResource", "true");
    patch.AppendChild("DataURL").SetAttribute("Common", Format("{0}/zqdpatchcommon.xml", kBase));
    XmlNode waiting = patch.AppendChild("Waiting");
    waiting.SetAttribute("WaitType", "ImageURL");
    waiting.SetAttribute("BaseURL", Format("{0}/waiting", kBase));
    for (const char* picture : {"patch_wait_1.png", "patch_wait_2.png"}) {
        XmlNode data = waiting.AppendChild("Data");
        data.SetAttribute("Value", picture);
        data.SetAttribute("ShowTime", "2");
    }
    XmlNode entries = patch.AppendChild("List");

    const Entry full = FullPatch(made.main, "fullpatch");
    Serve(folder, ServedName(full), full.served);
    XmlNode full_node = entries.AppendChild("File");
    SetFileAttributes(full_node, full);

    for (const Entry& entry : made.main) {
        XmlNode node = entries.AppendChild("File");
        SetFileAttributes(node, entry);
        Serve(folder, ServedName(entry), entry.served);
        if (entry.id != "a_sound") continue;
        // Each later version of the sound bundle comes with a delta from the one before it.
        for (int version = 2; version <= number; ++version) {
            // For version 3 this runs twice: versions[0] to versions[1], then versions[1] to
            // versions[2]. Version 1 gets no delta. Build puts an a_sound into every version, so
            // both searches find one.
            const Entry& before = versions[version - 2].main.Find([](const Entry& e) { return e.id == "a_sound"; });
            const Entry& after = versions[version - 1].main.Find([](const Entry& e) { return e.id == "a_sound"; });
            const Bytes delta = DeltaFile::Make(before.content, after.content);
            // Odd versions are served as LZ4 and even ones bare, so the list of version 3 has one
            // delta of each kind. FileName leaves out the .lz4, and ArchiveExt states it.
            const bool packed = version % 2 == 1;
            const std::string name = Format("a_sound.v{0}.delta", version);
            const Bytes served = packed ? LZ4File::Compress(delta) : delta;
            XmlNode step = node.AppendChild("Delta");
            step.SetAttribute("FileName", name);
            step.SetAttribute("Version", ToText(version));
            if (packed) step.SetAttribute("ArchiveExt", "lz4");
            step.SetAttribute("CompressedFileSize", ToText(served.size()));
            Serve(folder, Format("bundle/{0}{1}", name, packed ? ".lz4" : ""), served);
        }
    }
    // This has to follow the loop, so that the text holds each File and Delta added above. The
    // four names get the same text.
    for (const char* name : kListNames) Serve(folder, name, AsBytes(list.ToString()));

    XmlDocument common;
    XmlNode root = common.AppendChild("PatchCommon");
    // The end of this address has to match the common/ put before the names below.
    root.SetAttribute("BaseURL", kBase + std::string("/common"));
    XmlNode common_entries = root.AppendChild("List");
    const Entry common_full = FullPatch(made.common, "commonfullpatch");
    XmlNode common_full_node = common_entries.AppendChild("File");
    SetFileAttributes(common_full_node, common_full);
    Serve(folder, "common/" + ServedName(common_full), common_full.served);
    for (const Entry& entry : made.common) {
        XmlNode node = common_entries.AppendChild("File");
        SetFileAttributes(node, entry);
        Serve(folder, "common/" + ServedName(entry), entry.served);
    }
    Serve(folder, "zqdpatchcommon.xml", AsBytes(common.ToString()));
    // The names must be those listed under Waiting above, and waiting/ the end of its BaseURL.
    Serve(folder, "waiting/patch_wait_1.png",
          ReadFile(JoinPath(options.resources, "Images/Loading-NE/loading_peaks.png")));
    Serve(folder, "waiting/patch_wait_2.png",
          ReadFile(JoinPath(options.resources, "Images/Loading-NE/loading_woods.png")));
}

}  // namespace

void WriteSamplePatch(const SampleOptions& options) {
    List<Version> versions;
    // Version n ends up at index n - 1, which WriteVersion relies on. With 0 versions neither loop
    // runs and nothing is written.
    for (int number = 1; number <= options.versions; ++number) versions.Add(Build(options, number));
    for (int number = 1; number <= options.versions; ++number) WriteVersion(options, number, versions);
}

}  // namespace zqd::pack
