#pragma once

// Asked right before each write in Data\Profiles, after the reads the write is made from:
// may this launcher still write there? In the launcher the answer is its hold on the
// folder (FolderHold), handed to the work done while it is held, so that a write can only
// be made where the hold is at hand to ask. Once it has said no, it says no until the
// folder is taken anew. A program that is the folder's only user (a tool, a test laying
// out files) answers yes throughout.
class WriteGate {
public:
    // Whether the next write may be made: the hold on the folder is still sure.
    virtual bool MayWrite() = 0;
    // A write was refused since the folder was last taken: nothing more is written.
    virtual bool Stopped() const = 0;

protected:
    ~WriteGate() = default;
};
