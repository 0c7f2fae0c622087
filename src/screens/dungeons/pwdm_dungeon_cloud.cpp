/*
 * Puts a cloud picture and its shadow on the world map and drifts both sideways, one leg after
 * another. Setup must come first, because PlayAnim does nothing until the icon data is kept.
 * PlayAnim starts two tweens, and the end of the cloud's one calls OnAnimFinished, which turns the
 * direction round and calls PlayAnim again.
 */
#include "screens/dungeons/pwdm_dungeon_cloud.h"

#include "base/checked.h"
#include "engine/math/engine_random.h"
#include "engine/scene/describe.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(PWDM_DungeonCloud) {
    ZQD_FIELDS(m_CloudIcon, m_CloudShadowIcon);
}

namespace {

// From the range's first whole number up to, but not including, its second.
int DrawFrom(Vector2 range) {
    const int low = ToInt(range.x);
    const int high = ToInt(range.y);
    return EngineRandom::Range(low, high);
}

// The table's y is negated and z is kept: (120, 80) lands at (120, -80).
void PlaceAt(SceneObject& object, Vector2 table_position) {
    const Vector3 at = object.LocalPosition();
    object.SetLocalPosition({table_position.x, -table_position.y, at.z});
}

}  // namespace

void PWDM_DungeonCloud::Setup(const Shared<WorldMapIconInfo::StageData>& icon_info, int dungeon_idn) {
    mIconInfo = icon_info;
    const int picture = dungeon_idn - WorldMapIconInfoManager::CLOUD_BEGIN_IDN;
    m_CloudIcon->SetupWorldMapCloud(picture, false);
    m_CloudIcon->MakePixelPerfect();
    m_CloudShadowIcon->SetupWorldMapCloud(picture, true);
    m_CloudShadowIcon->MakePixelPerfect();
    PlaceAt(m_CloudIcon->Object(), icon_info->IconPosition);
    PlaceAt(m_CloudShadowIcon->Object(), icon_info->TextPosition);
    // Only Both draws its first direction by chance; Left and Right begin with false, so their
    // first leg leads away from home.
    mAnimRewind = icon_info->CloudMoveDir == WorldMapIconInfo::eCloudMoveDir::Both && EngineRandom::Range(0, 2) == 1;
}

void PWDM_DungeonCloud::PlayAnim() {
    if (!mIconInfo) return;
    const WorldMapIconInfoManager& table = WorldMapIconInfoManager::Instance();
    const int delay = DrawFrom(table.CloudHalfDelayRange);
    const int duration = DrawFrom(table.CloudDurationRange);
    const int length = DrawFrom(table.CloudLengthRange);

    float shift = 0;
    // With home x 100 and length 30, Right goes to 130 and then back to 100, while Both swings
    // between 70 and 130.
    switch (mIconInfo->CloudMoveDir) {
        case WorldMapIconInfo::eCloudMoveDir::Both: shift = mAnimRewind ? length : -length; break;
        case WorldMapIconInfo::eCloudMoveDir::Right: shift = mAnimRewind ? 0 : length; break;
        case WorldMapIconInfo::eCloudMoveDir::Left: shift = mAnimRewind ? 0 : -length; break;
    }
    // Measured from the table position, not the current one, so legs of different lengths do not
    // add up to a drift.
    mCloudTargetX = mIconInfo->IconPosition.x + shift;
    mShadowTargetX = mIconInfo->TextPosition.x + shift;
    const float wait = static_cast<float>(delay) * 0.5f;
    mCloudTween = Tween::LocalMoveX(&m_CloudIcon->Object(), mCloudTargetX, static_cast<float>(duration))
                      .SetDelay(wait)
                      .SetEase(Ease::InOutQuad)
                      .OnComplete(Bind(this, &PWDM_DungeonCloud::OnAnimFinished));
    // Has no OnComplete, since the cloud's tween alone drives the cycle.
    mShadowTween = Tween::LocalMoveX(&m_CloudShadowIcon->Object(), mShadowTargetX, static_cast<float>(duration) * 2)
                       .SetDelay(wait)
                       .SetEase(Ease::InOutQuad);
}

// The shadow's leg is twice as long, so it stops half-way and follows the cloud's next one.
void PWDM_DungeonCloud::OnAnimFinished() {
    // Must come before PlayAnim, which reads it to pick the next target.
    mAnimRewind = !mAnimRewind;
    if (mCloudTween) mCloudTween->Kill();
    if (mShadowTween) mShadowTween->Kill();
    mCloudTween.reset();
    mShadowTween.reset();
    PlayAnim();
}

}  // namespace zqd
