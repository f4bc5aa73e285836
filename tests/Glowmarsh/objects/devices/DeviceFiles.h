#pragma once

class InstallationFolder;

// The devices' models (the prisons, switches, power-ups, boom gate and bomb), written by
// the model maker into an installation folder at the game's paths, with the creature
// models the prisoners load.
void WriteDeviceModels(const InstallationFolder& folder);
