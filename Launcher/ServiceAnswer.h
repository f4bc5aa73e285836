#pragma once
#include "Launcher/RecordId.h"

#include <string>
#include <string_view>
#include <vector>

// How the launcher reads the high-score service's answers: one line of text each.
namespace service_answer {

inline constexpr size_t kMaxLineLength = 1023;

// The answer line of a response body: up to and with its first line feed, at most
// 1023 characters, carriage returns dropped. The rest of the body is never looked at.
std::string FirstLine(std::string_view body);

// A registration's answer accepts the account when it reads as a decimal number that
// is not zero (blanks and a sign before it allowed, reading stops at the first other
// character; no digits read as zero). A number too long for any integer is not zero.
bool AcceptsRegistration(std::string_view line);

// The record ids a sending's answer names: the line cut from its start into groups of
// eight characters, a shorter remainder left out.
std::vector<RecordId> NamedRecords(std::string_view line);

}  // namespace service_answer
