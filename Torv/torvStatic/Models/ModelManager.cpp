/*
 * Keeps models in a list under numeric ids, with one entry current for loading and a raw pointer
 * to the model last found. LoadModel writes to the current entry, which AddModel, FindModel and a
 * release all move, so a load belongs right after the call that picked its entry. Release and a
 * reload both unload the old model through the Texman before destroying it, and clear m_found if
 * it pointed there.
 */
#include "torvStatic/Models/ModelManager.h"

#include "Platform/MessageBox.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Models/StaticModel.h"

#include <algorithm>
#include <new>

ModelManager::ModelManager() = default;
ModelManager::~ModelManager() = default;

int32_t ModelManager::AddModel(Texman&)
{
    m_entries.emplace_back();
    m_current = std::prev(m_entries.end());
    m_current->id = ++m_idCounter;
    return m_current->id;
}

void ModelManager::LoadModel(Texman& textures, std::string_view path, std::string_view name, int32_t type)
{
    // The list is empty, or the last FindModel missed and left m_current at the end.
    if (m_current == m_entries.end())
        return;
    std::unique_ptr<ModelBase> model;
    bool loaded = false;
    if (type == kStaticModel || type == kMd2Model) {
        auto staticModel = std::make_unique<StaticModel>();
        loaded = type == kStaticModel ? LoadStaticModelFile(*staticModel, path, name, textures)
                                      : ReadMd2Model(*staticModel, path, name, textures);
        model = std::move(staticModel);
    } else if (type == kKeyFrameModel) {
        auto keyFrameModel = std::make_unique<KeyFrameModel>();
        loaded = LoadKeyFrameModelFile(*keyFrameModel, path, name, textures, &m_keyFramesInUse);
        model = std::move(keyFrameModel);
    } else {
        // Returns before the entry is touched, so a model it already had stays.
        return;
    }
    if (m_current->model) {
        // Loading into a used entry gives the old model's textures back first.
        if (m_found == m_current->model.get())
            m_found = nullptr;
        m_current->model->Unload(textures);
    }
    // The model goes in even after a failed load, replacing the old one; the entry's name and path
    // then keep their earlier values.
    m_current->model = std::move(model);
    if (loaded) {
        m_current->name = name;
        m_current->path = path;
    }
}

bool ModelManager::FindModel(int32_t id)
{
    // A miss still moves m_current to the end, but leaves m_found on the model of the last hit.
    m_current = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& entry) { return entry.id == id; });
    if (m_current == m_entries.end())
        return false;
    m_found = m_current->model.get();
    return true;
}

void ModelManager::ReleaseModel(int32_t id, Texman& textures)
{
    const auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    if (entry != m_entries.end())
        Release(entry, textures);
}

void ModelManager::ReleaseModelByName(std::string_view name, Texman& textures)
{
    // Compares the model's own name, not Entry::name; of several matches the first in list order
    // is released.
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [name](const Entry& e) { return e.model && e.model->Name() == name; });
    if (entry != m_entries.end())
        Release(entry, textures);
}

void ModelManager::ReleaseAll(Texman& textures)
{
    // By entry rather than by name: an entry without a model, or two models of one
    // name, must not stop the list from emptying.
    while (!m_entries.empty())
        Release(m_entries.begin(), textures);
    m_idCounter = 0;
}

void ModelManager::Release(EntryList::iterator entry, Texman& textures)
{
    if (entry->model) {
        // Every kind is unloaded and destroyed, the MD2-layout models included.
        if (m_found == entry->model.get())
            m_found = nullptr;
        entry->model->Unload(textures);
    }
    // The following entry becomes current, or the new last one when the tail was erased. With ids
    // 1, 2, 3, releasing 2 makes 3 current, and releasing 3 then makes 1 current.
    const auto following = m_entries.erase(entry);
    m_current = (following != m_entries.end() || m_entries.empty()) ? following : std::prev(m_entries.end());
}
