#pragma once
#include "torvStatic/Movie/tfFontTables.h"
#include "torvStatic/Movie/tfMovieTag.h"

#include <cstdint>
#include <string_view>

class SoundManager;
class Texman;
class tfShape;

// Sets one property of a movie element, whichever form of the movie named it: the
// markup by keyword, the compiled form by op code. Each reader only turns its keyword or
// code into a Property and its text or payload into a Value; which kinds take a property,
// which class an element of a kind is and which field a property lands in are kept here.
// Borrows the managers that textures and sounds are made with; keeps the glyph tables of
// the fonts read while its movie is built.
class tfPropertySetter {
public:
    // In the order of the compiled form's op codes; the components of a property come
    // together, in their order (x, y, z; red, green, blue, alpha; u then v of a corner).
    enum class Property {
        Name, HitTest, PosX, PosY, PosZ, Width, Height, FrameCount, PlayMode, Frame, LineStyle, LineThickness,
        LineRed, LineGreen, LineBlue, LineAlpha, X1, Y1, X2, Y2, FillStyle, FillRed, FillGreen, FillBlue, FillAlpha,
        Alignment, TextureName, U1, V1, U2, V2, U3, V3, U4, V4, UOffset, VOffset, Font, Text, FontSize, FontWeight,
        FontItalic, FontUnderline, SoundFile, SoundType, State, Initial, Minimum, Maximum, Step, Percent,
        Orientation, ScaledUVs, TextLength, File, Pitch, Roll, Yaw, Prompt, RollOver,
        Type, SoundVolume,  // the markup's only; SoundVolume stays last (the setters count by it)
    };

    // A property's value as its reader found it; each property reads the one member its
    // field takes (codes, flags and counts the integer).
    struct Value {
        int32_t integer = 0;
        float number = 0.0f;
        std::string_view text;
    };

    tfPropertySetter(Texman& textures, SoundManager& sounds) : m_textures(textures), m_sounds(sounds) {}

    // Whether an element of `kind` has the property.
    static bool Takes(tfMovieTag kind, Property property);
    // Sets the property of `element`, whose kind is `kind`; a kind without it is left alone.
    void Apply(Property property, tfMovieTag kind, tfShape& element, const Value& value);

private:
    static uint32_t KindsTaking(Property property);

    Texman& m_textures;
    SoundManager& m_sounds;
    tfFontTables m_fonts;  // of this movie's text elements
};
