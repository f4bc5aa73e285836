#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class Texman;
class StaticModel;
class KeyFrameModel;

// A model held by the ModelManager: a static mesh or a series of key frames. The
// model's textures live in the Texman it was loaded with and go back to it on Unload.
class ModelBase {
public:
    static constexpr int32_t kStaticKind = 7;
    static constexpr int32_t kKeyFrameKind = 8;
    static constexpr int32_t kMd2Kind = 14;

    virtual ~ModelBase() = default;
    ModelBase(const ModelBase&) = delete;
    ModelBase& operator=(const ModelBase&) = delete;

    // Gives back the model's textures and geometry; the model then draws nothing.
    virtual void Unload(Texman& textures) = 0;
    // The model as its own class, or null: callers know which type they loaded.
    virtual StaticModel* AsStaticModel() { return nullptr; }
    virtual KeyFrameModel* AsKeyFrameModel() { return nullptr; }

    int32_t Kind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t Version() const { return m_version; }
    void SetVersion(int32_t version) { m_version = version; }
    const std::string& Path() const { return m_path; }
    const std::string& Name() const { return m_name; }
    void SetPathAndName(std::string_view path, std::string_view name);

protected:
    ModelBase() = default;

private:
    int32_t m_kind = kStaticKind;
    int32_t m_version = 0;  // the .c3d version of a static model
    std::string m_path;
    std::string m_name;
};
