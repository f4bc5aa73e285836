#!/bin/sh
# Run by the launcher's options page, in this folder, when the player chooses the
# High texture quality. The demo content has one set of textures, which serves both
# qualities: there is nothing to switch.
exit 0
