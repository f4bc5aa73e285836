// Multi-line text files: the bytes as the text file a movie's MULTILINETEXT element
// names, the movie loaded with the demo's font (as the help and story screens load
// theirs) and used as the game uses a movie; the text then set again from the file.
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"
#include "torvStatic/Movie/tfMovie.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfShape.h"

#include <string>
#include <string_view>

namespace {

// A movie with one multi-line text over most of the virtual screen, its text from the file.
constexpr std::string_view kMovie =
    "<TORVFLASH>\n\t<MOVIE>\n\t\t<NAME>FUZZ_TEXT</NAME>\n\t\t<ANIMATION>\n\t\t\t<ANIMKEYFRAME>\n"
    "\t\t\t\t<FRAME>1</FRAME>\n\t\t\t\t<MULTILINETEXT>\n\t\t\t\t\t<NAME>PAGE</NAME>\n"
    "\t\t\t\t\t<FONT>Data\\UI\\Fonts\\ZEP_TextFont</FONT>\n\t\t\t\t\t<FILE>Data\\UI\\Fuzz.txt</FILE>\n"
    "\t\t\t\t\t<POSX>20</POSX>\n\t\t\t\t\t<POSY>20</POSY>\n\t\t\t\t\t<WIDTH>400</WIDTH>\n"
    "\t\t\t\t\t<HEIGHT>300</HEIGHT>\n\t\t\t\t\t<EOO>\n\t\t\t\t\t</EOO>\n\t\t\t\t</MULTILINETEXT>\n"
    "\t\t\t\t<EOO>\n\t\t\t\t</EOO>\n\t\t\t</ANIMKEYFRAME>\n\t\t\t<EOO>\n\t\t\t</EOO>\n"
    "\t\t</ANIMATION>\n\t</MOVIE>\n</TORVFLASH>\n";

}  // namespace

void FuzzTextFile(std::span<const uint8_t> bytes)
{
    FuzzFolder::UseDemoContent();
    FuzzFolder::Put("Data/UI/Fuzz.txt", bytes);
    FuzzFolder::Put("Data/UI/FuzzText.tfm", std::span(reinterpret_cast<const uint8_t*>(kMovie.data()), kMovie.size()));
    FuzzMovieServices services;
    tfMovie movie;
    movie.Load("Data\\UI\\FuzzText.tfm", services.textures, services.sounds);
    RequireFuzz(movie.Name() == "FUZZ_TEXT", "the text's movie did not load");
    tfShape* shape = movie.FindElement("PAGE");
    if (tfMultiLineText* page = shape ? shape->AsMultiLineText() : nullptr) {
        RequireFuzz(page->Text().size() <= tfMultiLineText::kTextCapacity, "a text past its capacity");
        page->SetFile("Data\\UI\\Fuzz.txt");
    }
    UseMovie(movie, services);
}
