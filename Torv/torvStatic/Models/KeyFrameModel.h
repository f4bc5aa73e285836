#pragma once
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "torvStatic/Models/BufferObject.h"

#include "torvStatic/Models/KeyFramePositions.h"
#include "torvStatic/Models/MeshData.h"
#include "torvStatic/Models/KeyFrameShape.h"
#include "torvStatic/Models/ModelBase.h"

// A series of key frames between which the model blends to animate. The frames are
// vertex positions (KeyFramePositions, kept in 16 bits and expanded as a pose is
// blended), one per vertex shared by the triangles that meet there, and shared with
// every other copy of the same file. Frame 0 is never shown: its mesh carries the face
// list, textures, texture coordinates, face records and runs that every pose is drawn
// with. Once read, that mesh is shared with every
// live model whose mesh is the same (ShareShape), and a pose is then one position per
// draw vertex of the shared KeyFrameShape, drawn indexed. The pose drawn goes to a
// buffer object when it is built, so a pose held for many frames is sent to the driver
// once. A model whose mesh a game
// object asks for to change it (GetMesh) first gets a copy of its own, so the change
// shows on that model alone, and lays its poses out per corner from then on.
//
// Modes (SetAnimMode): the kAnim constants below; modes 1, 2, 3 and 6 are accepted
// and hold the current frame.
class KeyFrameModel final : public ModelBase {
public:
    // The modes SetAnimMode takes; "span" is the start frame to the end frame.
    static constexpr int32_t kAnimLoopAll = 4;          // forward over 1..N-1, round and round
    static constexpr int32_t kAnimOnceToLast = 5;       // forward once, holding N-1
    static constexpr int32_t kAnimOnceDownToFirst = 7;  // backward once, holding 1
    static constexpr int32_t kAnimLoopAllDown = 8;      // backward over N-1..1, round and round
    static constexpr int32_t kAnimLoop = 9;             // the span forward, round and round
    static constexpr int32_t kAnimOnce = 10;            // the span forward once, holding its end
    static constexpr int32_t kAnimLoopDown = 11;        // the span backward, round and round
    static constexpr int32_t kAnimOnceDown = 12;        // the span backward once, holding its end
    static constexpr int32_t kAnimStop = 13;            // keeps the mode, asks to stop at the stop frame

    KeyFrameModel() { SetKind(kKeyFrameKind); }

    void SetAnimMode(int32_t mode);
    // The range-checked setters act only for 0 < frame < frame count.
    void SetStartFrame(uint32_t frame);
    void SetEndFrame(uint32_t frame);
    void SetCurrentFrame(uint32_t frame);
    void SetStopFrame(uint32_t frame);
    void ForceCurrentFrame(uint32_t frame);  // unchecked; Animate keeps frames in range
    void SetAnimSpeed(float keyFramesPerSecond);  // ignored unless above 0

    uint32_t GetFrameCount() const { return m_frameCount; }
    uint32_t GetStartFrame() const { return m_startFrame; }
    uint32_t GetEndFrame() const { return m_endFrame; }
    float GetAnimSpeed() const { return m_speed; }
    int32_t GetCurrentFrame() const { return m_currentFrame; }
    float GetPosition() const { return m_position; }
    int32_t GetAnimMode() const { return m_mode; }
    // The pose of the last Animate (its trianglePositions per corner, its vertices the
    // blended positions, then those of the draw vertices' copies and of the extra
    // vertices of coordinates of its own, when drawn indexed); null before the first.
    // Laid out per corner on this call.
    const MeshData* GetFrameMesh() const;
    // Corner `corner` (three a face) of the last Animate's pose, read from its blended
    // vertices as GetFrameMesh would lay it out, without laying out the rest; nothing
    // past the last corner or before the first Animate.
    std::optional<Vector3> PoseCorner(size_t corner) const;
    // Frame 0, where the textures and face records live; null without frames. The
    // changeable form gives the model its own copy of a shared mesh first.
    MeshData* GetMesh();
    const MeshData* GetMesh() const { return Shape(); }
    // Frame 0's texture coordinates of layer 0 (u, v per corner) as this model's own,
    // for a game object that changes only them (a creature's mouth and face): a shared
    // mesh stays shared, and the model draws its poses with its own coordinates from
    // then on. A later GetMesh moves them into the model's own mesh. Null without
    // frames. What is changed through it shows from the next draw after the call on:
    // ask again for every change.
    std::vector<float>* GetOwnTexCoords();
    // The same for `corners` corners from `firstCorner` on alone (u, v each), which is
    // all the next draw then compares; empty when the model has no such corners.
    std::span<float> OwnTexCoords(size_t firstCorner, size_t corners);

