/*
 * Walks a page once by index, collecting characters either into a run of raw text or into a tag,
 * and returns the tokens in page order. Text runs and attribute values go through the same
 * decoding of references, which writes its characters as UTF-8. End tags are not matched with
 * their start tags, and markup such as a doctype stays in the text because no letter follows its
 * "<". Nothing is kept between calls.
 */
#pragma once
// A small HTML tokenizer for the tests: how a browser splits a page into tags and
// text. It follows HTML's rules for what opens a tag ("<" then a letter, or "</" then
// a letter), for quoted and unquoted attribute values and for character references,
// so a test sees the page's structure and its texts as a browser would, without a
// browser.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace html_tokens {

// isTag decides which members count: a tag leaves text empty, and a text token leaves name and
// attributes empty. Attributes are a list of pairs, so their order and any repeats survive.
struct Token {
    bool isTag = false;
    std::string name;  // lower case; "/td" for an end tag
    std::vector<std::pair<std::string, std::string>> attributes;  // values decoded
    std::string text;  // text tokens: decoded, UTF-8
};

// The size of the code picks one to four bytes, each after the first carrying six bits. For
// example 0xA0 gives 0xC2 0xA0.
inline void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Character references; "&nbsp" is taken without its semicolon as browsers do.
inline std::string Decode(std::string_view in)
{
    // Names are matched by prefix and the first hit wins. No name here begins with another; one
    // that did would have to stand before the shorter one.
    static const std::pair<const char*, uint32_t> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    std::string out;
    for (size_t i = 0; i < in.size();) {
        if (in[i] != '&') {
            out.push_back(in[i++]);
            continue;
        }
        // Only decimal references are read. "&#x41;" has no digit after "#", so it falls through
        // and stays as written.
        if (i + 2 < in.size() && in[i + 1] == '#') {
            size_t j = i + 2;
            uint32_t value = 0;
            while (j < in.size() && std::isdigit(static_cast<unsigned char>(in[j])))
                value = value * 10 + static_cast<uint32_t>(in[j++] - '0');
            if (j > i + 2) {
                AppendUtf8(out, value);
                i = j + (j < in.size() && in[j] == ';' ? 1 : 0);
                continue;
            }
        }
        bool named = false;
        for (const auto& [name, value] : kNamed) {
            const std::string_view n(name);
            // No end of word is required, so "&ampere" becomes "&ere".
            if (in.substr(i + 1, n.size()) == n) {
                AppendUtf8(out, value);
                i += 1 + n.size();
                if (i < in.size() && in[i] == ';')
                    ++i;
                named = true;
                break;
            }
        }
        // An "&" that opens no known reference is copied as it is, which also moves i on.
        if (!named)
            out.push_back(in[i++]);
    }
    return out;
}

inline std::vector<Token> Tokenize(std::string_view page)
{
    std::vector<Token> tokens;
    std::string text;
    // Decoding waits until the run is complete, so the "<" that comes from "&lt;" can never open a
    // tag.
    auto flushText = [&] {
        if (!text.empty())
            tokens.push_back({false, {}, {}, Decode(text)});
        text.clear();
    };
    size_t i = 0;
    while (i < page.size()) {
        const bool end = i + 1 < page.size() && page[i + 1] == '/';
        const size_t nameAt = i + (end ? 2 : 1);
        if (page[i] != '<' || nameAt >= page.size() || !std::isalpha(static_cast<unsigned char>(page[nameAt]))) {
            text.push_back(page[i++]);
            continue;
        }
        flushText();
        Token tag;
        tag.isTag = true;
        i = nameAt;
        while (i < page.size() && !std::isspace(static_cast<unsigned char>(page[i])) && page[i] != '>' && page[i] != '/')
            tag.name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(page[i++]))));
        if (end)
            tag.name = "/" + tag.name;
        while (i < page.size() && page[i] != '>') {
            if (std::isspace(static_cast<unsigned char>(page[i])) || page[i] == '/') {
                ++i;
                continue;
            }
            std::string name, value;
            // Each round takes at least one character, a letter of the name or the "=", so the
            // loop always ends. An attribute without "=" gets an empty value.
            while (i < page.size() && !std::isspace(static_cast<unsigned char>(page[i])) && page[i] != '=' &&
                   page[i] != '>' && page[i] != '/')
                name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(page[i++]))));
            if (i < page.size() && page[i] == '=') {
                ++i;
                if (i < page.size() && (page[i] == '"' || page[i] == '\'')) {
                    const char quote = page[i++];
                    // Inside quotes ">" and "/" are part of the value; only the same quote ends
                    // it.
                    while (i < page.size() && page[i] != quote)
                        value.push_back(page[i++]);
                    ++i;
                } else {
                    // "/" does not end an unquoted value, so href=/a/b keeps its whole path.
                    while (i < page.size() && !std::isspace(static_cast<unsigned char>(page[i])) && page[i] != '>')
                        value.push_back(page[i++]);
                }
            }
            tag.attributes.emplace_back(name, Decode(value));
        }
        // In a page that ends inside a tag, i may now lie past the end. The loops test i <
        // page.size() first, and the unfinished tag is still returned.
        ++i;  // '>'
        tokens.push_back(std::move(tag));
    }
    flushText();
    return tokens;
}

}  // namespace html_tokens
