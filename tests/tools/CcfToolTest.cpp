// The content makers' command line: build an archive from a folder, list it, extract
// entries to files and to standard output; and the demo Data.ccf the build lays out.
#include "BuildPaths.h"
#include "Base/Utf8.h"
#include "Torv/torvStatic/Archive/HandMadeArchive.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "tools/ccftool/CcfArchiveWriter.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int RunTool(const std::string& arguments, const std::filesystem::path& output)
{
    const std::string command = std::string("'") + CCFTOOL_PATH + "' " + arguments + " > '" + output.string() + "' 2>&1";
    return std::system(command.c_str());
}

struct ToolRun {
    int status = -1;  // the exit status; -1 when it crashed or outlived its deadline
    std::string out, err;
};

// Runs `program` with these arguments as they are, no shell between, without the
// environment variables `unset` names; standard output and error are kept apart.
ToolRun RunDirect(const std::vector<std::string>& args, const TempFolder& folder, const std::vector<std::string>& unset = {},
                  const std::string& program = CCFTOOL_PATH)
{
    const std::filesystem::path out = folder / "run.out", err = folder / "run.err";
    ChildProcess child;
    const bool started = child.Fork([&] {
        for (const std::string& name : unset)
            unsetenv(name.c_str());
        const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFile < 0 || errFile < 0 || dup2(outFile, STDOUT_FILENO) < 0 || dup2(errFile, STDERR_FILENO) < 0)
            return 127;
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        return 127;
    });
    ToolRun run;
    if (!started)
        return run;
    run.status = child.WaitExit(HangBound::OneWaitMs()).value_or(-1);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

std::filesystem::path WriteArchive(const TempFolder& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    folder.Write(name, std::string(bytes.begin(), bytes.end()));
    return folder / name;
}

// A small 16-bit stereo WAV, so that the build takes its audio road.
std::string Wav()
{
    std::string samples;
    for (int i = 0; i < 4000; ++i) {
        const auto value = static_cast<int16_t>(std::sin(i * 0.03) * 12000);
        for (int channel = 0; channel < 2; ++channel) {
            samples += static_cast<char>(value & 0xFF);
            samples += static_cast<char>((value >> 8) & 0xFF);
        }
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + static_cast<uint32_t>(samples.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2)
        + u32(22050) + u32(22050 * 4) + u16(4) + u16(16) + "data" + u32(static_cast<uint32_t>(samples.size()))
        + samples;
}

}  // namespace

TEST(CcfTool, BuildsListsAndExtracts)
{
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "<TORVFLASH> line " + std::to_string(i % 37) + " of the movie\n";
    folder.Write("content/Data/UI/Common/Title.tfm", text);
    folder.Write("content/Data/Sounds/tone.wav", Wav());
    folder.Write("content/Data/empty.txt", "");
    const std::filesystem::path archive = folder / "Data.ccf";
    const std::filesystem::path log = folder / "out.txt";

    for (const char* mode : {"", "--solid ", "--store "}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(RunTool(std::string("build ") + mode + "'" + archive.string() + "' '" + (folder / "content").string() + "'",
                      log),
                  0)
            << ReadFile(log);
        ASSERT_EQ(RunTool("list '" + archive.string() + "'", log), 0);
        const std::string listing = ReadFile(log);
        for (const char* name : {"Data\\UI\\Common\\Title.tfm", "Data\\Sounds\\tone.wav", "Data\\empty.txt"})
            EXPECT_NE(listing.find(name), std::string::npos) << listing;

        ASSERT_EQ(RunTool("extract '" + archive.string() + "' data/ui/common/title.tfm '" + (folder / "title").string() + "'",
                      log),
                  0);
        EXPECT_EQ(ReadFile(folder / "title"), text);
        ASSERT_EQ(RunTool("extract '" + archive.string() + "' Data\\\\Sounds\\\\tone.wav", folder / "tone"), 0);
        EXPECT_EQ(ReadFile(folder / "tone"), Wav());
    }
    EXPECT_NE(RunTool("extract '" + archive.string() + "' Data/none.txt", log), 0);
    EXPECT_NE(RunTool("list '" + (folder / "none.ccf").string() + "'", log), 0);
    EXPECT_NE(RunTool("frobnicate", log), 0);
}

