/*
 * Draws small scenes of quads and compares pixels of the picture with the colours that blending,
 * clipping, shaders and texture sampling should give. A test fills the meshes of its renderers,
 * sets queues, layers and cameras, and then takes a picture, which draws the scene as it stands at
 * that moment. Where the graphics device can draw a mesh either by one call or in runs, tests
 * switch between the two and expect the same picture. Its run counters keep growing, so tests
 * compare them before and after a single picture.
 */
#include "base/checked.h"
#include "engine/render/blur_effect.h"
#include "engine/render/command_buffer.h"
#include "engine/render/graphics_device.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/spline_line.h"
#include "tests/support/engine/picture_test.h"

namespace zqd {
namespace {

// Covers the whole picture, whose middle is at (0, 0): x and y go from -64 up to 64.
constexpr Rect kWhole{-64, -64, 128, 128};

// With a single pixel, every place and every size of a quad samples the same colour.
Shared<Texture> Solid(Color color) {
    const auto texture = MakeShared<Texture>(1, 1);
    texture->SetPixel(0, 0, color);
    return texture;
}

// Adds one quad with its corners going round from the lower left and the texture upright on it.
// Without a texture the quad has the plain colour. The mesh must have a slot left for a texture
// that is new to it.
void AddQuad(Mesh& mesh, Rect box, Color color, const Shared<Texture>& texture = {}) {
    const Color32 tint = color.ToBytes();
    const Vertex quad[] = {{{box.x, box.y, 0}, {0, 0}, tint},
                           {{box.x, box.YMax(), 0}, {0, 1}, tint},
                           {{box.XMax(), box.YMax(), 0}, {1, 1}, tint},
                           {{box.XMax(), box.y, 0}, {1, 0}, tint}};
    mesh.Append(quad, mesh.SlotFor(texture));
}

// Lets a test set what a panel sets on its draw call.
class Sheet : public MeshRenderer {
public:
    void Draw(DrawList& list) override {
        // The draw call gets its own copy of the mesh, so it does not depend on the renderer's
        // mesh afterwards.
        DrawCall& call = list.Add(MakeShared<Mesh>(GetMesh()), SharedMaterial(), SharedMaterial()->RenderQueue(),
                                  Object().LocalToWorld());
        for (const ClipRect& clip : clips) call.AddClip(clip);
        call.on_render = on_render;
    }

