/*
 * Translates a level between its binary form and an editable text, led in both directions by the
 * field lists of LevelSchema. Dump reads the header and then record after record through Dumper,
 * and prints as raw hex whatever does not fit the layout. Compile works in two passes: Parse turns
 * the text into Blocks that remember their line numbers, and Write sends them out in text order,
 * with fields in layout order. The two sides mirror each other, so a change to how Dumper prints a
 * field needs its match in Compiler.
 */
#include "tools/levelmap/LevelText.h"

#include <bit>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

#include "tools/levelmap/LevelSchema.h"
#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"

namespace {

// ---- dump ----------------------------------------------------------------------

std::string Quote(std::span<const uint8_t> field)
{
    // Trailing NULs are left out because WriteChars pads a short text to the field's width again.
    // Inner ones stay as escapes: the five bytes A, B, 0, C, 0 print as "AB\x00C".
    size_t length = field.size();
    while (length > 0 && field[length - 1] == 0)
        --length;
    std::string out = "\"";
    for (size_t i = 0; i < length; ++i) {
        const uint8_t c = field[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            // Newlines are escaped here too, which keeps a field on one line, as Parse needs.
            // Unquote takes exactly two digits after \x, so a digit that follows is not drawn into
            // the escape.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Nine significant digits bring every finite float back; the rest (NaNs) keep their bits.
std::string FormatFloat(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    // Bits are compared, not values, because a NaN never equals itself and -0 equals 0. As an
    // example, 0.1f prints as 0.100000001.
    if (std::bit_cast<uint32_t>(std::strtof(text, nullptr)) != std::bit_cast<uint32_t>(value))
        std::snprintf(text, sizeof text, "0x%08" PRIx32, std::bit_cast<uint32_t>(value));
    return text;
}

// Prints fields from a reader as "name = value" lines. Methods return false as soon as a read
// falls short, and what was appended before that stays in the string, so Dump hands in a scratch
// string and drops it on failure. Reader and string are held by reference and must outlive the
// Dumper.
class Dumper {
public:
    Dumper(ByteReader& in, std::string& out) : m_in(in), m_out(out) {}

    bool Fields(const std::vector<FieldSpec>& fields, const char* indent)
    {
        for (const FieldSpec& field : fields)
            if (!Field(field, indent))
                return false;
        return true;
    }

private:
    // Returns true so that it can follow a read with &&: the line is printed only when the read
    // succeeded.
    bool Line(const char* indent, std::string_view name, const std::string& value)
    {
        m_out.append(indent).append(name).append(" = ").append(value).append("\n");
        return true;
    }

    bool Number(FieldKind kind, const char* indent, std::string_view name)
    {
        switch (kind) {
        case FieldKind::U8: {
            uint8_t v = 0;
            return m_in.U8(v) && Line(indent, name, std::to_string(v));
        }
        case FieldKind::I32: {
            int32_t v = 0;
            return m_in.I32(v) && Line(indent, name, std::to_string(v));
        }
        case FieldKind::U32: {
            uint32_t v = 0;
            return m_in.U32(v) && Line(indent, name, std::to_string(v));
        }
        case FieldKind::F32: {
            float v = 0;
            return m_in.F32(v) && Line(indent, name, FormatFloat(v));
        }
        case FieldKind::Text:
        case FieldKind::Bytes:
        case FieldKind::Tail:
        case FieldKind::Entries:
            break;  // no numbers: Field reads them
        }
        return false;
    }

    bool Chars(const char* indent, std::string_view name, size_t width)
    {
        std::vector<uint8_t> field(width);
        return m_in.Bytes(field) && Line(indent, name, Quote(field));
    }

    bool Tail(const char* indent)
    {
        uint8_t flag = 0;
        if (!(m_in.U8(flag) && Line(indent, "message_flag", std::to_string(flag))))
            return false;
        // Only a flag of exactly 1 brings the other 90 bytes; 0 or 2 ends the tail after one byte.
        // The flag is printed as read, and WriteField makes the same test.
        return flag != 1
            || (Chars(indent, "message_target", 32) && Number(FieldKind::I32, indent, "message_id")
                && Chars(indent, "message_text", 54));
    }

    bool Entries(const char* indent)
    {
        int32_t count = 0;
        if (!(m_in.I32(count) && Line(indent, "entry_count", std::to_string(count))))
            return false;
        // A count of zero or less prints no entry. One larger than the data holds ends at the
        // first short read, and Dump then prints the record and what follows it as raw bytes.
        for (int32_t i = 0; i < count; ++i) {
            m_out.append(indent).append("entry {\n");
            const std::string inner = std::string(indent) + "    ";
            if (!(Chars(inner.c_str(), "target", 32) && Number(FieldKind::I32, inner.c_str(), "id")
                    && Chars(inner.c_str(), "text", 54) && Number(FieldKind::F32, inner.c_str(), "delay")))
                return false;
            m_out.append(indent).append("}\n");
        }
        return true;
    }

    bool Field(const FieldSpec& field, const char* indent)
    {
        switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::Bytes:
            return Chars(indent, field.name, field.width);
        case FieldKind::Tail:
            return Tail(indent);
        case FieldKind::Entries:
            return Entries(indent);
        case FieldKind::U8:
        case FieldKind::I32:
        case FieldKind::U32:
        case FieldKind::F32:
            return Number(field.kind, indent, field.name);
        }
        return false;
    }

    ByteReader& m_in;
    std::string& m_out;
};

// Escapes every byte, trailing zeros included: a raw line has no field width from which Compile
// could restore dropped ones, as it does after Quote.
void Raw(std::span<const uint8_t> bytes, std::string& out)
{
    std::string text = "\"";
    for (uint8_t c : bytes) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", c);
        text += escape;
    }
    out += "raw " + text + "\"\n";
}

// ---- compile -------------------------------------------------------------------

struct Block {
    std::string kind;  // "level", "record", "entry"
    std::string title;  // what follows the kind on its line
    int line = 0;
    // Keyed by name, so fields may stand in any order in the text; WriteFields takes them in
    // layout order. The line is kept because numbers and texts are checked only in the second
    // pass.
    std::map<std::string, std::pair<std::string, int>> values;  // name -> (value, line)
    std::vector<Block> entries;
    // Filled for a fourth kind, "raw", which has no title, values or entries.
    std::vector<uint8_t> raw;
};

// Drops '\r' as well, so a text with CRLF line ends parses the same.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes Quote. A backslash before any character but x gives that character itself, so \n is the
// letter n, and a line break has to be written \x0a. A lone backslash at the end or \x without two
// hex digits gives nothing.
std::optional<std::vector<uint8_t>> Unquote(std::string_view s)
{
    if (s.size() < 2 || s.front() != '"' || s.back() != '"')
        return std::nullopt;
    s = s.substr(1, s.size() - 2);
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            bytes.push_back(static_cast<uint8_t>(s[i]));
            continue;
        }
        if (++i >= s.size())
            return std::nullopt;
        if (s[i] == 'x') {
            const int high = i + 1 < s.size() ? HexDigit(s[i + 1]) : -1;
            const int low = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes.push_back(static_cast<uint8_t>(high * 16 + low));
            i += 2;
        } else {
            bytes.push_back(static_cast<uint8_t>(s[i]));
        }
    }
    return bytes;
}

