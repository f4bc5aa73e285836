#include "Glowmarsh/GameFlow.h"
