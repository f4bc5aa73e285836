/*
 * Plays key-frame animation: each Animate picks two frames and a weight for the present position
 * and then moves the position on, while the vertex work waits until Render, GetFrameMesh or
 * PoseCorner needs it. The pose is built in stages (blended vertices, then copies for indexed
 * drawing or positions per corner), and flags record which stages m_pose already holds. A model
 * draws either a shape shared with other models or a mesh of its own, and GetMesh turns the first
 * into the second. A reader calls ResetFrames first, because it drops the mesh, positions and pose
 * of the previous load.
 */
#include "torvStatic/Models/KeyFrameModel.h"

#include "torvStatic/Textures/Texman.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFallbackRate = 60.0f;

// Cuts toward zero, so 7.9 gives frame 7. m_currentFrame is this value of m_position wherever the
// two are set together.
int32_t Whole(float position)
{
    return static_cast<int32_t>(std::trunc(position));
}

// False without a context; a context without the switch (before OpenGL 3.0) draws
// every frame anyway (see the game's test drive).
bool RasteriserDiscards()
{
    return glIsEnabled(GL_RASTERIZER_DISCARD) == GL_TRUE;
}

}  // namespace

// Picking a mode from 1 to 12 cancels a pending stop but leaves the position where it is. Values
// outside 1 to 13 change nothing.
void KeyFrameModel::SetAnimMode(int32_t mode)
{
    if (mode >= 1 && mode <= 12) {
        m_mode = mode;
        m_stopRequested = false;
    } else if (mode == kAnimStop) {
        m_stopRequested = true;
    }
}

// Unlike the end and stop setters, this one also moves the position, so a SetCurrentFrame meant to
// begin elsewhere has to come after it. Before ResetFrames has set a frame count, every frame is
// refused.
void KeyFrameModel::SetStartFrame(uint32_t frame)
{
    if (frame > 0 && frame < m_frameCount) {
        m_startFrame = frame;
        MoveTo(static_cast<float>(frame));
    }
}

void KeyFrameModel::SetEndFrame(uint32_t frame)
{
    if (frame > 0 && frame < m_frameCount)
        m_endFrame = frame;
}

void KeyFrameModel::SetCurrentFrame(uint32_t frame)
{
    if (frame > 0 && frame < m_frameCount)
        MoveTo(static_cast<float>(frame));
}

void KeyFrameModel::SetStopFrame(uint32_t frame)
{
    if (frame > 0 && frame < m_frameCount)
        m_stopFrame = frame;
}

// The value can lie past the last frame for a while. ChooseBlend clamps the frames it picks, so
// with 20 frames a forced 500 is read as frame 19.
void KeyFrameModel::ForceCurrentFrame(uint32_t frame)
{
    m_currentFrame = static_cast<int32_t>(frame);
    m_position = static_cast<float>(frame);
}

void KeyFrameModel::SetAnimSpeed(float keyFramesPerSecond)
{
    if (keyFramesPerSecond > 0.0f)
        m_speed = keyFramesPerSecond;
}

void KeyFrameModel::Animate(float framesPerSecond)
{
    if (!Shape())
        return;
    // The pose is chosen before the step, so after Animate the getters already give the next
    // position. From 2.0 with a step of 0.1, frame 2 is shown and GetPosition returns 2.1.
    m_shown = ChooseBlend();
    Advance(framesPerSecond);
}

// A frame whose primitives the rasteriser discards (a replay's unseen frames, see the
// game's test drive) makes the same calls with the last pose laid out for them: nobody
// sees it, so the pose it would show waits for a frame that is seen, or for whoever
// reads it (GetFrameMesh, PoseCorner), which always get the last Animate's.
void KeyFrameModel::Render(Texman&)
{
    if (!m_shown || !Shape())
        return;
    const bool indexed = DrawsIndexed();
    // The flags describe what m_pose holds, which may be an older blend than m_shown. The first
    // draw has to build a pose even when the rasteriser discards, because the draw calls below
    // read m_pose.
    const bool laidOut = m_pose && (indexed ? m_copiesAdded : m_cornersLaidOut);
    if (!laidOut || !RasteriserDiscards()) {
        // This comes before blending because it may change m_ownLayout, whose extra vertices count
        // in the room BlendVertices reserves and are appended by AddCopies.
        if (indexed)
            FollowOwnCoordinates();
        BlendVertices();
        if (indexed)
            AddCopies();
        else
            LayOutCorners();
    }
    if (indexed)
        DrawIndexed();
    else
        m_frames.front().DrawTriangles(m_pose->trianglePositions);
}

