#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "torvStatic/View/CornerPlacement.h"

class FrameRateController;
class InputDevice;
class SoundManager;
class Texman;

// The increment of a linear interpolation from a towards b at t: (b - a) x t.
inline float LerpStep(float a, float b, float t)
{
    return (b - a) * t;
}

class tfAnimation;
class tfShape2DText;
class tfMultiLineText;
class tfProgress;

// Root of every UI movie element: the fields all elements share, the twelve
// operations in their fixed order, and the setters game code calls on elements it
// found through the movie stage. Coordinates are in the 800 x 600 virtual screen,
// origin lower left, y upwards.
class tfShape {
public:
    // Written by hit tests that hit nothing; game code compares against it.
    static constexpr std::string_view kNoHit = "##!!@@";
    static constexpr int kBlendedCount = 32;    // properties an animation blends
    static constexpr int kHitBlendedCount = 13;  // of which hit tests blend the first
    static constexpr size_t kNameCapacity = 255;

    enum Alignment : uint8_t {
        AL_TOPLEFT = 0, AL_TOPCENTER, AL_TOPRIGHT, AL_MIDDLELEFT, AL_MIDDLECENTER,
        AL_MIDDLERIGHT, AL_BOTTOMLEFT, AL_BOTTOMCENTER, AL_BOTTOMRIGHT
    };
    enum FillStyle { FILL_NONE = 0, FILL_SOLID, FILL_TEXTURE, FILL_GRADIENT, FILL_MULTITEXTURE };
    enum LineStyle { LINE_NONE = 0, LINE_SOLID };

    tfShape() = default;
    tfShape(const tfShape&) = delete;
    tfShape& operator=(const tfShape&) = delete;

