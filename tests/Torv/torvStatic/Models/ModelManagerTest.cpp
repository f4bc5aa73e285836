// The model manager's ids, lookups and releases, and the static model's draw toggle.
#include "ModelTestFolder.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/DemoShapes.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// The tests add an entry, load a file into it and fetch the model through FindModel and
// GetFoundModel. The manager holds a single found model that each successful lookup replaces, so a
// test that needs several models takes each pointer out before the next lookup.
class ModelManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_textures.SetDefaultMode(0);
        m_folder.WriteTexture("Skin.png");
        m_folder.Write("Quad.c3d", WriteC3d(TexturedQuad(1.0f, "Skin.png")));
        // Five frames, of which 1 to 4 are shown, sliding the centre from x = 0 to x = 1. With a
        // half size of 0.5 the first corner is at -0.5 in frame 1 and at 0.5 in frame 4.
        m_folder.Write("Slide.c3d", WriteC3d(SlidingQuad(5, 0.5f, 0, 1, "Skin.png")));
        Md2File md2;
        md2.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        md2.triangles = {{0, 1, 2, 0, 0, 0}};
        m_folder.Write("Beast.md2", WriteMd2Layout(md2));
    }
    void TearDown() override
    {
        // Models go first, because releasing them hands their textures back to the manager that is
        // emptied next.
        m_models.ReleaseAll(m_textures);
        m_textures.ReleaseAll();
    }

    // LoadModel takes no id and fills the entry that was just added, so the two calls must stay
    // together. The result of the load is not looked at here; tests find out through the returned
    // id, which is valid even when no model came of it.
    int32_t AddAndLoad(const char* path, const char* name, int32_t type)
    {
        const int32_t id = m_models.AddModel(m_textures);
        m_models.LoadModel(m_textures, path, name, type);
        return id;
    }

    ModelTestFolder m_folder;
    Texman m_textures;
    ModelManager m_models;
};

// A released id is not handed out again: after 1 is released the next is 3, not 1. Only ReleaseAll
// starts the count over.
TEST_F(ModelManagerTest, IdsCountUpUntilEverythingIsReleased)
{
    EXPECT_EQ(m_models.AddModel(m_textures), 1);
    EXPECT_EQ(m_models.AddModel(m_textures), 2);
    m_models.ReleaseModel(1, m_textures);
    m_models.ReleaseModel(7, m_textures);  // no such id: nothing happens
    EXPECT_EQ(m_models.EntryCount(), 1u);
    EXPECT_EQ(m_models.AddModel(m_textures), 3);
    m_models.ReleaseAll(m_textures);
    EXPECT_EQ(m_models.EntryCount(), 0u);
    EXPECT_EQ(m_models.AddModel(m_textures), 1);
}

// A successful FindModel means only that the entry exists. GetFoundModel can still be null, as for
// the unknown type, or give a model with an empty mesh, as for the missing file, so callers have
// to check both.
TEST_F(ModelManagerTest, FoundModelsByIdAndByKind)
{
    const int32_t quad = AddAndLoad("Quad.c3d", "quad", ModelManager::kStaticModel);
    const int32_t slide = AddAndLoad("Slide.c3d", "slide", ModelManager::kKeyFrameModel);
    const int32_t beast = AddAndLoad("Beast.md2", "beast", ModelManager::kMd2Model);
    const int32_t none = AddAndLoad("Quad.c3d", "none", 9);  // no such type: no model
    const int32_t missing = AddAndLoad("Missing.c3d", "missing", ModelManager::kStaticModel);

    ASSERT_TRUE(m_models.FindModel(quad));
    ASSERT_NE(m_models.GetFoundModel()->AsStaticModel(), nullptr);
    EXPECT_EQ(m_models.GetFoundModel()->Name(), "quad");
    EXPECT_EQ(m_models.GetFoundModel()->AsStaticModel()->GetMesh()->faceCount, 2);

    ASSERT_TRUE(m_models.FindModel(slide));
    ASSERT_NE(m_models.GetFoundModel()->AsKeyFrameModel(), nullptr);
    EXPECT_EQ(m_models.GetFoundModel()->AsKeyFrameModel()->GetFrameCount(), 5u);
    // This is the slide model, kept to compare with after the lookup of an id that does not exist.
    ModelBase* const found = m_models.GetFoundModel();
    EXPECT_FALSE(m_models.FindModel(99));
    EXPECT_EQ(m_models.GetFoundModel(), found) << "a failed lookup keeps the last found model";

    ASSERT_TRUE(m_models.FindModel(beast));
    EXPECT_EQ(m_models.GetFoundModel()->Kind(), 14);
    ASSERT_TRUE(m_models.FindModel(none));
    EXPECT_EQ(m_models.GetFoundModel(), nullptr);
    ASSERT_TRUE(m_models.FindModel(missing));
    EXPECT_EQ(m_models.GetFoundModel()->AsStaticModel()->GetMesh()->faceCount, 0) << "an empty model";
    // Quad and slide name the same picture but hold an entry each; the other three loads add none.
    EXPECT_EQ(m_textures.EntryCount(), 2u) << "one texture for each loaded .c3d";
}