void KeyFrameModel::DrawIndexed()
{
    // The result of Fill is kept, so a pose that could not be sent is tried again on the next
    // draw.
    if (!m_poseSent)
        m_poseSent = m_poseBuffer.Fill(m_pose->vertices.data(), m_pose->vertices.size() * sizeof(float), true);
    const bool own = !m_ownStretches.empty();
    if (m_poseSent && m_sharedShape->Draw(m_poseBuffer, own ? &m_ownLayout : nullptr))
        return;
    // From memory, the shared shape takes the vertices alone only with its own coordinates. A
    // model with coordinates of its own is drawn per corner instead, with the whole coordinate
    // list put together on each such draw.
    if (!own) {
        m_sharedShape->Draw(m_pose->vertices);
        return;
    }
    LayOutCorners();
    const std::vector<float> uv = OwnCoordinatesWhole();
    m_sharedShape->Mesh().DrawTriangles(m_pose->trianglePositions, &uv);
}

void KeyFrameModel::FollowOwnCoordinates()
{
    if (m_changed.empty())
        return;
    // Each changed range is first tried against the present layout. The first one Retexture
    // refuses ends the search, since LayOut then rebuilds the layout from all the stretches.
    const bool retextured =
        m_ownStretches.empty() || std::all_of(m_changed.begin(), m_changed.end(), [this](const auto& changed) {
            return m_sharedShape->Retexture(m_ownStretches, m_ownLayout, changed.first, changed.second);
        });
    if (!retextured) {
        m_sharedShape->LayOut(m_ownStretches, m_ownLayout);
        m_copiesAdded = false;  // the extra vertices' positions follow the layout
    }
    m_changed.clear();
}

// The result points at m_pose, which the next blend overwrites and ResetFrames destroys. Adding
// the copies here marks the pose as unsent, so a later draw still fills the buffer.
const MeshData* KeyFrameModel::GetFrameMesh() const
{
    if (!m_shown || !Shape())
        return nullptr;
    BlendVertices();
    if (DrawsIndexed())
        AddCopies();
    LayOutCorners();
    return &*m_pose;
}

std::optional<Vector3> KeyFrameModel::PoseCorner(size_t corner) const
{
    const MeshData* shape = Shape();
    // A negative face count is taken as 0, because cast to size_t it would become a huge limit. A
    // corner within the limit but without a placed vertex gives the origin, not nullopt.
    if (!m_shown || !shape || corner >= static_cast<size_t>(std::max(shape->faceCount, 0)) * 3)
        return std::nullopt;
    BlendVertices();
    const float* vertex = CornerVertex(*shape, corner);
    return vertex ? Vector3(vertex[0], vertex[1], vertex[2]) : Vector3(0.0f, 0.0f, 0.0f);
}

// The texture ids live in frame 0's mesh or in m_sharedShapeTextures, and ShareShape and GetMesh
// move them from one to the other, so an id is not released from both. The release must precede
// ResetFrames, which forgets both lists without releasing anything.
void KeyFrameModel::Unload(Texman& textures)
{
    if (!m_frames.empty())
        for (const MeshData::TextureRecord& texture : m_frames.front().textures)
            textures.ReleaseTexture(texture.textureId);
    for (const int32_t texture : m_sharedShapeTextures)
        textures.ReleaseTexture(texture);
    ResetFrames(0);
}

// Mode, speed, position and the start, end and stop frames survive a reset. Pointers and spans
// obtained earlier from the mesh, its coordinates or the pose are no longer valid.
std::vector<MeshData>& KeyFrameModel::ResetFrames(uint32_t count)
{
    m_frames.assign(count > 0 ? 1 : 0, MeshData());
    m_sharedShape.reset();
    m_sharedShapeTextures.clear();
    m_ownStretches = {};
    m_ownLayout = {};
    m_changed.clear();
    m_positions.reset();
    m_shown.reset();
    m_pose.reset();
    // Has to go together with m_pose: if it still equalled the next m_shown, BlendVertices would
    // return early and leave a newly made pose empty.
    m_posed.reset();
    m_poseBuffer.Release();
    m_poseSent = false;
    m_frameCount = count;
    return m_frames;
}

