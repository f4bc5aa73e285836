#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "torvStatic/Models/KeyFramesInUse.h"
#include "torvStatic/Models/ModelBase.h"

class Texman;

// The loaded models under numeric ids, seventh of the engine services. A caller does
// AddModel, LoadModel, FindModel with the id and GetFoundModel, keeps and draws the
// model, and gives it back with ReleaseModel. Models are never shared: objects that
// show one shape each load their own copy, though copies of one key-framed file share
// their frames' positions, which never change, and key-framed models of one frame-0
// mesh share that mesh until a game object changes a model's own. Ids count up from 1; ReleaseAll starts
// them again at 1.
class ModelManager {
public:
    static constexpr int32_t kStaticModel = 7;
    static constexpr int32_t kKeyFrameModel = 8;
    static constexpr int32_t kMd2Model = 14;

    ModelManager();
    ~ModelManager();
    ModelManager(const ModelManager&) = delete;
    ModelManager& operator=(const ModelManager&) = delete;

    // A new entry without a model, made current. 0 when it can't be made.
    int32_t AddModel(Texman& textures);
    // Reads a model of the given type (7 static .c3d, 8 key-framed .c3d, 14 MD2
    // layout) into the current entry. A file that can't be read leaves an empty
    // model that draws nothing; another type leaves the entry without a model.
    void LoadModel(Texman& textures, std::string_view path, std::string_view name, int32_t type);
    bool FindModel(int32_t id);
    // The model of the last successful FindModel; null when that model has been
    // released since, or when the entry had no model.
    ModelBase* GetFoundModel() const { return m_found; }
    void ReleaseModel(int32_t id, Texman& textures);
    void ReleaseModelByName(std::string_view name, Texman& textures);  // exact name
    void ReleaseAll(Texman& textures);

    size_t EntryCount() const { return m_entries.size(); }
    const KeyFramePositionsCache& KeyFramePositionsInUse() const { return m_keyFramesInUse.positions; }
    const KeyFrameShapeCache& KeyFrameShapesInUse() const { return m_keyFramesInUse.shapes; }

private:
    struct Entry {
        std::unique_ptr<ModelBase> model;
        std::string name;
        std::string path;
        int32_t id = 0;
    };
    using EntryList = std::list<Entry>;

    void Release(EntryList::iterator entry, Texman& textures);

    EntryList m_entries;
    KeyFramesInUse m_keyFramesInUse;
    EntryList::iterator m_current = m_entries.end();
    int32_t m_idCounter = 0;
    ModelBase* m_found = nullptr;
};
