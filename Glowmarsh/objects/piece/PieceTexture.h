#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "torvStatic/Textures/TexturePixels.h"

struct EngineServices;

// One picture a level piece draws with (a shadow, an explosion frame): created under
// its name, loaded from its file and uploaded with mipmaps at Load; at Unload its GL
// texture is deleted and the texture released. Pieces that load the same file share
// its image and GL name through the texture manager.
class PieceTexture final {
public:
    void Load(const EngineServices& services, std::string_view name, std::string_view path, bool mipmaps = true);
    // The same for a picture the piece makes: pieces that make one under the same key
    // share it, and `make` runs for the first of them only (see Texman::MakeTexture).
    // Its pixels go once OpenGL holds them.
    void Make(const EngineServices& services, std::string_view name, std::string_view key,
              const std::function<TexturePixels()>& make, bool mipmaps = true);
    void Release(const EngineServices& services);
    uint32_t GlName() const { return m_glName; }
    int32_t Id() const { return m_id; }

private:
    int32_t m_id = 0;
    uint32_t m_image = 0;
    uint32_t m_glName = 0;
};
