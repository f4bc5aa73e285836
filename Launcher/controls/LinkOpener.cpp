#include "Launcher/controls/LinkOpener.h"

#include "Platform/DesktopOpener.h"

namespace {

class DesktopLinkOpener final : public LinkOpener {
public:
    void Open(const std::string& target) override { DesktopOpener::Open(target); }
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

}  // namespace

LinkOpener& LinkOpener::Current()
{
    return *InUse();
}

LinkOpener* LinkOpener::Replace(LinkOpener* opener)
{
    LinkOpener* previous = InUse();
    InUse() = opener ? opener : &Desktop();
    return previous;
}