    List<ClipRect> clips;
    RenderCallback on_render;
};

class RendererTest : public PictureTest {
protected:
    // The box is in the object's own space, so moving or turning the object moves the quad. T lets
    // a test ask for a Sheet, whose clips and callback it can then set.
    template <class T = MeshRenderer>
    static Ref<T> Quad(Rect box, Color color, int queue = kDefaultRenderQueue, const Shared<Texture>& texture = {}) {
        const Ref<T> renderer = Make<T>();
        AddQuad(renderer->GetMesh(), box, color, texture);
        renderer->SharedMaterial()->SetRenderQueue(queue);
        return renderer;
    }
};

TEST_F(RendererTest, CamerasDrawByDepthAndLayerAndCallsByQueue) {
    // Red is made first but has the higher queue, so it goes over the blue: half of each gives
    // (0.5, 0, 0.5).
    Quad({0, 0, 64, 64}, Color::Red().WithAlpha(0.5f), 3010);
    Quad({-32, -32, 96, 96}, Color::Blue(), 3000);
    Quad(kWhole, Color::Green(), 4000)->Object().SetLayer(21);
    camera_->SetCullingMask(1);
    const Ref<Camera> behind = MakeCamera();
    // Culling masks have one bit for each layer: 1 is layer 0, and this one is layer 21 alone.
    behind->SetCullingMask(1 << 21);
    behind->SetDepth(-1);

    EXPECT_TRUE(Shows(10, 10, {0.5f, 0, 0.5f}));
    // The main camera draws second and clears the colour, which wipes out the green; clearing just
    // the depth, as below, keeps it.
    EXPECT_TRUE(Shows(-50, 0, Color::Black()));
    camera_->SetClearFlags(ClearFlags::Depth);
    EXPECT_TRUE(Shows(-50, 0, Color::Green()));
    EXPECT_TRUE(Shows(-10, 0, Color::Blue()));
    // The count covers both cameras: two quads for the main one and one for the other.
    EXPECT_EQ(Renderer::Stats().draw_calls, 3);
    EXPECT_EQ(Camera::ForLayer(21), behind);
}

TEST_F(RendererTest, OneDrawCallBindsManyTextures) {
    Mesh& mesh = Make<MeshRenderer>()->GetMesh();
    for (int i = 0; i < Mesh::kMaxTextures; ++i) {
        AddQuad(mesh, {i * 4.f, 0, 4, 4}, Color::White(), Solid({i / 16.f, 1, 0}));
    }
    // The mesh is full, and a further texture gets -1 for its slot.
    EXPECT_EQ(mesh.SlotFor(Solid(Color::Red())), -1);
    for (const bool in_runs : {false, true}) {
        GraphicsDevice::Get().SetDrawInRuns(in_runs);
        // The tolerance covers rounding to bytes: 1/16 of 255 is about 15.9, which no byte holds.
        for (int i = 0; i < Mesh::kMaxTextures; ++i) EXPECT_TRUE(Shows(i * 4 + 2, 2, {i / 16.f, 1, 0}, 0.01f)) << i;
    }
    // The last round drew in runs, and the mesh still counts as one draw call.
    EXPECT_EQ(Renderer::Stats().draw_calls, 1);
}

TEST_F(RendererTest, EditedMeshesAndTexturesReachTheNextPicture) {
    const auto glyphs = MakeShared<Texture>(3, 4, TextureFormat::Alpha8);
    // Without smoothing, each pixel shows the alpha of one texel, unmixed with its neighbours.
    glyphs->SetFilter(FilterMode::Point);
    Mesh& mesh = Quad(kWhole, Color::Red(), 3000, glyphs)->GetMesh();
    EXPECT_TRUE(Shows(0, 50, Color::Black()));
    // Writes the middle column of rows 2 and 3. Each row covers 32 of the quad's height, so row 2
    // spans y from 0 to 32 with an alpha of 128, about a half, and row 3 lies above it with 255.
    glyphs->SetAlphas(1, 2, 1, 2, Bytes{128, 255});
    EXPECT_TRUE(Shows(0, 50, Color::Red()));
    EXPECT_TRUE(Shows(0, 10, {0.5f, 0, 0}));
    // Takes the first quad out and puts nothing in its place, so the red one is gone before the
    // blue one is added.
    mesh.Replace(0, 1, {});
    AddQuad(mesh, kWhole, Color::Blue());
    EXPECT_TRUE(Shows(0, 50, Color::Blue()));
}

TEST_F(RendererTest, ShrunkArtAveragesWithoutTheColourOfUnseenPixels) {
    const auto stripes = MakeShared<Texture>(64, 64);
    // Three columns in four are green but fully transparent. Each pixel drawn covers eight
    // columns, two of them red, which makes 0.25 red; any green in it would come from pixels that
    // should not show.
    for (int i = 0; i < 64 * 64; ++i) stripes->SetPixel(i % 64, i / 64, i % 4 ? Color(0, 1, 0, 0) : Color::Red());
    // Called before the first draw: the picture must still be drawn, and its pixels have left
    // memory afterwards.
    stripes->MakeUnreadable();
    Quad({0, 0, 8, 8}, Color::White(), 3000, stripes);
    EXPECT_TRUE(Shows(4, 4, {0.25f, 0, 0}));
    EXPECT_TRUE(stripes->Data().empty());
}

// Each quad samples a picture at the size that it draws it, drawn in runs of one level or by one call: columns of red
// and blue at their size, purple at half of it.
TEST_F(RendererTest, EachQuadSamplesAPictureAtItsOwnSize) {
    const auto columns = MakeShared<Texture>(64, 64);
    for (int i = 0; i < 64 * 64; ++i) columns->SetPixel(i % 64, i / 64, i % 2 ? Color::Blue() : Color::Red());
    Mesh& mesh = Make<MeshRenderer>()->GetMesh();
    for (const Rect box : {Rect{-64, -16, 32, 32}, Rect{-32, -32, 64, 64}, Rect{32, -16, 32, 32}}) {
        AddQuad(mesh, box, Color::White(), columns);
    }
    // Runs come round again after the single call, so that switching back is checked too.
    for (const bool in_runs : {true, false, true}) {
        GraphicsDevice::Get().SetDrawInRuns(in_runs);
        for (const int x : {-48, 48}) EXPECT_TRUE(Shows(x, 0, {0.5f, 0, 0.5f})) << x << (in_runs ? " in runs" : "");
        // The middle quad starts at -32 and is drawn at full size, so x = 0 is column 32, a red
        // one, and x = 1 is column 33, a blue one.
        EXPECT_TRUE(Shows(0, 0, Color::Red())) << in_runs;
        EXPECT_TRUE(Shows(1, 0, Color::Blue())) << in_runs;
    }
}

// Quads drawn in runs go together where they overlap nothing drawn between, touching sides and all, and keep their
// order where they overlap: columns of two textures in turn in two runs, a red quad over a green one after it, and the
// same picture as one call draws.
TEST_F(RendererTest, RunsJoinWhatDoesNotOverlapAndKeepTheOrderOfWhatDoes) {
    const Shared<Texture> red = Solid(Color::Red());
    const Shared<Texture> blue = Solid(Color::Blue());
    Mesh& mesh = Make<MeshRenderer>()->GetMesh();
    for (int i = 0; i < 8; ++i) AddQuad(mesh, {-64 + i * 16.f, 0, 16, 32}, Color::White(), i % 2 ? blue : red);
    AddQuad(mesh, {-64, -40, 48, 32}, Color::White(), Solid(Color::Green()));
    // Lies wholly on the green quad, so it cannot join the earlier red columns without ending up
    // beneath the green.
    AddQuad(mesh, {-56, -32, 16, 16}, Color::White(), red);
    // A turned quad that nearly touches a column goes after it.
    Mesh& turned = Make<MeshRenderer>()->GetMesh();
    const Color32 white = Color::White().ToBytes();
    const Vertex diamond[] = {{{40, -40, 0}, {0, 0}, white},
                              {{32, -32, 0}, {0, 1}, white},
                              {{40, -24, 0}, {1, 1}, white},
                              {{48, -32, 0}, {1, 0}, white}};
    turned.Append(diamond, turned.SlotFor(red));
    // Its lower side is at y = -24, just where the diamond's top corner ends.
    AddQuad(turned, {32, -24, 16, 16}, Color::White(), blue);
    for (const bool in_runs : {true, false}) {
        GraphicsDevice::Get().SetDrawInRuns(in_runs);
        // The count has to be read right after the first picture, since each further check may
        // draw another.
        const int runs = GraphicsDevice::Get().RunsDrawn();
        EXPECT_TRUE(Shows(-48, -24, Color::Red()));
        // Red, blue, green and red again; the turned quad and the one that it nearly touches.
        if (in_runs) EXPECT_EQ(GraphicsDevice::Get().RunsDrawn() - runs, 4 + 2);
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(Shows(-56 + i * 16, 16, i % 2 ? Color::Blue() : Color::Red())) << i;
        EXPECT_TRUE(Shows(-24, -24, Color::Green()));
        EXPECT_TRUE(Shows(40, -32, Color::Red()));
        EXPECT_TRUE(Shows(40, -20, Color::Blue()));
    }
}

// A run of more quads than a call of the device takes is drawn in several calls, every quad of it, those at the calls'
// ends too.
TEST_F(RendererTest, ARunLongerThanACallIsDrawnWhole) {
    // Two full calls and three quads over, so three calls are expected.
    constexpr int kQuads = 2 * GraphicsDevice::kMostQuadsACall + 3;
    // 32 quads of 4 fill the picture's width of 128, and 32 rows its height. That is room for 1024
    // quads, so a call may take up to 510 before the last ones fall outside.
    constexpr int kRow = 32;
    Mesh& mesh = Make<MeshRenderer>()->GetMesh();
    // Neighbours in the sequence differ in colour, so a quad that is left out or shifted by one
    // shows up.
    const auto color = [](int quad) {
        return quad % 3 == 0 ? Color::Red() : quad % 3 == 1 ? Color::Blue() : Color::Green();
    };
    for (int i = 0; i < kQuads; ++i) AddQuad(mesh, {-64 + i % kRow * 4.f, -64 + i / kRow * 4.f, 4, 4}, color(i));
    GraphicsDevice::Get().SetDrawInRuns(true);
    const int runs = GraphicsDevice::Get().RunsDrawn();
    const int calls = GraphicsDevice::Get().RunCallsDrawn();
    // One picture for all the checks, so that the counters measure a single drawing and the loop
    // below does not draw again.
    const Shared<Texture> picture = Renderer::Screenshot();
    EXPECT_EQ(GraphicsDevice::Get().RunsDrawn() - runs, 1);
    EXPECT_EQ(GraphicsDevice::Get().RunCallsDrawn() - calls, 3);
    for (int i = 0; i < kQuads; ++i) {
        // Pixels count from the picture's corner, not its middle; adding 2 reads inside the quad,
        // away from its edges.
        const Color seen = picture->GetPixel(i % kRow * 4 + 2, i / kRow * 4 + 2);
        EXPECT_EQ(seen.ToHex(), color(i).ToHex()) << i;
    }
}

// The smaller sizes of a picture follow what is written into it after it was drawn.
TEST_F(RendererTest, ShrunkArtFollowsWhatIsWrittenSince) {
    const auto picture = MakeShared<Texture>(64, 64);
    const auto fill = [&](Color color) { picture->SetPixels32(std::vector<Color32>(64 * 64, color.ToBytes())); };
    fill(Color::Red());
    // 64 pixels drawn on 8 use a smaller size of the picture, which has to be made again after the
    // second fill.
    Quad({0, 0, 8, 8}, Color::White(), 3000, picture);
    EXPECT_TRUE(Shows(4, 4, Color::Red()));
    fill(Color::Blue());
    EXPECT_TRUE(Shows(4, 4, Color::Blue()));
}

// A tall picture reaches the device a part at a time: its smaller sizes match every part, those written later too.
TEST_F(RendererTest, ShrunkTallArtMatchesEveryPart) {
    constexpr int kWidth = 512;
    constexpr int kHeight = 1024;
    const auto picture = MakeShared<Texture>(kWidth, kHeight);
    std::vector<Color32> pixels;
    for (int row = 0; row < kHeight; ++row) {
        const Color color = row < 300 ? Color::Red() : row < 700 ? Color::Green().WithAlpha(0.5f) : Color::Blue();
        pixels.insert(pixels.end(), kWidth, color.ToBytes());
    }
    picture->SetPixels32(pixels);
    // An eighth of its size: each row drawn is the mean of eight.
    Quad({-32, -64, 64, 128}, Color::White(), 3000, picture);
    // Turns a row of the picture into the y where it is drawn: row 520 gives -64 + 65 = 1. The
    // rows tested lie well away from the borders at 300 and 700, so no mean mixes two colours.
    const auto at = [](int row) { return -64 + row / 8; };
    EXPECT_TRUE(Shows(0, at(150), Color::Red()));
    // Half-transparent green over the black background leaves half of the green.
    EXPECT_TRUE(Shows(0, at(520), {0, 0.5f, 0}));
    EXPECT_TRUE(Shows(0, at(850), Color::Blue()));
    // Rewrites rows 800 to 899 alone: row 850 turns red, while 980 and 520 must keep what they
    // had.
    picture->SetPixels32(0, 800, kWidth, 100, std::vector<Color32>(kWidth * 100, Color::Red().ToBytes()));
    EXPECT_TRUE(Shows(0, at(850), Color::Red()));
    EXPECT_TRUE(Shows(0, at(980), Color::Blue()));
    EXPECT_TRUE(Shows(0, at(520), {0, 0.5f, 0}));
}

// A picture from a file leaves memory once drawn, and is decoded again when read; pixels written since stay.
TEST_F(RendererTest, DrawnPicturesReadAsTheirFileAndKeepWhatWasWritten) {
    const Bytes file = Solid(Color::Red())->EncodeToPNG();
    float x = -32;
    for (const Shared<Texture>& picture : {Texture::DecodeLater(file), Texture::Decode(file)}) {
        picture->SetFilter(FilterMode::Point);
        Quad({x - 16, -16, 32, 32}, Color::White(), 3000, picture);
        EXPECT_TRUE(Shows(x, 0, Color::Red()));
        // The picture has been drawn by now, so this read may have to decode the file again.
        EXPECT_EQ(picture->GetPixel(0, 0), Color::Red());

        picture->SetPixel(0, 0, Color::Blue());
        EXPECT_TRUE(Shows(x, 0, Color::Blue()));
        // Drawn a second time because the blue is not in the file: going back to the file after
        // the first drawing would bring the red back.
        EXPECT_TRUE(Shows(x, 0, Color::Blue()));
        EXPECT_EQ(picture->GetPixel(0, 0), Color::Blue());
        // The second picture goes beside the first, whose quad stays in the scene.
        x += 64;
    }
}

TEST_F(RendererTest, ClipsNestAndFade) {
    const Ref<Sheet> sheet = Quad<Sheet>(kWhole, Color::White());
    sheet->Object().SetLocalPosition({5, 0, 0});
    // A clip's matrix takes points into the space of its box. Here that is x - 10, so the box from
    // -20 to 20 lets through x from -10 to 30, and the second clip cuts that off at 20. The
    // sheet's own shift of 5 moves neither edge.
    sheet->clips = {{Matrix4::Compose({-10, 0, 0}, {}, Vector3::One()), {-20, -40, 40, 80}, {0, 21}},
                    {Matrix4::Identity(), {-64, -64, 84, 128}, {}}};
    EXPECT_TRUE(Shows(-11, 0, Color::Black()));
    EXPECT_TRUE(Shows(-10, 0, Color::White()));
    EXPECT_TRUE(Shows(19, 0, Color::White()));
    EXPECT_TRUE(Shows(20, 0, Color::Black()));
    // The upper edge is at 40 and the fade is 21 wide. The middle of this pixel, 29.5, is 10.5
    // from the edge, which is half of the fade.
    EXPECT_TRUE(Shows(0, 29, Color::Gray()));
}

TEST_F(RendererTest, EveryShaderChangesTheColourAsNamed) {
    // Each case draws a red quad over a blue background with green as the material's colour and a
    // mask of half alpha. Blue in the result is therefore background showing through, as in (0.5,
    // 0, 0.5) for the mask, and green comes from the blend colour.
    const struct {
        const char* shader;
        const char* parameter;
        float value;
        Color expected;
    } cases[] = {
        {shaders::kGrayscale, "none", 0, {0.3f, 0.3f, 0.3f}},
        {shaders::kGrayscale, "_Amount", 0, Color::Red()},
        {shaders::kColorBlend, "_Amount", 0.5f, {0.5f, 0.5f, 0}},
        {shaders::kWhiteOut, "_Amount", 1, Color::White()},
        {shaders::kAdditive, "none", 0, {1, 0, 1}},
        {shaders::kMask, "none", 0, {0.5f, 0, 0.5f}},
        {shaders::kDissolve, "_Distortion", 0, Color::Red()},
        {shaders::kDissolve, "_Distortion", 1, Color::Blue()},
        {shaders::kBurn, "_Distortion", 0, Color::Red()},
        {shaders::kBurn, "_Distortion", 10, {1, 0.7f, 0.3f}},
        {shaders::kBurn, "_Alpha", 1, Color::Blue()},
        {shaders::kSkeleton, "none", 0, Color::Red()},
    };
    camera_->SetBackgroundColor(Color::Blue());
    const Ref<MeshRenderer> quad = Quad(kWhole, Color::Red());
    for (const auto& [shader, parameter, value, expected] : cases) {
        const auto material = MakeShared<Material>(Shader::Find(std::string(shader) + " Text"));
        // Every material gets the same colour and mask, whether or not the case is about them, so
        // the table needs to name just one number.
        material->SetColor("_Color", Color::Green());
        material->SetTexture("_Mask", Solid({0, 0, 0, 0.5f}));
        material->SetFloat(parameter, value);
        quad->SetSharedMaterial(material);
        EXPECT_TRUE(Shows(0, -40, expected, 0.12f)) << shader << " " << parameter << " " << value;
    }
    EXPECT_FALSE(Shader::Find("Unknown"));
}

TEST_F(RendererTest, RenderCallbacksRunWithoutAPictureAndMayDestroyOrThrow) {
    int calls = 0;
    const Ref<Sheet> sheet = Quad<Sheet>(kWhole, Color::Red());
    // The first callback destroys its own renderer and the camera that is being drawn, then
    // throws. The second sheet must still get its call in that frame, and the error must be
    // recorded instead of ending the frame.
    sheet->on_render = Unowned([&](Shared<Material>) {
        sheet->Object().Destroy();
        camera_->Object().Destroy();
        throw Error("in a callback");
    });
    Quad<Sheet>(kWhole, Color::Red())->on_render = Unowned([&](Shared<Material>) { ++calls; });
    // Two steps, yet one call: with the camera gone, the second frame draws nothing.
    Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TakeErrors().Count(), 1);
}

TEST_F(RendererTest, ACameraCanDrawIntoATexture) {
    const auto target = MakeShared<RenderTarget>(16, 16);
    const Ref<Camera> other = MakeCamera();
    other->SetTargetTexture(target);
    other->SetCullingMask(2);
    // The lower depth draws this camera first, so its texture is filled before the main camera
    // shows it in the same picture.
    other->SetDepth(-1);
    camera_->SetCullingMask(1);
    Quad({-64, 0, 128, 64}, Color::Green())->Object().SetLayer(1);
    Quad({0, 0, 64, 64}, Color::White(), 3000, target);
    // The green fills the upper half of the texture, which the quad shows from y = 32 to 64; black
    // at y = 10 proves that the texture is not upside down.
    EXPECT_TRUE(Shows(30, 50, Color::Green()));
    EXPECT_TRUE(Shows(30, 10, Color::Black()));
}

TEST_F(RendererTest, BlurSoftensEdgesAndSparesLaterCameras) {
    Quad({0, -64, 64, 128}, Color::White());
    Quad({-64, 40, 10, 10}, Color::Red())->Object().SetLayer(1);
    camera_->SetCullingMask(1);
    const Ref<Camera> front = MakeCamera();
    front->SetCullingMask(2);
    // Keeps the blurred picture below; clearing the colour would wipe it out.
    front->SetClearFlags(ClearFlags::Depth);
    const Ref<BlurEffect> blur = camera_->Object().AddComponent<BlurEffect>();
    blur->SetDownsample(2);

    // Three pixels outside the white quad some of its white has spread, while at x = 60 no black
    // has come in.
    EXPECT_TRUE(Shows(-3, 0, {0.4f, 0.4f, 0.4f}, 0.1f));
    EXPECT_TRUE(Shows(60, 0, Color::White()));
    // A corner pixel of the red square, where any blur would mix in the background; it stays pure
    // as its camera draws after the blur.
    EXPECT_TRUE(Shows(-55, 40, Color::Red()));
    blur->SetEnabled(false);
    EXPECT_TRUE(Shows(-3, 0, Color::Black()));
}

TEST_F(RendererTest, ACommandBufferGrabsWhatLiesBehindForTheGlassShader) {
    const auto buffer = MakeShared<CommandBuffer>("Grab");
    buffer->GetTemporary("copy");
    buffer->CopyCurrentTarget("copy");
    buffer->GetTemporary("half", 2);
    // Has to come before the blit that uses it: a step of four pixels sideways, given as a part of
    // the picture's side.
    buffer->SetGlobalVector("offsets", {4.f / kSide, 0, 0, 0});
    buffer->Blit("copy", "half", MakeShared<Material>(Shader::Find(shaders::kSeparableBlur)));
    // The copy may go once the blit has read it; "half" must stay, since the glass shader samples
    // it.
    buffer->ReleaseTemporary("copy");
    buffer->SetGlobalTexture("_GrabBlurTexture", "half");
    camera_->AddCommandBuffer(buffer);
    // The low queue has the white quad drawn before the grab, so that the glass finds it in the
    // copy.
    Quad({0, -64, 64, 128}, Color::White(), 2000);
    Quad({-64, 0, 128, 64}, Color::White())->SharedMaterial()->SetShader(Shader::Find(shaders::kGlass));

    EXPECT_TRUE(Shows(-3, 30, {0.36f, 0.36f, 0.36f}, 0.1f));
    // No glass covers the lower half, so the edge is still sharp there.
    EXPECT_TRUE(Shows(-3, -30, Color::Black()));
}

TEST_F(RendererTest, ScreenPointsMeetATurnedPlaneWhereItIsDrawn) {
    camera_->Object().SetLocalEulerAngles({5, -10, 20});
    camera_->Object().SetLocalScale(Vector3::One() * 0.01f);
    const Ref<MeshRenderer> card = Quad({16, 6, 8, 8}, Color::Red());
    card->Object().SetLocalEulerAngles({0, 50, 0});

    const Vector3 world = card->Object().TransformPoint({20, 10, 0});
    const Vector3 screen = camera_->WorldToScreenPoint(world);
    // Screen points count from the picture's corner and Shows from its middle, hence the shift by
    // half a side.
    EXPECT_TRUE(Shows(ToInt(screen.x) - kSide / 2, ToInt(screen.y) - kSide / 2, Color::Red()));
    EXPECT_LT(Distance(camera_->ScreenToWorldPoint(screen), world), 0.01f);
    // The plane is the card's own, so the point found is in the card's space: the quad's middle,
    // (20, 10).
    EXPECT_LT(Distance(camera_->ScreenToPlane(screen.XY(), card->Object().WorldToLocal()).value(), {20, 10}), 0.01f);
    // Scaled to nothing, the card has no plane to meet, and the result is empty instead of a
    // point.
    card->Object().SetLocalScale({});
    EXPECT_FALSE(camera_->ScreenToPlane(screen.XY(), card->Object().WorldToLocal()));
}

TEST_F(RendererTest, ASplineLineIsDrawnUpToItsHead) {
    const Ref<SplineLine> line = Make<SplineLine>();
    line->SetSpline({{-40, 0, 0}, {0, 0, -20}, {40, 0, 0}}, 80);
    line->SetWidth(10);
    line->SetHead(Solid(Color::Red()), 2);
    line->SetDrawRange(0, 40);

    // A width of 10 reaches 5 to either side of the line, so y = 4 is on it and y = 6 is not.
    EXPECT_TRUE(Shows(-5, 4, Color::White()));
    EXPECT_TRUE(Shows(-5, 6, Color::Black()));
    // The head is wider than the line, which would not reach y = 8, and it sits where the drawn
    // range ends.
    EXPECT_TRUE(Shows(10, 8, Color::Red()));
    EXPECT_TRUE(Shows(30, 0, Color::Black()));
    // An end far beyond the spline is allowed and draws the line on past the place where it
    // stopped before.
    line->SetDrawRange(0, 1000);
    EXPECT_TRUE(Shows(30, 0, Color::White()));
}

}  // namespace
}  // namespace zqd
