// The image: the bytes as a PNG texture Data\Images\Fuzz.png, loaded through the texture
// manager the two ways the game asks for one (by its file name, and as a PNG read into
// memory first), each in a texture of its own and then a second texture sharing the
// first one's image, uploaded (with no OpenGL context nothing is made) and released.
// Nothing may hang, and the manager must hold nothing afterwards.
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"

void FuzzImage(std::span<const uint8_t> bytes)
{
    FuzzFolder::Put("Data/Images/Fuzz.png", bytes);
    FuzzMovieServices services;
    Texman& textures = services.textures;
    for (const int32_t imageType : {0, 16}) {
        int32_t ids[2] = {};
        for (int32_t& id : ids) {
            id = textures.CreateTexture("Fuzz", Texman::kBitmapTexture);
            RequireFuzz(id != 0, "no texture could be made");
            textures.LoadTexture("Data\\Images\\Fuzz.png", imageType);
            textures.UploadTexture(imageType == 0);
        }
        for (const int32_t id : ids)
            textures.ReleaseTexture(id);
    }
    RequireFuzz(textures.EntryCount() == 0, "released textures kept an entry");
}