class Compiler {
public:
    Compiler(std::vector<uint8_t>& bytes, std::string& error) : m_out(bytes), m_error(error) {}

    bool Parse(std::string_view text, std::vector<Block>& blocks)
    {
        // The blocks not yet closed, innermost last. The pointers lead into vectors, which works
        // because a vector grows only while no pointer to its elements is on this stack: blocks
        // when the stack is empty, entries when it holds just the record.
        std::vector<Block*> open;
        int number = 0;
        while (!text.empty()) {
            const size_t end = text.find('\n');
            const std::string_view line = Trim(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++number;
            if (line.empty() || line.front() == '#')
                continue;
            if (!ParseLine(line, number, blocks, open))
                return false;
        }
        return open.empty() || Fail(open.back()->line, "block is not closed");
    }

    bool Write(const std::vector<Block>& blocks)
    {
        ByteWriter out(m_out);
        int32_t records = 0;
        // Counted ahead because the count goes into the header, before the records. Raw blocks do
        // not count.
        for (const Block& block : blocks)
            records += block.kind == "record";
        // A level block is not required: a dump that is a single raw line compiles back to the
        // bytes it came from.
        bool headerWritten = false;
        for (const Block& block : blocks) {
            if (block.kind == "level") {
                if (headerWritten)
                    return Fail(block.line, "a second level block");
                headerWritten = true;
                if (!WriteFields(out, block, LevelSchema::HeaderFields(), records))
                    return false;
            } else if (block.kind == "raw") {
                out.Bytes(block.raw);
            } else if (!WriteRecord(out, block)) {
                return false;
            }
        }
        return true;
    }

private:
    bool Fail(int line, const std::string& what)
    {
        m_error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    bool ParseLine(std::string_view line, int number, std::vector<Block>& blocks, std::vector<Block*>& open)
    {
        if (line == "}") {
            if (open.empty())
                return Fail(number, "'}' without a block");
            open.pop_back();
            return true;
        }
        // Tested before the '=' of a field. A quoted value ends in a quote, so a text holding '{'
        // is not taken for the start of a block.
        if (line.back() == '{') {
            Block block;
            const std::string_view head = Trim(line.substr(0, line.size() - 1));
            const size_t space = head.find(' ');
            block.kind = std::string(head.substr(0, space));
            block.title = space == std::string_view::npos ? "" : std::string(Trim(head.substr(space)));
            block.line = number;
            if (block.kind == "entry") {
                if (open.size() != 1 || open.back()->kind != "record")
                    return Fail(number, "an entry block belongs in a record block");
                open.back()->entries.push_back(std::move(block));
                open.push_back(&open.back()->entries.back());
                return true;
            }
            if (!open.empty() || (block.kind != "level" && block.kind != "record"))
                return Fail(number, "expected 'level {' or 'record <class> <id> {'");
            blocks.push_back(std::move(block));
            open.push_back(&blocks.back());
            return true;
        }
        if (line.starts_with("raw ") && open.empty()) {
            const auto bytes = Unquote(Trim(line.substr(4)));
            if (!bytes)
                return Fail(number, "raw bytes must be a quoted string");
            Block block;
            block.kind = "raw";
            block.line = number;
            block.raw = *bytes;
            blocks.push_back(std::move(block));
            return true;
        }
        // The first '=' splits the line, so a value may itself contain one.
        const size_t equals = line.find('=');
        if (open.empty() || equals == std::string_view::npos)
            return Fail(number, "expected 'name = value' inside a block");
        const std::string name(Trim(line.substr(0, equals)));
        if (!open.back()->values.emplace(name, std::pair(std::string(Trim(line.substr(equals + 1))), number)).second)
            return Fail(number, "field '" + name + "' given twice");
        return true;
    }

    // The schema of a record block: "record <class> [<id>]" or "record <id>".
    bool RecordType(const Block& block, int32_t& typeId, const RecordSchema*& schema)
    {
        const size_t space = block.title.find(' ');
        const std::string first = block.title.substr(0, space);
        const std::string second = space == std::string::npos ? "" : std::string(Trim(block.title.substr(space)));
        char* end = nullptr;
        const long number = std::strtol(first.c_str(), &end, 10);
        // The number form needs the whole word to be a number: for "Hero" strtol stops at once and
        // end points at the H. A number unknown to the schema passes with a null schema, while an
        // unknown class name fails.
        if (!first.empty() && *end == '\0') {
            typeId = static_cast<int32_t>(number);
            schema = LevelSchema::Find(typeId);
            return second.empty() || Fail(block.line, "write 'record <class> <id>' or 'record <id>'");
        }
        schema = LevelSchema::FindByName(first);
        if (!schema)
            return Fail(block.line, "unknown class '" + first + "'");
        typeId = schema->typeId;
        // An id after the class name is a cross-check: "Hero 952" fails, since Hero is type 951.
        return second.empty() || second == std::to_string(typeId)
            || Fail(block.line, first + " is type " + std::to_string(typeId));
    }

    bool WriteRecord(ByteWriter& out, const Block& block)
    {
        int32_t typeId = 0;
        const RecordSchema* schema = nullptr;
        if (!RecordType(block, typeId, schema))
            return false;
        out.I32(typeId);
        // An unknown type is written as its id alone, just as Dump prints it, so it can take no
        // fields.
        if (!schema)
            return (block.values.empty() && block.entries.empty())
                || Fail(block.line, "type " + std::to_string(typeId) + " has no fields");
        return WriteFields(out, block, schema->fields, static_cast<int32_t>(block.entries.size()));
    }

    // Every field of the block must be one of the layout's; countDefault stands in for
    // a count the block leaves out (records of the level, entries of a broadcaster).
    bool WriteFields(ByteWriter& out, const Block& block, const std::vector<FieldSpec>& fields, int32_t countDefault)
    {
        // Names the layout asked for. What is left over is refused, which catches misspelt names
        // and also a message_text under a flag other than 1, as the tail then does not ask for it.
        std::map<std::string, bool> used;
        for (const FieldSpec& field : fields) {
            if (!WriteField(out, block, field, countDefault, used))
                return false;
        }
        for (const auto& [name, value] : block.values)
            if (!used.count(name))
                return Fail(value.second, "no field '" + name + "' in this block");
        return true;
    }

    bool WriteField(ByteWriter& out, const Block& block, const FieldSpec& field, int32_t countDefault,
        std::map<std::string, bool>& used)
    {
        switch (field.kind) {
        case FieldKind::Tail: {
            double flag = 0;
            if (!Value(block, {"message_flag", FieldKind::U8}, used, flag))
                return false;
            out.U8(static_cast<uint8_t>(flag));
            if (flag != 1)
                return true;
            return WriteField(out, block, {"message_target", FieldKind::Text, 32}, 0, used)
                && WriteField(out, block, {"message_id", FieldKind::I32}, 0, used)
                && WriteField(out, block, {"message_text", FieldKind::Text, 54}, 0, used);
        }
        case FieldKind::Entries:
            return WriteEntries(out, block, countDefault, used);
        case FieldKind::Text:
        case FieldKind::Bytes:
            return WriteChars(out, block, field, used);
        case FieldKind::U8:
        case FieldKind::I32:
        case FieldKind::U32:
        case FieldKind::F32:
            break;
        }
        // An object_count given in the text wins over the number of record blocks, so adding a
        // record to a dumped text means changing that line or taking it out. WriteEntries treats
        // entry_count the same way.
        double value = field.name == "object_count" ? countDefault : field.defaultValue;
        if (!Value(block, field, used, value))
            return false;
        WriteNumber(out, field.kind, value);
        return true;
    }

    bool WriteEntries(ByteWriter& out, const Block& block, int32_t countDefault, std::map<std::string, bool>& used)
    {
        double count = countDefault;
        if (!Value(block, {"entry_count", FieldKind::I32}, used, count))
            return false;
        out.I32(static_cast<int32_t>(count));
        // Has to match the fields, widths and order that Dumper::Entries reads: 32 + 4 + 54 + 4 =
        // 94 bytes an entry.
        static const std::vector<FieldSpec> kEntry = {{"target", FieldKind::Text, 32}, {"id", FieldKind::I32},
            {"text", FieldKind::Text, 54}, {"delay", FieldKind::F32}};
        for (const Block& entry : block.entries)
            if (!WriteFields(out, entry, kEntry, 0))
                return false;
        return true;
    }

    bool WriteChars(ByteWriter& out, const Block& block, const FieldSpec& field, std::map<std::string, bool>& used)
    {
        std::vector<uint8_t> bytes;
        const auto found = block.values.find(std::string(field.name));
        if (found != block.values.end()) {
            used[found->first] = true;
            const auto text = Unquote(found->second.first);
            if (!text)
                return Fail(found->second.second, "'" + found->first + "' needs a quoted text");
            // The decoded bytes are measured, so \x41 counts as one. A text that fills the width
            // is allowed and leaves no NUL at its end.
            if (text->size() > field.width)
                return Fail(found->second.second,
                    "'" + found->first + "' holds at most " + std::to_string(field.width) + " bytes");
            bytes = *text;
        }
        bytes.resize(field.width, 0);
        out.Bytes(bytes);
        return true;
    }

    // The number a field is given, range-checked for its width; the default when absent.
    bool Value(const Block& block, const FieldSpec& field, std::map<std::string, bool>& used, double& value)
    {
        const auto found = block.values.find(std::string(field.name));
        if (found == block.values.end())
            return true;
        used[found->first] = true;
        const std::string& text = found->second.first;
        const int line = found->second.second;
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it, so an old ERANGE would condemn a
        // good number.
        errno = 0;
        if (field.kind == FieldKind::F32) {
            // Tested before strtof, which would read the same text as a hexadecimal number:
            // 0x3f800000 stands for the bits of 1.0, not for 1065353216.
            if (text.starts_with("0x")) {
                const unsigned long long bits = std::strtoull(text.c_str(), &end, 16);
                if (*end != '\0' || bits > std::numeric_limits<uint32_t>::max())
                    return Fail(line, "bad float bits '" + text + "'");
                m_floatBits = static_cast<uint32_t>(bits);
                // The NaN tells WriteNumber to take m_floatBits in place of the value.
                value = std::numeric_limits<double>::quiet_NaN();
                return true;
            }
            const float f = std::strtof(text.c_str(), &end);
            if (text.empty() || *end != '\0')
                return Fail(line, "bad number '" + text + "'");
            m_floatBits = std::bit_cast<uint32_t>(f);
            value = f;
            return true;
        }
        const long long number = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || errno == ERANGE)
            return Fail(line, "bad number '" + text + "'");
        const long long low = field.kind == FieldKind::I32 ? std::numeric_limits<int32_t>::min() : 0;
        const long long high = field.kind == FieldKind::U8 ? 255
            : field.kind == FieldKind::I32                 ? std::numeric_limits<int32_t>::max()
                                                           : std::numeric_limits<uint32_t>::max();
        // A U8 takes 0 to 255, so 256 and -1 fail. A double holds each number that passes exactly,
        // as none needs more than 32 bits.
        if (number < low || number > high)
            return Fail(line, "'" + found->first + "' out of range");
        value = static_cast<double>(number);
        return true;
    }

    void WriteNumber(ByteWriter& out, FieldKind kind, double value)
    {
        switch (kind) {
        case FieldKind::U8:
            out.U8(static_cast<uint8_t>(value));
            break;
        case FieldKind::I32:
            out.I32(static_cast<int32_t>(value));
            break;
        case FieldKind::U32:
            out.U32(static_cast<uint32_t>(value));
            break;
        case FieldKind::F32:
            // A float given in the text keeps the exact bits it was parsed to.
            out.U32(value == value ? std::bit_cast<uint32_t>(static_cast<float>(value)) : m_floatBits);
            break;
        case FieldKind::Text:
        case FieldKind::Bytes:
        case FieldKind::Tail:
        case FieldKind::Entries:
            break;  // no numbers: WriteField writes them
        }
    }

    std::vector<uint8_t>& m_out;
    std::string& m_error;
    // Bits of the float that Value read last. WriteNumber uses them only for a NaN, so it must
    // directly follow the Value call for the same field; no default in the schema is a NaN.
    uint32_t m_floatBits = 0;
};

}  // namespace

