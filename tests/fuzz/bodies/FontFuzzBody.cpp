// The font: an input's first 1888 bytes (or all of a shorter one) as the metrics file
// Data\UI\Fonts\FuzzFont.ftp, the rest as its glyph sheet FuzzFont.png. A one-line text
// and multi-line texts of three widths take the font, as a movie's TEXT2D and
// MULTILINETEXT do, and are measured, laid out, hit-tested and drawn in every alignment.
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"
#include "torvStatic/Movie/tfGlyphTable.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfShape2DText.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "Data\\UI\\Fonts\\FuzzFont";
constexpr const char* kLine = "SCORE 12 345 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ az";
constexpr const char* kPage =
    "The Wumpets are free!\nEvery cage of the cavern is open, and the lava cools.\r\n"
    "Averyveryverylongwordthatfitsnowhereatall ends here.\n\n \n~~~~ ~~~~ ~~~~ ~~~~";

// Elements that hold the font at once share one sheet, as a screen's texts do.
std::vector<std::unique_ptr<tfShape>> TextsInEveryAlignment(FuzzMovieServices& services)
{
    std::vector<std::unique_ptr<tfShape>> texts;
    for (uint8_t alignment = 0; alignment <= tfShape::AL_BOTTOMRIGHT; ++alignment) {
        auto text = std::make_unique<tfShape2DText>();
        text->SetAlignment(alignment);
        text->SetFont(kFont, services.textures);
        text->SetElementText(kLine);
        text->UpdateBox();
        texts.push_back(std::move(text));
        for (const float width : {0.0f, 150.0f, std::numeric_limits<float>::max()}) {
            auto page = std::make_unique<tfMultiLineText>(800.0f, 600.0f);
            page->SetAlignment(alignment);
            page->SetWidth(width);
            page->SetHeight(300.0f);
            page->SetFont(kFont, services.textures);
            page->SetText(kPage);
            texts.push_back(std::move(page));
        }
    }
    return texts;
}

}  // namespace

void FuzzFont(std::span<const uint8_t> bytes)
{
    const size_t metrics = std::min(bytes.size(), tfGlyphTable::kFileSize);
    FuzzFolder::Put("Data/UI/Fonts/FuzzFont.ftp", bytes.first(metrics));
    FuzzFolder::Put("Data/UI/Fonts/FuzzFont.png", bytes.subspan(metrics));

    FuzzMovieServices services;
    std::vector<std::unique_ptr<tfShape>> texts = TextsInEveryAlignment(services);
    std::string hit;
    for (const auto& text : texts) {
        text->SetHitTest(1);
        for (const int at : {-5, 0, 10, 400})
            text->HitTest(at, at, hit, services.input);
        text->Render(0, 800, 600, services.frameRate, services.textures, services.sounds);
    }
    for (const auto& text : texts)
        text->ReleaseResources(services.textures, services.sounds);
    RequireFuzz(services.textures.EntryCount() == 0, "a released text kept its font's sheet");
}