    // The twelve operations, in slot order after the destructor.
    virtual ~tfShape() = default;
    virtual void GetBounds(int& x1, int& y1, int& x2, int& y2) const;
    virtual void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                        Texman& textures, SoundManager& sounds);
    // Leaves in out the name of the element hit or kNoHit.
    virtual void HitTest(int x, int y, std::string& out, InputDevice& input);
    virtual tfShape* FindElement(std::string_view name);
    virtual tfShape* FindNextElement(std::string_view name);
    virtual void SetTexture(Texman& textures, std::string_view imageFile, std::string_view textureName, int flag);
    virtual void ReleaseResources(Texman& textures, SoundManager& sounds);
    virtual void Restart() {}
    virtual void ResetFindMarks() {}
    virtual void SetHover(uint8_t flag) { m_hover = flag; }
    virtual void SetHitTest(uint8_t flag) { m_hitTest = flag; }

    // Game code finds elements by name and knows their kind only from the movie's
    // author: these give the element as that kind, or null when it is another, so a
    // movie with a different element under a known name never becomes a bad cast.
    virtual tfAnimation* AsAnimation() { return nullptr; }
    virtual tfShape2DText* AsText() { return nullptr; }
    virtual tfMultiLineText* AsMultiLineText() { return nullptr; }
    virtual tfProgress* AsProgress() { return nullptr; }
    // Whether the element draws its picture only as a fill clamped at the picture's
    // edges, which the picture keeps in a texture shared with others (tfPictureAtlas).
    virtual bool CanDrawFromAtlas() const { return false; }

    // Mode 0 stores x, y, z; mode 1 translates the OpenGL matrix by the stored
    // position instead. Either mode stores the alignment.
    void SetPosition(uint8_t mode, float x, float y, float z, uint8_t alignment);
    void SetRotation(float pitch, float roll, float yaw);
    void SetAlignment(uint8_t code) { m_alignment = code; }
    void SetWidth(float width) { m_width = width; }
    void SetHeight(float height) { m_height = height; }
    void SetFillColour(float r, float g, float b, float a);  // also the current GL colour
    void SetLineColour(float r, float g, float b, float a);  // also the current GL colour
    void SetFillComponent(int index, float value) { m_fill[index & 3] = value; }  // no GL call: loaders use it
    void SetLineComponent(int index, float value) { m_line[index & 3] = value; }
    void SetLineStyle(int style) { m_lineStyle = style; }
    void SetFillStyle(int style) { m_fillStyle = style; }
    void SetLineThickness(float thickness) { m_lineThickness = thickness; }
    void SetUVCoord(int corner, float u, float v);  // corner 0..3; others ignored
    void SetPositionComponent(int axis, float value) { (axis == 0 ? m_x : axis == 1 ? m_y : m_z) = value; }
    void SetRotationComponent(int axis, float value) { (axis == 0 ? m_pitch : axis == 1 ? m_roll : m_yaw) = value; }
    void SetLinePointComponent(int index, float value)  // x1, y1, x2, y2
    {
        (index == 0 ? m_x1 : index == 1 ? m_y1 : index == 2 ? m_x2 : m_y2) = value;
    }
    void SetUVOffsetComponent(int axis, float value) { (axis == 0 ? m_uOffset : m_vOffset) = value; }
    void SetName(std::string_view name);
    void SetLinePoints(float x1, float y1, float x2, float y2);

    // The blended properties in their fixed order: position x, y, z; line points;
    // width, height; spare depth; pitch, roll, yaw; line colour; fill colour; line
    // thickness; texture u and v of the four corners; texture offsets.
    float& Blended(int index);
    // Where each of them lies, in that order: an animation blends every property of
    // every element it draws, each frame, and finding them one call each was a
    // fiftieth of the main thread's time in a level.
    std::array<float*, kBlendedCount> BlendedPlaces();

    const std::string& Name() const { return m_name; }
    float X() const { return m_x; }
    float Y() const { return m_y; }
    float Z() const { return m_z; }
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    float Pitch() const { return m_pitch; }
    float Roll() const { return m_roll; }
    float Yaw() const { return m_yaw; }
    uint8_t Alignment() const { return m_alignment; }
    int FillStyle() const { return m_fillStyle; }
    int LineStyle() const { return m_lineStyle; }
    float LineThickness() const { return m_lineThickness; }
    const std::array<float, 4>& FillColour() const { return m_fill; }
    const std::array<float, 4>& LineColour() const { return m_line; }
    float U(int corner) const { return m_u[corner & 3]; }
    float V(int corner) const { return m_v[corner & 3]; }
    uint8_t HitTestFlag() const { return m_hitTest; }
    uint8_t HoverFlag() const { return m_hover; }
    const std::string& TextureName() const { return m_textureName; }
    int32_t TextureId() const { return m_textureId; }
    // The GL texture the element draws with. Game code may put a picture of its own on
    // an element (the picture stays the game's: the element never releases it).
    uint32_t GlTexture() const { return m_glTexture; }
    void SetGlTexture(uint32_t glName) { m_glTexture = glName; }
    // Where the element's picture lies in a texture shared with other pictures: the
    // box, in that texture's coordinates, that the picture's 0..1 spans.
    struct PictureBox {
        uint32_t glName = 0;
        float left = 0.0f, bottom = 0.0f, width = 1.0f, height = 1.0f;
    };
    // The element draws its picture from the shared texture from now on and gives its
    // own texture back. A picture game code puts on it later is drawn as it is.
    void MoveToSharedPicture(const PictureBox& box, Texman& textures);
    // The texture coordinates a draw sends for (u, v) of the element's picture: the same
    // in a texture of its own; in a shared one, the place in its box, clamped to the box
    // as clamping to the edge would keep them to the picture.
    void PictureCoordinates(float u, float v, float& s, float& t) const;
    // A white texel of the shared texture: the element draws its solid fills and lines
    // textured from it (white modulated by the colour is the colour), so that they keep
    // the texturing of the pictures drawn around them instead of switching it off and on
    // again, which makes the software driver store its whole fragment state afresh (33 KB,
    // about 3 us of the main thread) at the draw after each switch, and so that the
    // driver needs no shaders for untextured drawing (about 1 MB each once built).
    struct WhiteTexel {
        uint32_t glName = 0;  // 0: solid draws go untextured
        float s = 0.0f, t = 0.0f;
    };
    void DrawSolidFrom(const WhiteTexel& texel) { m_whiteTexel = texel; }
    // Whether the element draws the picture it loaded itself, not one game code put on it.
    bool DrawsOwnPicture() const { return m_textureId != 0 && m_glTexture != 0 && m_glTexture == m_ownGlTexture; }
    float UOffset() const { return m_uOffset; }
    float VOffset() const { return m_vOffset; }
    // The stored box as last drawn, as floats: x1, y1 lower left, x2, y2 upper right.
    const std::array<float, 4>& StoredBounds() const { return m_bounds; }
    // Lower-left corner of a w x h box whose position point is (x, y) under `alignment`.
    // An unknown code leaves the corner at the position.
    static void AlignedCorner(uint8_t alignment, float x, float y, float w, float h, float& left, float& bottom);

