#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The level file's layout as the level tools see it: the header and, per type id, the
// fields of its body in file order. Written from the format apart from the game's
// reader, so that the two check each other.
enum class FieldKind {
    U8,
    I32,
    U32,
    F32,
    Text,     // char[width], NUL-padded
    Bytes,    // width opaque bytes
    Tail,     // message tail: flag byte, then target, id and text only when it is 1
    Entries,  // broadcaster: int32 count, then count entries of target, id, text, delay
};

struct FieldSpec {
    std::string_view name;
    FieldKind kind;
    size_t width = 0;           // Text and Bytes
    double defaultValue = 0.0;  // numbers, when a level text leaves the field out
};

struct RecordSchema {
    int32_t typeId;
    std::string_view className;
    std::vector<FieldSpec> fields;
};

namespace LevelSchema {

const std::vector<FieldSpec>& HeaderFields();  // the object count last
// Null for a type id the format does not know.
const RecordSchema* Find(int32_t typeId);
const RecordSchema* FindByName(std::string_view className);
const std::vector<RecordSchema>& All();

}  // namespace LevelSchema