TEST_F(ModelManagerTest, ReleasingGivesTexturesBackAndForgetsTheFoundModel)
{
    const int32_t quad = AddAndLoad("Quad.c3d", "quad", ModelManager::kStaticModel);
    AddAndLoad("Slide.c3d", "slide", ModelManager::kKeyFrameModel);
    AddAndLoad("Beast.md2", "beast", ModelManager::kMd2Model);
    ASSERT_TRUE(m_models.FindModel(quad));
    m_models.ReleaseModel(quad, m_textures);
    EXPECT_EQ(m_models.GetFoundModel(), nullptr) << "never a released model";
    // The entry left is the slide model's; the MD2-layout model never took one.
    EXPECT_EQ(m_textures.EntryCount(), 1u);

    m_models.ReleaseModelByName("SLIDE", m_textures);  // names compare exactly
    // The upper-case name matches nothing, so the slide and beast entries are both still there.
    EXPECT_EQ(m_models.EntryCount(), 2u);
    m_models.ReleaseModelByName("slide", m_textures);
    m_models.ReleaseModelByName("beast", m_textures);  // the MD2-layout model goes too
    EXPECT_EQ(m_models.EntryCount(), 0u);
    EXPECT_EQ(m_textures.EntryCount(), 0u);
}

// Covers an entry that was never loaded and two models with the same name, since neither may stop
// the release or be skipped by it.
TEST_F(ModelManagerTest, ReleaseAllEmptiesEntriesWithoutModelsToo)
{
    m_models.AddModel(m_textures);
    AddAndLoad("Quad.c3d", "twin", ModelManager::kStaticModel);
    AddAndLoad("Quad.c3d", "twin", ModelManager::kStaticModel);
    m_models.ReleaseAll(m_textures);
    EXPECT_EQ(m_models.EntryCount(), 0u);
    EXPECT_EQ(m_textures.EntryCount(), 0u);
}

// Render returns the toggle's new state, and it flips even for a model that was never loaded: the
// first call gives false, the second true.
TEST(StaticModel, DrawsOnEveryOtherCall)
{
    Texman textures;
    StaticModel model;  // nothing to draw: only the toggle is seen
    const bool expected[] = {false, true, false, true};
    for (const bool toggle : expected)
        EXPECT_EQ(model.Render(textures), toggle);
}

}  // namespace