// A mesh that CanIndex refuses stays the model's own and is drawn per corner.
void KeyFrameModel::ShareShape(KeyFrameShapeCache& shapes)
{
    if (m_frames.empty() || !KeyFrameShape::CanIndex(m_frames.front()))
        return;
    // The ids are saved before the mesh is moved away, since the shared mesh may come from another
    // model and name that model's ids.
    for (const MeshData::TextureRecord& texture : m_frames.front().textures)
        m_sharedShapeTextures.push_back(texture.textureId);
    m_sharedShape = shapes.Share(std::move(m_frames.front()));
    m_frames.clear();
    m_shown.reset();
    m_posed.reset();
}

MeshData* KeyFrameModel::GetMesh()
{
    if (m_sharedShape) {
        // The copy is this model's alone: its texture records name this model's ids.
        m_frames.assign(1, m_sharedShape->Mesh());
        std::vector<MeshData::TextureRecord>& own = m_frames.front().textures;
        for (size_t texture = 0; texture < own.size() && texture < m_sharedShapeTextures.size(); ++texture)
            own[texture].textureId = m_sharedShapeTextures[texture];
        // Needs m_sharedShape still in place, because the stretches are laid over the shared
        // coordinates.
        if (!m_ownStretches.empty())
            m_frames.front().texCoords[0] = OwnCoordinatesWhole();
        m_ownStretches = {};
        m_ownLayout = {};
        m_sharedShape.reset();
        m_sharedShapeTextures.clear();
        m_posed.reset();  // laid out anew, without the shared shape's copies
        m_poseBuffer.Release();  // drawn per corner from memory from now on
        m_poseSent = false;
    }
    return m_frames.empty() ? nullptr : &m_frames.front();
}

std::vector<float>* KeyFrameModel::GetOwnTexCoords()
{
    if (!m_sharedShape)
        return m_frames.empty() ? nullptr : &m_frames.front().texCoords[0];
    const size_t corners = m_sharedShape->Mesh().texCoords[0].size() / 2;
    // Asking for every corner joins all earlier stretches into one, keeping the values already
    // written in them.
    std::vector<float>& uv = OwnStretch(0, corners).uv;
    MarkChanged(0, corners);
    return &uv;
}

std::span<float> KeyFrameModel::OwnTexCoords(size_t firstCorner, size_t corners)
{
    if (!m_sharedShape) {
        std::vector<float>* uv = m_frames.empty() ? nullptr : &m_frames.front().texCoords[0];
        // The count is compared with what remains after firstCorner, as the sum of the two could
        // wrap around. With 12 corners, asking for 3 from corner 10 fails because 3 > 2.
        if (!uv || firstCorner > uv->size() / 2 || corners > uv->size() / 2 - firstCorner)
            return {};
        return std::span<float>(*uv).subspan(firstCorner * 2, corners * 2);
    }
    const size_t shapeCorners = m_sharedShape->Mesh().texCoords[0].size() / 2;
    if (firstCorner > shapeCorners || corners > shapeCorners - firstCorner || corners == 0)
        return {};
    KeyFrameShape::OwnStretch& stretch = OwnStretch(firstCorner, firstCorner + corners);
    MarkChanged(firstCorner, firstCorner + corners);
    // The stretch may begin before the corner asked for. For 6 corners from 30 in a stretch
    // starting at 20, the span skips 20 floats and covers 12. A later request that joins this
    // stretch to others copies it into new storage, so a span must not be kept across calls.
    return std::span<float>(stretch.uv).subspan((firstCorner - stretch.firstCorner) * 2, corners * 2);
}

