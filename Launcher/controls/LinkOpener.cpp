/*
 * Opens targets through one replaceable opener. The default one starts the desktop's opener and
 * returns; a socket notifier then reports the end through Qt's event loop, so a later failure is
 * heard only while that loop runs. The opener in use and the failure handler are function-local
 * statics, created on first use.
 */
#include "Launcher/controls/LinkOpener.h"

#include "Platform/DesktopOpener.h"

#include <QSocketNotifier>

#include <cstdio>
#include <optional>

#include <unistd.h>

namespace {

// Why xdg-open could not open a target, from its exit status.
std::string ReasonOf(int exitStatus)
{
    switch (exitStatus) {
    case 2: return "The file does not exist.";
    case 3: return "No web browser or other program to open it was found.";
    }
    return "The desktop's opener (xdg-open) failed with status " + std::to_string(exitStatus) + ".";
}

// Hands the target to xdg-open and listens, without waiting, for how it ends.
class DesktopLinkOpener final : public LinkOpener {
public:
    void Open(const std::string& target) override
    {
        const std::string opened = DesktopOpener::OpenerArgument(target);
        const int descriptor = DesktopOpener::Start(target);
        // A failed start is told before Open returns, unlike the failures below.
        if (descriptor < 0) {
            TellFailure(opened, "The desktop's opener (xdg-open) could not be started.");
            return;
        }
        // Owned by itself: it goes once the opener has ended, with the descriptor.
        auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read);
        // The lambda runs after Open has returned, so it holds copies and nothing of the caller's.
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, descriptor, opened] {
            // The notifier must stop watching before the descriptor is closed, as its number can
            // be given out again.
            notifier->setEnabled(false);
            const std::optional<int> status = DesktopOpener::ExitStatus(descriptor);
            ::close(descriptor);
            // Deleted later because this code runs inside the notifier's own signal.
            notifier->deleteLater();
            // Success and an unknown status are both passed over in silence.
            if (status && *status != 0)
                TellFailure(opened, ReasonOf(*status));
        });
    }
};

DesktopLinkOpener& Desktop()
{
    static DesktopLinkOpener opener;
    return opener;
}

LinkOpener*& InUse()
{
    static LinkOpener* opener = &Desktop();
    return opener;
}

LinkOpener::FailureHandler& Handler()
{
    static LinkOpener::FailureHandler handler;
    return handler;
}

}  // namespace

LinkOpener& LinkOpener::Current()
{
    return *InUse();
}

LinkOpener* LinkOpener::Replace(LinkOpener* opener)
{
    LinkOpener* previous = InUse();
    // Null is never stored, so Current() can dereference without a check. Passing the returned
    // opener to a second Replace restores the earlier state.
    InUse() = opener ? opener : &Desktop();
    return previous;
}

void LinkOpener::SetFailureHandler(FailureHandler handler)
{
    Handler() = std::move(handler);
}

void LinkOpener::TellFailure(const std::string& opened, const std::string& why)
{
    std::fprintf(stderr, "LinkOpener: [%s] cannot be opened: %s\n", opened.c_str(), why.c_str());
    // An empty std::function throws when called, hence the test; stderr has the message either
    // way.
    if (Handler())
        Handler()(opened, why);
}
