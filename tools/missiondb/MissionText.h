#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The readable form of a mission database: one block per record, in file order.
//
//   # comments and blank lines are ignored
//   [record]
//   id = L1LEVEL1                 up to 8 characters (zero-filled)
//   title = Into the Marsh        up to 63 characters
//   difficulty = 1                1 Easy, 2 Medium, 3 Hard
//   time = 754                    level time in seconds
//   file = Mission1\Level01.map   up to 63 characters, relative to the Data\Levels folder
//   description = ...             up to 511 characters; "\n" stands for a line break
//   awards = 100 200 300 400      bronze, silver, gold, green
//
// Keys left out are zero or empty.
//
// Builds the database's bytes (669 per record). False, with `error` naming the line,
// for anything that would not round-trip: unknown keys, values too long for their
// field, numbers that are not numbers.
bool BuildMissionDatabase(std::string_view text, std::vector<uint8_t>& out, std::string& error);

// A mission's tutorial twin: the mission's records with its second one, the tutorial
// choice, replaced by the records of `tutorialText`. A player who chooses the tutorial
// is moved to the twin's second record; the rest of the twin is the mission's own. False,
// with `error`, when either text fails as above or there is no choice to replace.
bool BuildTutorialTwin(std::string_view tutorialText, std::string_view missionText, std::vector<uint8_t>& out,
                       std::string& error);
