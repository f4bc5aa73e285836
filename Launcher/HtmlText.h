#pragma once
#include <string>
#include <string_view>

// A text from the player's files (a player name, a level title; Windows-1252 bytes)
// made safe to stand as text in a web page: the markup characters & < > " ' become
// entities, every byte beyond ASCII a numeric reference to its character, and control
// characters the replacement character. The result is plain ASCII, so the page reads
// the same whatever character set its frame declares, and no name can open a tag.
std::string EscapeHtml(std::string_view text);
