#pragma once
#include <string_view>

#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "torvStatic/Maths/Vector3.h"

class GameObject;
class GameObjectManager;
struct EngineServices;

// A device's dot on the level map: a texture loaded under "MapIcon", drawn as a quad
// facing the map's view at the device's place relative to the hero, in a colour and a
// size of its own.
class MapIcon final {
public:
    void Load(const EngineServices& services, std::string_view path);
    void Release(const EngineServices& services);
    // `hero` is where the map is centred; nothing is drawn without a manager.
    void Draw(const GameObject& owner, const Vector3& hero, float halfSize, float r, float g, float b, float a) const;

private:
    PieceTexture m_texture;
};
