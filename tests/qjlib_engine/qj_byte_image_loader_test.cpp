/*
 * Checks a component that reads a list of material names from a resource and puts textures into
 * the materials of that name below a scene object. The fixture writes the list and its pictures to
 * a temporary folder and registers that folder as a resource root. A test must call Init before
 * loading, since the list is read there.
 */
#include "qjlib/engine/qj_byte_image_loader.h"

#include "base/guards.h"
#include "base/resources.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/engine/scene_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

class ByteImageLoaderTest : public SceneTest {
protected:
    ByteImageLoaderTest() {
        // Each entry serves a case: Face has a file in both sizes, 4 and 2 pixels wide, so the
        // width tells which was loaded; Hair has no folder and no file; Cape has a folder but no
        // file.
        WriteFileAtomically(folder_ / "Hero.byteimages", R"(<ByteImages half="true">
            <Material name="Face" folder="Skin"/><Material name="Hair"/><Material name="Cape" folder="Skin"/>
        </ByteImages>)");
        WriteFileAtomically(folder_ / "Skin/Face.bytes", Texture(4, 4).EncodeToPNG());
        WriteFileAtomically(folder_ / "Skin/Face_half.bytes", Texture(2, 2).EncodeToPNG());
        Resources::AddRoot(folder_.Path());
        loader_->m_ByteImageInfoDataName = "Hero";
    }
    // The root is removed before the members are destroyed, so resources never look into a folder
    // that is already deleted.
    ~ByteImageLoaderTest() override { Resources::RemoveRoot(folder_.Path()); }

    Shared<Material> AddMaterial(std::string name) {
        const Shared<Material> material = Make<MeshRenderer>("Part", root_)->SharedMaterial();
        material->SetName(std::move(name));
        return material;
    }

    TempFolder folder_;
    Ref<SceneObject> root_ = SceneObject::Create("Root");
    Ref<QJ_ByteImageLoader> loader_ = root_->AddComponent<QJ_ByteImageLoader>();
};

TEST_F(ByteImageLoaderTest, FillsAndEmptiesOnlyTheNamedMaterials) {
    const Shared<Material> faces[] = {AddMaterial("Face"), AddMaterial("Face")};
    // Names are matched with their case, so this material counts as a different one and must keep
    // the texture it has.
    const Shared<Material> other = AddMaterial("face");
    other->SetMainTexture(MakeShared<Texture>(1, 1));
    loader_->Init();
    EXPECT_TRUE(loader_->UseHalfTextureNeeded());

    loader_->LoadByteImageIntoMaterials(root_, true);
    // A material that is already filled keeps its texture: the width is still 4 after this call
    // for the half size. Only after the textures are destroyed does the same call bring in the one
    // 2 pixels wide.
    loader_->LoadByteImageIntoMaterials(root_, false);
    EXPECT_EQ(faces[0]->MainTexture()->Width(), 4);
    EXPECT_EQ(faces[0]->MainTexture(), faces[1]->MainTexture());
    loader_->DestroyByteImageInMaterials(root_);
    EXPECT_TRUE(other->MainTexture());
    loader_->LoadByteImageIntoMaterials(root_, false);
    EXPECT_EQ(faces[1]->MainTexture()->Width(), 2);
}

TEST_F(ByteImageLoaderTest, ReportsWhatIsMissing) {
    AddMaterial("Hair");
    AddMaterial("Cape");
    loader_->LoadByteImageIntoMaterials(root_, true);
    EXPECT_EQ(TakeErrors(), List<std::string>{"LoadByteImageIntoMaterials : material info null!"});

    LogCapture log;
    loader_->Init();
    loader_->LoadByteImageIntoMaterials(root_, true);
    // Hair fails as soon as its path is looked up and gives one warning. Cape gets as far as
    // loading, so it gives one for the load and one for the material left without a texture.
    EXPECT_EQ(log.warnings,
              (List<std::string>{"- ResourcePath not found:Hair", "ByteImage: Load texture 2D failed! - Skin/Cape",
                                 "- LoadByteImageIntoMaterials invalid texture:Cape"}));
}

}  // namespace
}  // namespace zqd
