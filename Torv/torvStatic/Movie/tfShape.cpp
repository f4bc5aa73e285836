/*
 * Gives movie elements their common behaviour: do-nothing defaults for the virtual operations,
 * setters, and helpers for placing, drawing, searching and hit testing. A texture is tracked in
 * three fields: m_textureId is what SetTexture created and must give back, m_ownGlTexture what it
 * uploaded, and m_glTexture what is drawn, which may instead be a shared picture or one put on
 * from outside. ReleaseOwnTexture goes by the first alone. Searches have one form for single
 * elements, which can alternate by a mark, and one for elements built of parts.
 */
#include "torvStatic/Movie/tfShape.h"

#include "Base/AsciiCase.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/Maths/SaturatingInt.h"
#include "torvStatic/View/GlSwitches.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#ifndef GL_CLAMP_TO_EDGE
// Some gl.h headers stop at OpenGL 1.1, which has no such wrap mode.
#define GL_CLAMP_TO_EDGE 0x812F
#endif

// Leaves the arguments as they are, so a caller has to set them beforehand, as BoundsHitTest does.
void tfShape::GetBounds(int&, int&, int&, int&) const {}

void tfShape::Render(uint8_t, int, int, FrameRateController&, Texman&, SoundManager&) {}

void tfShape::HitTest(int, int, std::string& out, InputDevice&)
{
    out = kNoHit;
}

tfShape* tfShape::FindElement(std::string_view)
{
    return nullptr;
}

tfShape* tfShape::FindNextElement(std::string_view)
{
    return nullptr;
}

void tfShape::SetTexture(Texman& textures, std::string_view imageFile, std::string_view textureName, int)
{
    // A movie may name an element's texture twice: the first one is given back, not
    // kept in the texture manager for the rest of the run.
    ReleaseOwnTexture(textures);
    m_textureId = textures.CreateTexture(textureName, Texman::kBitmapTexture);
    m_imageHandle = textures.LoadTexture(imageFile, 0);
    // Nothing reads an element's image once OpenGL holds the picture: a movie's images
    // would otherwise stay until the level has loaded, or for the movie's whole life.
    m_glTexture = m_ownGlTexture = textures.UploadAndFreeImage(false);
    // The image handle is forgotten only when the upload gave a texture; after a zero it stays
    // set.
    if (m_glTexture != 0)
        m_imageHandle = 0;
    m_textureName = textureName.substr(0, kNameCapacity);
}

// Gives nothing back, and neither does the destructor: an element that has loaded a texture needs
// an override that calls ReleaseOwnTexture.
void tfShape::ReleaseResources(Texman&, SoundManager&) {}

void tfShape::MoveToSharedPicture(const PictureBox& box, Texman& textures)
{
    // Has to come first, since it clears m_glTexture. It also leaves m_textureId at 0, so a later
    // release passes over the shared texture.
    ReleaseOwnTexture(textures);
    m_sharedPicture = box;
    m_glTexture = box.glName;
}

void tfShape::PictureCoordinates(float u, float v, float& s, float& t) const
{
    // The second test catches a picture put on by SetGlTexture after the move: the box does not
    // apply to it. In a box with left 0.25 and width 0.5, u = 0.5 becomes 0.5, and u = 1.2 is
    // clamped to 1 and becomes 0.75.
    if (m_sharedPicture.glName == 0 || m_glTexture != m_sharedPicture.glName) {
        s = u;
        t = v;
        return;
    }
    s = m_sharedPicture.left + std::clamp(u, 0.0f, 1.0f) * m_sharedPicture.width;
    t = m_sharedPicture.bottom + std::clamp(v, 0.0f, 1.0f) * m_sharedPicture.height;
}

void tfShape::SetPosition(uint8_t mode, float x, float y, float z, uint8_t alignment)
{
    if (mode == 0) {
        m_x = x;
        m_y = y;
        m_z = z;
    } else if (mode == 1) {
        glTranslatef(m_x, m_y, m_z);
    }
    m_alignment = alignment;
}

void tfShape::SetRotation(float pitch, float roll, float yaw)
{
    m_pitch = pitch;
    m_roll = roll;
    m_yaw = yaw;
}

void tfShape::SetFillColour(float r, float g, float b, float a)
{
    m_fill = {r, g, b, a};
    glColor4f(r, g, b, a);
}

void tfShape::SetLineColour(float r, float g, float b, float a)
{
    m_line = {r, g, b, a};
    glColor4f(r, g, b, a);
}

void tfShape::SetUVCoord(int corner, float u, float v)
{
    if (corner < 0 || corner > 3)
        return;
    m_u[corner] = u;
    m_v[corner] = v;
}

void tfShape::SetName(std::string_view name)
{
    // A longer name is cut to 255 characters, so a search for its full form will not match.
    m_name = name.substr(0, kNameCapacity);
}

void tfShape::SetLinePoints(float x1, float y1, float x2, float y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
}

float& tfShape::Blended(int index)
{
    // An index out of range is clamped, not refused: -1 gives m_x and 40 gives m_vOffset.
    return *BlendedPlaces()[static_cast<size_t>(std::clamp(index, 0, kBlendedCount - 1))];
}

