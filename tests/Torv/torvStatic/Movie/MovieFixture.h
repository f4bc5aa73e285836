#pragma once
// Small movies for the UI movie tests: markup written with two spaces per level
// (turned into the tabs the reader needs), loaded from a fresh installation folder,
// with placeholder-free services that need no window.
#include "support/InstallationFolder.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/Movie/tfMovie.h"

#include <memory>
#include <string>
#include <string_view>

// Leading pairs of spaces become tabs, line by line.
inline std::string Tabbed(std::string_view text)
{
    std::string out;
    bool lineStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (lineStart && text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') {
            out.push_back('\t');
            ++i;
            continue;
        }
        lineStart = text[i] == '\n';
        out.push_back(text[i]);
    }
    return out;
}

// A movie named `movieName` whose root animation holds `keyFrames` (markup of
// ANIMKEYFRAME tags at three levels of indentation).
inline std::string MovieMarkup(std::string_view movieName, std::string_view keyFrames,
                               std::string_view animationProperties = "")
{
    std::string markup = "<TORVFLASH>\n  <MOVIE>\n    <NAME>" + std::string(movieName) +
                         "</NAME>\n    <HITTEST>TRUE</HITTEST>\n    <ANIMATION>\n      <HITTEST>TRUE</HITTEST>\n";
    markup += animationProperties;
    markup += keyFrames;
    markup += "      <EOO>\n      </EOO>\n    </ANIMATION>\n  </MOVIE>\n</TORVFLASH>\n";
    return markup;
}

// One key frame holding `elements` (markup at four levels of indentation).
inline std::string KeyFrame(int frame, std::string_view elements)
{
    return "      <ANIMKEYFRAME>\n        <FRAME>" + std::to_string(frame) + "</FRAME>\n" + std::string(elements) +
           "        <EOO>\n        </EOO>\n      </ANIMKEYFRAME>\n";
}

// A hit-testable rectangle at four levels of indentation.
inline std::string Rectangle(std::string_view name, int x, int y, int w, int h)
{
    return "        <RECTANGLE2D>\n          <NAME>" + std::string(name) + "</NAME>\n          <HITTEST>TRUE</HITTEST>\n" +
           "          <POSX>" + std::to_string(x) + "</POSX>\n          <POSY>" + std::to_string(y) +
           "</POSY>\n          <WIDTH>" + std::to_string(w) + "</WIDTH>\n          <HEIGHT>" + std::to_string(h) +
           "</HEIGHT>\n          <EOO>\n          </EOO>\n        </RECTANGLE2D>\n";
}

inline std::string Text(std::string_view name, std::string_view text, bool withEoo = true)
{
    std::string markup = "        <TEXT2D>\n          <NAME>" + std::string(name) + "</NAME>\n          <TEXT>" +
                         std::string(text) + "</TEXT>\n";
    if (withEoo)
        markup += "          <EOO>\n          </EOO>\n";
    return markup + "        </TEXT2D>\n";
}

class MovieFixture {
public:
    // Writes the markup (indented with spaces, turned into tabs) and loads it.
    std::unique_ptr<tfMovie> Load(std::string_view markup, const std::string& file = "Data/UI/Test.tfm")
    {
        m_folder.Write(file, Tabbed(markup));
        return LoadFile(file);
    }
    std::unique_ptr<tfMovie> LoadRaw(std::string_view markup, const std::string& file = "Data/UI/Test.tfm")
    {
        m_folder.Write(file, std::string(markup));
        return LoadFile(file);
    }
    std::unique_ptr<tfMovie> LoadFile(const std::string& file)
    {
        auto movie = std::make_unique<tfMovie>();
        movie->Load(file, textures, sounds);
        return movie;
    }
    void Release(tfMovie& movie) { movie.ReleaseResources(textures, sounds); }
    // The elements of every key frame under the movie's root.
    static int ElementCount(const tfMovie& movie)
    {
        if (!movie.Root())
            return 0;
        int count = 0;
        for (const auto& keyFrame : movie.Root()->KeyFrames())
            count += static_cast<int>(keyFrame->Elements().size());
        return count;
    }

    InstallationFolder m_folder;
    Texman textures;
    SoundManager sounds;
    InputDevice input;
};
