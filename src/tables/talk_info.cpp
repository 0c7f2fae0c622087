/*
 * Turns talk rows, each one spoken line, into conversations keyed by scene number, and lists the
 * actors and images a range of scenes uses. ParsingRow passes the scene on as the key, so rows
 * that share it add their lines to one TalkInfo. Each line derives its text keys from scene and
 * sequence.
 */
#include "tables/talk_info.h"

#include "tables/columns.h"

namespace zqd {

TalkSequenceInfo::TalkSequenceInfo(int scene, const VRL::XmlSelector& row) : Scene(scene) {
    ReadColumn(row, "Sequence", Sequence);
    ReadColumn(row, "Voice", VoiceID);
    ReadColumn(row, "SkeletonActor", SkeletonActor);
    ReadColumn(row, "SkeletonActorEffect", SkeletonActorEffect);
    ReadColumn(row, "ActorImage", ActorImage);
    ReadColumn(row, "ActorPosition", ActorPosition);
    ReadColumn(row, "ActorReverse", ActorReverse);
    // Needs Sequence, so it follows the reads. Scene 12 with sequence 3 gives "12_3", which both
    // text keys are built on.
    const std::string line = Format("{0}_{1}", Scene, Sequence);
    ActorNameKey = TalkInfoManager::TextKey("ActorName", line);
    ActorDialogueKey = TalkInfoManager::TextKey("ActorDialogue", line);
}

std::string TalkSequenceInfo::GetVoiceID() const {
    return VoiceID.empty() ? Format("{0}_{1}", Scene, Sequence) : VoiceID;
}

void TalkInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "Scene", Scene);
    // A scene below one gets no line, so IsValid turns it down.
    if (Scene > 0) LoadAppend(row);
}

void TalkInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const int scene = Column<int>(row, "Scene");
    if (scene == 0) throw Error(Format("TalkInfo invalid Scene:{0}", scene));
    AddOrAppendRow(row, scene);
}

List<std::string> TalkInfoManager::GetSkeletonActorList(int first_scene, int last_scene) const {
    List<std::string> actors = DistinctNames(first_scene, last_scene, &TalkSequenceInfo::SkeletonActor);
    // Lines without a skeleton actor leave an empty name in the list; it is taken out here.
    actors.Remove("");
    return actors;
}

List<std::string> TalkInfoManager::GetActorImageList(int first_scene, int last_scene) const {
    return DistinctNames(first_scene, last_scene, &TalkSequenceInfo::ActorImage);
}

List<std::string> TalkInfoManager::DistinctNames(int first_scene, int last_scene,
                                                 std::string TalkSequenceInfo::*field) const {
    auto talks =
        Values().FindAll([&](const auto& talk) { return talk->Scene >= first_scene && talk->Scene <= last_scene; });
    // Names come out in order of first use by scene number, whatever the order of the table.
    talks.Sort([](const auto& a, const auto& b) { return a->Scene < b->Scene; });
    List<std::string> names;
    for (const auto& talk : talks) {
        for (const auto& line : talk->SequenceList()) {
            const std::string& name = (*line).*field;
            if (!names.Contains(name)) names.Add(name);
        }
    }
    return names;
}

}  // namespace zqd
