#pragma once
#include <string>
#include <sys/types.h>

// An X server of the test's own (Xvfb), so whole-program tests running side by side
// never share a screen: with no window manager the keyboard focus follows the
// pointer, and one game's window over another's would take its focus.
//
// The server ends with the object: asked to, then killed if it has not ended within
// seconds. Close every connection to it first (windows, GL contexts): a client that talks
// to a server on its way out can wait on it. A test program that dies first, killed or
// crashed, takes its servers with it.
class PrivateDisplay {
public:
    PrivateDisplay();   // starts Xvfb 1024x768; Name() is empty when that failed
    ~PrivateDisplay();  // ends the server and waits for it
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    const std::string& Name() const { return m_name; }  // ":N"

private:
    pid_t m_pid = -1;
    std::string m_name;
};
