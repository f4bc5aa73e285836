/*
 * Writes compiled movies as raw bytes, lets tfCompiledMovie build a tfMovie from them and inspects
 * the resulting tree. An op code opens an element or sets a property of the innermost open one,
 * and op code 125 closes it and hands it to its parent; the closed animation becomes the root.
 * Until that last close the movie has no root, which is what the damaged inputs show. The last
 * test covers the choice between a compiled file and its markup.
 */
#include "torvStatic/Movie/tfCompiledMovie.h"
#include "torvStatic/Movie/tfShape2DRasText.h"
#include "torvStatic/Movie/tfShape2DText.h"
#include "Torv/torvStatic/Movie/MovieFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Compiled bytes written by hand, op code by op code.
class Bytes {
public:
    Bytes& Op(int32_t code)
    {
        Int(code);
        return *this;
    }
    Bytes& Int(int32_t value)
    {
        // Low byte first, whatever the machine. The cast to unsigned keeps the shift well defined
        // for negative values: -7 becomes F9 FF FF FF.
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
        return *this;
    }
    Bytes& Float(float value)
    {
        int32_t bits = 0;
        // Copies the bit pattern, as a cast would convert the number instead.
        std::memcpy(&bits, &value, sizeof bits);
        return Int(bits);
    }
    Bytes& Byte(uint8_t value)
    {
        m_bytes.push_back(value);
        return *this;
    }
    Bytes& Text(const std::string& text, size_t field)
    {
        std::string padded = text;
        // Text fields have a fixed length: shorter text is filled up with NULs and longer text is
        // cut. Text of exactly the field's length leaves no room for a NUL.
        padded.resize(field, '\0');
        m_bytes.insert(m_bytes.end(), padded.begin(), padded.end());
        return *this;
    }
    Bytes& Name(const std::string& name) { return Op(102).Text(name, 64); }
    // TORVFLASH, MOVIE named ZEP_C, ANIMATION, ANIMKEYFRAME: elements go next.
    Bytes& Head() { return Op(100).Op(101).Name("ZEP_C").Op(109).Op(112); }
    // Closes the key frame and the animation, which becomes the root.
    Bytes& Tail() { return Op(125).Op(125); }
    const std::vector<uint8_t>& Get() const { return m_bytes; }
    // Drops bytes from the end to imitate a file cut short; drop must not exceed the size.
    std::vector<uint8_t> Cut(size_t drop) const { return {m_bytes.begin(), m_bytes.end() - static_cast<long>(drop)}; }

private:
    std::vector<uint8_t> m_bytes;
};

std::unique_ptr<tfMovie> Build(MovieFixture& fixture, const std::vector<uint8_t>& bytes)
{
    auto movie = std::make_unique<tfMovie>();
    tfCompiledMovie(*movie, fixture.textures, fixture.sounds).Build(bytes);
    return movie;
}

size_t ElementCount(const tfMovie& movie)
{
    // A movie without a root or key frames counts as 0, so inputs that never close their animation
    // can be checked in the same way as whole ones.
    return movie.Root() && !movie.Root()->KeyFrames().empty() ? movie.Root()->KeyFrames()[0]->Elements().size() : 0;
}

}  // namespace

TEST(tfCompiledMovie, BuildsTheTreeAndActsOnTheLastOpCode)
{
    MovieFixture fixture;
    Bytes bytes;
    // A text element with its name, a 128-byte text and an x of 250. The three closes end the
    // text, the key frame and the animation in turn, and nothing follows the last one, so it must
    // take effect without a further op code.
    bytes.Head().Op(145).Name("SCORE_TEXT").Op(147).Text("12 345", 128).Op(104).Float(250).Op(125).Tail();
    auto movie = Build(fixture, bytes.Get());
    EXPECT_EQ(movie->Name(), "ZEP_C");
    ASSERT_EQ(ElementCount(*movie), 1u) << "the final EOO linked the root";
    auto* text = static_cast<tfShape2DText*>(movie->FindElement("SCORE_TEXT"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "12 345");
    EXPECT_EQ(text->X(), 250.0f);

    Bytes only;
    only.Op(100);
    auto empty = Build(fixture, only.Get());
    EXPECT_EQ(empty->Root(), nullptr);
    EXPECT_EQ(empty->Name(), "");
}

TEST(tfCompiledMovie, PayloadsAreConsumedWhateverTheKindAndOddCodesCarryNone)
{
    MovieFixture fixture;
    Bytes bytes;
    bytes.Head().Op(148).Name("OLD");
    bytes.Op(107).Float(99);                   // WIDTH: not a raster-text property, skipped with its payload
    bytes.Op(151).Byte(1).Op(152).Byte(0);      // italic stays off, underline on
    bytes.Op(99).Op(156).Op(170).Op(186).Op(-7);  // no payloads
    // The single payload bytes above put this op code off a four-byte boundary. Reading 700 here
    // proves that each earlier payload was consumed at its right length.
    bytes.Op(150).Int(700).Op(125).Tail();
    auto movie = Build(fixture, bytes.Get());
    auto* old = static_cast<tfShape2DRasText*>(movie->FindElement("OLD"));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->Width(), 0.0f);
    EXPECT_EQ(old->Italic(), 0);
    EXPECT_EQ(old->Underline(), 1);
    EXPECT_EQ(old->FontWeight(), 700);
}

