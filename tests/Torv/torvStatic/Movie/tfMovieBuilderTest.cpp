#include "torvStatic/Movie/tfMovieBuilder.h"

#include "MovieFixture.h"
#include "torvStatic/Movie/TagDocument.h"

#include <gtest/gtest.h>

namespace {

std::string SoundEvent(std::string_view name, bool withEoo)
{
    std::string markup = "        <SOUNDEVENT>\n          <NAME>" + std::string(name) +
                         "</NAME>\n          <SOUNDTYPE>SOUND_SAMPLE2D</SOUNDTYPE>\n";
    if (withEoo)
        markup += "          <EOO>\n          </EOO>\n";
    return markup + "        </SOUNDEVENT>\n";
}

}  // namespace

// The factory needs no file: a document parsed in memory gives the same tree as Load.
TEST(tfMovieBuilder, BuildsTheMovieOfADocumentInMemory)
{
    MovieFixture fixture;
    TagDocument document;
    const std::string elements = Rectangle("BOX", 10, 20, 30, 40) + Text("LABEL", "hi");
    document.Parse(Tabbed(MovieMarkup("ZEP_MEMORY", KeyFrame(1, elements))));
    tfMovie movie;
    tfMovieBuilder(movie, fixture.textures, fixture.sounds).BuildFromDocument(document);

    EXPECT_EQ(movie.Name(), "ZEP_MEMORY");
    ASSERT_NE(movie.Root(), nullptr);
    ASSERT_EQ(movie.Root()->KeyFrames().size(), 1u);
    EXPECT_EQ(movie.Root()->KeyFrames()[0]->Elements().size(), 2u);
    ASSERT_NE(movie.FindElement("BOX"), nullptr);
    EXPECT_FLOAT_EQ(movie.FindElement("BOX")->Width(), 30.0f);
    EXPECT_NE(movie.FindElement("LABEL"), nullptr);
    fixture.Release(movie);
}

// An element whose EOO never comes is neither drawn nor kept: the sound it made is
// given back once the document is built, while the linked one keeps its own.
TEST(tfMovieBuilder, WhatNoEooLinkedGivesItsSoundBack)
{
    MovieFixture fixture;
    const std::string elements = SoundEvent("KEPT", true) + SoundEvent("LOST", false);
    auto movie = fixture.Load(MovieMarkup("ZEP_SOUNDS", KeyFrame(1, elements)));

    EXPECT_NE(movie->FindElement("KEPT"), nullptr);
    EXPECT_EQ(movie->FindElement("LOST"), nullptr);
    EXPECT_EQ(fixture.sounds.SoundCount(), 1u);
    fixture.Release(*movie);
    EXPECT_EQ(fixture.sounds.SoundCount(), 0u);
}