TEST_F(ModelManagerTest, CopiesOfOneKeyFramedFileShareTheirPositionsButNotTheirPoses)
{
    // Returns the pointer itself, so later lookups that change the found model do not disturb the
    // ones already taken.
    const auto keyFrames = [this](int32_t id) {
        EXPECT_TRUE(m_models.FindModel(id));
        return m_models.GetFoundModel()->AsKeyFrameModel();
    };
    const int32_t first = AddAndLoad("Slide.c3d", "a", ModelManager::kKeyFrameModel);
    const int32_t second = AddAndLoad("Slide.c3d", "b", ModelManager::kKeyFrameModel);
    KeyFrameModel* a = keyFrames(first);
    KeyFrameModel* b = keyFrames(second);
    ASSERT_NE(a->Positions(), nullptr);
    EXPECT_EQ(a->Positions(), b->Positions()) << "one set of key frames for both copies";
    EXPECT_EQ(m_models.KeyFramePositionsInUse().LiveCount(), 1u);
    // Each copy still poses on its own.
    a->ForceCurrentFrame(1);
    b->ForceCurrentFrame(4);
    a->SetAnimMode(1);
    b->SetAnimMode(1);
    a->Animate(60.0f);
    b->Animate(60.0f);
    // Frame 1 has its centre at x = 0 and frame 4 at x = 1, and the first corner lies 0.5 to the
    // left of each. Both numbers would be the same if the pose were shared along with the key
    // frames.
    EXPECT_FLOAT_EQ(a->GetFrameMesh()->trianglePositions[0], -0.5f);
    EXPECT_FLOAT_EQ(b->GetFrameMesh()->trianglePositions[0], 0.5f);

    // The file changed on disk: its next reader gets the new positions, the live copies
    // keep theirs.
    m_folder.Write("Slide.c3d", WriteC3d(SlidingQuad(5, 0.5f, 10, 11, "Skin.png")));
    // The path is the same and the older copies are still alive, so sharing cannot go by path
    // alone. Frame 1 of the new file has its centre at 10, which puts the first corner at 9.5.
    KeyFrameModel* changed = keyFrames(AddAndLoad("Slide.c3d", "c", ModelManager::kKeyFrameModel));
    EXPECT_NE(changed->Positions(), a->Positions());
    changed->ForceCurrentFrame(1);
    changed->SetAnimMode(1);
    changed->Animate(60.0f);
    EXPECT_FLOAT_EQ(changed->GetFrameMesh()->trianglePositions[0], 9.5f);
    EXPECT_EQ(a->Positions(), b->Positions());

    m_models.ReleaseAll(m_textures);
    // With the last model gone the count must reach zero, so the cache may not count as a user of
    // the sets it lists.
    EXPECT_EQ(m_models.KeyFramePositionsInUse().LiveCount(), 0u) << "the cache keeps no set alive";
}