TEST(tfCompiledMovie, DamagedFilesStayInBoundsAndKeepWhatWasBuilt)
{
    MovieFixture fixture;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t elements;
    };
    Bytes full;
    full.Head().Op(126).Name("BOX").Op(125).Tail();
    Bytes underflow;  // more EOOs than kinds, and properties with nothing on the stack
    underflow.Op(125).Op(125).Op(102).Text("X", 64).Op(104).Float(1).Head().Op(126).Op(125).Tail().Op(125).Op(125);
    Bytes deep;  // kinds nested past the stack's 20 entries are ignored
    deep.Head();
    for (int i = 0; i < 30; ++i)
        deep.Op(126);
    Bytes names;  // a name that fills its field without a NUL
    names.Head().Op(126).Op(102).Text(std::string(64, 'N'), 64).Op(125).Tail();
    // Cutting 2 bytes damages the last close, so the root is never linked. Cutting 70 removes the
    // three closes, 12 bytes, and 58 bytes of the name, leaving 6 of its 64. The deep input has no
    // closes at all, so it too ends without a root.
    const Case cases[] = {
        {"whole", full.Get(), 1},
        {"cut inside the last op code", full.Cut(2), 0},
        {"cut inside a name", Bytes(full).Cut(70), 0},
        {"underflowing stack", underflow.Get(), 1},
        {"nesting past 20", deep.Get(), 0},
        {"name without a NUL", names.Get(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto movie = Build(fixture, c.bytes);
        EXPECT_EQ(ElementCount(*movie), c.elements);
        fixture.Release(*movie);
    }
    // Built again to look up the full 64 characters: without a NUL the name must end at the end of
    // its field.
    auto named = Build(fixture, names.Get());
    EXPECT_NE(named->FindElement(std::string(64, 'N')), nullptr);
}

TEST(tfCompiledMovie, TheCompiledFileComesFirstAndAnEmptyOneFallsBackToTheMarkup)
{
    MovieFixture fixture;
    const std::string markup = MovieMarkup("ZEP_MARKUP", KeyFrame(1, Rectangle("MARKUP_BOX", 0, 0, 10, 10)));
    fixture.m_folder.Write("Data/UI/Both.tfm", Tabbed(markup));
    Bytes compiled;
    compiled.Head().Op(126).Name("COMPILED_BOX").Op(125).Tail();
    // The compiled file has the path of the markup with a c added. Loading asks for the markup
    // path in both cases, so the differing names tell which file was used.
    fixture.m_folder.Write("Data/UI/Both.tfmc", std::string(compiled.Get().begin(), compiled.Get().end()));
    auto both = fixture.LoadFile("Data/UI/Both.tfm");
    EXPECT_EQ(both->Name(), "ZEP_C");
    EXPECT_NE(both->FindElement("COMPILED_BOX"), nullptr);

    fixture.m_folder.Write("Data/UI/Both.tfmc", "");
    // Capturing starts after the first load, so the message found in the log comes from the empty
    // file.
    testing::internal::CaptureStderr();
    auto fallback = fixture.LoadFile("Data/UI/Both.tfm");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fallback->Name(), "ZEP_MARKUP");
    EXPECT_NE(log.find("Error: File does not contain data @ LoadCompiledMovie()::tfMovie"), std::string::npos);
}