std::array<float*, tfShape::kBlendedCount> tfShape::BlendedPlaces()
{
    // The order is the meaning of Blended's index, so a new entry in the middle shifts those after
    // it. The first 13 end at m_yaw, which is what kHitBlendedCount counts. The pointers are good
    // only while the element lives.
    return {
        &m_x, &m_y, &m_z,                                  // position
        &m_x1, &m_y1, &m_x2, &m_y2,                        // line points
        &m_width, &m_height, &m_spareDepth,                // size
        &m_pitch, &m_roll, &m_yaw,                         // turn
        &m_line[0], &m_line[1], &m_line[2], &m_line[3],    // line colour
        &m_fill[0], &m_fill[1], &m_fill[2], &m_fill[3],    // fill colour
        &m_lineThickness,                                  // line thickness
        &m_u[0], &m_u[1], &m_u[2], &m_u[3],                // corners' u
        &m_v[0], &m_v[1], &m_v[2], &m_v[3],                // corners' v
        &m_uOffset, &m_vOffset,                            // texture offsets
    };
}

void tfShape::BoxCorner(float w, float h, float& left, float& bottom) const
{
    AlignedCorner(m_alignment, m_x, m_y, w, h, left, bottom);
}

void tfShape::AlignedCorner(uint8_t alignment, float x, float y, float w, float h, float& left, float& bottom)
{
    left = x;
    bottom = y;
    // With y upwards, a top alignment subtracts the whole height: a 200 x 100 box placed by its
    // top centre at (400, 300) has its corner at (300, 200).
    switch (alignment) {
    case AL_TOPLEFT: bottom = y - h; break;
    case AL_TOPCENTER: left = x - w / 2; bottom = y - h; break;
    case AL_TOPRIGHT: left = x - w; bottom = y - h; break;
    case AL_MIDDLELEFT: bottom = y - h / 2; break;
    case AL_MIDDLECENTER: left = x - w / 2; bottom = y - h / 2; break;
    case AL_MIDDLERIGHT: left = x - w; bottom = y - h / 2; break;
    case AL_BOTTOMLEFT: break;
    case AL_BOTTOMCENTER: left = x - w / 2; break;
    case AL_BOTTOMRIGHT: left = x - w; break;
    default: break;
    }
}

void tfShape::TruncatedBounds(int& x1, int& y1, int& x2, int& y2) const
{
    // A plain cast would be undefined for a float beyond the range of int.
    x1 = TruncateToInt(m_bounds[0]);
    y1 = TruncateToInt(m_bounds[1]);
    x2 = TruncateToInt(m_bounds[2]);
    y2 = TruncateToInt(m_bounds[3]);
}

tfShape* tfShape::LeafFind(std::string_view name)
{
    return EqualsIgnoreCase(m_name, name) ? this : nullptr;
}

tfShape* tfShape::LeafFindNext(std::string_view name, uint8_t& foundMark)
{
    if (!EqualsIgnoreCase(m_name, name))
        return nullptr;
    // The caller keeps the mark between queries: the first match returns the element, the second
    // null, the third the element again. A name that does not match leaves the mark alone.
    if (foundMark == 0) {
        foundMark = 1;
        return this;
    }
    foundMark = 0;
    return nullptr;
}

void tfShape::Turn(CornerPlacement& place) const
{
    // Turns about different axes do not commute, so the order is part of the result: roll comes
    // last here, though it is stored before yaw.
    if (m_pitch != 0.0f)
        place.Turn(0, m_pitch);
    if (m_yaw != 0.0f)
        place.Turn(1, m_yaw);
    if (m_roll != 0.0f)
        place.Turn(2, m_roll);
}

void tfShape::ColourTheRun(const std::array<float, 4>& colour)
{
    glColor4fv(colour.data());
}

// The shared texture's pictures are drawn clamped to the edge: the same wrap keeps the
// texture's state as they leave it.
void tfShape::ReadySolidDraw() const
{
    // Binding and switching are not allowed between glBegin and glEnd, so this is called before
    // the run opens.
    if (m_whiteTexel.glName == 0) {
        GlSwitches::Disable(GlSwitches::kTexture2D);
        return;
    }
    GlSwitches::BindTexture(m_whiteTexel.glName, GL_CLAMP_TO_EDGE);
    GlSwitches::Enable(GlSwitches::kTexture2D);
}

void tfShape::SolidTexCoord() const
{
    // One call serves the whole run, as the coordinates stay current until they are set again.
    if (m_whiteTexel.glName != 0)
        glTexCoord2f(m_whiteTexel.s, m_whiteTexel.t);
}

void tfShape::BoundsHitTest(int x, int y, std::string& out)
{
    out = kNoHit;
    if (m_hitTest == 0)
        return;
    // The zeros matter where GetBounds is not overridden and writes nothing. Both edges count, so
    // a box of 10..20 takes 11 columns.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GetBounds(x1, y1, x2, y2);
    if (x1 <= x && x <= x2 && y1 <= y && y <= y2)
        out = m_name;
}

tfShape* tfShape::FindAmongParts(std::string_view name, std::initializer_list<tfShape*> parts, PartFind find)
{
    if (m_name == name)
        return this;
    // All the parts' own names are tried before any part is searched inside, so a direct part wins
    // over an element nested in an earlier one.
    for (tfShape* part : parts)
        if (part && part->Name() == name)
            return part;
    for (tfShape* part : parts)
        if (tfShape* found = part ? (part->*find)(name) : nullptr)
            return found;
    return nullptr;
}

void tfShape::ReleaseOwnTexture(Texman& textures)
{
    // An id of 0 means no texture of its own, which also makes a second release do nothing.
    if (m_textureId != 0)
        ReleaseOwnTextureAlways(textures);
}

void tfShape::ReleaseOwnTextureAlways(Texman& textures)
{
    textures.ReleaseTexture(m_textureId);
    m_textureId = 0;
    m_imageHandle = 0;
    // Cleared whatever it held, so a picture put on from outside is no longer drawn either, though
    // only the element's own texture is given back.
    m_glTexture = 0;
    m_ownGlTexture = 0;
}