protected:
    // Lower-left corner of a w x h box whose position point is (x, y) under the
    // element's alignment. An unknown code leaves the corner at the position.
    void BoxCorner(float w, float h, float& left, float& bottom) const;
    void StoreBounds(float x1, float y1, float x2, float y2) { m_bounds = {x1, y1, x2, y2}; }
    void TruncatedBounds(int& x1, int& y1, int& x2, int& y2) const;
    // Turns the placement by the element's pitch, yaw and roll, in that order (a turn of
    // no angle is left out).
    void Turn(CornerPlacement& place) const;
    // Sends the colour with the corners: called right after glBegin, it colours the run
    // it opens (and stays the current colour, as glColor4f before glBegin leaves it). The
    // software driver copies its whole fragment state afresh (33 KB, about 3 us of the
    // main thread, 13 where its memory is fresh) at each draw whose colour, set before the
    // run, differs from the last draw's; a colour that comes with the corners costs it
    // nothing of the kind.
    static void ColourTheRun(const std::array<float, 4>& colour);
    // Sets texturing for a draw in solid colour: from the white texel where the element
    // has one, otherwise off. SolidTexCoord then gives the run (inside glBegin) the
    // texel's coordinates, which go with its corners, as the colour does.
    void ReadySolidDraw() const;
    void SolidTexCoord() const;
    // The leaf search rules: names compare without regard to letter case; the
    // found mark makes every second query for a name pass over this element.
    tfShape* LeafFind(std::string_view name);
    tfShape* LeafFindNext(std::string_view name, uint8_t& foundMark);
    // The plain hit test: out is kNoHit, or the name when hit testing is on and the
    // point lies within GetBounds, edges included.
    void BoundsHitTest(int x, int y, std::string& out);
    // The search rules of an element built of parts (a scroll bar's or spin's buttons,
    // a progress bar's bar): this element by its name, then a part by its name, then
    // inside each part by find (FindElement or FindNextElement), parts in the order
    // given, absent ones passed over. Names compare exactly here, unlike a leaf's.
    using PartFind = tfShape* (tfShape::*)(std::string_view);
    tfShape* FindAmongParts(std::string_view name, std::initializer_list<tfShape*> parts, PartFind find);
    // Gives the texture made by SetTexture back, when one was made.
    void ReleaseOwnTexture(Texman& textures);
    void ReleaseOwnTextureAlways(Texman& textures);

    float m_x = 0, m_y = 0, m_z = 0;
    float m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    float m_width = 0, m_height = 0;
    float m_spareDepth = 0;
    float m_pitch = 0, m_roll = 0, m_yaw = 0;
    std::array<float, 4> m_bounds{};
    float m_reservedDepth = 0;
    uint8_t m_alignment = AL_BOTTOMLEFT;
    float m_lineThickness = 1.0f;
    int m_lineStyle = LINE_NONE;
    int m_fillStyle = FILL_SOLID;
    std::array<float, 4> m_fill{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 4> m_line{1.0f, 1.0f, 1.0f, 1.0f};
    std::string m_name;
    std::string m_textureName;
    uint32_t m_imageHandle = 0;
    int32_t m_textureId = 0;
    uint32_t m_glTexture = 0;
    uint32_t m_ownGlTexture = 0;  // what SetTexture uploaded
    std::array<float, 4> m_u{0.0f, 1.0f, 1.0f, 0.0f};  // corners: lower-left, lower-right, upper-right, upper-left
    std::array<float, 4> m_v{0.0f, 0.0f, 1.0f, 1.0f};
    float m_uOffset = 0, m_vOffset = 0;
    PictureBox m_sharedPicture;  // glName 0: the picture has a texture of its own
    WhiteTexel m_whiteTexel;
    uint8_t m_hitTest = 0;
    uint8_t m_hover = 0;
};