// A stretch asked for takes in those it meets, and the shape's coordinates between them:
// the stretches never overlap, so a corner has one place, and stay in corner order.
KeyFrameShape::OwnStretch& KeyFrameModel::OwnStretch(size_t firstCorner, size_t endCorner)
{
    using Stretch = KeyFrameShape::OwnStretch;
    // Stretches that only touch the request count as met. With 0 to 6 and 20 to 30 held, a request
    // for 6 to 12 finds the first and stops before the second, giving one stretch from 0 to 12.
    const auto first = std::find_if(m_ownStretches.begin(), m_ownStretches.end(),
                                    [&](const Stretch& s) { return s.EndCorner() >= firstCorner; });
    const auto last = std::find_if(first, m_ownStretches.end(),
                                   [&](const Stretch& s) { return s.firstCorner > endCorner; });
    if (first != last && first->firstCorner <= firstCorner && endCorner <= first->EndCorner())
        return *first;
    if (first != last) {
        firstCorner = std::min(firstCorner, first->firstCorner);
        endCorner = std::max(endCorner, std::prev(last)->EndCorner());
    }
    const std::vector<float>& shared = m_sharedShape->Mesh().texCoords[0];
    Stretch joined{firstCorner, std::vector<float>(shared.begin() + static_cast<ptrdiff_t>(firstCorner * 2),
                                                   shared.begin() + static_cast<ptrdiff_t>(endCorner * 2))};
    // Copied over the shape's coordinates, so changes made earlier survive the join and only the
    // gaps show the shared values.
    for (auto it = first; it != last; ++it)
        std::copy(it->uv.begin(), it->uv.end(),
                  joined.uv.begin() + static_cast<ptrdiff_t>((it->firstCorner - firstCorner) * 2));
    // Inserting where the old stretches were erased keeps the list in corner order, which the
    // searches above rely on.
    const auto at = m_ownStretches.erase(first, last);
    return *m_ownStretches.insert(at, std::move(joined));
}

std::vector<float> KeyFrameModel::OwnCoordinatesWhole() const
{
    std::vector<float> uv = m_sharedShape->Mesh().texCoords[0];
    for (const KeyFrameShape::OwnStretch& stretch : m_ownStretches)
        std::copy(stretch.uv.begin(), stretch.uv.end(),
                  uv.begin() + static_cast<ptrdiff_t>(stretch.firstCorner * 2));
    return uv;
}

void KeyFrameModel::MarkChanged(size_t firstCorner, size_t endCorner)
{
    if (!m_sharedShape || firstCorner >= endCorner)
        return;  // an own mesh draws its coordinates from memory on every draw
    // Only the first range met is widened, so ranges may come to overlap. With 0 to 6 and 10 to 16
    // marked, adding 5 to 12 gives 0 to 12 beside 10 to 16, and corners 10 and 11 are merely
    // looked at twice.
    for (std::pair<size_t, size_t>& changed : m_changed)
        if (firstCorner <= changed.second && changed.first <= endCorner) {
            changed = {std::min(changed.first, firstCorner), std::max(changed.second, endCorner)};
            return;
        }
    m_changed.emplace_back(firstCorner, endCorner);
}

const MeshData* KeyFrameModel::Shape() const
{
    if (m_sharedShape)
        return &m_sharedShape->Mesh();
    return m_frames.empty() ? nullptr : &m_frames.front();
}

bool KeyFrameModel::IsForward() const
{
    return m_mode == kAnimLoopAll || m_mode == kAnimOnceToLast || m_mode == kAnimLoop || m_mode == kAnimOnce;
}

bool KeyFrameModel::IsBackward() const
{
    return m_mode == kAnimOnceDownToFirst || m_mode == kAnimLoopAllDown || m_mode == kAnimLoopDown ||
           m_mode == kAnimOnceDown;
}

