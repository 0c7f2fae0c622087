/*
 * Turns asset names into atlases, effects, fonts, pictures, clips, texts and models. The loaders
 * ask ZQDBundleManager::FindBundle whether the index lists a name, then load it from its bundle
 * or, if it is not listed, from the built-in resources. A listed name whose bundle cannot be
 * opened gives nothing and does not fall back to the built-in asset. Helpers that throw are run
 * inside Reporting, which turns the exception into a warning, a critical bug and an empty result.
 * Built-in pictures also pass through a process-wide store of file contents.
 */
#include "system/bundles/zqd_asset_loaders.h"

#include "base/files.h"
#include "base/format.h"
#include "base/kept_files.h"
#include "base/log.h"
#include "base/resources.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_type.h"
#include "engine/audio/audio_clip.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image_codec.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_font.h"
#include "qjlib/qjx_bytes.h"
#include "system/bug_report.h"

namespace zqd {
namespace {

using Found = ZQDBundleManager::Found;

void Report(const std::string& message) {
    LogWarning(message);
    BugReport::AddCriticalBug(message);
}

// Runs `make`; a failure is logged and reported and gives an empty result.
template <class Make>
auto Reporting(Make make) -> decltype(make()) {
    try {
        return make();
    } catch (const std::exception& failure) {
        Report(failure.what());
        return {};
    }
}

// Leaves out an empty sub-folder so that no double slash arises: "Images", "card" and "a" give
// "Images/card/a", but without the sub-folder "Images/a".
std::string PathOf(std::string_view root, std::string_view sub_folder, std::string_view file) {
    return sub_folder.empty() ? Format("{0}/{1}", root, file) : Format("{0}/{1}/{2}", root, sub_folder, file);
}

// Chooses the source by info_data, not by bundle: null info_data means an unlisted name and leads
// to resource_path, while info_data without a bundle means that opening failed and gives null.
// That failure has been logged by the manager, so nothing is reported again here.
template <class T>
Shared<T> LoadAsset(const Found& found, std::string_view bundle_path, std::string_view resource_path) {
    return Reporting([&]() -> Shared<T> {
        if (!found.info_data) return Assets::Load<T>(resource_path);
        return found.bundle ? found.bundle->Load<T>(bundle_path) : nullptr;
    });
}

// The encoded pictures of the client's own files, kept across page changes: a page that comes back, or a card shown
// again, does not read its file again unless a patch has replaced it, nor test its checksums again.
constexpr int64_t kKeptPictureBytes = 8 * 1024 * 1024;

// The header is read first because the test for completeness needs it; bytes without a readable
// header count as not whole.
bool IsWholePicture(ByteSpan encoded) {
    const std::optional<ImageHeader> header = ReadImageHeader(encoded);
    return header && IsWholeImage(encoded, *header);
}

// One store for all pictures, with a budget of 8 * 1024 * 1024 = 8,388,608 bytes. It is allocated
// once and not destroyed, and IsWholePicture is the test it applies to content.
KeptFiles& KeptPictures() {
    static auto& kept = *new KeptFiles(kKeptPictureBytes, IsWholePicture);
    return kept;
}

// A picture's own file first; a name that no picture file has may still be the bytes of one, in a text asset's file.
std::optional<std::string> OwnPictureFile(std::string_view resource_path) {
    // Finding a file is not enough: it must also be of a type that textures claim, or the search
    // goes on with the text assets.
    if (std::optional<std::string> file = Resources::Find(resource_path);
        file && AssetType::Of(typeid(Texture)).ClaimsFile(*file)) {
        return file;
    }
    const std::optional<std::string> path = Assets::Store().FileOf<TextAsset>(resource_path);
    return path ? Resources::Find(*path) : std::nullopt;
}

std::optional<ZQDImageAsset::Picture> ReadOwnPicture(std::string_view resource_path) {
    const std::optional<std::string> file = OwnPictureFile(resource_path);
    if (!file) return std::nullopt;
    ZQDImageAsset::Picture picture;
    // The bytes are shared with the store, so they are const, and Read also fills in is_whole.
    picture.bytes = KeptPictures().Read(*file, &picture.is_whole);
    return picture;
}

// Sounds and voices differ only in their type, which selects the bundle and also forms the
// built-in folder. Inside a bundle the clip goes by its bare name.
Shared<AudioClip> LoadClip(eBUNDLE_ASSET_TYPE type, std::string_view name) {
    return LoadAsset<AudioClip>(ZQDBundleManager::FindBundle(type, name), name, Format("{0}/{1}", type, name));
}

// Throws instead of returning null, so callers may dereference the result at once but must run
// inside Reporting. The name takes the place of {0} in missing_format.
Shared<Template> LoadTemplate(AssetBundle& bundle, const std::string& name, const char* missing_format) {
    const Shared<Template> source = bundle.Load<Template>(name);
    if (!source) throw Error(Format(missing_format, name));
    return source;
}

Ref<SceneObject> MakeCopy(Template& source, const Ref<SceneObject>& parent, const std::string& name) {
    const Ref<SceneObject> object = source.Instantiate(parent);
    object->SetName(name);
    return object;
}

// The texture lies beside the effect's asset: "a/b.prefab" leads to
// "a/ParticleSystemImage_opt.bytes". A missing file and one that cannot be decoded throw different
// messages, so a report tells them apart.
Shared<Texture> LoadEffectTexture(AssetBundle& bundle, const std::string& asset_path, const std::string& effect_name) {
    const auto image = bundle.Load<TextAsset>(Format("{0}/ParticleSystemImage_opt.bytes", FolderOf(asset_path)));
    if (!image) throw Error(Format("MakeParticle:texture asset is null:{0}", effect_name));
    const Shared<Texture> texture = QJX_Bytes::ImageLoad(image, false);
    if (!texture) throw Error(Format("MakeParticle:texture is not loaded:{0}", effect_name));
    return texture;
}

Ref<ParticleSystem> MakeEffect(Template& source, const Ref<SceneObject>& parent, const std::string& name) {
    const Ref<ParticleSystem> system = source.Instantiate<ParticleSystem>(parent);
    system->Object().SetName(name);
    return system;
}

Ref<SceneObject> MakeModel(Template& source, const Ref<SceneObject>& parent, const std::string& name) {
    const Ref<SceneObject> model = MakeCopy(source, parent, name);
    // These three models get the skeleton shader and all others the mask shader, going by the
    // requested name, so renaming a model changes how it is drawn.
    const bool is_unmasked = name == "CardWizard" || name == "CardWizardWhite" || name == "GemWizard";
    // Inactive children are searched too, because the renderer may be switched off in the
    // template. A model without one is returned unchanged.
    if (const Ref<MeshRenderer> renderer = model->GetComponentInChildren<MeshRenderer>(Inactive::Include)) {
        renderer->SharedMaterial()->SetShader(Shader::Find(is_unmasked ? shaders::kSkeleton : shaders::kMask));
    }
    return model;
}

}  // namespace

// In a bundle the name occurs twice: "Icon_Skill01" is loaded from
// "Assets/Atlas/SKIN/Icon_Skill01/0/Icon_Skill01", and otherwise from "Atlas/Icon_Skill01".
Shared<UIAtlas> ZQDAtlasAsset::MakeAtlas(std::string_view atlas_name) const {
    return LoadAsset<UIAtlas>(ZQDBundleManager::FindBundle(kType, atlas_name),
                              Format("{0}/{1}/0/{1}", ASSET_PATH_ROOT, atlas_name), Format("Atlas/{0}", atlas_name));
}

// The kind plays no part in the search; the name alone decides. A built-in template that is not
// found gives an empty result without a report, since nothing is thrown.
Ref<ParticleSystem> ZQDEffectAsset::MakeParticle(const Ref<SceneObject>& parent, eBUNDLE_EFFECT_KIND,
                                                 const std::string& effect_name) const {
    const Found found = ZQDBundleManager::FindBundle(kType, effect_name);
    if (found.info_data)
        return MakeParticleFromBundle(found.bundle, parent, effect_name, found.info_data, found.asset_data);
    return Reporting([&] {
        const Shared<Template> source = Template::Find(effect_name);
        return source ? MakeEffect(*source, parent, effect_name) : nullptr;
    });
}

Ref<ParticleSystem> ZQDEffectAsset::MakeParticleFromBundle(
    const Shared<AssetBundle>& bundle, const Ref<SceneObject>& parent, const std::string& effect_name,
    const Shared<ZQDInfoAsset::InfoData>& info_data, const Shared<ZQDInfoAsset::InfoData::Data>& asset_data) const {
    if (!bundle) return nullptr;
    Shared<Texture> texture;
    // With the default arguments both records are null, so a caller that has only a bundle gets
    // the effect with the texture of its template.
    if (info_data && asset_data && info_data->UseOptimize) {
        // Has a Reporting of its own, so a texture that fails is reported but does not prevent the
        // effect from being made.
        texture = Reporting([&] { return LoadEffectTexture(*bundle, asset_data->Asset, effect_name); });
    }
    const Ref<ParticleSystem> system = Reporting([&] {
        return MakeEffect(*LoadTemplate(*bundle, effect_name, "MakeParticle:prefab is not loaded:{0}"), parent,
                          effect_name);
    });
    if (system && texture) system->SetTextureAtlas(texture);
    return system;
}

Shared<UIFont> ZQDFontAsset::MakeFont(std::string_view font_name) const {
    const Found found = ZQDBundleManager::FindBundle(kType, font_name);
    const Shared<UIFont> source = Reporting([&]() -> Shared<UIFont> {
        if (!found.info_data) return UIFont::Find(font_name);
        return found.bundle ? found.bundle->Load<UIFont>(Format("{0}/{1}", ASSET_PATH_ROOT, font_name)) : nullptr;
    });
    // The caller gets a copy made from the loaded font, not the loaded object itself.
    return source ? MakeShared<UIFont>(*source) : nullptr;
}

std::optional<Bytes> ZQDImageAsset::MakeBytes(eBUNDLE_IMAGE_KIND kind, std::string_view sub_folder,
                                              std::string_view image_name) const {
    std::optional<Picture> picture = MakePicture(kind, sub_folder, image_name);
    // Copies the content, because the picture's bytes may be shared with the store. MakePicture
    // avoids that copy.
    return picture ? std::optional(*picture->bytes) : std::nullopt;
}

std::optional<ZQDImageAsset::Picture> ZQDImageAsset::MakePicture(eBUNDLE_IMAGE_KIND, std::string_view sub_folder,
                                                                 std::string_view image_name) const {
    const Found found = ZQDBundleManager::FindBundle(kType, image_name);
    if (!found.info_data) return Reporting([&] { return ReadOwnPicture(PathOf("Images", sub_folder, image_name)); });
    // The index entry decides the file name: "a" in "card" is
    // "Assets/Bundle/Images/card/a_opt.bytes" when optimised and
    // "Assets/Bundle/Images/card/a.bytes" when not.
    const char* suffix = found.info_data->UseOptimize ? "_opt" : "";
    const Shared<TextAsset> image =
        LoadAsset<TextAsset>(found, PathOf(ASSET_PATH_ROOT, sub_folder, Format("{0}{1}.bytes", image_name, suffix)),
                             PathOf("Images", sub_folder, image_name));
    // A picture from a bundle keeps is_whole at false, because nothing here has tested it.
    return image ? std::optional(Picture{MakeShared<const Bytes>(image->Data())}) : std::nullopt;
}

Shared<AudioClip> ZQDSoundAsset::MakeSound(std::string_view sound_name) const {
    return LoadClip(kType, sound_name);
}

Shared<AudioClip> ZQDVoiceAsset::MakeVoice(std::string_view voice_name) const {
    return LoadClip(kType, voice_name);
}

std::optional<std::string> ZQDTextAsset::MakeText(std::string_view sub_folder, std::string_view bundle_name) const {
    const Found found = ZQDBundleManager::FindBundle(kType, bundle_name);
    const std::string file = Format("{0}.txt", bundle_name);
    const Shared<TextAsset> text =
        LoadAsset<TextAsset>(found, PathOf(ASSET_PATH_ROOT, sub_folder, file), PathOf("Text", sub_folder, file));
    if (text) return text->Text();
    // Reached when no text was loaded. An open bundle gives the empty text, while an unlisted name
    // or a bundle that failed to open gives none, so callers can tell the two apart.
    return found.bundle ? std::optional(std::string()) : std::nullopt;
}

Ref<SceneObject> ZQDSkeletonAsset::MakeSkeleton(const Ref<SceneObject>& parent, const std::string& model_name) const {
    const Found found = ZQDBundleManager::FindBundle(kType, model_name);
    // Decided by the index entry, so a listed model whose bundle failed to open ends as an empty
    // result and is not sought among the templates.
    if (found.info_data) return MakeSkeletonFromBundle(found.bundle, parent, model_name);
    return Reporting([&] {
        const Shared<Template> source = Template::Find(model_name);
        return source ? MakeModel(*source, parent, model_name) : nullptr;
    });
}

Ref<SceneObject> ZQDSkeletonAsset::MakeSkeletonFromBundle(const Shared<AssetBundle>& bundle,
                                                          const Ref<SceneObject>& parent,
                                                          const std::string& model_name) const {
    // Returns before LoadTemplate, which takes the bundle by reference and could not be called
    // without one.
    if (!bundle) return nullptr;
    return Reporting([&] {
        return MakeModel(*LoadTemplate(*bundle, model_name, "MakeSkeleton:prefab is not loaded:{0}"), parent,
                         model_name);
    });
}

}  // namespace zqd