// Sharing depends on what the mesh holds, not on the file it came from. Wave differs from Slide in
// its frame count and positions and still shares; Painted differs only in its texture name and
// does not.
TEST_F(ModelManagerTest, KeyFramedModelsOfOneMeshShareItUntilOneIsChanged)
{
    m_folder.WriteTexture("Other.png");
    m_folder.Write("Wave.c3d", WriteC3d(SlidingQuad(3, 0.5f, 10, 11, "Skin.png")));  // another animation
    m_folder.Write("Painted.c3d", WriteC3d(SlidingQuad(5, 0.5f, 0, 1, "Other.png")));
    const auto keyFrames = [this](const char* path, const char* name) {
        EXPECT_TRUE(m_models.FindModel(AddAndLoad(path, name, ModelManager::kKeyFrameModel)));
        return m_models.GetFoundModel()->AsKeyFrameModel();
    };
    KeyFrameModel* a = keyFrames("Slide.c3d", "a");
    KeyFrameModel* b = keyFrames("Slide.c3d", "b");
    KeyFrameModel* wave = keyFrames("Wave.c3d", "wave");
    KeyFrameModel* painted = keyFrames("Painted.c3d", "painted");
    // The const pointer matters: it picks the GetMesh that only looks. The non-const one gives the
    // model a mesh of its own, so calling it here would end the sharing under test.
    const auto shape = [](const KeyFrameModel* model) { return model->GetMesh(); };
    ASSERT_NE(shape(a), nullptr);
    EXPECT_EQ(shape(a), shape(b)) << "copies of one file";
    EXPECT_EQ(shape(a), shape(wave)) << "another file of the same mesh";
    EXPECT_NE(shape(a), shape(painted)) << "another texture is another mesh";
    // One mesh serves a, b and wave, the other is painted's.
    EXPECT_EQ(m_models.KeyFrameShapesInUse().LiveCount(), 2u);

    // Each still poses on its own key frames.
    const std::pair<KeyFrameModel*, uint32_t> shown[] = {{a, 1}, {b, 4}, {wave, 2}};
    for (const auto& [model, frame] : shown) {
        model->ForceCurrentFrame(frame);
        model->SetAnimMode(1);
        model->Animate(60.0f);
    }
    EXPECT_FLOAT_EQ(a->GetFrameMesh()->trianglePositions[0], -0.5f);
    EXPECT_FLOAT_EQ(b->GetFrameMesh()->trianglePositions[0], 0.5f);
    // Wave shows frames 1 and 2, at x = 10 and x = 11, so frame 2 has its first corner at 10.5.
    EXPECT_FLOAT_EQ(wave->GetFrameMesh()->trianglePositions[0], 10.5f);

    // A game object points b's faces at a picture of its own: b alone shows it.
    const uint32_t glName = shape(a)->faceRecords[0].at(0).glName;
    const float u = shape(a)->texCoords[0].at(0);
    // A non-const call on a shared mesh, which makes b's own copy before anything is written.
    MeshData* changed = b->GetMesh();
    ASSERT_NE(changed, shape(a));
    // The added 77 and 0.25 have no meaning beyond making b's values differ from the shared ones.
    changed->faceRecords[0].at(0).glName = glName + 77;
    changed->texCoords[0].at(0) = u + 0.25f;
    EXPECT_EQ(shape(a)->faceRecords[0].at(0).glName, glName);
    EXPECT_FLOAT_EQ(shape(a)->texCoords[0].at(0), u);
    EXPECT_EQ(shape(a), shape(wave));
    EXPECT_EQ(b->GetMesh(), changed) << "changed once, it stays b's own";

    // Every model gives back the textures it took, whichever loaded the mesh first and
    // whether or not it took a copy of its own since.
    const size_t texturesBefore = m_textures.EntryCount();
    // Model a was the first to load the shared mesh, so this checks that only its own texture
    // entry goes and not those of the models still using the mesh. The pointer a is not used after
    // this.
    m_models.ReleaseModelByName("a", m_textures);
    EXPECT_EQ(m_textures.EntryCount(), texturesBefore - 1);
    EXPECT_EQ(shape(wave)->faceCount, 2) << "the mesh lives on with its other users";
    m_models.ReleaseAll(m_textures);
    EXPECT_EQ(m_textures.EntryCount(), 0u);
    EXPECT_EQ(m_models.KeyFrameShapesInUse().LiveCount(), 0u) << "the cache keeps no mesh alive";
}

// A creature's mouth and face change only frame 0's texture coordinates: the model takes
// those alone as its own, and its mesh stays shared with the other copies.
TEST_F(ModelManagerTest, AModelsOwnTextureCoordinatesLeaveItsMeshShared)
{
    const auto keyFrames = [this](const char* name) {
        EXPECT_TRUE(m_models.FindModel(AddAndLoad("Slide.c3d", name, ModelManager::kKeyFrameModel)));
        return m_models.GetFoundModel()->AsKeyFrameModel();
    };
    KeyFrameModel* a = keyFrames("a");
    KeyFrameModel* b = keyFrames("b");
    const auto shape = [](const KeyFrameModel* model) { return model->GetMesh(); };
    ASSERT_EQ(shape(a), shape(b));
    // A copy by value, so that a write which reached the shared mesh by mistake would show in the
    // later comparisons.
    const std::vector<float> shared = shape(a)->texCoords[0];

    std::vector<float>* own = b->GetOwnTexCoords();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(*own, shared) << "the copy starts as the mesh's";
    // Written through the returned pointer, with no call to tell the model of it; the change has
    // to turn up in GetMesh below.
    own->at(0) += 0.25f;
    EXPECT_EQ(b->GetOwnTexCoords(), own) << "asked again, the same copy";
    EXPECT_EQ(shape(a), shape(b)) << "the mesh is still shared";
    EXPECT_EQ(shape(a)->texCoords[0], shared);
    EXPECT_EQ(m_models.KeyFrameShapesInUse().LiveCount(), 1u);

    // A game object that then changes more of the mesh gets it whole, with b's coordinates.
    MeshData* changed = b->GetMesh();
    ASSERT_NE(changed, shape(a));
    EXPECT_FLOAT_EQ(changed->texCoords[0].at(0), shared.at(0) + 0.25f);
    // The coordinates now live in b's whole mesh, so the pointer has to be asked for again; the
    // one held in own is not used past this point.
    EXPECT_EQ(b->GetOwnTexCoords(), &changed->texCoords[0]);
    EXPECT_EQ(shape(a)->texCoords[0], shared);
    m_models.ReleaseAll(m_textures);
}

