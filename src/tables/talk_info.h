#pragma once

#include <string>
#include <utility>

#include "base/enum.h"
#include "tables/info_manager.h"

namespace zqd {

ZQD_ENUM(eTALK_ACTOR_POSITION, int32_t, None, Left, Right, Middle);

// One line of a conversation.
struct TalkSequenceInfo {
    // How the actor is mirrored.
    ZQD_NESTED_ENUM(eTalkActorReverse, int32_t, None, Auto, Left);

    TalkSequenceInfo(int scene, int sequence) : Scene(scene), Sequence(sequence) {}
    TalkSequenceInfo(int scene, const VRL::XmlSelector& row);

    // "<scene>_<sequence>" unless the line names a voice.
    std::string GetVoiceID() const;

    int Scene;
    int Sequence = 0;
    std::string VoiceID;
    std::string SkeletonActor;
    std::string SkeletonActorEffect;
    std::string ActorImage;
    eTALK_ACTOR_POSITION ActorPosition{};
    std::string ActorNameKey;
    std::string ActorDialogueKey;
    eTalkActorReverse ActorReverse = eTalkActorReverse::Auto;
};

// A conversation: its lines in the order of their rows. Screens may also put one together in code.
class TalkInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;
    void LoadAppend(const VRL::XmlSelector& row) override { AddSequence(MakeShared<TalkSequenceInfo>(Scene, row)); }
    bool IsValid() const override { return Scene >= 1 && !mSequenceList.IsEmpty(); }

    const List<Shared<TalkSequenceInfo>>& SequenceList() const { return mSequenceList; }
    void AddSequence(Shared<TalkSequenceInfo> line) { mSequenceList.Add(std::move(line)); }

    int Scene = 0;

private:
    List<Shared<TalkSequenceInfo>> mSequenceList;
};

class TalkInfoManager : public VRL::InfoManager<TalkInfo, TalkInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_Talk"; }

    const List<Shared<TalkInfo>>& GetAllList() const { return Values(); }
    // What the scenes of a range use, each name once. Only the images include the empty name.
    List<std::string> GetSkeletonActorList(int first_scene, int last_scene) const;
    List<std::string> GetActorImageList(int first_scene, int last_scene) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
    List<std::string> DistinctNames(int first_scene, int last_scene, std::string TalkSequenceInfo::*field) const;
};

}  // namespace zqd