// An entry the reader cannot give back is named with the reason: the header's flags,
// compression version or method, which the archive is patched to show (an encrypted
// entry's data is scrambled as a password would have left it); a name the archive does
// not hold is said as such.
TEST(CcfTool, ExtractSaysWhyAnEntryIsRefused)
{
    struct Case {
        const char* what;
        size_t headerOffset;  // from the start of the entry's header
        uint8_t value;
        bool orInto;
        const char* said;
    };
    const Case cases[] = {
        {"encrypted", 3, 0x04, true, "refuses \"Data\\note.txt\": it is encrypted"},
        {"older version", 24, 10, false,
         "refuses \"Data\\note.txt\": it was packed by compression version 1.0, and the game reads 1.3 to 2.0"},
        {"unknown method", 25, 0x39, false, "refuses \"Data\\note.txt\": its packing method 0x39 is unknown"},
        {"intact", 0, 0, true, nullptr},
    };
    constexpr size_t kHeaderBeforeName = 32;  // the fixed fields of an entry's header
    TempFolder folder;
    folder.Write("content/Data/note.txt", "A note the archive keeps as it is, stored.\n");
    const std::filesystem::path archive = folder / "Data.ccf", log = folder / "out.txt";
    ASSERT_EQ(RunTool("build --store '" + archive.string() + "' '" + (folder / "content").string() + "'", log), 0);
    const std::string built = ReadFile(archive);
    const size_t name = built.find("Data\\note.txt");
    ASSERT_NE(name, std::string::npos);
    ASSERT_GE(name, kHeaderBeforeName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = built;
        char& field = bytes[name - kHeaderBeforeName + c.headerOffset];
        field = static_cast<char>(c.orInto ? (static_cast<uint8_t>(field) | c.value) : c.value);
        if (c.orInto && c.value == 0x04)
            bytes[name + std::string("Data\\note.txt").size()] ^= 0x5A;  // the data, as a password scrambles it
        const std::filesystem::path patched = folder / (std::string(c.what) + ".ccf");
        std::ofstream(patched, std::ios::binary) << bytes;
        const int status = RunTool("extract '" + patched.string() + "' data/note.txt '" + (folder / "note").string() + "'", log);
        if (!c.said) {
            EXPECT_EQ(status, 0) << ReadFile(log);
            continue;
        }
        EXPECT_NE(status, 0);
        EXPECT_NE(ReadFile(log).find(c.said), std::string::npos) << ReadFile(log);
    }
    EXPECT_NE(RunTool("extract '" + archive.string() + "' Data/none.txt", log), 0);
    EXPECT_NE(ReadFile(log).find("has no entry \"Data/none.txt\""), std::string::npos) << ReadFile(log);
}