// Stretches of corners asked for apart (a face, then a mouth) are kept apart, and one
// that meets them takes them in with what was written to them: the model's mesh, taken
// whole, has every change and the mesh's coordinates elsewhere.
TEST_F(ModelManagerTest, OwnCoordinatesAskedForInStretchesKeepEveryChange)
{
    // The const GetMesh is used on both models until the end of the test, because the plain one
    // would give b its own mesh and there would be no stretches left to join.
    EXPECT_TRUE(m_models.FindModel(AddAndLoad("Slide.c3d", "a", ModelManager::kKeyFrameModel)));
    KeyFrameModel* a = m_models.GetFoundModel()->AsKeyFrameModel();
    EXPECT_TRUE(m_models.FindModel(AddAndLoad("Slide.c3d", "b", ModelManager::kKeyFrameModel)));
    KeyFrameModel* b = m_models.GetFoundModel()->AsKeyFrameModel();
    ASSERT_EQ(std::as_const(*a).GetMesh(), std::as_const(*b).GetMesh());
    // A copy of the mesh's coordinates that every write below repeats, so at the end it holds what
    // b's mesh should. Two faces of three corners with u and v make 12 floats.
    std::vector<float> expected = std::as_const(*a).GetMesh()->texCoords[0];
    ASSERT_EQ(expected.size(), 12u) << "two faces of three corners";

    // Takes the first corner and a number of corners, and writes value, value + 1 and so on to b
    // and to the expected copy alike. The span is asked for afresh on each write, since a later
    // request may join stretches.
    const auto write = [&](size_t first, size_t corners, float value) {
        const std::span<float> uv = b->OwnTexCoords(first, corners);
        ASSERT_EQ(uv.size(), corners * 2);
        for (size_t i = 0; i < uv.size(); ++i)
            uv[i] = expected[first * 2 + i] = value + static_cast<float>(i);
    };
    // Corner 0 is floats 0 and 1, which become 10 and 11; the next write covers corners 4 and 5,
    // floats 8 to 11, with 20 to 23.
    write(0, 1, 10.0f);
    write(4, 2, 20.0f);
    write(2, 1, 30.0f);  // between the two, touching neither
    // Corner 1 has been asked for by no write so far, so it must read as the shared mesh has it
    // and not as zero.
    EXPECT_EQ(b->OwnTexCoords(1, 1)[0], expected[2]) << "the mesh's, where none was written";
    // Corners 1 and 2 are floats 2 to 5, which become 40 to 43 and replace the 30 and 31 written
    // to corner 2; corner 0 keeps its 10 and 11.
    write(1, 2, 40.0f);  // meets the first two
    // The second float of corner 4 is float 9, written as 20 + 1.
    EXPECT_EQ(b->OwnTexCoords(4, 1)[1], 21.0f) << "a stretch kept apart";
    // Corners 5 and 6 are asked for, but the last one is 5; the request is refused whole, not cut
    // down to the corner that exists.
    EXPECT_TRUE(b->OwnTexCoords(5, 2).empty()) << "past the last corner";
    EXPECT_TRUE(b->OwnTexCoords(0, 0).empty());
    EXPECT_EQ(std::as_const(*a).GetMesh(), std::as_const(*b).GetMesh()) << "still shared";

    // Taking the mesh whole joins the stretches with the shared coordinates: 10, 11, 40 to 43,
    // then corner 3 as the mesh had it, then 20 to 23.
    const MeshData* own = b->GetMesh();
    ASSERT_NE(own, std::as_const(*a).GetMesh());
    EXPECT_EQ(own->texCoords[0], expected);
    EXPECT_NE(std::as_const(*a).GetMesh()->texCoords[0], expected) << "the shared mesh kept its own";
    m_models.ReleaseAll(m_textures);
}
