/*
 * Feeds small pieces of tag markup to a TagDocument and compares the tree it builds. Text goes in
 * either a line at a time through ReadLine or as one buffer through Parse, which does its own
 * cutting. Summary flattens the node list to strings, so one comparison covers levels, names,
 * values and order, while Depth shows how many tags are still open.
 */
#include "torvStatic/Movie/TagDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "level:name=value" for every node, in document order.
std::vector<std::string> Summary(const TagDocument& document)
{
    std::vector<std::string> nodes;
    for (const auto& node : document.Nodes())
        nodes.push_back(std::to_string(node->level) + ":" + node->name + "=" + node->value);
    return nodes;
}

// One input with the tree it must leave. Depth is checked apart from the nodes because a closing
// tag adds no node: opening A and B and then closing B leaves two nodes but a depth of 1.
struct LineCase {
    const char* what;
    std::vector<const char*> lines;
    std::vector<std::string> nodes;
    int depth;
};

}  // namespace

TEST(TagDocument, FileLinesFollowTheReadersTokenRules)
{
    const LineCase cases[] = {
        {"tag, value and closing tag on one line", {"<A>", "\t<NAME>X Y</NAME>"}, {"1:A=", "2:NAME=X Y"}, 1},
        {"closing on its own line", {"<A>", "\t<B>", "\t</B>", "</A>"}, {"1:A=", "2:B="}, 0},
        {"a second opening tag on a line is a value", {"<A><B>v</B>"}, {"1:A=v"}, 0},
        {"a line starting with a space is a value", {"<A>", "  <NAME>X</NAME>"}, {"1:A=X"}, 0},
        {"a line starting with a value swallows its closing tag", {"<A>", "\t<B>", "hello</B>"},
         {"1:A=", "2:B=hello</B"}, 2},
        {"declarations are skipped", {"<?xml version=\"1.0\"?>", "<A>"}, {"1:A="}, 1},
        {"self-closing tags keep the slash in their name", {"<A>", "\t<EOO/>"}, {"1:A=", "2:EOO/="}, 2},
        {"a value before any tag is ignored", {"stray", "<A>"}, {"1:A="}, 1},
        {"stray closing tags stop at the top", {"</A>", "</A>", "<B>"}, {"1:B="}, 1},
        {"a later value replaces an earlier one", {"<A>", "first", "second"}, {"1:A=second"}, 1},
        {"after a child closes, a value goes to the parent", {"<A>", "\t<B>", "\t</B>", "\tparent"},
         {"1:A=parent", "2:B="}, 1},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document for each case, since nodes and depth build up from one ReadLine call to
        // the next.
        TagDocument document;
        for (const char* line : c.lines)
            document.ReadLine(std::string(line) + "\n");
        EXPECT_EQ(Summary(document), c.nodes);
        EXPECT_EQ(document.Depth(), c.depth);
    }
}

TEST(TagDocument, ParseCutsAtTabsAndLineEnds)
{
    TagDocument document;
    // The tab after "x y" ends a piece but the space inside it does not, so B keeps both letters
    // as its value. The last closing tag has no line end and must still be read for the depth to
    // reach 0.
    document.Parse("<A>\r\n\t<B>x y\t</B>\r\n\t<C>v</C>\n</A>");
    EXPECT_EQ(Summary(document), (std::vector<std::string>{"1:A=", "2:B=x y", "2:C=v"}));
    EXPECT_EQ(document.Depth(), 0);
}

TEST(TagDocument, NodesKnowTheirParentsAndSiblings)
{
    TagDocument document;
    document.Parse("<A>\n<B>\n</B>\n<C>\n</C>\n</A>");
    const auto& nodes = document.Nodes();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_TRUE(nodes[0]->hasChildren);
    EXPECT_EQ(nodes[1]->parent, nodes[0].get());
    EXPECT_EQ(nodes[1]->nextSibling, nodes[2].get());
    EXPECT_EQ(nodes[2]->previousSibling, nodes[1].get());
    EXPECT_EQ(nodes[2]->parent, nodes[0].get());
}

TEST(TagDocument, LongNamesValuesLinesAndPiecesAreCut)
{
    TagDocument document;
    document.ReadLine("<" + std::string(100, 'N') + ">" + std::string(400, 'v') + "\n");
    ASSERT_EQ(document.Nodes().size(), 1u);
    EXPECT_EQ(document.Nodes()[0]->name.size(), TagNode::kNameCapacity);
    EXPECT_EQ(document.Nodes()[0]->value.size(), TagNode::kValueCapacity);

    // More than 4096 pieces: the rest of the buffer is not read.
    std::string text;
    // Each line makes one piece and one node, so the node count shows where reading stopped.
    for (int i = 0; i < 5000; ++i)
        text += "<T>\n";
    TagDocument many;
    many.Parse(text);
    EXPECT_EQ(many.Nodes().size(), TagDocument::kMaxPieces);
}