    // Chooses the pose for the present position, then moves the position on by
    // speed / framesPerSecond (speed / 60 for a negative or undefined rate, nothing
    // for a rate from 0 to 1). The pose is built when it is first drawn or read, and
    // only when it differs from the one built last: a model nobody draws costs no
    // pose, and one that holds a frame costs one.
    void Animate(float framesPerSecond);
    void Render(Texman& textures);  // the last pose, on every call
    void Unload(Texman& textures) override;
    KeyFrameModel* AsKeyFrameModel() override { return this; }

    // For the reader: n fresh key frames without positions, the frame count set to n;
    // gives the list of frame 0's mesh (one entry, none for no frames), the model's own.
    std::vector<MeshData>& ResetFrames(uint32_t count);
    // For the reader, once frame 0's mesh is complete: takes the live shape of `shapes`
    // of the same mesh, or offers this one to later reads.
    void ShareShape(KeyFrameShapeCache& shapes);
    // For the reader: the frames' positions, after ResetFrames.
    void SetPositions(std::shared_ptr<const KeyFramePositions> positions) { m_positions = std::move(positions); }
    const KeyFramePositions* Positions() const { return m_positions.get(); }

private:
    struct Blend {
        int32_t from;
        int32_t to;
        float weight;
        bool operator==(const Blend&) const = default;
    };

    const MeshData* Shape() const;
    bool IsForward() const;
    bool IsBackward() const;
    Blend ChooseBlend() const;
    bool DrawsIndexed() const { return m_sharedShape != nullptr; }
    // The stretch of own coordinates that holds the corners from `firstCorner` to before
    // `endCorner`, made from the shape's and the stretches it meets, without marking any
    // as changed.
    KeyFrameShape::OwnStretch& OwnStretch(size_t firstCorner, size_t endCorner);
    // Layer 0's coordinates of every corner as this model draws them.
    std::vector<float> OwnCoordinatesWhole() const;
    void MarkChanged(size_t firstCorner, size_t endCorner);
    // Lays the own coordinates out again when a corner asked for since the last draw
    // shows other coordinates than the layout draws.
    void FollowOwnCoordinates();
    // The parts of the shown pose, each made when first needed since the pose changed.
    void BlendVertices() const;
    void AddCopies() const;
    void LayOutCorners() const;
    // Draws the pose indexed from buffer objects, sending the pose first if it changed
    // since it was sent; from memory where the driver gives no buffer.
    void DrawIndexed();
    // The blended vertex (x, y, z) a corner shows, or the vertex of that number; null
    // for one no frame places.
    const float* CornerVertex(const MeshData& shape, size_t corner) const;
    const float* PlacedVertex(int32_t vertex) const;
    void Advance(float framesPerSecond);
    void KeepInBounds();
    int32_t ClampFrame(int32_t frame) const;
    void MoveTo(float position);

    std::vector<MeshData> m_frames;  // frame 0's mesh alone, while the model has its own
    std::shared_ptr<const KeyFrameShape> m_sharedShape;  // frame 0's mesh, shared, otherwise
    std::vector<int32_t> m_sharedShapeTextures;     // this model's ids of the shared mesh's textures
    // Layer 0's coordinates of the corners asked for while the mesh is shared, in
    // stretches: a face and a mouth are a few hundred corners of thousands.
    KeyFrameShape::OwnStretches m_ownStretches;
    KeyFrameShape::OwnCoordinates m_ownLayout;  // how the shared shape draws m_ownStretches
    // The corners asked for since the last draw, first and one past the last, in stretches
    // kept apart where they do not touch: a face's eyes and its mouth lie thousands of
    // corners apart, which a draw need not look over.
    std::vector<std::pair<size_t, size_t>> m_changed;
    std::shared_ptr<const KeyFramePositions> m_positions;
    std::optional<Blend> m_shown;  // chosen by the last Animate
    // The shown pose as far as it was needed: its vertices blended from the frames
    // (m_posed says for which blend), the shared shape's copies after them, and the
    // corners laid out.
    mutable std::optional<MeshData> m_pose;
    mutable std::optional<Blend> m_posed;
    mutable bool m_copiesAdded = false;
    mutable bool m_cornersLaidOut = false;
    mutable size_t m_poseVertexFloats = 0;  // of m_pose's vertices, those blended from the frames
    BufferObject m_poseBuffer{BufferObject::Kind::kVertexData};  // m_pose's vertices, once drawn indexed
    mutable bool m_poseSent = false;  // whether m_poseBuffer holds the vertices m_pose has
    uint32_t m_frameCount = 0;
    uint32_t m_startFrame = 0;
    uint32_t m_endFrame = 0;
    uint32_t m_stopFrame = 0;
    bool m_stopRequested = false;
    int32_t m_currentFrame = 1;
    int32_t m_mode = 4;
    float m_speed = 1.0f;      // key frames per second
    float m_position = 2.0f;  // in frames
};
