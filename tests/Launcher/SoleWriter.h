#pragma once
// The gate of a test that is the only writer of Data\Profiles while it lays out files (no
// launcher holds the folder then): every write may be made.
#include "Launcher/WriteGate.h"

class SoleWriterGate final : public WriteGate {
public:
    bool MayWrite() override { return true; }
    bool Stopped() const override { return false; }
};

inline WriteGate& SoleWriter()
{
    static SoleWriterGate gate;
    return gate;
}