// Names beyond ASCII: a file packed by the tool and an entry stored as another RAR
// program stores it (the plain name in its code page, then the encoded wide name) are
// listed by their real names in UTF-8 and extracted by them.
TEST(CcfTool, ListsAndExtractsUnicodeNames)
{
    TempFolder folder;
    const std::string packed = "Data/Gr\xC3\xBC\xC3\x9F" "e.txt";
    folder.Write("content/" + packed, "packed by the tool");
    const std::filesystem::path built = folder / "built.ccf", log = folder / "out.txt";
    ASSERT_EQ(RunTool("build '" + built.string() + "' '" + (folder / "content").string() + "'", log), 0) << ReadFile(log);

    // "日本.txt" as "??.txt", a zero byte, then high byte 0, two units of two bytes and a copy of ".txt".
    const std::string field("??.txt\0\x00\xAC\xE5\x65\x2C\x67\x02", 14);
    handmade::Entry entry = handmade::Stored(field, "stored elsewhere");
    entry.flags |= 0x200;
    const handmade::Bytes other = handmade::Archive({entry});
    folder.Write("other.ccf", std::string(other.begin(), other.end()));

    struct Case {
        std::filesystem::path archive;
        const char* listed;
        const char* request;
        const char* content;
    } const cases[] = {
        {built, "Data\\Gr\xC3\xBC\xC3\x9F" "e.txt", "data/gr\xC3\xBC\xC3\x9F" "e.TXT", "packed by the tool"},
        {folder / "other.ccf", "\xE6\x97\xA5\xE6\x9C\xAC.txt", "\xE6\x97\xA5\xE6\x9C\xAC.TXT", "stored elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        ASSERT_EQ(RunTool("list '" + c.archive.string() + "'", log), 0);
        EXPECT_NE(ReadFile(log).find(std::string(" ") + c.listed + "\n"), std::string::npos) << ReadFile(log);
        ASSERT_EQ(RunTool("extract '" + c.archive.string() + "' '" + c.request + "' '" + (folder / "x").string() + "'", log),
                  0)
            << ReadFile(log);
        EXPECT_EQ(ReadFile(folder / "x"), c.content);
    }
}

TEST(CcfTool, DemoArchiveHoldsTheDemoContent)
{
    TempFolder folder;
    const std::string archive = GLOWMARSH_INSTALL_DIR "/Data.ccf";
    ASSERT_EQ(RunTool("extract '" + archive + "' Data\\\\ReadMe.txt '" + (folder / "readme").string() + "'", folder / "log"),
              0);
    EXPECT_EQ(ReadFile(folder / "readme"), ReadFile(GLOWMARSH_SOURCE_DIR "/data/ccf/Data/ReadMe.txt"));
}

// An archive comes from anywhere, and its names are printed on a terminal: a name that
// holds controls, bidirectional controls or bytes that are no UTF-8 is printed quoted and
// escaped on its one row, and the listing carries nothing a terminal obeys. Printable
// names, separators included, print as they are. Each entry is still extracted by its
// real name, and a quoted name pasted into bash is the real name again. The build's rows,
// whose names come from the files' paths, and the message for a name the archive does
// not hold (printable names in double quotes there) print each name the same way.
TEST(CcfTool, ListPrintsNamesNoTerminalObeys)
{
    struct Case {
        const char* what;
        std::string name;
        std::string printed;
    };
    const Case cases[] = {
        {"plain ASCII", "Data\\UI\\Common\\Title.tfm", "Data\\UI\\Common\\Title.tfm"},
        {"plain, a space and a quote", "Data\\it's here.txt", "Data\\it's here.txt"},
        {"printable beyond ASCII", "Data\\Gr\xC3\xBC\xC3\x9F" "e.txt", "Data\\Gr\xC3\xBC\xC3\x9F" "e.txt"},
        {"newline", "Data\\a\nb.txt", "$'Data\\\\a\\nb.txt'"},
        {"tab", "a\tb.txt", "$'a\\tb.txt'"},
        {"escape sequence setting the title", "\x1b]0;owned\x07.txt", "$'\\x1b]0;owned\\x07.txt'"},
        {"C1 control sequence clearing the screen", "x\xC2\x9B" "2J.txt", "$'x\\u009b2J.txt'"},
        {"DEL", "a\x7F.txt", "$'a\\x7f.txt'"},
        {"right-to-left override", "Data\\\xE2\x80\xAEtxt.exe", "$'Data\\\\\\u202etxt.exe'"},
        {"isolates", "\xE2\x81\xA6x\xE2\x81\xA9.txt", "$'\\u2066x\\u2069.txt'"},
        {"invalid UTF-8", "caf\xE9.txt", "$'caf\\xe9.txt'"},
        {"cut UTF-8 sequence", "\xE2\x80.txt", "$'\\xe2\\x80.txt'"},
        {"plain, but quoted in form", "$'x'.txt", "$'$\\'x\\'.txt'"},
    };
    CcfArchiveWriter writer(false);
    for (const Case& c : cases)
        writer.Add(c.name, std::vector<uint8_t>(c.what, c.what + std::strlen(c.what)));
    TempFolder folder;
    const std::string archive = WriteArchive(folder, "names.ccf", writer.Bytes()).string();
    CcfArchiveWriter otherWriter(false);
    otherWriter.Add("Data\\other.txt", std::vector<uint8_t>{'o'});
    const std::string other = WriteArchive(folder, "other.ccf", otherWriter.Bytes()).string();
    for (const Case& c : cases) {
        std::string onDisk = c.name;  // the build names a file by its path, '\\' between folders
        std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
        folder.Write("content/" + onDisk, c.what);
    }

    const ToolRun list = RunDirect({"list", archive}, folder);
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), std::ssize(cases) + 1) << list.out;  // and the heading
    const ToolRun build = RunDirect({"build", (folder / "built.ccf").string(), (folder / "content").string()}, folder);
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(std::count(build.out.begin(), build.out.end(), '\n'), std::ssize(cases) + 1) << build.out;  // and the sum
    const auto obeysNothing = [](const std::string& printed) {
        EXPECT_TRUE(Utf8::IsValid(printed));
        for (const char* obeyed : {"\x1b", "\x07", "\x7F", "\t", "\xC2\x9B", "\xE2\x80\xAE", "\xE2\x81\xA6"})
            EXPECT_EQ(printed.find(obeyed), std::string::npos) << printed;
    };
    obeysNothing(list.out);
    obeysNothing(build.out);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(list.out.find(" " + c.printed + "\n"), std::string::npos) << list.out;
        EXPECT_NE(build.out.find(" " + c.printed + "\n"), std::string::npos) << build.out;
        const ToolRun missing = RunDirect({"extract", other, c.name, "-"}, folder);
        EXPECT_EQ(missing.status, 1);
        const std::string quote = c.printed.starts_with("$'") ? "" : "\"";
        EXPECT_NE(missing.err.find("has no entry " + quote + c.printed + quote + "\n"), std::string::npos)
            << missing.err;
        obeysNothing(missing.err);
        const ToolRun extract = RunDirect({"extract", archive, c.name, "-"}, folder);
        EXPECT_EQ(extract.status, 0) << extract.err;
        EXPECT_EQ(extract.out, c.what);
        if (c.printed.starts_with("$'")) {
            // bash reads \u in the locale's encoding, set before the line that holds it is read.
            const std::string script = "export LC_ALL=C.UTF-8\nexec \"$0\" extract \"$1\" " + c.printed + " -";
            const ToolRun pasted = RunDirect({"-c", script, CCFTOOL_PATH, archive}, folder, {}, "/bin/bash");
            EXPECT_EQ(pasted.status, 0) << pasted.err;
            EXPECT_EQ(pasted.out, c.what);
        }
    }
}