std::string LevelText::Dump(std::span<const uint8_t> bytes)
{
    std::string out;
    ByteReader header(bytes);
    // Built apart from out, so that a header cut short leaves no half block before the raw line.
    std::string headerText = "level {\n";
    if (!Dumper(header, headerText).Fields(LevelSchema::HeaderFields(), "    ")) {
        Raw(bytes, out);
        return out;
    }
    out += headerText + "}\n";
    size_t position = header.Position();
    while (position < bytes.size()) {
        // A new reader for each record makes Position the record's own length, id included, which
        // is added to position below.
        ByteReader in(bytes.subspan(position));
        int32_t typeId = 0;
        const RecordSchema* schema = nullptr;
        std::string block;
        if (in.I32(typeId)) {
            schema = LevelSchema::Find(typeId);
            // With an unknown type only the four id bytes are consumed, and the next id is read
            // right after them.
            block = schema ? "record " + std::string(schema->className) + " " + std::to_string(typeId) + " {\n"
                           : "record " + std::to_string(typeId) + " {\n";
        }
        if (!in.Ok() || (schema && !Dumper(in, block).Fields(schema->fields, "    "))) {
            // Where one record ends is known only by reading it, so after a failure the rest goes
            // out in one raw line. Fewer than four bytes at the end land here as well.
            Raw(bytes.subspan(position), out);
            break;
        }
        out += block + "}\n";
        position += in.Position();
    }
    return out;
}

bool LevelText::Compile(std::string_view text, std::vector<uint8_t>& bytes, std::string& error)
{
    // Old content goes first. After a false result bytes may hold part of a level, and error names
    // the line; on success error is left untouched.
    bytes.clear();
    Compiler compiler(bytes, error);
    std::vector<Block> blocks;
    return compiler.Parse(text, blocks) && compiler.Write(blocks);
}
