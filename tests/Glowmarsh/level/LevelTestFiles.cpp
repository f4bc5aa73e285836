/*
 * Builds level text for the tests and turns it into bytes with LevelText::Compile. AllTypesText
 * walks the header fields and then the tool's schema table, and Fields writes the text for each
 * field with values from Number and Text. Those values depend on nothing but the type id and the
 * field name, so a test can work out the expected value again without shared state. Level instead
 * writes a small header by hand in front of records the caller supplies.
 */
#include "LevelTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tools/levelmap/LevelSchema.h"
#include "tools/levelmap/LevelText.h"

namespace {

// An FNV-1a hash with the type id mixed into its starting value. Each step is reversible, so one
// field name never hashes alike under two type ids, though the reduced values in Number may still
// coincide.
uint32_t Mix(int32_t typeId, std::string_view field)
{
    uint32_t h = 2166136261u ^ static_cast<uint32_t>(typeId);
    for (char c : field)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

std::string NumberText(int32_t typeId, std::string_view field, FieldKind kind)
{
    char text[32];
    switch (kind) {
    case FieldKind::U8:
        return std::to_string(LevelTestFiles::Byte(typeId, field));
    case FieldKind::I32:
        return std::to_string(LevelTestFiles::Int(typeId, field));
    case FieldKind::U32:
        return std::to_string(LevelTestFiles::Unsigned(typeId, field));
    case FieldKind::F32:
        // Nine significant digits bring a finite float back unchanged; plain %g would turn
        // 7499.875 into 7499.88.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(LevelTestFiles::Float(typeId, field)));
        return text;
    case FieldKind::Text:
    case FieldKind::Bytes:
    case FieldKind::Tail:
    case FieldKind::Entries:
        break;  // no numbers: Fields writes them
    }
    return {};
}

void Fields(std::string& out, int32_t typeId, const std::vector<FieldSpec>& fields, bool messagesOn)
{
    for (const FieldSpec& field : fields) {
        const std::string name(field.name);
        switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::Bytes:
            out += "    " + name + " = \"" + LevelTestFiles::Text(typeId, name) + "\"\n";
            break;
        case FieldKind::Tail:
            if (!messagesOn) {
                out += "    message_flag = 0\n";
                break;
            }
            out += "    message_flag = 1\n    message_target = \"" + LevelTestFiles::Text(typeId, "message_target")
                + "\"\n    message_id = " + std::to_string(LevelTestFiles::Int(typeId, "message_id"))
                + "\n    message_text = \"" + LevelTestFiles::Text(typeId, "message_text") + "\"\n";
            break;
        // The two entries are fixed and ignore messagesOn; one delay is whole and the other has a
        // fraction.
        case FieldKind::Entries:
            out += "    entry {\n        target = \"door1\"\n        id = 11005\n        text = \"go\"\n"
                   "        delay = 100\n    }\n"
                   "    entry {\n        target = \"door2\"\n        id = 11006\n        text = \"stop\"\n"
                   "        delay = 250.5\n    }\n";
            break;
        case FieldKind::U8:
        case FieldKind::I32:
        case FieldKind::U32:
        case FieldKind::F32:
            // The count line is left out so that the compiler fills it in.
            if (name != "object_count")
                out += "    " + name + " = " + NumberText(typeId, name, field.kind) + "\n";
            break;
        }
    }
}

}  // namespace

double LevelTestFiles::Number(int32_t typeId, std::string_view field, char kind)
{
    const uint32_t h = Mix(typeId, field);
    switch (kind) {
    case 'b':
        // Gives 2 to 251, which fits a byte and can't be mistaken for a 0 or 1.
        return 2 + h % 250;
    case 'i':
        // The remainder becomes signed before the subtraction, otherwise small ones would wrap;
        // the range is -1000000 to 999999.
        return static_cast<double>(static_cast<int32_t>(h % 2000000) - 1000000);
    case 'u':
        return h;
    default:
        // Steps of one eighth from -5000 to 7499.875: a remainder of 12345 gives 1543.125 - 5000 =
        // -3456.875.
        return static_cast<double>(h % 100000) / 8.0 - 5000.0;  // exact in a float
    }
}

std::string LevelTestFiles::Text(int32_t typeId, std::string_view field)
{
    return std::string(field) + "@" + std::to_string(typeId);
}

std::string LevelTestFiles::AllTypesText(bool messagesOn)
{
    std::string text = "level {\n";
    Fields(text, 0, LevelSchema::HeaderFields(), messagesOn);
    text += "}\n";
    for (const RecordSchema& schema : LevelSchema::All()) {
        text += "record " + std::string(schema.className) + " " + std::to_string(schema.typeId) + " {\n";
        Fields(text, schema.typeId, schema.fields, messagesOn);
        text += "}\n";
    }
    return text;
}

std::vector<uint8_t> LevelTestFiles::Compile(const std::string& text)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // An ASSERT can't be used in a function that returns a value, so after a failure the test goes
    // on with whatever bytes holds.
    EXPECT_TRUE(LevelText::Compile(text, bytes, error)) << error;
    return bytes;
}

std::string LevelTestFiles::Level(const std::string& records, int32_t objectCount, int difficulty)
{
    std::string text = "level {\n    name = \"Test\"\n    difficulty = " + std::to_string(difficulty) + "\n";
    // Zero is written as a real count; only a negative one drops the line.
    if (objectCount >= 0)
        text += "    object_count = " + std::to_string(objectCount) + "\n";
    return text + "}\n" + records;
}