KeyFrameModel::Blend KeyFrameModel::ChooseBlend() const
{
    // Forward at 3.25 this gives frames 3 and 4 with weight 0.25. The backward modes negate the
    // fraction, and the sign tells KeyFramePositions::Blend to start from the second frame.
    const float fraction = m_position - std::trunc(m_position);
    const int32_t whole = Whole(m_position);
    const int32_t last = static_cast<int32_t>(m_frameCount) - 1;
    const int32_t start = static_cast<int32_t>(m_startFrame);
    const int32_t end = static_cast<int32_t>(m_endFrame);
    const int32_t stop = static_cast<int32_t>(m_stopFrame);
    Blend blend{m_currentFrame, m_currentFrame, 0.0f};
    if (IsForward())
        blend = {m_currentFrame, m_currentFrame + 1, fraction};
    else if (IsBackward())
        blend = {m_currentFrame, m_currentFrame - 1, -fraction};  // -0 still reads as "from a"

    if (m_mode == kAnimLoopAll && m_position == 1.0f)
        blend = {last, 0, blend.weight};  // just wrapped: the call still shows the last frame
    else if (m_mode == kAnimOnceToLast && whole == last)
        blend = {last, last, blend.weight};
    else if (m_mode == kAnimLoop && whole == end)
        blend = {m_currentFrame, start - 1, blend.weight};
    else if ((m_mode == kAnimOnce || m_mode == kAnimLoopDown || m_mode == kAnimOnceDown) && whole == end)
        blend = {end, end, blend.weight};

    if (m_stopRequested && whole == stop)
        blend = {stop, stop, blend.weight};

    // The backward modes' own ends win over a stop request.
    if (m_mode == kAnimLoopAllDown && m_position == static_cast<float>(last))
        blend = {1, last, blend.weight};
    else if (m_mode == kAnimOnceDownToFirst && whole == 1)
        blend = {1, 1, blend.weight};

    // The neighbour of an end frame can fall outside the series, and KeyFramePositions::Blend
    // empties the pose for a frame that does not exist.
    blend.from = ClampFrame(blend.from);
    blend.to = ClampFrame(blend.to);
    return blend;
}

// The key frames keep one position per vertex; the pose blends those once, then adds
// the shared shape's copies for its indexed drawing, or lays them out per corner, the
// way an own mesh is drawn.
void KeyFrameModel::BlendVertices() const
{
    if (!m_pose)
        m_pose.emplace();
    // Compared by value, so an Animate that chooses the same frames and weight again costs no new
    // blend. Callers make sure m_shown and the shape exist.
    if (m_posed == m_shown)
        return;
    const MeshData& shape = *Shape();
    m_pose->faceCount = shape.faceCount;
    m_pose->vertexCount = shape.vertexCount;
    // Room for the copies and extra vertices the indexed drawing adds after the blended
    // ones, taken at once: grown by them, the vector would take twice the room.
    if (m_sharedShape)
        m_pose->vertices.reserve((m_sharedShape->DrawVertexCount() + m_ownLayout.extraVertices.size()) * 3);
    // Without positions the vertex list is empty, and every corner is then laid out at the origin.
    if (m_positions)
        m_positions->Blend(static_cast<size_t>(m_shown->from), static_cast<size_t>(m_shown->to), m_shown->weight,
                           m_pose->vertices);
    else
        m_pose->vertices.clear();
    // Taken before any copies are appended: it marks where the blended vertices end, for AddCopies
    // and PlacedVertex.
    m_poseVertexFloats = m_pose->vertices.size();
    m_posed = m_shown;
    m_copiesAdded = false;
    m_cornersLaidOut = false;
}

void KeyFrameModel::AddCopies() const
{
    if (m_copiesAdded)
        return;
    // The blended length is passed along because the vector may still hold copies and extras of an
    // earlier layout, when FollowOwnCoordinates cleared the flag without a new blend.
    m_sharedShape->AddCopies(m_pose->vertices, m_poseVertexFloats);
    KeyFrameShape::AddExtras(m_pose->vertices, m_ownLayout);
    m_copiesAdded = true;
    m_poseSent = false;
}

const float* KeyFrameModel::CornerVertex(const MeshData& shape, size_t corner) const
{
    const size_t corners = static_cast<size_t>(std::max(shape.faceCount, 0)) * 3;
    // A face list shorter than three entries a face is disregarded as a whole, the same rule
    // LayOutCorners follows.
    return PlacedVertex(shape.faces.size() >= corners ? shape.faces[corner] : -1);
}