// A directory's entry holds no data: the listing marks it, and extracting it says what it
// is instead of writing an empty file.
TEST(CcfTool, MarksAndRefusesDirectories)
{
    CcfArchiveWriter writer(false);
    writer.AddDirectory("Data\\UI");
    writer.Add("Data\\UI\\a.txt", std::vector<uint8_t>{'a'});
    writer.Add("Data\\empty.txt", std::vector<uint8_t>{});
    TempFolder folder;
    const std::string archive = WriteArchive(folder, "dirs.ccf", writer.Bytes()).string();

    const ToolRun list = RunDirect({"list", archive}, folder);
    ASSERT_EQ(list.status, 0) << list.err;
    std::istringstream rows(list.out);
    std::string size, packed, method, flags, crc, name, directories;
    rows.ignore(1000, '\n');  // the heading
    while (rows >> size >> packed >> method >> flags >> crc >> name)
        if (flags.starts_with('d'))
            directories += name + " ";
    EXPECT_EQ(directories, "Data\\UI ") << list.out;

    const std::filesystem::path output = folder / "ui";
    const ToolRun extract = RunDirect({"extract", archive, "data/ui", output.string()}, folder);
    EXPECT_NE(extract.status, 0);
    EXPECT_NE(extract.err.find("\"Data\\UI\" is a directory"), std::string::npos) << extract.err;
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(RunDirect({"extract", archive, "data/empty.txt", "-"}, folder).status, 0);  // an empty file is one
}

// What the reader would show in a message box goes to standard error, in its own words,
// and no box is tried, even with no headless answer asked for: a desktop dialog has no
// place in a command-line tool, and where none can open the tool must not wait for one.
// A wanted name with a control character is printed escaped there too.
TEST(CcfTool, ReaderTextsGoToStandardErrorWithoutABox)
{
    constexpr size_t kHeaderBeforeName = 32;
    constexpr size_t kTypeOffset = 2, kVersionOffset = 24;
    const std::string wanted = "Data\\new\x1b[2J.txt";
    CcfArchiveWriter writer(false);
    writer.Add("Data\\first.txt", std::vector<uint8_t>{'1'}, {.method = CcfEntryOptions::Method::Stored});
    writer.Add(wanted, std::vector<uint8_t>{'2'}, {.method = CcfEntryOptions::Method::Stored});
    const std::string built(writer.Bytes().begin(), writer.Bytes().end());
    const size_t first = built.find("Data\\first.txt") - kHeaderBeforeName;
    const size_t second = built.find(wanted) - kHeaderBeforeName;

    const auto patched = [&built](size_t at, char value) {
        std::string bytes = built;
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* command;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"an entry for a later version", patched(second + kVersionOffset, 29), "extract",
         {"unknown compression method",
          "refuses $'Data\\\\new\\x1b[2J.txt': it was packed by compression version 2.9, and the game reads 1.3 to 2.0"}},
        {"a sub-block before it", patched(first + kTypeOffset, 0x77), "extract", {"Sorry, sub-headers not supported"}},
        {"a main header cut short", built.substr(0, 10), "list", {"Not A RAR File", "is not an archive the game reads"}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string archive = WriteArchive(folder, "patched.ccf", {c.bytes.begin(), c.bytes.end()}).string();
        std::vector<std::string> args = {c.command, archive};
        if (std::string(c.command) == "extract")
            args.insert(args.end(), {wanted, "-"});
        const ToolRun run = RunDirect(args, folder, {"TORV_BOX_ANSWER", "DISPLAY", "WAYLAND_DISPLAY"});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out, "");
        for (const std::string& told : c.told)
            EXPECT_NE(run.err.find("ccftool: [" + archive + "] " + told + "\n"), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), std::ssize(c.told)) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    }
}
