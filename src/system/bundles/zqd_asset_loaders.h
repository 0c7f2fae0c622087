#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/ref.h"
#include "base/shared.h"
#include "system/bundles/zqd_bundle_manager.h"

// The loaders turn a name into a ready object. A name that the index lists comes from its bundle; any other from the
// built-in resources, at the place that each loader names. They never throw: a failure gives none.

namespace zqd {

class AudioClip;
class ParticleSystem;
class SceneObject;
class UIAtlas;
class UIFont;

// Built in: "Atlas/<name>".
class ZQDAtlasAsset : public ZQDAssetOf<eBUNDLE_ASSET_TYPE::Atlas> {
public:
    static constexpr const char* ASSET_PATH_ROOT = "Assets/Atlas/SKIN";

    Shared<UIAtlas> MakeAtlas(std::string_view atlas_name) const;
};

// Built in: the template of that name.
class ZQDEffectAsset : public ZQDAssetOf<eBUNDLE_ASSET_TYPE::Effect> {
public:
    static constexpr const char* ASSET_PATH = "Assets/ZQDEffect";

    Ref<ParticleSystem> MakeParticle(const Ref<SceneObject>& parent, eBUNDLE_EFFECT_KIND kind,
                                     const std::string& effect_name) const;
    Ref<ParticleSystem> MakeParticleFromBundle(const Shared<AssetBundle>& bundle, const Ref<SceneObject>& parent,
                                               const std::string& effect_name,
                                               const Shared<ZQDInfoAsset::InfoData>& info_data = {},
                                               const Shared<ZQDInfoAsset::InfoData::Data>& asset_data = {}) const;
};

// Built in: "Fonts/<name>".
class ZQDFontAsset : public ZQDAssetOf<eBUNDLE_ASSET_TYPE::Font> {
public:
    static constexpr const char* ASSET_PATH_ROOT = "Assets/Atlas/FONT";

    // A new font at every call.
    Shared<UIFont> MakeFont(std::string_view font_name) const;
};

// Built in: "Images/<sub-folder>/<name>".
class ZQDImageAsset : public ZQDAssetOf<eBUNDLE_ASSET_TYPE::Image> {
public:
    static constexpr const char* ASSET_PATH_ROOT = "Assets/Bundle/Images";

    struct Picture {
        Shared<const Bytes> bytes;
        // Known to be a whole picture: the content of a built-in file that was tested before and has not changed.
        bool is_whole = false;
    };

    // The encoded picture.
    std::optional<Bytes> MakeBytes(eBUNDLE_IMAGE_KIND kind, std::string_view sub_folder,
                                   std::string_view image_name) const;
    std::optional<Picture> MakePicture(eBUNDLE_IMAGE_KIND kind, std::string_view sub_folder,
                                       std::string_view image_name) const;
};

// Built in: "Sound/<name>".
class ZQDSoundAsset : public ZQDAssetOf<eBUNDLE_ASSET_TYPE::Sound> {
public:
    Shared<AudioClip> MakeSound(std::string_view sound_name) const;
};

// Built in: "Voice/<name>".
class ZQDVoiceAsset : public ZQDAssetOf<eBUNDLE_ASSET_TYPE::Voice> {
public:
    Shared<AudioClip> MakeVoice(std::string_view voice_name) const;
};

// Built in: "Text/<sub-folder>/<name>.txt".
class ZQDTextAsset : public ZQDAssetOf<eBUNDLE_ASSET_TYPE::Text> {
public:
    static constexpr const char* ASSET_PATH_ROOT = "Assets/Bundle/Text";

    // The empty text when the bundle is there and lacks the asset.
    std::optional<std::string> MakeText(std::string_view sub_folder, std::string_view bundle_name) const;
};

// Built in: the template of that name.
class ZQDSkeletonAsset : public ZQDAssetOf<eBUNDLE_ASSET_TYPE::Skeleton> {
public:
    static constexpr const char* ASSET_PATH = "Assets/_SKELETONMODEL";

    Ref<SceneObject> MakeSkeleton(const Ref<SceneObject>& parent, const std::string& model_name) const;
    Ref<SceneObject> MakeSkeletonFromBundle(const Shared<AssetBundle>& bundle, const Ref<SceneObject>& parent,
                                            const std::string& model_name) const;
};

}  // namespace zqd
