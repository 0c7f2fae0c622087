/*
 * Reads a ".clip" XML document into an AnimationClip. AnimationClip::Parse fills the clip's own
 * fields from the root's attributes, then turns each child into an event or a track. The names in
 * the ZQD_FIELDS lists are the attribute names that ReadRecord looks up, and the type of the field
 * it finds does the parsing.
 */
#include "engine/tween/clip.h"

#include <algorithm>

#include "base/xml.h"
#include "engine/assets/asset_type.h"
#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(ClipTrack) {
    // A curve added here has to go into Clip::Length and ClipPlayer::ShowTrack as well, or it
    // neither counts for the length nor moves anything.
    ZQD_FIELDS(target, position, offset, scale, angles, turn, alpha, tint, size, fill, active);
}
ZQD_DESCRIBE(ClipEvent) {
    ZQD_FIELDS(time, message);
}
ZQD_DESCRIBE(Clip) {
    ZQD_FIELDS(name, length, speed, wrap, tracks, events);
}

namespace {

// A clip's fields name nothing outside it.
class NoNames final : public FieldSource {
    SceneObject& FindObject(std::string_view) override { Refuse(); }
    void* FindComponent(std::string_view, void* (*)(Component&), const std::type_info&) override { Refuse(); }
    BoundHandler FindHandler(std::string_view, const std::type_info*) override { Refuse(); }
    Shared<Asset> LoadAsset(std::string_view, const std::type_info&) override { Refuse(); }
    [[noreturn]] static void Refuse() { throw Error("A clip cannot refer to anything"); }
};

template <class Record>
Record ReadRecord(const XmlNode& element) {
    // Fields without an attribute keep their defaults, such as speed 1. A failure comes out with
    // the element's place and the attribute's name in front.
    Record record;
    NoNames source;
    for (const XmlAttribute& attribute : element.Attributes()) {
        try {
            const FieldInfo* field = Record::StaticClass().FindField(attribute.name);
            if (!field) throw Error("no such attribute");
            field->type->parse(attribute.value, field->Address(&record), source);
        } catch (const std::exception& failure) {
            throw Error(element.Location() + ": " + std::string(attribute.name) + ": " + failure.what());
        }
    }
    return record;
}

Shared<AnimationClip> LoadClip(AssetFile& file) {
    return AnimationClip::Parse(AsText(file.content), file.path);
}

const AssetType kClipType({".clip"}, LoadClip);

}  // namespace

float Clip::Length() const {
    // A clip of length 1 with its last key at 1.5 and an event at 2 gives 2. Empty curves count as
    // 0.
    float end = length;
    for (const ClipTrack& t : tracks) {
        for (const KeyCurve* curve :
             {&t.position, &t.offset, &t.scale, &t.angles, &t.turn, &t.alpha, &t.tint, &t.size, &t.fill, &t.active}) {
            end = std::max(end, curve->EndTime());
        }
    }
    for (const ClipEvent& event : events) end = std::max(end, event.time);
    return end;
}

Shared<AnimationClip> AnimationClip::Parse(std::string_view xml, std::string_view source) {
    const XmlNode root = XmlDocument::Parse(xml, source).Root();
    const auto asset = MakeShared<AnimationClip>();
    asset->clip = ReadRecord<Clip>(root);
    for (const XmlNode& element : root.Children()) {
        if (element.Name() == "Event") {
            asset->clip.events.Add(ReadRecord<ClipEvent>(element));
        } else {
            // An element of whatever other name is taken as a track.
            asset->clip.tracks.Add(ReadRecord<ClipTrack>(element));
        }
    }
    return asset;
}

}  // namespace zqd
