// The story playlist (.bml): the bytes as Data\Levels\Fuzz.bml, read as a story session
// reads it and parsed from memory, which must give the same pages; each page's movie
// (the demo's story pages are laid into the folder) is loaded onto the movie stage, and
// the book is turned through every page and back, asking each page's kind and controls.
#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/flow/FlowMovies.h"
#include "Glowmarsh/flow/SessionKind.h"
#include "Glowmarsh/flow/StoryBook.h"
#include "Glowmarsh/flow/StoryPlaylist.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"

namespace {

bool SamePages(const StoryPlaylist& a, const StoryPlaylist& b)
{
    if (a.Count() != b.Count())
        return false;
    for (size_t i = 0; i < a.Count(); ++i)
        if (a.Pages()[i].path != b.Pages()[i].path || a.Pages()[i].name != b.Pages()[i].name)
            return false;
    return true;
}

void Leaf(StoryBook& book, int step)
{
    for (size_t page = 0; page <= book.Playlist().Count(); ++page) {
        static_cast<void>(book.IsSpecialPage());
        static_cast<void>(book.Controls());
        static_cast<void>(book.IsLastPage());
        book.Turn(step);
    }
}

}  // namespace

void FuzzStoryPlaylist(std::span<const uint8_t> bytes)
{
    FuzzFolder::UseDemoContent();
    FuzzFolder::Put("Data/Levels/Fuzz.bml", bytes);
    RequireFuzz(ChooseSessionKind("Fuzz.bml") == SessionKind::Story, "a playlist is not a story");
    StoryPlaylist read = StoryPlaylist::Read("Fuzz.bml");
    RequireFuzz(SamePages(read, StoryPlaylist::Parse(bytes, "memory")), "the file and memory read apart");
    RequireFuzz(read.Count() <= StoryPlaylist::kCapacity, "a playlist kept too many pages");

    FakeServices fake;
    for (const StoryPlaylist::Page& page : read.Pages())
        FlowMovies::Load(fake.Services(), page.name, page.path);
    StoryBook book;
    book.Open(std::move(read));
    Leaf(book, 1);
    Leaf(book, -1);
    fake.movies.UnloadAll(fake.textures, fake.sounds);
}