const float* KeyFrameModel::PlacedVertex(int32_t vertex) const
{
    // Checked against the blended vertices and not the vector's size, so a face index cannot pick
    // up an appended copy.
    if (vertex < 0 || static_cast<size_t>(vertex) >= m_poseVertexFloats / 3)
        return nullptr;  // a corner no frame places stays at the origin
    return m_pose->vertices.data() + static_cast<size_t>(vertex) * 3;
}

void KeyFrameModel::LayOutCorners() const
{
    if (m_cornersLaidOut)
        return;
    const MeshData& shape = *Shape();
    const size_t corners = static_cast<size_t>(std::max(shape.faceCount, 0)) * 3;
    const int32_t* faces = shape.faces.size() >= corners ? shape.faces.data() : nullptr;
    std::vector<float>& positions = m_pose->trianglePositions;
    positions.resize(corners * 3);
    float* out = positions.data();
    for (size_t corner = 0; corner < corners; ++corner, out += 3) {
        // Writes three floats a corner, so corner 4 fills floats 12 to 14.
        const float* vertex = PlacedVertex(faces ? faces[corner] : -1);
        out[0] = vertex ? vertex[0] : 0.0f;
        out[1] = vertex ? vertex[1] : 0.0f;
        out[2] = vertex ? vertex[2] : 0.0f;
    }
    m_cornersLaidOut = true;
}

void KeyFrameModel::Advance(float framesPerSecond)
{
    float step = 0.0f;
    if (framesPerSecond > 1.0f)
        step = m_speed / framesPerSecond;
    else if (framesPerSecond < 0.0f || std::isnan(framesPerSecond))
        step = m_speed / kFallbackRate;
    if (IsForward())
        m_position += step;
    else if (IsBackward())
        m_position -= step;
    // Set here for the case where KeepInBounds moves nothing; its MoveTo calls set both values
    // again.
    m_currentFrame = Whole(m_position);
    KeepInBounds();
    // Catches a step that passes the stop frame: with stop 10, a move from 9.8 to 10.3 is put back
    // to 10. The request stays set, so later calls return there until a mode from 1 to 12 is
    // chosen.
    if (m_stopRequested && m_position >= static_cast<float>(m_stopFrame))
        MoveTo(static_cast<float>(m_stopFrame));
}

void KeyFrameModel::KeepInBounds()
{
    const float last = static_cast<float>(m_frameCount) - 1.0f;
    const float start = static_cast<float>(m_startFrame);
    const float end = static_cast<float>(m_endFrame);
    switch (m_mode) {
    case kAnimLoopAll:
        // The overshoot is dropped. With 20 frames, 19.1 becomes exactly 1.0, the value
        // ChooseBlend recognises as a fresh wrap and shows as frame 19.
        if (m_position >= last)
            MoveTo(1.0f);
        break;
    case kAnimOnceToLast:
        if (m_position >= last)
            MoveTo(last);
        break;
    case kAnimOnceDownToFirst:
        if (m_position <= 1.0f)
            MoveTo(1.0f);
        break;
    case kAnimLoopAllDown:
        // Wraps at 2 because ChooseBlend shows frame 1 while the position is exactly the last
        // frame, so frame 1 still gets its turn.
        if (m_position <= 2.0f)
            MoveTo(last);
        break;
    case kAnimLoop:
        if (m_position > end)
            MoveTo(start);
        break;
    case kAnimOnce:
        if (m_position > end)
            MoveTo(end);
        break;
    case kAnimLoopDown:
        // Running down, the start frame is the higher one: with start 15 and end 5, a step to 4.9
        // goes back to 15.
        if (m_position < end)
            MoveTo(start);
        break;
    case kAnimOnceDown:
        if (m_position <= end)
            MoveTo(end);
        break;
    default:
        break;  // modes 1, 2, 3 and 6 do not move
    }
}

int32_t KeyFrameModel::ClampFrame(int32_t frame) const
{
    // std::clamp needs a frame count of at least 1. Animate ensures it by returning without a
    // shape, as ResetFrames makes no mesh for a count of 0.
    return std::clamp(frame, 0, static_cast<int32_t>(m_frameCount) - 1);
}

// Keeps the position and the whole frame in step without a range check, which is left to the
// callers.
void KeyFrameModel::MoveTo(float position)
{
    m_position = position;
    m_currentFrame = Whole(position);
}
